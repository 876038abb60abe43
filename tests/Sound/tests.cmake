# The game-mix test plays the real sounds of the pack, so the pack is built first.
if(TARGET test_sound AND TARGET pack)
  add_dependencies(test_sound pack)
endif()
