#pragma once
// The settings window: "Tarrowind - Settings" (in the user's language), of
// class "TarrowindConfigV62User", with the controls of settings_layout.h
// scaled to the display's DPI. Windows build only.
#if !defined(_WIN32)
#error "settings_window.h is for the Windows build only"
#endif
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "settings_window/settings_form.h"

inline constexpr const wchar_t* kConfigWindowClass = L"TarrowindConfigV62User";

// The window's state between messages; the settings themselves live only in
// the controls.
struct SettingsWindowState {
    int Dpi = 96;                  // the DPI of the window's monitor
    int LayoutDpi = 96;            // the scale the controls are laid out at: Dpi, or less where that would not fit
    HFONT ControlFont = nullptr;   // owned: the system's message font at LayoutDpi
    HFONT LinkFont = nullptr;      // owned: the same, underlined
    std::vector<HWND> Controls;    // one per placement of the layout, in creation order (null: not created)
    HWND LastFocus = nullptr;      // the control that had the focus when the window was last deactivated
    HWND Owner = nullptr;          // the window it belongs to and is modal to (null: none)
    const SettingsTexts* Texts = &englishSettingsTexts();  // the user's language
    std::string DecimalSeparator = ".";                    // the user's
    bool SysLink = false;          // the link is a SysLink control (otherwise a static text reporting clicks)
};

extern SettingsWindowState settingsWindow;
void resetSettingsWindowState();

// Shows the window and runs its message loop until the window is destroyed.
// A failure to register or create the window is reported with showError.
// With an owner (the window of /c:<hwnd>) the window belongs to it, is
// centred on it and modal to it: the owner is disabled while it shows. When a
// settings window is open already, that one is brought to the front instead.
void runConfigWindow(HWND owner = nullptr);

// Enter and Space on the link open the web site, as they press a button;
// true when the message was one of them (or the character one makes).
bool takeLinkKey(HWND window, const MSG& message);

// The owner is enabled again, then the window destroyed, so that Windows
// hands the activation back to the owner.
void closeConfigWindow(HWND window);

LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Creates every control of the layout and shows currentSettings in them.
// Called from WM_CREATE; layOutSettingsWindow gives them their places.
void createSettingsControls(HWND window);

// Sizes and places the window and every control for a monitor of `dpi` whose
// work area is `work`: the layout's scale shrinks from `dpi` until the whole
// window fits. The window is centred in the work area, or, given `wanted`,
// kept at that place as far as the work area allows, or, given `centreOn`,
// centred on that rectangle as far as the work area allows.
void layOutSettingsWindow(HWND window, int dpi, const RECT& work, const RECT* wanted, const RECT* centreOn = nullptr);

// One child control with WS_CHILD | WS_VISIBLE | style and `id` as its
// identifier, given `font` (when both exist). Returns 0 on failure.
HWND createChild(const wchar_t* className, std::string_view text, DWORD style, int x, int y, int width, int height,
                 HWND parent, int id, HFONT font);

// The form logic's view of a settings window: every control is reached with
// GetDlgItem and its messages through the Win32 table; the window is the
// table's context.
FormAccess formWindowOf(HWND window);

// The system DPI (LOGPIXELSY of the screen), 96 when it cannot be read.
int systemDpi();

// The DPI of the monitor the window is on (the system DPI where Windows
// cannot tell per window).
int windowDpi(HWND window);

// The work area of the monitor nearest to the rectangle.
RECT workAreaNear(const RECT& rect);
