#include "saver/saver.h"

#include "app/display_choices.h"
#include "app/error_message.h"
#include "draw/mesh_lists.h"
#include "frame/board.h"
#include "frame/board_sets.h"
#include "frame/frame.h"
#include "geometry/scene.h"
#include "host/gl_context.h"
#include "host/win_api.h"
#include "saver/display.h"
#include "saver/frame.h"
#include "saver/input_exit.h"
#include "saver/render_loop.h"
#include "saver/run.h"
#include "saver/saver_state.h"
#include "title/title_fonts.h"
#include "title/title_platform.h"

namespace {

constexpr std::string_view kRegisterFailedText =
    "The screen saver could not register its Windows drawing window.";
constexpr std::string_view kCreateWindowFailedText = "The screen saver window could not be created.";
constexpr std::string_view kOpenGLFailedText =
    "Windows could not initialise the OpenGL renderer. This version requires the standard "
    "Windows OpenGL driver.";

static_assert(sizeof(WNDCLASSEXW) == 80);

}  // namespace

LRESULT CALLBACK saverWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        unregisterDisplayPower();
        // The title's fonts and texture go while the context is still
        // current; its privately installed font once the context is gone.
        cleanupTitleFonts();
        releaseMeshListsGL();
        releaseBoardTexturesGL();
        cleanupOpenGL();
        removeEmbeddedFonts();
        if (!saver.IsPreview) win.ShowCursor(TRUE);
        win.PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        // Frames come only from the render loop; painting just validates.
        PAINTSTRUCT ps{};
        if (win.BeginPaint(window, &ps)) win.EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!saver.IsPreview) requestSaverClose(window);
        return 0;
    case WM_CLOSE:
        requestSaverClose(window);
        return 0;
    case WM_MOUSEMOVE:
        if (mouseMovedEnough()) requestSaverClose(window);
        return 0;
    case WM_POWERBROADCAST:
        if (wParam != PBT_POWERSETTINGCHANGE) break;
        // While the display was off the render loop waited for a message;
        // this notification was sent, not posted, so a posted one makes sure
        // the wait ends and drawing resumes.
        if (noteDisplayPower(lParam)) win.PostMessageW(window, WM_NULL, 0, 0);
        return TRUE;
    case WM_DISPLAYCHANGE:
        if (!saver.IsPreview) readSaverMonitors(window);
        return 0;
    default:
        break;
    }
    return win.DefWindowProcW(window, message, wParam, lParam);
}

void runScreensaver(bool isPreview, uint64_t parent) {
    resetSaverState();
    saver.IsPreview = isPreview;

    startRun();

    HINSTANCE instance = win.GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = saverWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kSaverWindowClass;
    if (!win.RegisterClassExW(&wc)) {
        showError(kRegisterFailedText);
        return;
    }

    HWND parentWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(parent));
    DWORD exStyle = 0;
    DWORD style = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (saver.IsPreview && parentWindow) {
        RECT r{};
        win.GetClientRect(parentWindow, &r);
        width = r.right - r.left;
        height = r.bottom - r.top;
        style = WS_CHILD | WS_VISIBLE;
    } else {
        // Full screen over every monitor (the virtual screen); also a
        // preview without a parent.
        saver.IsPreview = false;
        parentWindow = nullptr;
        left = win.GetSystemMetrics(SM_XVIRTUALSCREEN);
        top = win.GetSystemMetrics(SM_YVIRTUALSCREEN);
        width = win.GetSystemMetrics(SM_CXVIRTUALSCREEN);
        height = win.GetSystemMetrics(SM_CYVIRTUALSCREEN);
        exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        style = WS_POPUP | WS_VISIBLE;
    }

    HWND window = win.CreateWindowExW(exStyle, kSaverWindowClass, L"Tarrowind", style, left, top,
                                      width, height, parentWindow, nullptr, instance, nullptr);
    if (!window) {
        showError(kCreateWindowFailedText);
        return;
    }

    if (!initOpenGL(window, PixelFormatWish{currentDisplayChoices.SmoothEdges, false})) {
        win.DestroyWindow(window);
        // WM_DESTROY has posted the quit message. Left in the queue it would
        // end the message box's own loop at once, before anyone could read it.
        MSG quit{};
        win.PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        showError(kOpenGLFailedText);
        return;
    }

    // The lists of the pieces' meshes and the textures of the board set it
    // shows belong to this context.
    makeSceneListsGL(scene, currentSettings);
    frameState.StencilBits = glContext.StencilBits;
    makeBoardTexturesGL(shownBoardSet(currentSettings.RenderMode, currentDisplayChoices.BoardSet));

    if (!saver.IsPreview) {
        win.ShowCursor(FALSE);
        readSaverMonitors(window);
        registerDisplayPower(window);
    }
    win.ShowWindow(window, SW_SHOW);
    win.UpdateWindow(window);

    renderGLFrame(window);  // fill the screen before the first pacing wait

    // The title fades in from nothing as its game starts, so the first frame
    // goes without it: its fonts are made (on the window's device context,
    // sized from its height) once that frame is on screen, and its texture
    // in the next frame.
    titlePlatform = windowsTitlePlatform();
    initTitleFonts();
    runRenderLoop(window);
}
