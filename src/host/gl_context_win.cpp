#include "host/gl_context.h"

#include "host/gl_api.h"
#include "host/pixel_format.h"
#include "host/win_api.h"

GlContextState glContext;

namespace {
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr GLenum kGlMultisample = 0x809D;

using GetExtensionsStringArb = const char*(WINAPI*)(HDC);
using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);

// The multisampled format that WGL_ARB_pixel_format offers on `dc`, whose
// context is current; 0 when the driver lacks the extensions or the format.
int chooseMultisampledFormat(HDC dc) {
    const auto extensionsOf =
        reinterpret_cast<GetExtensionsStringArb>(win.wglGetProcAddress("wglGetExtensionsStringARB"));
    const char* extensions = extensionsOf ? extensionsOf(dc) : nullptr;
    if (!extensions || !hasExtension(extensions, "WGL_ARB_pixel_format") ||
        !hasExtension(extensions, "WGL_ARB_multisample"))
        return 0;
    const auto choose = reinterpret_cast<ChoosePixelFormatArb>(win.wglGetProcAddress("wglChoosePixelFormatARB"));
    if (!choose) return 0;
    const auto attributes = multisampledFormatAttributes(kSmoothEdgeSamples);
    int format = 0;
    UINT count = 0;
    if (!choose(dc, attributes.data(), nullptr, 1, &format, &count) || count == 0) return 0;
    return format;
}

// Asks a throwaway window with the ordinary format and a context of its own
// which renderer draws and whether it offers a multisampled format; 0 when
// it does not, or the renderer is a software one.
int findMultisampledFormat(const PixelFormatWish& wish) {
    HWND probe = win.CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                     win.GetModuleHandleW(nullptr), nullptr);
    if (!probe) return 0;
    int format = 0;
    HDC dc = win.GetDC(probe);
    const PIXELFORMATDESCRIPTOR pfd = saverPixelFormatRequest();
    const int ordinary = dc ? win.ChoosePixelFormat(dc, &pfd) : 0;
    HGLRC rc = ordinary != 0 && win.SetPixelFormat(dc, ordinary, &pfd) ? win.wglCreateContext(dc) : nullptr;
    if (rc && win.wglMakeCurrent(dc, rc)) {
        const auto* renderer = reinterpret_cast<const char*>(win.glGetString(kGlRenderer));
        if (renderer && (wish.SoftwareCountsAsHardware || !isSoftwareRenderer(renderer)))
            format = chooseMultisampledFormat(dc);
        win.wglMakeCurrent(nullptr, nullptr);
    }
    if (rc) win.wglDeleteContext(rc);
    if (dc) win.ReleaseDC(probe, dc);
    win.DestroyWindow(probe);
    return format;
}

// Sets the multisampled `format` on `dc`; false (nothing set) when the
// system refuses it.
bool setMultisampledFormat(HDC dc, int format) {
    PIXELFORMATDESCRIPTOR described{};
    return win.DescribePixelFormat(dc, format, sizeof(described), &described) != 0 &&
           win.SetPixelFormat(dc, format, &described);
}
}  // namespace

static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

PIXELFORMATDESCRIPTOR saverPixelFormatRequest() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

bool initOpenGL(HWND window, const PixelFormatWish& wish) {
    HDC dc = win.GetDC(window);
    if (!dc) return false;

    const int multisampled = wish.SmoothEdges ? findMultisampledFormat(wish) : 0;
    const bool smooth = multisampled != 0 && setMultisampledFormat(dc, multisampled);
    if (!smooth) {
        const PIXELFORMATDESCRIPTOR pfd = saverPixelFormatRequest();
        const int format = win.ChoosePixelFormat(dc, &pfd);
        if (format == 0 || !win.SetPixelFormat(dc, format, &pfd)) {
            win.ReleaseDC(window, dc);
            return false;
        }
    }
    HGLRC rc = win.wglCreateContext(dc);
    if (!rc) {
        win.ReleaseDC(window, dc);
        return false;
    }
    if (!win.wglMakeCurrent(dc, rc)) {
        win.wglDeleteContext(rc);
        win.ReleaseDC(window, dc);
        return false;
    }

    glContext.DeviceContext = dc;
    glContext.RenderContext = rc;
    glContext.Window = window;
    glContext.Samples = smooth ? kSmoothEdgeSamples : 0;

    if (smooth) gl.Enable(kGlMultisample);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.ShadeModel(GL_SMOOTH);
    return true;
}

void cleanupOpenGL() {
    if (glContext.RenderContext) {
        win.wglMakeCurrent(nullptr, nullptr);
        win.wglDeleteContext(glContext.RenderContext);
    }
    if (glContext.DeviceContext && glContext.Window) win.ReleaseDC(glContext.Window, glContext.DeviceContext);
    glContext.DeviceContext = nullptr;
    glContext.RenderContext = nullptr;
    glContext.Window = nullptr;
    glContext.Samples = 0;
}
