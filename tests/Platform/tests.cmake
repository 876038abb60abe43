# Platform programs and tests on a real (virtual) X display: a demo on the real device and window,
# and screenshot tests under Xvfb labelled "xvfb".
# They hold the lock "xvfb_run" one at a time: xvfb-run -a picks a free display number without
# taking it, so two starting together may pick the same one and one program meets the other's
# screen, or none.
add_executable(platform_demo ${CMAKE_CURRENT_LIST_DIR}/demo/PlatformDemo.cc)
target_link_libraries(platform_demo PRIVATE pw_platform)
set_target_properties(platform_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

find_program(PAIRWICK_XVFB_RUN xvfb-run)
if(PAIRWICK_XVFB_RUN)
  add_test(NAME xvfb_platform_demo
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/demo/xvfb_screenshot.sh $<TARGET_FILE:platform_demo> PairwickDemo
            ${CMAKE_CURRENT_BINARY_DIR}/xvfb_platform_demo 1)
  set_tests_properties(xvfb_platform_demo PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 120)
  add_test(NAME xvfb_pairwick
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/demo/xvfb_screenshot.sh $<TARGET_FILE:Pairwick> Pairwick
            ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick 0)
  set_tests_properties(xvfb_pairwick PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 120)
endif()

# Full screen on a virtual X screen of each size the picture is shown at (scales 1, 1.5, 2 and 3),
# with no window manager: the window covers the screen, at start-up too, and the mouse maps
# exactly onto the picture. The server must not reset when one test's window closes its
# connection, or the next test finds no display. The leak checker ignores what the X and D-Bus client libraries keep.
if(PAIRWICK_XVFB_RUN)
  foreach(screen 800x600 1200x900 1600x1200 2400x1800)
    add_test(NAME xvfb_full_screen_${screen}
      COMMAND ${PAIRWICK_XVFB_RUN} -a -s "-screen 0 ${screen}x24 -noreset" $<TARGET_FILE:test_platform>
              --gtest_brief=1 --gtest_filter=WindowSizeTest.FullScreen*)
    set_tests_properties(xvfb_full_screen_${screen} PROPERTIES
      LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/state;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  endforeach()
endif()

# The animated cursor needs a display that makes cursors: the dummy driver skips its test.
if(PAIRWICK_XVFB_RUN)
  add_test(NAME xvfb_animated_cursor
    COMMAND ${PAIRWICK_XVFB_RUN} -a $<TARGET_FILE:test_platform> --gtest_brief=1
            --gtest_filter=WindowSysTest.AnimatedCursor*)
  set_tests_properties(xvfb_animated_cursor PROPERTIES
    LABELS xvfb RESOURCE_LOCK xvfb_run TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/state;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()
