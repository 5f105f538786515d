/*
 * One list expands into the exported names, in the same order as the table.
 */
#include "host/gl_api.h"

GlTable gl;

const char* const glFunctionNames[] = {
#define TW_GL_NAME(name, ret, params) "gl" #name,
    TW_GL_FUNCTIONS(TW_GL_NAME)
#undef TW_GL_NAME
};
const int glFunctionCount = sizeof(glFunctionNames) / sizeof(glFunctionNames[0]);
