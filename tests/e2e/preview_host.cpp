// Stands in for the Screen Saver control panel during the end-to-end checks:
// it opens a plain top-level window whose client area plays the part of the
// preview box, prints the window handle so the saver can be started with
// /p <hwnd>, keeps the window for a while and then destroys it, which is how
// the control panel ends a preview. With a stop file named, it destroys the
// window as soon as that file exists, at the latest after the time given.
//
// usage: preview_host.exe <client width> <client height> <milliseconds> [<stop file>]
// Output, one line each, flushed as soon as known:
//   <hwnd in decimal>
//   client <screen x> <screen y> <width> <height>
//   destroyed
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT_PTR kLifetimeTimer = 1;
constexpr UINT_PTR kStopFileTimer = 2;
const char* stopFile = nullptr;

LRESULT CALLBACK hostWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kLifetimeTimer ||
            (wp == kStopFileTimer && GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES)) {
            KillTimer(hwnd, kLifetimeTimer);
            KillTimer(hwnd, kStopFileTimer);
            DestroyWindow(hwnd);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

int argInt(int argc, char** argv, int i, int fallback) {
    return i < argc ? std::atoi(argv[i]) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argInt(argc, argv, 1, 320);
    const int height = argInt(argc, argv, 2, 240);
    const int lifetimeMs = argInt(argc, argv, 3, 5000);
    if (width < 1 || height < 1 || lifetimeMs < 0) {
        std::fprintf(stderr, "usage: preview_host.exe <width> <height> <milliseconds> [<stop file>]\n");
        return 2;
    }

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = hostWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // Mid grey, so pure black or white pixels in the box can only come from
    // the saver.
    wc.hbrBackground = CreateSolidBrush(RGB(128, 128, 128));
    wc.lpszClassName = L"TarrowindPreviewHost";
    if (!RegisterClassExW(&wc)) {
        std::fprintf(stderr, "RegisterClassExW failed: %lu\n", GetLastError());
        return 1;
    }

    // A borderless window: its client area is exactly the requested size,
    // also when that is a single pixel.
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Tarrowind preview host",
                                WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, width, height, nullptr, nullptr,
                                instance, nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "CreateWindowExW failed: %lu\n", GetLastError());
        return 1;
    }
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);

    RECT client = {};
    GetClientRect(hwnd, &client);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right - client.left,
                client.bottom - client.top);
    std::fflush(stdout);

    SetTimer(hwnd, kLifetimeTimer, static_cast<UINT>(lifetimeMs), nullptr);
    if (argc > 4) {
        stopFile = argv[4];
        SetTimer(hwnd, kStopFileTimer, 50, nullptr);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    std::printf("destroyed\n");
    std::fflush(stdout);
    return 0;
}
