# The files tests run qvtpack itself (interoperability and pack round trips), so build it first.
add_dependencies(test_files qvtpack)
target_compile_definitions(test_files PRIVATE PAIRWICK_QVTPACK="$<TARGET_FILE:qvtpack>")
