/*
 * Takes a window from device context through pixel format to a current GL context, and undoes this
 * on cleanup. Both function tables must be filled beforehand. The shared record is written only
 * once every step has succeeded, so a failed start leaves it untouched.
 */
#include "host/gl_context.h"

#include "host/gl_api.h"
#include "host/win_api.h"

GlContextState glContext;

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

bool initOpenGL(HWND window) {
    HDC dc = win.GetDC(window);
    if (!dc) return false;

    const PIXELFORMATDESCRIPTOR pfd = saverPixelFormatRequest();
    const int format = win.ChoosePixelFormat(dc, &pfd);
    if (format == 0) {
        win.ReleaseDC(window, dc);
        return false;
    }
    // Windows lets a window's pixel format be set only once, so the choice must be final here.
    if (!win.SetPixelFormat(dc, format, &pfd)) {
        win.ReleaseDC(window, dc);
        return false;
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

    // GL state belongs to the current context, so these calls must follow wglMakeCurrent.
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
    // Cleared handles turn a repeated call into a no-op.
    glContext.DeviceContext = nullptr;
    glContext.RenderContext = nullptr;
    glContext.Window = nullptr;
}
