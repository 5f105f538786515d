/*
 * Stands in for OpenGL by filling the gl function table with functions that append their name and
 * numeric arguments to a log, or to the contents of the display list being made. Calling a list
 * copies its stored calls into the log, and drawing from vertex arrays adds the equivalent
 * immediate calls, so the query functions at the end read one flat sequence. The log, the lists,
 * the name counters and the array pointers are shared by the whole process, so an install has to
 * come before the calls to be examined. A second install fills the table with functions that do
 * almost nothing, so that timing leaves out the driver.
 */
#include "gl_recorder.h"

#include <sstream>

namespace {
std::vector<GlCall> calls;
// Both counters start at 1 because GL keeps 0 for "no name". They only grow, so the name of a
// deleted texture or list is not handed out again.
GLuint nextTexture = 1;
GLuint nextList = 1;
// An entry exists from glNewList until glDeleteLists, even if nothing was put in the list.
std::map<GLuint, std::vector<GlCall>> lists;
GLuint compiling = 0;  // the list between glNewList and glEndList
// The three array pointers belong to the caller and are read at glDrawArrays, so the arrays must
// live until then. Null means none was given, or one in a layout that is not read.
const double* vertexArray = nullptr;
const float* colourArray = nullptr;
const double* texCoordArray = nullptr;
std::set<GLenum> clientArrays;

// Sends a call to one of two places: the list being made, or else the log. GlCall::List stays 0
// here, which marks a call as made directly.
void rec(const char* name, std::vector<double> args = {}) {
    if (compiling != 0)
        lists[compiling].push_back({name, std::move(args)});
    else
        calls.push_back({name, std::move(args)});
}
// For the calls that take a pointer to four floats. With a null pointer just the two leading
// arguments are kept.
void rec4(const char* name, double a, double b, const GLfloat* p) {
    std::vector<double> v{a, b};
    if (p) v.insert(v.end(), {p[0], p[1], p[2], p[3]});
    rec(name, v);
}

void TW_APIENTRY rViewport(GLint x, GLint y, GLsizei w, GLsizei h) { rec("Viewport", {double(x), double(y), double(w), double(h)}); }
void TW_APIENTRY rScissor(GLint x, GLint y, GLsizei w, GLsizei h) { rec("Scissor", {double(x), double(y), double(w), double(h)}); }
void TW_APIENTRY rClear(GLbitfield m) { rec("Clear", {double(m)}); }
void TW_APIENTRY rEnable(GLenum c) { rec("Enable", {double(c)}); }
void TW_APIENTRY rDisable(GLenum c) { rec("Disable", {double(c)}); }
void TW_APIENTRY rDepthFunc(GLenum f) { rec("DepthFunc", {double(f)}); }
void TW_APIENTRY rColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    rec("ColorMask", {double(r), double(g), double(b), double(a)});
}
void TW_APIENTRY rShadeModel(GLenum m) { rec("ShadeModel", {double(m)}); }
void TW_APIENTRY rBlendFunc(GLenum s, GLenum d) { rec("BlendFunc", {double(s), double(d)}); }
void TW_APIENTRY rLogicOp(GLenum o) { rec("LogicOp", {double(o)}); }
void TW_APIENTRY rLineWidth(GLfloat w) { rec("LineWidth", {w}); }
void TW_APIENTRY rLineStipple(GLint f, GLushort p) { rec("LineStipple", {double(f), double(p)}); }
void TW_APIENTRY rMatrixMode(GLenum m) { rec("MatrixMode", {double(m)}); }
void TW_APIENTRY rLoadIdentity() { rec("LoadIdentity"); }
void TW_APIENTRY rFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) { rec("Frustum", {l, r, b, t, n, f}); }
void TW_APIENTRY rOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) { rec("Ortho", {l, r, b, t, n, f}); }
// The 16 values are copied at once, so the caller may reuse its matrix straight after the call.
void TW_APIENTRY rLoadMatrixd(const GLdouble* m) { rec("LoadMatrixd", std::vector<double>(m, m + 16)); }
void TW_APIENTRY rPushMatrix() { rec("PushMatrix"); }
void TW_APIENTRY rPopMatrix() { rec("PopMatrix"); }
void TW_APIENTRY rRotated(GLdouble a, GLdouble x, GLdouble y, GLdouble z) { rec("Rotated", {a, x, y, z}); }
void TW_APIENTRY rTranslated(GLdouble x, GLdouble y, GLdouble z) { rec("Translated", {x, y, z}); }
void TW_APIENTRY rScaled(GLdouble x, GLdouble y, GLdouble z) { rec("Scaled", {x, y, z}); }
void TW_APIENTRY rBegin(GLenum m) { rec("Begin", {double(m)}); }
void TW_APIENTRY rEnd() { rec("End"); }
void TW_APIENTRY rVertex3d(GLdouble x, GLdouble y, GLdouble z) { rec("Vertex3d", {x, y, z}); }
void TW_APIENTRY rNormal3d(GLdouble x, GLdouble y, GLdouble z) { rec("Normal3d", {x, y, z}); }
void TW_APIENTRY rColor3f(GLfloat r, GLfloat g, GLfloat b) { rec("Color3f", {r, g, b}); }
void TW_APIENTRY rColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { rec("Color4f", {r, g, b, a}); }
void TW_APIENTRY rTexCoord2d(GLdouble s, GLdouble t) { rec("TexCoord2d", {s, t}); }
void TW_APIENTRY rLightfv(GLenum l, GLenum p, const GLfloat* v) { rec4("Lightfv", l, p, v); }
void TW_APIENTRY rLightModeli(GLenum p, GLint v) { rec("LightModeli", {double(p), double(v)}); }
void TW_APIENTRY rMaterialfv(GLenum f, GLenum p, const GLfloat* v) { rec4("Materialfv", f, p, v); }
void TW_APIENTRY rMaterialf(GLenum f, GLenum p, GLfloat v) { rec("Materialf", {double(f), double(p), v}); }
void TW_APIENTRY rGenTextures(GLsizei n, GLuint* t) {
    for (GLsizei i = 0; i < n; ++i) t[i] = nextTexture++;
    rec("GenTextures", {double(n)});
}
void TW_APIENTRY rBindTexture(GLenum t, GLuint n) { rec("BindTexture", {double(t), double(n)}); }
void TW_APIENTRY rTexParameteri(GLenum t, GLenum p, GLint v) { rec("TexParameteri", {double(t), double(p), double(v)}); }
void TW_APIENTRY rTexEnvi(GLenum t, GLenum p, GLint v) { rec("TexEnvi", {double(t), double(p), double(v)}); }
// The pixel pointer is left unnamed and unread: the log holds the size and format but not the
// image.
void TW_APIENTRY rTexImage2D(GLenum t, GLint l, GLint f, GLsizei w, GLsizei h, GLint b, GLenum fmt, GLenum ty, const GLvoid*) {
    rec("TexImage2D", {double(t), double(l), double(f), double(w), double(h), double(b), double(fmt), double(ty)});
}
void TW_APIENTRY rDeleteTextures(GLsizei n, const GLuint* t) {
    std::vector<double> v{double(n)};
    for (GLsizei i = 0; i < n; ++i) v.push_back(t[i]);
    rec("DeleteTextures", v);
}
// Declared ahead because the no-op table also uses it directly, to name lists without logging a
// call.
GLuint TW_APIENTRY nameLists(GLsizei n);
GLuint TW_APIENTRY rGenLists(GLsizei n) {
    rec("GenLists", {double(n)});
    return nameLists(n);
}
// The call is recorded before `compiling` is set, so NewList lands in the log and not in the list.
// Making a list again under the same name replaces its contents.
void TW_APIENTRY rNewList(GLuint l, GLenum m) {
    rec("NewList", {double(l), double(m)});
    lists[l].clear();
    compiling = l;
}
void TW_APIENTRY rEndList() {
    // Reset first, so that EndList goes to the log and not into the list it closes.
    compiling = 0;
    rec("EndList");
}
void TW_APIENTRY rCallList(GLuint l) {
    rec("CallList", {double(l)});
    const auto found = lists.find(l);
    // As in GL, calling a name that has no list draws nothing; the CallList itself stays recorded.
    if (found == lists.end()) return;
    for (GlCall c : found->second) {
        // A call that came from an inner list keeps that list's name. If list 2 was made by
        // calling list 1, calling list 2 logs CallList(2) with List 0, CallList(1) with List 2,
        // and list 1's own calls with List 1.
        if (c.List == 0) c.List = l;
        if (compiling != 0)
            lists[compiling].push_back(std::move(c));
        else
            calls.push_back(std::move(c));
    }
}
void TW_APIENTRY rDeleteLists(GLuint l, GLsizei n) {
    rec("DeleteLists", {double(l), double(n)});
    for (GLsizei i = 0; i < n; ++i) lists.erase(l + GLuint(i));
}
// Reserves n consecutive names and returns the first: with nextList at 1, asking for 3 returns 1
// and the next request starts at 4. A count of zero or less reserves nothing and returns 0.
GLuint TW_APIENTRY nameLists(GLsizei n) {
    if (n <= 0) return 0;
    const GLuint first = nextList;
    nextList += GLuint(n);
    return first;
}
void TW_APIENTRY rEnableClientState(GLenum a) {
    rec("EnableClientState", {double(a)});
    clientArrays.insert(a);
}
void TW_APIENTRY rDisableClientState(GLenum a) {
    rec("DisableClientState", {double(a)});
    clientArrays.erase(a);
}
void TW_APIENTRY rVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
    rec("VertexPointer", {double(size), double(type), double(stride)});
    // rDrawArrays steps through tightly packed doubles, three to a corner. Any other layout clears
    // the pointer, so that memory is not read with the wrong type or stride.
    vertexArray = size == 3 && type == GL_DOUBLE && stride == 0 ? static_cast<const double*>(p) : nullptr;
}
void TW_APIENTRY rColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
    rec("ColorPointer", {double(size), double(type), double(stride)});
    colourArray = size == 4 && type == GL_FLOAT && stride == 0 ? static_cast<const float*>(p) : nullptr;
}
void TW_APIENTRY rTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* p) {
    rec("TexCoordPointer", {double(size), double(type), double(stride)});
    texCoordArray = size == 2 && type == GL_DOUBLE && stride == 0 ? static_cast<const double*>(p) : nullptr;
}
void TW_APIENTRY rDrawArrays(GLenum mode, GLint first, GLsizei count) {
    rec("DrawArrays", {double(mode), double(first), double(count)});
    // Without a readable corner array that is switched on, DrawArrays stands alone in the log.
    if (!vertexArray || !clientArrays.count(GL_VERTEX_ARRAY)) return;
    const bool colours = colourArray && clientArrays.count(GL_COLOR_ARRAY);
    const bool texCoords = texCoordArray && clientArrays.count(GL_TEXTURE_COORD_ARRAY);
    // Bypasses rec, which cannot set the kFromArrays mark.
    const auto drawn = [](const char* name, std::vector<double> args) {
        calls.push_back({name, std::move(args), kFromArrays});
    };
    drawn("Begin", {double(mode)});
    // The index counts corners, not numbers: first 2 and count 3 read corners 2 to 4, and corner 2
    // takes doubles 6 to 8 and colour floats 8 to 11. Colour and texture coordinate come before
    // the vertex, because glVertex takes the values current at that moment.
    for (GLsizei i = first; i < first + count; ++i) {
        if (colours) {
            const float* c = colourArray + 4 * i;
            drawn("Color4f", {c[0], c[1], c[2], c[3]});
        }
        if (texCoords) drawn("TexCoord2d", {texCoordArray[2 * i], texCoordArray[2 * i + 1]});
        const double* v = vertexArray + 3 * i;
        drawn("Vertex3d", {v[0], v[1], v[2]});
    }
    drawn("End", {});
}
void TW_APIENTRY rCullFace(GLenum m) { rec("CullFace", {double(m)}); }
void TW_APIENTRY rFrontFace(GLenum m) { rec("FrontFace", {double(m)}); }
void TW_APIENTRY rMultMatrixd(const GLdouble* m) { rec("MultMatrixd", std::vector<double>(m, m + 16)); }
void TW_APIENTRY rStencilFunc(GLenum f, GLint r, GLuint m) { rec("StencilFunc", {double(f), double(r), double(m)}); }
void TW_APIENTRY rStencilOp(GLenum f, GLenum z, GLenum p) { rec("StencilOp", {double(f), double(z), double(p)}); }
void TW_APIENTRY rClipPlane(GLenum p, const GLdouble* e) { rec("ClipPlane", {double(p), e[0], e[1], e[2], e[3]}); }
void TW_APIENTRY rDepthRange(GLdouble n, GLdouble f) { rec("DepthRange", {n, f}); }
void TW_APIENTRY rTexGeni(GLenum c, GLenum p, GLint v) { rec("TexGeni", {double(c), double(p), double(v)}); }
void TW_APIENTRY rTexGendv(GLenum c, GLenum p, const GLdouble* v) { rec("TexGendv", {double(c), double(p), v[0], v[1], v[2], v[3]}); }
void TW_APIENTRY rTexImage1D(GLenum t, GLint l, GLint f, GLsizei w, GLint b, GLenum fmt, GLenum ty, const GLvoid*) {
    rec("TexImage1D", {double(t), double(l), double(f), double(w), double(b), double(fmt), double(ty)});
}
}  // namespace

