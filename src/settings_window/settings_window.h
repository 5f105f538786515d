#pragma once
// The settings window: "Tarrowind - Settings", of class
// "TarrowindConfigV62User", with the controls of settings_layout.h scaled to
// the display's DPI. Windows build only.
#if !defined(_WIN32)
#error "settings_window.h is for the Windows build only"
#endif
#include <windows.h>

#include <string_view>

#include "settings_window/settings_form.h"

inline constexpr const wchar_t* kConfigWindowClass = L"TarrowindConfigV62User";

// The window's state between messages; the settings themselves live only in
// the controls.
struct SettingsWindowState {
    int Dpi = 96;                 // the system DPI the window was laid out for
    HFONT LinkFont = nullptr;     // owned
    HFONT ControlFont = nullptr;  // owned; none at 96 DPI, where the stock font serves
};

extern SettingsWindowState settingsWindow;
void resetSettingsWindowState();

// Shows the window and runs its message loop until the window is destroyed.
// A failure to register or create the window is reported with showError.
void runConfigWindow();

LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates every control of the layout (at settingsWindow.Dpi) and shows
// currentSettings in them. Called from WM_CREATE.
void createSettingsControls(HWND window);

// One child control with WS_CHILD | WS_VISIBLE | style and `id` as its
// identifier, given `font` (when both exist). Returns 0 on failure.
HWND createChild(const wchar_t* className, std::string_view text, DWORD style, int x, int y, int width, int height,
                 HWND parent, int id, HFONT font);

// The form logic's view of a settings window: every control is reached with
// GetDlgItem and its messages through the Win32 table.
FormWindow formWindowOf(HWND window);

// The system DPI (LOGPIXELSY of the screen), 96 when it cannot be read.
int systemDpi();
