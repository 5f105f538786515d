# Data the title is built from, turned into sources at build time: the
# embedded fonts as byte arrays, and the upper-case mappings from the Unicode
# Character Database (Debian's unicode-data package).
set(TW_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/title)
file(MAKE_DIRECTORY ${TW_GENERATED_DIR})

# The title's typeface, and the condensed face for the letters it lacks.
function(tw_embed_font file symbol output)
  add_custom_command(
    OUTPUT ${TW_GENERATED_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/assets/fonts/${file}
            -DOUTPUT=${TW_GENERATED_DIR}/${output} -DSYMBOL=${symbol} -DHEADER=title/embedded_font.h
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/${file} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
    COMMENT "Embedding ${file}"
    VERBATIM)
endfunction()
tw_embed_font(BebasNeue_400Regular.ttf bebasNeueRegularTtf embedded_font_data.cpp)
tw_embed_font(RobotoCondensed_700Bold.ttf robotoCondensedBoldTtf embedded_fallback_font_data.cpp)

set(TW_UNICODE_DIR /usr/share/unicode)
if(NOT EXISTS ${TW_UNICODE_DIR}/UnicodeData.txt OR NOT EXISTS ${TW_UNICODE_DIR}/SpecialCasing.txt)
  message(FATAL_ERROR "Unicode Character Database not found in ${TW_UNICODE_DIR}: install unicode-data")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TW_UPPER_GENERATOR ${CMAKE_SOURCE_DIR}/tools/unicode/make_upper_table.py)
add_custom_command(
  OUTPUT ${TW_GENERATED_DIR}/upper_case_table.cpp
  COMMAND Python3::Interpreter ${TW_UPPER_GENERATOR} ${TW_UNICODE_DIR}/UnicodeData.txt
          ${TW_UNICODE_DIR}/SpecialCasing.txt ${TW_GENERATED_DIR}/upper_case_table.cpp
  DEPENDS ${TW_UPPER_GENERATOR} ${TW_UNICODE_DIR}/UnicodeData.txt ${TW_UNICODE_DIR}/SpecialCasing.txt
  COMMENT "Generating the upper-case table"
  VERBATIM)

target_sources(tarrowind_core PRIVATE
  ${TW_GENERATED_DIR}/embedded_font_data.cpp
  ${TW_GENERATED_DIR}/embedded_fallback_font_data.cpp
  ${TW_GENERATED_DIR}/upper_case_table.cpp)
