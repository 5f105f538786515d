/*
 * Declares the types, constants and function list that drawing code needs without the system's own
 * GL header. TW_GL_FUNCTIONS is the single source: expanding it here gives GlTable one member per
 * entry, and platform_win.cpp expands it again to fill those members and to check them for null.
 * Adding an entry therefore also makes the saver's start-up depend on that export. The members
 * start out null, so loadPlatformTables() has to run for the saver's activity, or for both tables,
 * before initOpenGL() or other code calls through gl.
 */
#pragma once
// The OpenGL 1.1 entry points the program draws with, reached through one
// table of function pointers. On Windows the table is filled from
// opengl32.dll at start-up; tests fill it with a recorder.
#include <cstdint>
#include <string>

#if defined(_WIN32)
// OpenGL functions on 32-bit Windows take their own arguments off the stack. A pointer type
// without __stdcall would leave the stack unbalanced after a call; on 64-bit Windows the keyword
// has no effect.
#define TW_APIENTRY __stdcall
#else
#define TW_APIENTRY
#endif

// These widths are part of the binary interface, since the driver reads arguments and arrays by
// them. GL/gl.h must not come before this header in a source file: it defines the constants below
// as macros, which would turn their declarations into syntax errors.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef int GLint;
typedef int GLsizei;
typedef unsigned int GLuint;
typedef unsigned short GLushort;
typedef float GLfloat;
typedef double GLdouble;
typedef void GLvoid;

