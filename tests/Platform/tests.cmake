# Platform programs and tests on a real (virtual) X display: a demo on the real device and window,
# and screenshot tests under Xvfb labelled "xvfb".
add_executable(platform_demo ${CMAKE_CURRENT_LIST_DIR}/demo/PlatformDemo.cc)
target_link_libraries(platform_demo PRIVATE pw_platform)
set_target_properties(platform_demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

find_program(PAIRWICK_XVFB_RUN xvfb-run)
if(PAIRWICK_XVFB_RUN)
  add_test(NAME xvfb_platform_demo
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/demo/xvfb_screenshot.sh $<TARGET_FILE:platform_demo> PairwickDemo
            ${CMAKE_CURRENT_BINARY_DIR}/xvfb_platform_demo 1)
  set_tests_properties(xvfb_platform_demo PROPERTIES LABELS xvfb TIMEOUT 120)
  if(TARGET Pairwick)
    add_test(NAME xvfb_pairwick
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/demo/xvfb_screenshot.sh $<TARGET_FILE:Pairwick> Pairwick
              ${CMAKE_CURRENT_BINARY_DIR}/xvfb_pairwick 0)
    set_tests_properties(xvfb_pairwick PROPERTIES LABELS xvfb TIMEOUT 120)
  endif()
endif()
