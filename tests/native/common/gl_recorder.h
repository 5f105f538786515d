#pragma once
// Fills the GL table with functions that record every call, so tests can
// check the call sequences of the drawing passes, or, where the order does
// not matter, the state the calls leave behind.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/gl_api.h"

struct GlCall {
    std::string name;          // without the "gl" prefix: "Begin", "Vertex3d", ...
    std::vector<double> args;  // numeric arguments; array arguments are expanded
    GLuint List = 0;           // the display list this call was replayed from; 0 if sent directly
};

// GlCall::List of the calls that stand for what one glDrawArrays draws.
constexpr GLuint kFromArrays = 0xFFFFFFFFu;

// The log: every call sent, in order. The calls made between glNewList and
// glEndList are not sent; they are kept as the list's contents (the
// recorder's lists, like GL's, outlive installGlRecorder), and every
// glCallList of the list is followed in the log by its contents, each marked
// with the list. So a pass reads the same in the log whether it sends its
// geometry or calls it from a list.
std::vector<GlCall>& glCalls();
void installGlRecorder();  // clears the log and points the table at the recorder
void installGlNoop();      // every entry does nothing but hand out names (for benchmarks)

// glDrawArrays is followed in the log by what it draws, as glBegin, per
// corner glColor4f (when the colour array is on) and glVertex3d, and glEnd,
// each marked kFromArrays; the arrays are read as the saver gives them
// (corners: 3 doubles, colours: 4 floats, packed).
//
// The contents of a display list as made; empty for a list never made or deleted.
const std::vector<GlCall>& glListContents(GLuint list);
// The display lists made and not deleted.
std::set<GLuint> glLiveLists();
// The log as GL draws it: without the calls that name, make, call and
// delete lists or that set and draw vertex arrays (what each draws stays
// in its place).
std::vector<GlCall> glCallsAsDrawn();
// Calls the program sent itself, without those replayed from lists: what a
// frame costs in calls.
int countSentGlCalls();

// Helpers for tests.
std::vector<std::string> glCallNames();
int countGlCalls(const std::string& name);
int countGlCalls(const std::string& name, double firstArg);
std::string glCallSummary();  // one call per line, for failure messages

// The fixed-function state the recorded calls leave behind, as GL would keep
// it: what a sequence of state calls results in, whatever their order.
struct GlState {
    std::set<GLenum> Enabled;  // capabilities switched on and not off again
    GLenum ShadeModel = 0;     // 0 until glShadeModel is called
    std::map<GLenum, double> LightModel;                                // parameter -> value
    std::map<std::pair<GLenum, GLenum>, std::vector<double>> Lights;    // (light, parameter) -> values
    std::map<std::pair<GLenum, GLenum>, std::vector<double>> Materials; // (face, parameter) -> values
    bool isEnabled(GLenum capability) const { return Enabled.count(capability) > 0; }
};
GlState glStateAfterCalls();
