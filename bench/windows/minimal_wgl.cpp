// The least a program can do to show an OpenGL frame full screen: one
// window, the saver's pixel format, a WGL context and one triangle, swapped.
// tools/measure-start.sh times its first buffer swap against the saver's, so
// the difference is what the saver itself adds before its first frame. With
// "/frames FPS" it goes on clearing and swapping FPS times a second, and with
// "/frames FPS /board" it also draws the 64 squares of a board, flat: the
// least a frame can cost, which tools/measure-frame-cost.sh sets beside the
// saver's. It links the system libraries directly, as a minimal program
// would, and ends on a key, a mouse button or WM_CLOSE.
#include <windows.h>
#include <GL/gl.h>

#include <cwchar>

namespace {

void drawFlatBoard() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.08, 0.08, 0.12, 80);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -9);
    glRotated(-55, 1, 0, 0);
    glBegin(GL_QUADS);
    for (int r = 0; r < 8; ++r) {
        for (int f = 0; f < 8; ++f) {
            const float c = (f + r) % 2 == 1 ? 1.0f : 0.0f;
            glColor3f(c, c, c);
            glVertex3d(f - 4, r - 4, 0);
            glVertex3d(f - 3, r - 4, 0);
            glVertex3d(f - 3, r - 3, 0);
            glVertex3d(f - 4, r - 3, 0);
        }
    }
    glEnd();
}

LRESULT CALLBACK minimalWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    int framesPerSecond = 0;
    bool board = false;
    bool stencil = false;
    for (int i = 1; i < __argc; ++i) {
        if (std::wcscmp(__wargv[i], L"/frames") == 0 && i + 1 < __argc) framesPerSecond = _wtoi(__wargv[++i]);
        if (std::wcscmp(__wargv[i], L"/board") == 0) board = true;
        if (std::wcscmp(__wargv[i], L"/stencil") == 0) stencil = true;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = minimalWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"TarrowindMinimalWgl";
    if (!RegisterClassExW(&wc)) return 1;
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Minimal WGL", WS_POPUP | WS_VISIBLE, 0, 0, w,
                                  h, nullptr, nullptr, instance, nullptr);
    if (!window) return 2;
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (!format || !SetPixelFormat(dc, format, &pfd)) return 3;
    HGLRC context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return 4;

    glViewport(0, 0, w, h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 1, 1);
    glVertex2d(-0.5, -0.5);
    glVertex2d(0.5, -0.5);
    glVertex2d(0, 0.5);
    glEnd();
    SwapBuffers(dc);

    MSG msg{};
    if (framesPerSecond > 0) {
        glEnable(GL_DEPTH_TEST);
        const ULONGLONG period = 1000 / framesPerSecond;
        ULONGLONG next = GetTickCount64();
        for (;;) {
            bool quit = false;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) quit = true;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (quit) break;
            const ULONGLONG now = GetTickCount64();
            if (now < next) {
                Sleep(DWORD(next - now));
                continue;
            }
            next = now - next > 2 * period ? now + period : next + period;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0));
            if (board) drawFlatBoard();
            SwapBuffers(dc);
        }
    } else {
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window, dc);
    return 0;
}
