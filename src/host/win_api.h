#pragma once
// The Win32 and WGL entry points the program uses, reached through one table
// of function pointers resolved by name from the system libraries at
// start-up. Tests replace single entries to drive failure paths.
#if !defined(_WIN32)
#error "win_api.h is for the Windows build only"
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

// X(dll, name, return type, parameter list)
#define TW_WIN_FUNCTIONS(X)                                                                        \
    X(user32, RegisterClassExW, ATOM, (const WNDCLASSEXW*))                                        \
    X(user32, CreateWindowExW, HWND,                                                               \
      (DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID))        \
    X(user32, DefWindowProcW, LRESULT, (HWND, UINT, WPARAM, LPARAM))                               \
    X(user32, ShowWindow, BOOL, (HWND, int))                                                       \
    X(user32, UpdateWindow, BOOL, (HWND))                                                          \
    X(user32, DestroyWindow, BOOL, (HWND))                                                         \
    X(user32, GetMessageW, BOOL, (LPMSG, HWND, UINT, UINT))                                        \
    X(user32, PeekMessageW, BOOL, (LPMSG, HWND, UINT, UINT, UINT))                                 \
    X(user32, TranslateMessage, BOOL, (const MSG*))                                                \
    X(user32, DispatchMessageW, LRESULT, (const MSG*))                                             \
    X(user32, PostQuitMessage, void, (int))                                                        \
    X(user32, BeginPaint, HDC, (HWND, LPPAINTSTRUCT))                                              \
    X(user32, EndPaint, BOOL, (HWND, const PAINTSTRUCT*))                                          \
    X(user32, GetClientRect, BOOL, (HWND, LPRECT))                                                 \
    X(user32, GetDC, HDC, (HWND))                                                                  \
    X(user32, ReleaseDC, int, (HWND, HDC))                                                         \
    X(user32, GetSystemMetrics, int, (int))                                                        \
    X(user32, ShowCursor, int, (BOOL))                                                             \
    X(user32, GetCursorPos, BOOL, (LPPOINT))                                                       \
    X(user32, LoadCursorW, HCURSOR, (HINSTANCE, LPCWSTR))                                          \
    X(user32, MessageBoxW, int, (HWND, LPCWSTR, LPCWSTR, UINT))                                    \
    X(user32, SetProcessDPIAware, BOOL, ())                                                        \
    X(user32, SendMessageW, LRESULT, (HWND, UINT, WPARAM, LPARAM))                                 \
    X(user32, GetDlgItem, HWND, (HWND, int))                                                       \
    X(user32, GetDlgCtrlID, int, (HWND))                                                           \
    X(user32, GetWindowTextW, int, (HWND, LPWSTR, int))                                            \
    X(user32, SetWindowTextW, BOOL, (HWND, LPCWSTR))                                               \
    X(user32, EnableWindow, BOOL, (HWND, BOOL))                                                    \
    X(user32, GetSysColorBrush, HBRUSH, (int))                                                     \
    X(user32, IsWindow, BOOL, (HWND))                                                              \
    X(gdi32, ChoosePixelFormat, int, (HDC, const PIXELFORMATDESCRIPTOR*))                          \
    X(gdi32, SetPixelFormat, BOOL, (HDC, int, const PIXELFORMATDESCRIPTOR*))                       \
    X(gdi32, SwapBuffers, BOOL, (HDC))                                                             \
    X(gdi32, CreateFontW, HFONT,                                                                   \
      (int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCWSTR))  \
    X(gdi32, GetStockObject, HGDIOBJ, (int))                                                       \
    X(gdi32, GetObjectW, int, (HANDLE, int, LPVOID))                                               \
    X(gdi32, CreateFontIndirectW, HFONT, (const LOGFONTW*))                                        \
    X(gdi32, GetDeviceCaps, int, (HDC, int))                                                       \
    X(gdi32, SelectObject, HGDIOBJ, (HDC, HGDIOBJ))                                                \
    X(gdi32, DeleteObject, BOOL, (HGDIOBJ))                                                        \
    X(gdi32, GetTextExtentPoint32W, BOOL, (HDC, LPCWSTR, int, LPSIZE))                             \
    X(gdi32, CreateCompatibleDC, HDC, (HDC))                                                       \
    X(gdi32, DeleteDC, BOOL, (HDC))                                                                \
    X(gdi32, CreateDIBSection, HBITMAP, (HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD))     \
    X(gdi32, SetBkMode, int, (HDC, int))                                                           \
    X(gdi32, SetTextColor, COLORREF, (HDC, COLORREF))                                              \
    X(gdi32, SetTextAlign, UINT, (HDC, UINT))                                                      \
    X(gdi32, TextOutW, BOOL, (HDC, int, int, LPCWSTR, int))                                        \
    X(gdi32, AddFontMemResourceEx, HANDLE, (PVOID, DWORD, PVOID, DWORD*))                          \
    X(gdi32, RemoveFontMemResourceEx, BOOL, (HANDLE))                                              \
    X(kernel32, GetModuleHandleW, HMODULE, (LPCWSTR))                                              \
    X(kernel32, Sleep, void, (DWORD))                                                              \
    X(kernel32, SwitchToThread, BOOL, ())                                                          \
    X(kernel32, QueryPerformanceCounter, BOOL, (LARGE_INTEGER*))                                   \
    X(kernel32, QueryPerformanceFrequency, BOOL, (LARGE_INTEGER*))                                 \
    X(kernel32, SetThreadAffinityMask, DWORD_PTR, (HANDLE, DWORD_PTR))                             \
    X(kernel32, GetCurrentThread, HANDLE, ())                                                      \
    X(kernel32, CreateWaitableTimerExW, HANDLE, (LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD))    \
    X(kernel32, SetWaitableTimer, BOOL,                                                            \
      (HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL))                        \
    X(kernel32, WaitForSingleObject, DWORD, (HANDLE, DWORD))                                       \
    X(kernel32, CloseHandle, BOOL, (HANDLE))                                                       \
    X(advapi32, RegOpenKeyExW, LSTATUS, (HKEY, LPCWSTR, DWORD, REGSAM, PHKEY))                     \
    X(advapi32, RegQueryValueExW, LSTATUS, (HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD))     \
    X(advapi32, RegCreateKeyExW, LSTATUS,                                                          \
      (HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY, LPDWORD))   \
    X(advapi32, RegSetValueExW, LSTATUS, (HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD))        \
    X(advapi32, RegCloseKey, LSTATUS, (HKEY))                                                      \
    X(comctl32, InitCommonControls, void, ())                                                      \
    X(shell32, ShellExecuteW, HINSTANCE, (HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT))          \
    X(opengl32, wglCreateContext, HGLRC, (HDC))                                                    \
    X(opengl32, wglMakeCurrent, BOOL, (HDC, HGLRC))                                                \
    X(opengl32, wglDeleteContext, BOOL, (HGLRC))

struct WinApi {
#define TW_WIN_MEMBER(dll, name, ret, params) ret(WINAPI* name) params = nullptr;
    TW_WIN_FUNCTIONS(TW_WIN_MEMBER)
#undef TW_WIN_MEMBER
};

// The table every Windows call goes through.
extern WinApi win;

// Resolves every entry of `win` and of the GL table by name. On failure
// returns false and names the first missing "dll!function" in `missing`.
bool loadPlatformTables(std::wstring& missing);
