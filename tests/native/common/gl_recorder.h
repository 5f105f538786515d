#pragma once
// Fills the GL table with functions that record every call, so tests can
// check the call sequences of the drawing passes.
#include <string>
#include <vector>

#include "host/gl_api.h"

struct GlCall {
    std::string name;          // without the "gl" prefix: "Begin", "Vertex3d", ...
    std::vector<double> args;  // numeric arguments; array arguments are expanded
};

std::vector<GlCall>& glCalls();
void installGlRecorder();  // clears the log and points the table at the recorder
void installGlNoop();      // every entry does nothing (for benchmarks)

// Helpers for tests.
std::vector<std::string> glCallNames();
int countGlCalls(const std::string& name);
int countGlCalls(const std::string& name, double firstArg);
std::string glCallSummary();  // one call per line, for failure messages