std::vector<GlCall>& glCalls() { return calls; }

// The shared empty vector lets a missing list be answered by reference too. For a list that
// exists, the reference ends when the list is deleted.
const std::vector<GlCall>& glListContents(GLuint list) {
    static const std::vector<GlCall> none;
    const auto found = lists.find(list);
    return found == lists.end() ? none : found->second;
}

// Names that were reserved but never passed to glNewList are not included.
std::set<GLuint> glLiveLists() {
    std::set<GLuint> live;
    for (const auto& [name, contents] : lists) live.insert(name);
    return live;
}

std::vector<GlCall> glCallsAsDrawn() {
    std::vector<GlCall> drawn;
    for (const GlCall& c : calls) {
        if (c.name == "GenLists" || c.name == "NewList" || c.name == "EndList" || c.name == "CallList" ||
            c.name == "DeleteLists" || c.name == "EnableClientState" || c.name == "DisableClientState" ||
            c.name == "VertexPointer" || c.name == "ColorPointer" || c.name == "TexCoordPointer" ||
            c.name == "DrawArrays")
            continue;
        drawn.push_back(c);
    }
    return drawn;
}

int countSentGlCalls() {
    int n = 0;
    for (const auto& c : calls) n += c.List == 0;
    return n;
}

// Lists and name counters are kept, so list names a program still holds from before stay callable.
// The array pointers are dropped because the arrays behind them may be gone, and `compiling` is
// reset so that an unfinished list does not swallow the new log.
void installGlRecorder() {
    calls.clear();
    compiling = 0;
    vertexArray = nullptr;
    colourArray = nullptr;
    texCoordArray = nullptr;
    clientArrays.clear();
// Pastes an r before each name of the table, so a function added to TW_GL_FUNCTIONS needs a
// matching one above or the build fails.
#define TW_SET(name, ret, params) gl.name = r##name;
    TW_GL_FUNCTIONS(TW_SET)
#undef TW_SET
}

