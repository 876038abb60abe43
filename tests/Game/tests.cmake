# The game's end-to-end tests read the real pack; the screenshot test runs the real Pairwick
# under Xvfb and clicks through to a game in progress.
add_dependencies(test_game pack)

# The end-to-end flows once more with every event pushed into SDL's own queue and read back by
# the program's SDL event source, so that what SDL really reports for an action is tested too.
# Under ThreadSanitizer the search that proves fifty deals of every layout winnable is left
# out: it runs on the test's one thread, so there is nothing for the sanitizer to find, and
# instrumented it would take hours.
set(pairwick_game_filter "*EndToEnd*")
if(PAIRWICK_TSAN)
  set(pairwick_game_filter "*EndToEnd*:-*FiftyDealsOfEveryLayoutAreWinnable*")
  set_property(TEST test_game APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-*FiftyDealsOfEveryLayoutAreWinnable*")
endif()
add_test(NAME test_game_sdl_events COMMAND test_game --gtest_brief=1 --gtest_filter=${pairwick_game_filter})
set_tests_properties(test_game_sdl_events PROPERTIES
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;PAIRWICK_E2E_EVENTS=sdl")

# The real program ends cleanly and in time on SIGTERM, SIGINT and SIGHUP.
add_test(NAME pairwick_termination_signals
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/signal_exit.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/pairwick_signals)
set_tests_properties(pairwick_termination_signals PROPERTIES TIMEOUT 120)

# The Xvfb tests take the lock "xvfb_run" one at a time, as in tests/Platform/tests.cmake.
find_program(PAIRWICK_XVFB_RUN_GAME xvfb-run)
find_program(PAIRWICK_XDOTOOL xdotool)
if(PAIRWICK_XVFB_RUN_GAME AND PAIRWICK_XDOTOOL)
  add_test(NAME xvfb_pairwick_game
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_game.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick_game)
  set_tests_properties(xvfb_pairwick_game PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 180)
  # Full screen on a 1600x1200 screen without a window manager, and a window resized to it: the
  # picture at scale 2 with hard pixel edges, clicks landing on their buttons.
  add_test(NAME xvfb_pairwick_scaled
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_scaled.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick_scaled)
  set_tests_properties(xvfb_pairwick_scaled PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 180)
  # The X server killed under the program, during a game and while loading.
  add_test(NAME xvfb_pairwick_display_lost
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_display_lost.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick_display_lost)
  set_tests_properties(xvfb_pairwick_display_lost PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 180)
  # Under a window manager that frames the window: the smallest size, full screen by key and by
  # the maximize box, and the window's own size and place after it and at the next start.
  find_program(PAIRWICK_OPENBOX openbox)
  find_program(PAIRWICK_WMCTRL wmctrl)
  find_program(PAIRWICK_XWININFO xwininfo)
  if(PAIRWICK_OPENBOX AND PAIRWICK_WMCTRL AND PAIRWICK_XWININFO)
    add_test(NAME xvfb_pairwick_window_manager
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_window_manager.sh $<TARGET_FILE:Pairwick> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick_window_manager)
    set_tests_properties(xvfb_pairwick_window_manager PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 180)
  endif()
endif()

# The real program answers --help, --version and unknown options without a window or any file.
add_test(NAME pairwick_command_line
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:Pairwick> ${PROJECT_VERSION}
          ${CMAKE_CURRENT_BINARY_DIR}/pairwick_command_line)
set_tests_properties(pairwick_command_line PROPERTIES TIMEOUT 120)

# Start-up tests run the real program as a second copy of the game.
add_dependencies(test_game Pairwick)
target_compile_definitions(test_game PRIVATE PAIRWICK_EXECUTABLE="$<TARGET_FILE:Pairwick>")