constexpr GLboolean GL_FALSE = 0;
constexpr GLboolean GL_TRUE = 1;
constexpr GLenum GL_LINES = 0x0001;
constexpr GLenum GL_TRIANGLES = 0x0004;
constexpr GLenum GL_QUADS = 0x0007;
// Clear takes these three OR-ed together: colour, depth and stencil give 0x4000 | 0x100 | 0x400 =
// 0x4500.
constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x00000100;
constexpr GLbitfield GL_STENCIL_BUFFER_BIT = 0x00000400;
constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x00004000;
// initOpenGL() sets this depth test. Unlike GL's default, GL_LESS, it passes a fragment at exactly
// the stored depth, so a second pass over the same vertices is still drawn.
constexpr GLenum GL_LEQUAL = 0x0203;
// With this pair in BlendFunc a fragment of alpha 0.25 adds a quarter of its colour to three
// quarters of what is already there, so the result depends on the drawing order.
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum GL_FRONT = 0x0404;
constexpr GLenum GL_BACK = 0x0405;
constexpr GLenum GL_FRONT_AND_BACK = 0x0408;
constexpr GLenum GL_CW = 0x0900;
constexpr GLenum GL_CCW = 0x0901;
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_LINE_STIPPLE = 0x0B24;
constexpr GLenum GL_LIGHTING = 0x0B50;
constexpr GLenum GL_LIGHT_MODEL_TWO_SIDE = 0x0B52;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
// Rescales normals to unit length after the modelview transform. Without it a Scaled() in the
// matrix also changes the length of the normals, and with it the brightness of lit faces.
constexpr GLenum GL_NORMALIZE = 0x0BA1;
constexpr GLenum GL_BLEND = 0x0BE2;
// While enabled, the logic operation replaces blending. With GL_XOR, drawing the same pixels twice
// in the same colour restores what was there.
constexpr GLenum GL_COLOR_LOGIC_OP = 0x0BF2;
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_FLOAT = 0x1406;
constexpr GLenum GL_DOUBLE = 0x140A;
constexpr GLenum GL_AMBIENT = 0x1200;
constexpr GLenum GL_COMPILE = 0x1300;
constexpr GLenum GL_DIFFUSE = 0x1201;
constexpr GLenum GL_SPECULAR = 0x1202;
// Lightfv transforms a position by the modelview matrix current at that call, so the matrix has to
// be set first.
constexpr GLenum GL_POSITION = 0x1203;
constexpr GLenum GL_XOR = 0x1506;
constexpr GLenum GL_EMISSION = 0x1600;
constexpr GLenum GL_SHININESS = 0x1601;
constexpr GLenum GL_AMBIENT_AND_DIFFUSE = 0x1602;
constexpr GLenum GL_MODELVIEW = 0x1700;
constexpr GLenum GL_PROJECTION = 0x1701;
constexpr GLenum GL_RGBA = 0x1908;
constexpr GLenum GL_FLAT = 0x1D00;
constexpr GLenum GL_SMOOTH = 0x1D01;
constexpr GLenum GL_NEAREST = 0x2600;
constexpr GLenum GL_LINEAR = 0x2601;
constexpr GLenum GL_REPLACE = 0x1E01;
constexpr GLenum GL_MODULATE = 0x2100;
constexpr GLenum GL_TEXTURE_ENV_MODE = 0x2200;
constexpr GLenum GL_TEXTURE_ENV = 0x2300;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
// The default minifying filter reads mipmaps. A texture given only level 0 counts as incomplete
// and is not applied until this is set to GL_NEAREST or GL_LINEAR.
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
constexpr GLenum GL_CLAMP = 0x2900;
constexpr GLenum GL_REPEAT = 0x2901;
constexpr GLenum GL_LIGHT0 = 0x4000;
// Client arrays are switched with EnableClientState, not Enable. The pointer calls only store an
// address; DrawArrays reads the memory, which must still be alive then.
constexpr GLenum GL_VERTEX_ARRAY = 0x8074;
constexpr GLenum GL_EQUAL = 0x0202;
constexpr GLenum GL_ALWAYS = 0x0207;
constexpr GLenum GL_STENCIL_TEST = 0x0B90;
// Further planes are GL_CLIP_PLANE0 + i. ClipPlane stores its equation in eye space, using the
// modelview matrix of that moment, and keeps the points where ax + by + cz + d is at least 0.
constexpr GLenum GL_CLIP_PLANE0 = 0x3000;
constexpr GLenum GL_KEEP = 0x1E00;
// Stops at the largest stencil value instead of wrapping: 255 with 8 bits.
constexpr GLenum GL_INCR = 0x1E02;
constexpr GLenum GL_TEXTURE_1D = 0x0DE0;
constexpr GLenum GL_TEXTURE_GEN_S = 0x0C60;
constexpr GLenum GL_S = 0x2000;
constexpr GLenum GL_TEXTURE_GEN_MODE = 0x2500;
constexpr GLenum GL_EYE_LINEAR = 0x2400;
constexpr GLenum GL_EYE_PLANE = 0x2502;
// As an image format this is one value per pixel. The table has no PixelStorei, so uploads through
// it keep GL's default of rows padded to 4 bytes: with GL_UNSIGNED_BYTE, a row 5 pixels wide takes
// 8 bytes.
constexpr GLenum GL_ALPHA = 0x1906;
constexpr GLenum GL_COLOR_ARRAY = 0x8076;
constexpr GLenum GL_TEXTURE_COORD_ARRAY = 0x8078;