namespace {
// Accepts any argument types and returns the zero value of R, or nothing when R is void.
template <typename R, typename... A>
struct Noop {
    static R TW_APIENTRY call(A...) { return R(); }
};
// Deduces the signature from the table slot, so new table entries need no code here.
template <typename R, typename... A>
void setNoop(R(TW_APIENTRY*& slot)(A...)) {
    slot = &Noop<R, A...>::call;
}
}  // namespace

void installGlNoop() {
#define TW_NOOP(name, ret, params) setNoop(gl.name);
    TW_GL_FUNCTIONS(TW_NOOP)
#undef TW_NOOP
    gl.GenTextures = rGenTextures;
    // Must follow the macro, which has just filled this slot with a no-op returning 0, the value
    // GL gives when no lists could be made.
    gl.GenLists = nameLists;
}

std::vector<std::string> glCallNames() {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
}

// Counts over the whole log, including calls replayed from lists and those standing for array
// drawing. Calls stored in a list that was not called are not counted.
int countGlCalls(const std::string& name) {
    int n = 0;
    for (const auto& c : calls) n += c.name == name;
    return n;
}

// The comparison is exact. Enums and integers convert to double without loss, but a float argument
// such as 0.1f does not equal the double 0.1. Calls without arguments never match.
int countGlCalls(const std::string& name, double firstArg) {
    int n = 0;
    for (const auto& c : calls) n += c.name == name && !c.args.empty() && c.args[0] == firstArg;
    return n;
}

