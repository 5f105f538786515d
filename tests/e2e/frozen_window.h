#pragma once
// A full-screen window with an OpenGL context that shows one frozen frame,
// redrawn every 40 ms, for the end-to-end tools that the checks screenshot.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "frame/frame.h"
#include "host/gl_context.h"
#include "host/win_api.h"

namespace frozen_window_detail {
inline LRESULT CALLBACK windowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_KEYDOWN || m == WM_CLOSE) {
        win.DestroyWindow(w);
        return 0;
    }
    if (m == WM_DESTROY) {
        cleanupOpenGL();
        win.PostQuitMessage(0);
        return 0;
    }
    return win.DefWindowProcW(w, m, wp, lp);
}
}  // namespace frozen_window_detail

// The pixel format of the tools' window: the ordinary one, or with
// TW_SMOOTH_EDGES=1 in the environment the multisampled one, the software
// renderer counting as hardware, to look at smooth edges under Wine.
inline PixelFormatWish frozenWindowPixelFormat() {
    const char* smooth = std::getenv("TW_SMOOTH_EDGES");
    const bool wanted = smooth && smooth[0] == '1';
    return PixelFormatWish{wanted, wanted};
}

// Opens the window titled `title` over the whole screen, calls shown(w, h)
// once it is up, then draw(w, h) for every frame until `seconds` have passed
// or a key is pressed. Returns the tool's exit status: 0, or 3 when there is
// no window or context.
inline int showFrozenWindow(const wchar_t* title, double seconds, const std::function<void(int, int)>& shown,
                            const std::function<bool(int, int)>& draw) {
    HINSTANCE instance = win.GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = frozen_window_detail::windowProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"TarrowindFrozenWindow";
    win.RegisterClassExW(&wc);
    const int w = win.GetSystemMetrics(SM_CXSCREEN), h = win.GetSystemMetrics(SM_CYSCREEN);
    HWND window = win.CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, title, WS_POPUP | WS_VISIBLE, 0, 0, w, h,
                                      nullptr, nullptr, instance, nullptr);
    if (!window || !initOpenGL(window, frozenWindowPixelFormat())) {
        std::printf("no window or OpenGL context\n");
        return 3;
    }
    frameState.StencilBits = glContext.StencilBits;
    win.ShowWindow(window, SW_SHOW);
    shown(w, h);

    const DWORD end = GetTickCount() + DWORD(seconds * 1000);
    MSG msg{};
    while (GetTickCount() < end) {
        while (win.PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return 0;
            win.TranslateMessage(&msg);
            win.DispatchMessageW(&msg);
        }
        RECT rc{};
        win.GetClientRect(window, &rc);
        if (glContext.DeviceContext && draw(rc.right - rc.left, rc.bottom - rc.top)) win.SwapBuffers(glContext.DeviceContext);
        win.Sleep(40);
    }
    win.DestroyWindow(window);
    return 0;
}
