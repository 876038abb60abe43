# Regenerating the game data gives the committed files byte for byte (skipped without the
# generator's packages, which the normal build does not need).
add_test(NAME data_regenerates COMMAND ${CMAKE_SOURCE_DIR}/tools/datagen/check_regenerates.sh)
set_tests_properties(data_regenerates PROPERTIES SKIP_RETURN_CODE 77 LABELS datagen TIMEOUT 600)

# The desktop icons at fixed sizes are renderings of the scalable one (skipped without librsvg's
# converter).
add_test(NAME icon_matches_svg
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/icon_matches_svg.sh ${CMAKE_SOURCE_DIR}/tools/datagen/out)
set_tests_properties(icon_matches_svg PROPERTIES SKIP_RETURN_CODE 77)
