# The game's end-to-end tests read the real pack; the screenshot test runs the real Pairwick
# under Xvfb and clicks through to a game in progress.
if(TARGET test_game AND TARGET pack)
  add_dependencies(test_game pack)
endif()

find_program(PAIRWICK_XVFB_RUN_GAME xvfb-run)
find_program(PAIRWICK_XDOTOOL xdotool)
if(PAIRWICK_XVFB_RUN_GAME AND PAIRWICK_XDOTOOL AND TARGET Pairwick)
  add_test(NAME xvfb_pairwick_game
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_game.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick_game)
  set_tests_properties(xvfb_pairwick_game PROPERTIES LABELS xvfb TIMEOUT 180)
endif()
