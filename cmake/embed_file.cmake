# Writes a C++ source holding the bytes of a file as a constant array.
# cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DSYMBOL=<name> -DHEADER=<include> -P embed_file.cmake
# The source defines `const unsigned char SYMBOL[]` and `const size_t SYMBOLSize`,
# as declared in HEADER.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
set(text "// Generated at build time from ${name} by cmake/embed_file.cmake.
#include \"${HEADER}\"

const unsigned char ${SYMBOL}[] = {
    ${bytes}
};

const size_t ${SYMBOL}Size = ${size};
")
file(WRITE "${OUTPUT}" "${text}")
