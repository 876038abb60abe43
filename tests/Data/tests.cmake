# Regenerating the game data gives the committed files byte for byte (skipped without the
# generator's packages, which the normal build does not need).
add_test(NAME data_regenerates COMMAND ${CMAKE_SOURCE_DIR}/tools/datagen/check_regenerates.sh)
set_tests_properties(data_regenerates PROPERTIES SKIP_RETURN_CODE 77 LABELS datagen TIMEOUT 600)
