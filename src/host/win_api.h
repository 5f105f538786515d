#pragma once
// The Win32 and WGL entry points the program uses, reached through one table
// of function pointers resolved by name from the system libraries at
// start-up. Tests replace single entries to drive failure paths.
#if !defined(_WIN32)
#error "win_api.h is for the Windows build only"
#endif
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string>

// Which activity calls an entry. It decides what a missing entry stops, so
// that a system without some function still runs whatever does not need it,
// and which libraries each activity loads: an entry is resolved, and its
// library loaded, only when the activity that calls it runs.
//   startup   every activity calls it; the program cannot start without it.
//   saver     only the saver calls it; the settings window runs without it.
//   settings  only the settings window calls it; the saver runs without it
//             and never loads the common controls or the shell.
//   optional  nothing depends on it: callers test it for null and do without
//             (newer functions with a fallback, and entries no path calls).
enum class WinNeed { startup, saver, settings, optional };

// X(dll, name, need, return type, parameter list)
#define TW_WIN_FUNCTIONS(X)                                                                        \
    X(user32, RegisterClassExW, startup, ATOM, (const WNDCLASSEXW*))                                 \
    X(user32, CreateWindowExW, startup, HWND,                                                        \
      (DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID))        \
    X(user32, DefWindowProcW, startup, LRESULT, (HWND, UINT, WPARAM, LPARAM))                        \
    X(user32, ShowWindow, startup, BOOL, (HWND, int))                                                \
    X(user32, UpdateWindow, startup, BOOL, (HWND))                                                   \
    X(user32, DestroyWindow, startup, BOOL, (HWND))                                                  \
    X(user32, GetMessageW, settings, BOOL, (LPMSG, HWND, UINT, UINT))                             \
    X(user32, PeekMessageW, saver, BOOL, (LPMSG, HWND, UINT, UINT, UINT))                          \
    X(user32, TranslateMessage, startup, BOOL, (const MSG*))                                         \
    X(user32, DispatchMessageW, startup, LRESULT, (const MSG*))                                      \
    X(user32, PostQuitMessage, startup, void, (int))                                                 \
    X(user32, BeginPaint, startup, HDC, (HWND, LPPAINTSTRUCT))                                       \
    X(user32, EndPaint, startup, BOOL, (HWND, const PAINTSTRUCT*))                                   \
    X(user32, GetClientRect, saver, BOOL, (HWND, LPRECT))                                          \
    X(user32, GetDC, startup, HDC, (HWND))                                                           \
    X(user32, ReleaseDC, startup, int, (HWND, HDC))                                                  \
    X(user32, GetSystemMetrics, startup, int, (int))                                                 \
    X(user32, ShowCursor, saver, int, (BOOL))                                                      \
    X(user32, GetCursorPos, startup, BOOL, (LPPOINT))                                              \
    X(user32, LoadCursorW, settings, HCURSOR, (HINSTANCE, LPCWSTR))                               \
    X(user32, MessageBoxW, startup, int, (HWND, LPCWSTR, LPCWSTR, UINT))                           \
    X(user32, SetProcessDPIAware, optional, BOOL, ())                                              \
    X(user32, SendMessageW, settings, LRESULT, (HWND, UINT, WPARAM, LPARAM))                      \
    X(user32, GetDlgItem, settings, HWND, (HWND, int))                                            \
    X(user32, GetDlgCtrlID, settings, int, (HWND))                                                \
    X(user32, GetWindowTextW, settings, int, (HWND, LPWSTR, int))                                 \
    X(user32, SetWindowTextW, settings, BOOL, (HWND, LPCWSTR))                                    \
    X(user32, EnableWindow, settings, BOOL, (HWND, BOOL))                                         \
    X(user32, GetSysColorBrush, settings, HBRUSH, (int))                                          \
    X(user32, IsWindow, optional, BOOL, (HWND))                                                    \
    X(user32, WaitMessage, saver, BOOL, ())                                                        \
    X(user32, PostMessageW, saver, BOOL, (HWND, UINT, WPARAM, LPARAM))                             \
    X(user32, ClientToScreen, saver, BOOL, (HWND, LPPOINT))                                        \
    X(user32, EnumDisplayMonitors, saver, BOOL, (HDC, LPCRECT, MONITORENUMPROC, LPARAM))           \
    X(user32, IsDialogMessageW, startup, BOOL, (HWND, LPMSG))                                      \
    X(user32, GetNextDlgTabItem, startup, HWND, (HWND, HWND, BOOL))                                \
    X(user32, SetFocus, startup, HWND, (HWND))                                                     \
    X(user32, GetFocus, startup, HWND, ())                                                         \
    X(user32, IsChild, startup, BOOL, (HWND, HWND))                                                \
    X(user32, SetWindowPos, startup, BOOL, (HWND, HWND, int, int, int, int, UINT))                 \
    X(user32, GetWindowRect, startup, BOOL, (HWND, LPRECT))                                        \
    X(user32, AdjustWindowRectEx, startup, BOOL, (LPRECT, DWORD, BOOL, DWORD))                     \
    X(user32, MonitorFromPoint, startup, HMONITOR, (POINT, DWORD))                                 \
    X(user32, MonitorFromRect, startup, HMONITOR, (LPCRECT, DWORD))                                \
    X(user32, GetMonitorInfoW, startup, BOOL, (HMONITOR, LPMONITORINFO))                           \
    X(user32, SystemParametersInfoW, startup, BOOL, (UINT, UINT, PVOID, UINT))                     \
    X(user32, SetThreadDpiAwarenessContext, optional, DPI_AWARENESS_CONTEXT, (DPI_AWARENESS_CONTEXT)) \
    X(user32, GetDpiForWindow, optional, UINT, (HWND))                                             \
    X(user32, AdjustWindowRectExForDpi, optional, BOOL, (LPRECT, DWORD, BOOL, DWORD, UINT))        \
    X(user32, SystemParametersInfoForDpi, optional, BOOL, (UINT, UINT, PVOID, UINT, UINT))         \
    X(user32, RegisterPowerSettingNotification, optional, HPOWERNOTIFY, (HANDLE, LPCGUID, DWORD))  \
    X(user32, UnregisterPowerSettingNotification, optional, BOOL, (HPOWERNOTIFY))                  \
    X(gdi32, ChoosePixelFormat, saver, int, (HDC, const PIXELFORMATDESCRIPTOR*))                   \
    X(gdi32, SetPixelFormat, saver, BOOL, (HDC, int, const PIXELFORMATDESCRIPTOR*))                \
    X(gdi32, SwapBuffers, saver, BOOL, (HDC))                                                      \
    X(gdi32, CreateFontW, startup, HFONT,                                                           \
      (int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCWSTR))  \
    X(gdi32, GetStockObject, settings, HGDIOBJ, (int))                                            \
    X(gdi32, GetObjectW, settings, int, (HANDLE, int, LPVOID))                                    \
    X(gdi32, CreateFontIndirectW, settings, HFONT, (const LOGFONTW*))                             \
    X(gdi32, GetDeviceCaps, settings, int, (HDC, int))                                            \
    X(gdi32, SelectObject, startup, HGDIOBJ, (HDC, HGDIOBJ))                                      \
    X(gdi32, DeleteObject, startup, BOOL, (HGDIOBJ))                                              \
    X(gdi32, GetTextExtentPoint32W, startup, BOOL, (HDC, LPCWSTR, int, LPSIZE))                 \
    X(gdi32, GetTextMetricsW, startup, BOOL, (HDC, LPTEXTMETRICW))                               \
    X(gdi32, GetTextFaceW, saver, int, (HDC, int, LPWSTR))                                       \
    X(gdi32, CreateCompatibleDC, saver, HDC, (HDC))                                             \
    X(gdi32, DeleteDC, saver, BOOL, (HDC))                                                      \
    X(gdi32, CreateDIBSection, saver, HBITMAP, (HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD)) \
    X(gdi32, SetBkMode, startup, int, (HDC, int))                                                 \
    X(gdi32, SetTextColor, startup, COLORREF, (HDC, COLORREF))                                    \
    X(gdi32, SetTextAlign, saver, UINT, (HDC, UINT))                                            \
    X(gdi32, TextOutW, saver, BOOL, (HDC, int, int, LPCWSTR, int))                              \
    X(gdi32, GdiFlush, saver, BOOL, ())                                                            \
    X(gdi32, AddFontMemResourceEx, saver, HANDLE, (PVOID, DWORD, PVOID, DWORD*))                \
    X(gdi32, RemoveFontMemResourceEx, saver, BOOL, (HANDLE))                                    \
    X(kernel32, GetModuleHandleW, startup, HMODULE, (LPCWSTR))                                       \
    X(kernel32, Sleep, saver, void, (DWORD))                                                       \
    X(kernel32, SwitchToThread, optional, BOOL, ())                                                \
    X(kernel32, QueryPerformanceCounter, optional, BOOL, (LARGE_INTEGER*))                         \
    X(kernel32, QueryPerformanceFrequency, optional, BOOL, (LARGE_INTEGER*))                       \
    X(kernel32, SetThreadAffinityMask, optional, DWORD_PTR, (HANDLE, DWORD_PTR))                   \
    X(kernel32, GetCurrentThread, optional, HANDLE, ())                                            \
    X(kernel32, CreateWaitableTimerExW, optional, HANDLE, (LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD)) \
    X(kernel32, SetWaitableTimer, optional, BOOL,                                                  \
      (HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL))                        \
    X(kernel32, WaitForSingleObject, optional, DWORD, (HANDLE, DWORD))                             \
    X(kernel32, CloseHandle, saver, BOOL, (HANDLE))                                                \
    X(advapi32, RegOpenKeyExW, startup, LSTATUS, (HKEY, LPCWSTR, DWORD, REGSAM, PHKEY))            \
    X(advapi32, RegQueryValueExW, startup, LSTATUS, (HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD)) \
    X(advapi32, RegCreateKeyExW, startup, LSTATUS,                                                 \
      (HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY, LPDWORD))   \
    X(advapi32, RegSetValueExW, startup, LSTATUS, (HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD)) \
    X(advapi32, RegCloseKey, startup, LSTATUS, (HKEY))                                             \
    X(comctl32, InitCommonControls, settings, void, ())                                            \
    X(shell32, ShellExecuteW, settings, HINSTANCE, (HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT)) \
    X(comdlg32, GetOpenFileNameW, settings, BOOL, (LPOPENFILENAMEW))                               \
    X(opengl32, wglCreateContext, saver, HGLRC, (HDC))                                             \
    X(opengl32, wglMakeCurrent, saver, BOOL, (HDC, HGLRC))                                         \
    X(opengl32, wglDeleteContext, saver, BOOL, (HGLRC))

struct WinApi {
#define TW_WIN_MEMBER(dll, name, need, ret, params) ret(WINAPI* name) params = nullptr;
    TW_WIN_FUNCTIONS(TW_WIN_MEMBER)
#undef TW_WIN_MEMBER
};

// The table every Windows call goes through.
extern WinApi win;

// Resolves by name the entries of `win` that `activity` calls, loading only
// their libraries: startup, the start-up and optional entries; saver, also
// the saver's entries and the GL table; settings, also the settings window's
// entries. Entries resolved before are kept, so the start-up entries are
// loaded first and the chosen activity's next. An entry the system lacks
// stays null. Returns false when one that `activity` needs is missing, and
// names the first one ("dll!function") in `missing`.
bool loadPlatformTables(WinNeed activity, std::wstring& missing);

// Resolves every entry of both tables (for tools and tests that use the
// saver's and the settings window's code alike). Returns false when a
// start-up entry is missing, and names it in `missing`.
bool loadPlatformTables(std::wstring& missing);

// The first entry that `need` (startup; saver: the start-up entries, the
// saver's and the GL table; settings: the start-up entries and the settings
// window's) finds missing from the tables, as "dll!function"; empty when
// none is.
std::wstring missingPlatformFunction(WinNeed need);
