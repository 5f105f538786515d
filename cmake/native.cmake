# Host build: portable code, its unit tests and the benchmarks.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# tw_precompile_gtest(TARGET): the test files read gtest.h precompiled once
# per build folder: the first test program makes the header, the others
# reuse it. Only without a compiler launcher: ccache does not store objects
# made with a precompiled header.
function(tw_precompile_gtest target)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY TW_GTEST_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY TW_GTEST_PCH_OWNER ${target})
  endif()
endfunction()

add_library(tw_test_common STATIC ${CMAKE_SOURCE_DIR}/tests/native/common/gl_recorder.cpp)
target_include_directories(tw_test_common PUBLIC ${CMAKE_SOURCE_DIR}/tests/native/common)
target_link_libraries(tw_test_common PUBLIC tarrowind_core)

# One test executable per folder of tests/native, which mirrors src/.
file(GLOB TW_TEST_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*)
foreach(dir ${TW_TEST_DIRS})
  get_filename_component(name ${dir} NAME)
  if(NOT IS_DIRECTORY ${dir} OR name STREQUAL "common")
    continue()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  add_executable(native_${name}_tests ${sources})
  target_link_libraries(native_${name}_tests PRIVATE tw_test_common GTest::gtest GTest::gtest_main)
  tw_precompile_gtest(native_${name}_tests)
  gtest_discover_tests(native_${name}_tests DISCOVERY_TIMEOUT 60)
endforeach()

# The PGN reader's test reads the reference game collection, which lives
# beside the project, not in it.
set(TW_REFERENCE_DIR "${CMAKE_SOURCE_DIR}/../shared/reference" CACHE PATH
    "Folder holding historical-games.pgn and historical-games-uci.txt")
target_compile_definitions(native_chess_tests PRIVATE TW_REFERENCE_DIR="${TW_REFERENCE_DIR}")

# The command-line reader of PGN files, and its check against Debian's
# pgn-extract on PGN files written by others ...
add_executable(tarrowind_pgn ${CMAKE_SOURCE_DIR}/tools/pgn/tarrowind_pgn.cpp)
target_link_libraries(tarrowind_pgn PRIVATE tarrowind_core)
add_test(NAME pgn_agrees_with_pgn_extract
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/pgn/compare_with_pgn_extract.sh $<TARGET_FILE:tarrowind_pgn>
                 ${TW_REFERENCE_DIR} ${CMAKE_BINARY_DIR}/pgn-compare)
# ... and against Debian's Stockfish on a game from each Chess960 start position.
add_test(NAME chess960_agrees_with_stockfish
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/pgn/compare_chess960_with_stockfish.sh $<TARGET_FILE:tarrowind_pgn>
                 ${CMAKE_BINARY_DIR}/chess960-compare)
# The move line's SAN, of the built-in games and of PGN files written by
# others, against pgn-extract's.
add_test(NAME san_agrees_with_pgn_extract
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/pgn/san_agrees_with_pgn_extract.sh $<TARGET_FILE:tarrowind_pgn>
                 ${TW_REFERENCE_DIR} ${CMAKE_BINARY_DIR}/san-compare)
# The built-in games' evaluations: a sample of positions evaluated again by
# the engine with the library tool's settings must give the stored values.
add_test(NAME library_evaluations_recomputed
         COMMAND node ${CMAKE_SOURCE_DIR}/tools/library/evaluate_library.mjs --sample 16)

# Figures of what the camera shows: the mated king's place in the view and
# the frames in which the board leaves the picture.
add_executable(tarrowind_camera_figures ${CMAKE_SOURCE_DIR}/tools/camera/camera_figures.cpp)
target_link_libraries(tarrowind_camera_figures PRIVATE tw_test_common)

# The include-direction check reads README.md and the sources under src/.
add_executable(include_direction_tests ${CMAKE_SOURCE_DIR}/tests/structure/include_direction_test.cpp)
target_compile_definitions(include_direction_tests PRIVATE TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(include_direction_tests PRIVATE GTest::gtest GTest::gtest_main)
tw_precompile_gtest(include_direction_tests)
gtest_discover_tests(include_direction_tests DISCOVERY_TIMEOUT 60)

if(TW_SANITIZE)
  include(${CMAKE_SOURCE_DIR}/cmake/fuzz.cmake)
  return()  # benchmarks measure the plain build only
endif()

# The generated tables in src/ are what their generators in tools/ write today
# (the knight's generator skips its slow run when the table's stamp names
# today's sources; tools/generated_table.py).
add_test(NAME generated_knight_head_table
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/knight_head/generate_knight_head.py
                 --check ${CMAKE_SOURCE_DIR}/src/geometry/knight_head_data.cpp)
add_test(NAME generated_hand_table
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/hand/generate_hand_mesh.py
                 --check ${CMAKE_SOURCE_DIR}/src/hand/hand_mesh_data.cpp)
add_test(NAME generated_arm_table
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/hand/generate_hand_mesh.py
                 --arm --check ${CMAKE_SOURCE_DIR}/src/hand/hand_arm_data.cpp)

file(GLOB TW_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
if(TW_BENCH_SOURCES)
  add_executable(tarrowind_bench ${TW_BENCH_SOURCES})
  target_link_libraries(tarrowind_bench PRIVATE tw_test_common benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(tarrowind_bench PRIVATE TW_REFERENCE_DIR="${TW_REFERENCE_DIR}")
endif()
