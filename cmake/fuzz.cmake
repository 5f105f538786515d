# libFuzzer targets (fuzz/*_fuzz.cpp), built in the sanitize preset. Each one
# is also a test: it runs over its seed corpus (fuzz/corpus/<name>/), then
# fuzzes for a fixed number of runs from a fixed seed, so the result is the
# same on every run. tools/fuzz.sh runs them for longer.

# Inputs of the fixed-seed fuzzing per target: a few seconds each.
set(TW_FUZZ_RUNS_settings_json 4000)
set(TW_FUZZ_RUNS_args 20000)
set(TW_FUZZ_RUNS_text_utf 8000)
set(TW_FUZZ_RUNS_game_driver 600)
set(TW_FUZZ_RUNS_pgn_reader 6000)

file(GLOB TW_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(source ${TW_FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" name ${target})
  add_executable(${target} ${source})
  # The driver's and the PGN reader's targets share the chess tests' fixtures (scene, library, board check).
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_SOURCE_DIR}/tests/native/chess)
  target_link_libraries(${target} PRIVATE tw_test_common GTest::gtest)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
  add_test(NAME fuzz_${name}
           COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/run_fuzz_test.sh $<TARGET_FILE:${target}> ${corpus} ${work}
                   ${TW_FUZZ_RUNS_${name}})
  set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endforeach()