std::string glCallSummary() {
    std::ostringstream os;
    for (const auto& c : calls) {
        os << c.name << "(";
        // Numbers are printed with the stream's default six significant digits, so values that
        // differ further down look the same here.
        for (size_t i = 0; i < c.args.size(); ++i) os << (i ? ", " : "") << c.args[i];
        os << ")\n";
    }
    return os.str();
}

// Walks the log in order, so the last call for a key wins, and state set inside a called list
// counts. It starts from an empty state, not from GL's defaults.
GlState glStateAfterCalls() {
    GlState state;
    for (const GlCall& c : calls) {
        // Evaluated only where a name matches, so calls without arguments pass through; at()
        // throws if an expected argument is absent.
        const auto arg = [&](size_t i) { return GLenum(c.args.at(i)); };
        if (c.name == "Enable") state.Enabled.insert(arg(0));
        if (c.name == "Disable") state.Enabled.erase(arg(0));
        if (c.name == "ShadeModel") state.ShadeModel = arg(0);
        if (c.name == "LightModeli") state.LightModel[arg(0)] = c.args.at(1);
        // The first two arguments form the key and the rest are the values, which are empty if the
        // call was given a null pointer.
        if (c.name == "Lightfv") state.Lights[{arg(0), arg(1)}] = {c.args.begin() + 2, c.args.end()};
        if (c.name == "Materialfv") state.Materials[{arg(0), arg(1)}] = {c.args.begin() + 2, c.args.end()};
        // Shares the map with Materialfv, but stores a single value instead of four.
        if (c.name == "Materialf") state.Materials[{arg(0), arg(1)}] = {c.args.at(2)};
    }
    return state;
}
