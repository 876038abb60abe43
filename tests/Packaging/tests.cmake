# What desktops and package tools read from an installed Pairwick: the menu entry, the AppStream
# metainfo, the manual page, the icons (skipped without the validators).
add_test(NAME desktop_integration
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/desktop_integration.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
          ${CMAKE_CURRENT_BINARY_DIR}/desktop_integration)
set_tests_properties(desktop_integration PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