// X(name, return type, parameter list) for every entry point, in one place so
// the table, the loader and the recorder cannot drift apart.
#define TW_GL_FUNCTIONS(X)                                                                  \
    X(Viewport, void, (GLint x, GLint y, GLsizei w, GLsizei h))                             \
    X(Scissor, void, (GLint x, GLint y, GLsizei w, GLsizei h))                              \
    X(Clear, void, (GLbitfield mask))                                                       \
    X(Enable, void, (GLenum cap))                                                           \
    X(Disable, void, (GLenum cap))                                                          \
    X(DepthFunc, void, (GLenum func))                                                       \
    X(ColorMask, void, (GLboolean r, GLboolean g, GLboolean b, GLboolean a))                \
    X(ShadeModel, void, (GLenum mode))                                                      \
    X(BlendFunc, void, (GLenum sfactor, GLenum dfactor))                                    \
    X(LogicOp, void, (GLenum opcode))                                                       \
    X(LineWidth, void, (GLfloat width))                                                     \
    X(LineStipple, void, (GLint factor, GLushort pattern))                                  \
    X(MatrixMode, void, (GLenum mode))                                                      \
    X(LoadIdentity, void, ())                                                               \
    X(Frustum, void, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)) \
    X(Ortho, void, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f))   \
    X(LoadMatrixd, void, (const GLdouble* m))                                               \
    X(PushMatrix, void, ())                                                                 \
    X(PopMatrix, void, ())                                                                  \
    X(Rotated, void, (GLdouble angle, GLdouble x, GLdouble y, GLdouble z))                  \
    X(Translated, void, (GLdouble x, GLdouble y, GLdouble z))                               \
    X(Scaled, void, (GLdouble x, GLdouble y, GLdouble z))                                   \
    X(Begin, void, (GLenum mode))                                                           \
    X(End, void, ())                                                                        \
    X(Vertex3d, void, (GLdouble x, GLdouble y, GLdouble z))                                 \
    X(Normal3d, void, (GLdouble x, GLdouble y, GLdouble z))                                 \
    X(Color3f, void, (GLfloat r, GLfloat g, GLfloat b))                                     \
    X(Color4f, void, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                          \
    X(TexCoord2d, void, (GLdouble s, GLdouble t))                                           \
    X(Lightfv, void, (GLenum light, GLenum pname, const GLfloat* params))                   \
    X(LightModeli, void, (GLenum pname, GLint param))                                       \
    X(Materialfv, void, (GLenum face, GLenum pname, const GLfloat* params))                 \
    X(Materialf, void, (GLenum face, GLenum pname, GLfloat param))                          \
    X(GenTextures, void, (GLsizei n, GLuint* textures))                                     \
    X(BindTexture, void, (GLenum target, GLuint texture))                                   \
    X(TexParameteri, void, (GLenum target, GLenum pname, GLint param))                      \
    X(TexEnvi, void, (GLenum target, GLenum pname, GLint param))                            \
    X(TexImage2D, void, (GLenum target, GLint level, GLint internalformat, GLsizei w,      \
                         GLsizei h, GLint border, GLenum format, GLenum type,               \
                         const GLvoid* pixels))                                             \
    X(DeleteTextures, void, (GLsizei n, const GLuint* textures))                            \
    X(GenLists, GLuint, (GLsizei range))                                                    \
    X(NewList, void, (GLuint list, GLenum mode))                                            \
    X(EndList, void, ())                                                                    \
    X(CallList, void, (GLuint list))                                                        \
    X(DeleteLists, void, (GLuint list, GLsizei range))                                      \
    X(CullFace, void, (GLenum mode))                                                        \
    X(FrontFace, void, (GLenum mode))                                                       \
    X(EnableClientState, void, (GLenum array))                                              \
    X(DisableClientState, void, (GLenum array))                                             \
    X(VertexPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)) \
    X(ColorPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer))  \
    X(TexCoordPointer, void, (GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)) \
    X(DrawArrays, void, (GLenum mode, GLint first, GLsizei count))                          \
    X(MultMatrixd, void, (const GLdouble* m))                                               \
    X(StencilFunc, void, (GLenum func, GLint ref, GLuint mask))                             \
    X(StencilOp, void, (GLenum fail, GLenum zfail, GLenum zpass))                           \
    X(ClipPlane, void, (GLenum plane, const GLdouble* equation))                            \
    X(DepthRange, void, (GLdouble zNear, GLdouble zFar))                                    \
    X(TexGeni, void, (GLenum coord, GLenum pname, GLint param))                             \
    X(TexGendv, void, (GLenum coord, GLenum pname, const GLdouble* params))                 \
    X(TexImage1D, void, (GLenum target, GLint level, GLint internalformat, GLsizei w,      \
                         GLint border, GLenum format, GLenum type, const GLvoid* pixels))

struct GlTable {
// X(Clear, void, (GLbitfield mask)) becomes void(TW_APIENTRY* Clear)(GLbitfield mask) = nullptr.
// The loader casts each address to this type unchecked, so a wrong parameter list still compiles
// and goes wrong only when called.
#define TW_GL_MEMBER(name, ret, params) ret(TW_APIENTRY* name) params = nullptr;
    TW_GL_FUNCTIONS(TW_GL_MEMBER)
#undef TW_GL_MEMBER
};

// The table every drawing function calls through.
extern GlTable gl;

// Names of the entry points as exported by opengl32 ("glViewport", ...), in
// table order; used by the loader.
extern const char* const glFunctionNames[];
extern const int glFunctionCount;
