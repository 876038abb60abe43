# The layering the build cannot see by itself: the engine and the game call no platform facility
# directly (their libraries do not even see SDL's headers; this also catches a call written
# against a header found some other way).
add_test(NAME layers_platform_calls
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_platform_calls.sh ${CMAKE_SOURCE_DIR})

# Below the application's wiring, the game's one-instance objects are handed down, not fetched.
add_test(NAME layers_singleton_calls
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/check_singleton_calls.sh ${CMAKE_SOURCE_DIR})
