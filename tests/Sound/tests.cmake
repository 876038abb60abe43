# The game-mix test plays the real sounds of the pack, so the pack is built first.
add_dependencies(test_sound pack)
