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
#include <shlobj.h>

#include <string>

// Which activity calls an entry. It decides what a missing entry stops, so
// that a system without some function still runs whatever does not need it,
// and which libraries each activity loads: an entry is resolved, and its
// library loaded, only when the activity that calls it runs.
//   Startup   the start-up calls it (the settings read, the error message),
//             or both activities do; the program cannot start without it.
//   Saver     only the saver calls it; the settings window runs without it.
//   Settings  only the settings window calls it; the saver runs without it
//             and never loads the common controls or the shell.
//   Optional  nothing depends on it: callers test it for null and do without
//             (newer functions with a fallback, and entries no path calls).
enum class WinNeed { Startup, Saver, Settings, Optional };

// X(dll, name, need, return type, parameter list)
#define TW_WIN_FUNCTIONS(X)                                                                        \
    X(user32, RegisterClassExW, Startup, ATOM, (const WNDCLASSEXW*))                                 \
    X(user32, CreateWindowExW, Startup, HWND,                                                        \
      (DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE, LPVOID))        \
    X(user32, DefWindowProcW, Startup, LRESULT, (HWND, UINT, WPARAM, LPARAM))                        \
    X(user32, ShowWindow, Startup, BOOL, (HWND, int))                                                \
    X(user32, UpdateWindow, Startup, BOOL, (HWND))                                                   \
    X(user32, DestroyWindow, Startup, BOOL, (HWND))                                                  \
    X(user32, GetMessageW, Settings, BOOL, (LPMSG, HWND, UINT, UINT))                             \
    X(user32, PeekMessageW, Saver, BOOL, (LPMSG, HWND, UINT, UINT, UINT))                          \
    X(user32, TranslateMessage, Startup, BOOL, (const MSG*))                                         \
    X(user32, DispatchMessageW, Startup, LRESULT, (const MSG*))                                      \
    X(user32, PostQuitMessage, Startup, void, (int))                                                 \
    X(user32, BeginPaint, Startup, HDC, (HWND, LPPAINTSTRUCT))                                       \
    X(user32, EndPaint, Startup, BOOL, (HWND, const PAINTSTRUCT*))                                   \
    X(user32, GetClientRect, Saver, BOOL, (HWND, LPRECT))                                          \
    X(user32, GetDC, Startup, HDC, (HWND))                                                           \
    X(user32, ReleaseDC, Startup, int, (HWND, HDC))                                                  \
    X(user32, GetSystemMetrics, Startup, int, (int))                                                 \
    X(user32, ShowCursor, Saver, int, (BOOL))                                                      \
    X(user32, GetCursorPos, Startup, BOOL, (LPPOINT))                                              \
    X(user32, LoadCursorW, Settings, HCURSOR, (HINSTANCE, LPCWSTR))                               \
    X(user32, MessageBoxW, Startup, int, (HWND, LPCWSTR, LPCWSTR, UINT))                           \
    X(user32, SetProcessDPIAware, Optional, BOOL, ())                                              \
    X(user32, SendMessageW, Settings, LRESULT, (HWND, UINT, WPARAM, LPARAM))                      \
    X(user32, GetDlgItem, Settings, HWND, (HWND, int))                                            \
    X(user32, GetDlgCtrlID, Settings, int, (HWND))                                                \
    X(user32, GetWindowTextW, Settings, int, (HWND, LPWSTR, int))                                 \
    X(user32, SetWindowTextW, Settings, BOOL, (HWND, LPCWSTR))                                    \
    X(user32, EnableWindow, Settings, BOOL, (HWND, BOOL))                                         \
    X(user32, GetSysColorBrush, Settings, HBRUSH, (int))                                          \
    X(user32, IsWindow, Optional, BOOL, (HWND))                                                    \
    X(user32, WaitMessage, Saver, BOOL, ())                                                        \
    X(user32, PostMessageW, Startup, BOOL, (HWND, UINT, WPARAM, LPARAM))                           \
    X(user32, SetTimer, Settings, UINT_PTR, (HWND, UINT_PTR, UINT, TIMERPROC))                     \
    X(user32, KillTimer, Settings, BOOL, (HWND, UINT_PTR))                                         \
    X(user32, ClientToScreen, Saver, BOOL, (HWND, LPPOINT))                                        \
    X(user32, EnumDisplayMonitors, Saver, BOOL, (HDC, LPCRECT, MONITORENUMPROC, LPARAM))           \
    X(user32, IsDialogMessageW, Settings, BOOL, (HWND, LPMSG))                                      \
    X(user32, GetNextDlgTabItem, Settings, HWND, (HWND, HWND, BOOL))                                \
    X(user32, SetFocus, Settings, HWND, (HWND))                                                     \
    X(user32, GetFocus, Settings, HWND, ())                                                         \
    X(user32, IsChild, Settings, BOOL, (HWND, HWND))                                                \
    X(user32, SetWindowPos, Settings, BOOL, (HWND, HWND, int, int, int, int, UINT))                 \
    X(user32, GetWindowRect, Settings, BOOL, (HWND, LPRECT))                                        \
    X(user32, AdjustWindowRectEx, Settings, BOOL, (LPRECT, DWORD, BOOL, DWORD))                     \
    X(user32, MonitorFromRect, Settings, HMONITOR, (LPCRECT, DWORD))                                \
    X(user32, GetMonitorInfoW, Settings, BOOL, (HMONITOR, LPMONITORINFO))                           \
    X(user32, SystemParametersInfoW, Settings, BOOL, (UINT, UINT, PVOID, UINT))                     \
    X(user32, SetThreadDpiAwarenessContext, Optional, DPI_AWARENESS_CONTEXT, (DPI_AWARENESS_CONTEXT)) \
    X(user32, GetDpiForWindow, Optional, UINT, (HWND))                                             \
    X(user32, AdjustWindowRectExForDpi, Optional, BOOL, (LPRECT, DWORD, BOOL, DWORD, UINT))        \
    X(user32, SystemParametersInfoForDpi, Optional, BOOL, (UINT, UINT, PVOID, UINT, UINT))         \
    X(user32, RegisterPowerSettingNotification, Optional, HPOWERNOTIFY, (HANDLE, LPCGUID, DWORD))  \
    X(user32, UnregisterPowerSettingNotification, Optional, BOOL, (HPOWERNOTIFY))                  \
    X(gdi32, ChoosePixelFormat, Saver, int, (HDC, const PIXELFORMATDESCRIPTOR*))                   \
    X(gdi32, SetPixelFormat, Saver, BOOL, (HDC, int, const PIXELFORMATDESCRIPTOR*))                \
    X(gdi32, SwapBuffers, Saver, BOOL, (HDC))                                                      \
    X(gdi32, CreateFontW, Saver, HFONT,                                                           \
      (int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, LPCWSTR))  \
    X(gdi32, GetStockObject, Settings, HGDIOBJ, (int))                                            \
    X(gdi32, GetObjectW, Settings, int, (HANDLE, int, LPVOID))                                    \
    X(gdi32, CreateFontIndirectW, Settings, HFONT, (const LOGFONTW*))                             \
    X(gdi32, GetDeviceCaps, Settings, int, (HDC, int))                                            \
    X(gdi32, SelectObject, Startup, HGDIOBJ, (HDC, HGDIOBJ))                                      \
    X(gdi32, DeleteObject, Startup, BOOL, (HGDIOBJ))                                              \
    X(gdi32, GetTextExtentPoint32W, Startup, BOOL, (HDC, LPCWSTR, int, LPSIZE))                 \
    X(gdi32, GetTextMetricsW, Startup, BOOL, (HDC, LPTEXTMETRICW))                               \
    X(gdi32, GetTextFaceW, Saver, int, (HDC, int, LPWSTR))                                       \
    X(gdi32, GetGlyphIndicesW, Saver, DWORD, (HDC, LPCWSTR, int, LPWORD, DWORD))                 \
    X(gdi32, CreateCompatibleDC, Saver, HDC, (HDC))                                             \
    X(gdi32, DeleteDC, Saver, BOOL, (HDC))                                                      \
    X(gdi32, CreateDIBSection, Saver, HBITMAP, (HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD)) \
    X(gdi32, SetBkMode, Startup, int, (HDC, int))                                                 \
    X(gdi32, SetTextColor, Startup, COLORREF, (HDC, COLORREF))                                    \
    X(gdi32, SetTextAlign, Saver, UINT, (HDC, UINT))                                            \
    X(gdi32, TextOutW, Saver, BOOL, (HDC, int, int, LPCWSTR, int))                              \
    X(gdi32, GdiFlush, Saver, BOOL, ())                                                            \
    X(gdi32, AddFontMemResourceEx, Saver, HANDLE, (PVOID, DWORD, PVOID, DWORD*))                \
    X(gdi32, RemoveFontMemResourceEx, Saver, BOOL, (HANDLE))                                    \
    X(kernel32, GetModuleHandleW, Startup, HMODULE, (LPCWSTR))                                       \
    X(kernel32, MulDiv, Settings, int, (int, int, int))                                           \
    X(kernel32, Sleep, Saver, void, (DWORD))                                                       \
    X(kernel32, SwitchToThread, Optional, BOOL, ())                                                \
    X(kernel32, QueryPerformanceCounter, Optional, BOOL, (LARGE_INTEGER*))                         \
    X(kernel32, QueryPerformanceFrequency, Optional, BOOL, (LARGE_INTEGER*))                       \
    X(kernel32, SetThreadAffinityMask, Optional, DWORD_PTR, (HANDLE, DWORD_PTR))                   \
    X(kernel32, GetCurrentThread, Optional, HANDLE, ())                                            \
    X(kernel32, CreateWaitableTimerExW, Optional, HANDLE, (LPSECURITY_ATTRIBUTES, LPCWSTR, DWORD, DWORD)) \
    X(kernel32, SetWaitableTimer, Optional, BOOL,                                                  \
      (HANDLE, const LARGE_INTEGER*, LONG, PTIMERAPCROUTINE, LPVOID, BOOL))                        \
    X(kernel32, WaitForSingleObject, Optional, DWORD, (HANDLE, DWORD))                             \
    X(kernel32, CloseHandle, Saver, BOOL, (HANDLE))                                                \
    X(kernel32, CreateMutexW, Saver, HANDLE, (LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR))               \
    X(kernel32, GetLastError, Saver, DWORD, ())                                                    \
    X(advapi32, RegOpenKeyExW, Startup, LSTATUS, (HKEY, LPCWSTR, DWORD, REGSAM, PHKEY))            \
    X(advapi32, RegQueryValueExW, Startup, LSTATUS, (HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD)) \
    X(advapi32, RegCreateKeyExW, Settings, LSTATUS,                                                 \
      (HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY, LPDWORD))   \
    X(advapi32, RegSetValueExW, Settings, LSTATUS, (HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD)) \
    X(advapi32, RegCloseKey, Startup, LSTATUS, (HKEY))                                             \
    X(comctl32, InitCommonControls, Settings, void, ())                                            \
    X(comctl32, InitCommonControlsEx, Settings, BOOL, (const INITCOMMONCONTROLSEX*))               \
    X(kernel32, GetUserDefaultUILanguage, Optional, LANGID, ())                                    \
    X(kernel32, GetLocaleInfoW, Optional, int, (LCID, LCTYPE, LPWSTR, int))                        \
    X(user32, FindWindowW, Optional, HWND, (LPCWSTR, LPCWSTR))                                     \
    X(user32, SetForegroundWindow, Optional, BOOL, (HWND))                                         \
    X(user32, IsIconic, Optional, BOOL, (HWND))                                                    \
    X(user32, GetLastActivePopup, Optional, HWND, (HWND))                                          \
    X(user32, GetSysColor, Optional, DWORD, (int))                                                 \
    X(shell32, ShellExecuteW, Settings, HINSTANCE, (HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT)) \
    X(shell32, SHBrowseForFolderW, Settings, PIDLIST_ABSOLUTE, (LPBROWSEINFOW))                    \
    X(shell32, SHGetPathFromIDListW, Settings, BOOL, (PCIDLIST_ABSOLUTE, LPWSTR))                  \
    X(shell32, ILFree, Settings, void, (PIDLIST_RELATIVE))                                          \
    X(opengl32, wglCreateContext, Saver, HGLRC, (HDC))                                             \
    X(opengl32, wglMakeCurrent, Saver, BOOL, (HDC, HGLRC))                                         \
    X(opengl32, wglDeleteContext, Saver, BOOL, (HGLRC))                                           \
    X(opengl32, wglGetProcAddress, Saver, PROC, (LPCSTR))                                          \
    X(opengl32, glGetString, Saver, const unsigned char*, (unsigned int))                           \
    X(gdi32, DescribePixelFormat, Saver, int, (HDC, int, UINT, LPPIXELFORMATDESCRIPTOR))

struct WinApi {
#define TW_WIN_MEMBER(dll, name, need, ret, params) ret(WINAPI* name) params = nullptr;
    TW_WIN_FUNCTIONS(TW_WIN_MEMBER)
#undef TW_WIN_MEMBER
};

// The table every Windows call goes through.
extern WinApi win;

// Resolves by name the entries of `win` that `activity` calls, loading only
// their libraries: Startup, the start-up and optional entries; Saver, also
// the saver's entries and the GL table; Settings, also the settings window's
// entries. Entries resolved before are kept, so the start-up entries are
// loaded first and the chosen activity's next. An entry the system lacks
// stays null. Returns false when one that `activity` needs is missing, and
// names the first one ("dll!function") in `missing`.
bool loadPlatformTables(WinNeed activity, std::wstring& missing);

// Resolves every entry of both tables (for tools and tests that use the
// saver's and the settings window's code alike). Returns false when a
// start-up entry is missing, and names it in `missing`.
bool loadPlatformTables(std::wstring& missing);

// The first entry that `need` (Startup; Saver: the start-up entries, the
// saver's and the GL table; Settings: the start-up entries and the settings
// window's) finds missing from the tables, as "dll!function"; empty when
// none is.
std::wstring missingPlatformFunction(WinNeed need);
