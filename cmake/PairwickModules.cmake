# pairwick_module(NAME DIRS dir... [HEADERS header...] [EXCLUDE file...] DEPS target...
#                  [PRIVATE_DEPS target...])
# A subsystem library made of every source file under its folders except the EXCLUDE files
# (which the caller adds itself when they apply). A subsystem without sources is an error, so
# that a deleted or misplaced file fails the configuration instead of dropping the library.
#
# Its include folders hold only its own headers, so a library sees its own headers and the public
# headers of the libraries it depends on, nothing else: the layering is checked by the compiler.
# Headers keep their path from the source root ("MDevice/MDeviceLib/Core/Log.h") and are published
# as links in a tree of the library's own in the build folder: headers in a private/ folder go
# into the library's private tree, all others into its public one. HEADERS publishes single
# headers that live in another subsystem's folder (a pure interface a lower layer is handed).
# Tests, benchmarks and fuzz targets look inside every library (pairwick_private_headers).
# PRIVATE_DEPS are linked but not published: the library's users do not see their headers, so a
# platform library (SDL) can hand its service on without letting anything above it call SDL.
function(pairwick_module name)
  cmake_parse_arguments(M "" "" "DIRS;EXCLUDE;DEPS;PRIVATE_DEPS;HEADERS" ${ARGN})
  set(sources "")
  set(headers ${M_HEADERS})
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
    file(GLOB_RECURSE found RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  foreach(file IN LISTS M_EXCLUDE)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${file})
      message(FATAL_ERROR "${name}: excluded source ${file} does not exist")
    endif()
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()

  set(tree ${CMAKE_BINARY_DIR}/include/${name})
  # Made anew at each configuration, so that a removed or moved header is gone from it.
  file(REMOVE_RECURSE ${tree})
  foreach(header IN LISTS headers)
    if(header MATCHES "/private/")
      set(link ${tree}/private/${header})
    else()
      set(link ${tree}/public/${header})
    endif()
    get_filename_component(folder ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${link} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${tree}/public ${tree}/private)
  set_property(GLOBAL APPEND PROPERTY PAIRWICK_PRIVATE_TREES ${tree}/private)

  if(NOT sources)
    message(FATAL_ERROR "${name}: no sources under ${M_DIRS}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${tree}/public PRIVATE ${tree}/private)
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# pairwick_private_headers(TARGET)
# Lets a test, benchmark or fuzz target include the private headers of every library: they
# check the parts from inside. Call it after every pairwick_module.
function(pairwick_private_headers target)
  get_property(trees GLOBAL PROPERTY PAIRWICK_PRIVATE_TREES)
  target_include_directories(${target} PRIVATE ${trees})
endfunction()

# pairwick_test(NAME DIR dir LIBS target...)
# One GoogleTest executable per subsystem, made of every test source in its folder.
function(pairwick_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no tests under ${T_DIR}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pw_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  pairwick_private_headers(${name})
  target_compile_definitions(${name} PRIVATE
    PAIRWICK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PAIRWICK_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PAIRWICK_VERSION="${PROJECT_VERSION}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/state")
endfunction()
