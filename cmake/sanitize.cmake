# Clang build of the portable code with AddressSanitizer and
# UndefinedBehaviorSanitizer (preset "sanitize"): the native unit tests run
# on it, and the libFuzzer targets of fuzz/ are built from the same objects.
# Any report of a sanitizer ends the program with an error.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TW_SANITIZE needs clang++ (the fuzz targets use libFuzzer)")
endif()

# -O1 with line tables, as sanitizer builds usually are: every check stays,
# reports still name file and line, and the build takes less time than -O2
# with full debug information.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")

set(TW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${TW_SANITIZER_FLAGS})
add_link_options(${TW_SANITIZER_FLAGS})
# Coverage feedback for libFuzzer in every object; the fuzz targets link the
# fuzzer's main, the unit tests do not need it.
add_compile_options(-fsanitize=fuzzer-no-link)
