#include "host/gl_context.h"

#include "host/gl_api.h"
#include "host/pixel_format.h"
#include "host/win_api.h"

GlContextState glContext;

namespace {
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr GLenum kGlMultisample = 0x809D;
constexpr wchar_t kProbeWindowClass[] = L"TarrowindPixelFormatProbe";

using GetExtensionsStringArb = const char*(WINAPI*)(HDC);
using ChoosePixelFormatArb = BOOL(WINAPI*)(HDC, const int*, const FLOAT*, UINT, int*, UINT*);

// An extension function of the current context, or null.
template <typename F>
F extensionFunction(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(win.wglGetProcAddress(name)));
}

// The multisampled format that WGL_ARB_pixel_format offers on `dc`, whose
// context is current; 0 when the driver lacks the extensions or the format.
int chooseMultisampledFormat(HDC dc) {
    const auto extensionsOf =
        extensionFunction<GetExtensionsStringArb>("wglGetExtensionsStringARB");
    const char* extensions = extensionsOf ? extensionsOf(dc) : nullptr;
    if (!extensions || !hasExtension(extensions, "WGL_ARB_pixel_format") ||
        !hasExtension(extensions, "WGL_ARB_multisample"))
        return 0;
    const auto choose = extensionFunction<ChoosePixelFormatArb>("wglChoosePixelFormatARB");
    if (!choose) return 0;
    const auto attributes = multisampledFormatAttributes(kSmoothEdgeSamples);
    int format = 0;
    UINT count = 0;
    if (!choose(dc, attributes.data(), nullptr, 1, &format, &count) || count == 0) return 0;
    return format;
}

// What the throwaway window found: the multisampled format to use, or else
// its context, made with the ordinary format, for the saver's window to take
// over (a context may be made current on any device context of its format).
struct ProbeResult {
    int Multisampled = 0;
    HGLRC Context = nullptr;
    int OrdinaryFormat = 0;
};

// Asks a throwaway window with the ordinary format and a context of its own
// which renderer draws and whether it offers a multisampled format; none for
// a software renderer.
ProbeResult probePixelFormats(const PixelFormatWish& wish) {
    // A class of its own: a system class such as "STATIC" would load the
    // common controls, which the manifest redirects it to.
    HINSTANCE instance = win.GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = win.DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = kProbeWindowClass;
    win.RegisterClassExW(&wc);  // fails harmlessly when registered by an earlier context
    HWND probe = win.CreateWindowExW(0, kProbeWindowClass, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                                     nullptr);
    if (!probe) return {};
    ProbeResult found;
    HDC dc = win.GetDC(probe);
    const PIXELFORMATDESCRIPTOR pfd = saverPixelFormatRequest();
    const int ordinary = dc ? win.ChoosePixelFormat(dc, &pfd) : 0;
    HGLRC rc = ordinary != 0 && win.SetPixelFormat(dc, ordinary, &pfd) ? win.wglCreateContext(dc) : nullptr;
    if (rc && win.wglMakeCurrent(dc, rc)) {
        const auto* renderer = reinterpret_cast<const char*>(win.glGetString(kGlRenderer));
        if (renderer && (wish.SoftwareCountsAsHardware || !isSoftwareRenderer(renderer)))
            found.Multisampled = chooseMultisampledFormat(dc);
        win.wglMakeCurrent(nullptr, nullptr);
        if (found.Multisampled == 0) {
            found.Context = rc;
            found.OrdinaryFormat = ordinary;
            rc = nullptr;
        }
    }
    if (rc) win.wglDeleteContext(rc);
    if (dc) win.ReleaseDC(probe, dc);
    win.DestroyWindow(probe);
    return found;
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

    ProbeResult probe = wish.SmoothEdges ? probePixelFormats(wish) : ProbeResult{};
    const bool smooth = probe.Multisampled != 0 && setMultisampledFormat(dc, probe.Multisampled);
    int format = 0;
    if (!smooth) {
        const PIXELFORMATDESCRIPTOR pfd = saverPixelFormatRequest();
        format = win.ChoosePixelFormat(dc, &pfd);
        if (format == 0 || !win.SetPixelFormat(dc, format, &pfd)) {
            if (probe.Context) win.wglDeleteContext(probe.Context);
            win.ReleaseDC(window, dc);
            return false;
        }
    }
    // The throwaway window's context serves where its format is this one's.
    HGLRC rc = nullptr;
    if (probe.Context && format == probe.OrdinaryFormat)
        rc = probe.Context;
    else if (probe.Context)
        win.wglDeleteContext(probe.Context);
    if (!rc) rc = win.wglCreateContext(dc);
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
    // The format may give fewer stencil bits than asked for, or none.
    PIXELFORMATDESCRIPTOR given{};
    const int used = smooth ? probe.Multisampled : format;
    glContext.StencilBits = win.DescribePixelFormat(dc, used, sizeof(given), &given) != 0 ? given.cStencilBits : 0;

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
    glContext.StencilBits = 0;
}
