#include "settings_window/settings_window.h"

#include <algorithm>
#include <string>

#include "app/error_message.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/text_utf.h"
#include "host/win_api.h"
#include "settings_window/settings_layout.h"

SettingsWindowState settingsWindow;

void resetSettingsWindowState() { settingsWindow = SettingsWindowState{}; }

namespace {

constexpr std::string_view kRegisterFailedText = "Could not open the screensaver settings window.";
constexpr std::string_view kCreateFailedText = "Could not create the screensaver settings window.";
constexpr std::string_view kWindowTitle = "Tarrowind - Settings";
constexpr COLORREF kLinkColour = RGB(0, 102, 204);
// Edit texts are read into this many UTF-16 units, the last one the zero.
constexpr int kEditTextUnits = 128;
// The longest path Windows knows, with its terminating zero.
constexpr int kPathUnits = 32768;

static_assert(sizeof(WNDCLASSEXW) == 80);

HWND controlOf(void* window, int id) { return win.GetDlgItem(static_cast<HWND>(window), id); }

// Sends a message to a control; 0 when the control does not exist.
LRESULT sendToControl(void* window, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = controlOf(window, id);
    return control ? win.SendMessageW(control, message, wParam, lParam) : 0;
}

const FormAccess kWin32FormAccess = {
    // SetText
    [](void* window, int id, std::string_view text) {
        if (HWND control = controlOf(window, id)) win.SetWindowTextW(control, utf16Ptr(text).get());
    },
    // GetText: the games path box holds a whole path, the others 127 units.
    [](void* window, int id) -> std::string {
        HWND control = controlOf(window, id);
        if (!control) return {};
        std::wstring buffer(id == kGamesPathBox ? kPathUnits : kEditTextUnits, L'\0');
        const int length = win.GetWindowTextW(control, buffer.data(), static_cast<int>(buffer.size()));
        return utf16ToUtf8(std::wstring_view(buffer.data(), length > 0 ? static_cast<size_t>(length) : 0));
    },
    // SetCheck
    [](void* window, int id, bool checked) {
        sendToControl(window, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    },
    // GetCheck
    [](void* window, int id) { return sendToControl(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED; },
    // SetSelection
    [](void* window, int id, int64_t index) {
        sendToControl(window, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    },
    // GetSelection
    [](void* window, int id) { return static_cast<int64_t>(sendToControl(window, id, CB_GETCURSEL, 0, 0)); },
    // SetSliderPosition
    [](void* window, int id, int64_t position) {
        sendToControl(window, id, TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
    },
    // GetSliderPosition
    [](void* window, int id) { return static_cast<int64_t>(sendToControl(window, id, TBM_GETPOS, 0, 0)); },
    // SetEnabled
    [](void* window, int id, bool enabled) {
        if (HWND control = controlOf(window, id)) win.EnableWindow(control, enabled ? TRUE : FALSE);
    },
    // ShowError
    [](std::string_view text) { showError(text); },
    // SaveSettings
    [](const Settings& s) { return saveSettings(s); },
    // CloseWindow
    [](void* window) { win.DestroyWindow(static_cast<HWND>(window)); },
    // OpenAddress: ShellExecuteW reports success with a value above 32.
    [](std::string_view address) {
        const HINSTANCE result = win.ShellExecuteW(nullptr, L"open", utf16Ptr(address).get(), nullptr, nullptr,
                                                   SW_SHOWNORMAL);
        return reinterpret_cast<INT_PTR>(result) > 32;
    },
    // SaveGamesChoice
    [](const GamesChoice& choice) { return saveGamesChoice(choice); },
    // ChooseGamesFile: the common Open dialog, for PGN files.
    [](void* window, std::string_view current) -> std::string {
        if (!win.GetOpenFileNameW) return {};
        std::wstring file(kPathUnits, L'\0');
        const Utf16Text start = utf16Ptr(current);
        if (start.get() && start.units.size() < file.size())
            std::copy(start.units.begin(), start.units.end(), file.begin());
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = static_cast<HWND>(window);
        dialog.lpstrFilter = L"PGN files (*.pgn)\0*.pgn\0All files (*.*)\0*.*\0";
        dialog.lpstrFile = file.data();
        dialog.nMaxFile = static_cast<DWORD>(file.size());
        dialog.lpstrTitle = L"Choose a PGN file";
        dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
        if (!win.GetOpenFileNameW(&dialog)) return {};
        return utf16ToUtf8(std::wstring_view(file.c_str()));
    },
};

struct ControlClass {
    const wchar_t* Name;
    DWORD Style;
};

ControlClass classOf(ControlKind kind) {
    switch (kind) {
    // Static texts show an ampersand as it is ("Camera & board"), not as the
    // underline of a keyboard shortcut.
    case ControlKind::Text:
        return {L"STATIC", SS_NOPREFIX};
    case ControlKind::Link:
        return {L"STATIC", SS_NOTIFY | SS_NOPREFIX};
    case ControlKind::EditBox:
        return {L"EDIT", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL};
    case ControlKind::DropDownList:
        return {L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST};
    case ControlKind::CheckBox:
        return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX};
    case ControlKind::Slider:
        return {TRACKBAR_CLASSW, WS_TABSTOP | TBS_AUTOTICKS};
    case ControlKind::Button:
        return {L"BUTTON", WS_TABSTOP};
    case ControlKind::DefaultButton:
        return {L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON};
    }
    return {L"STATIC", 0};
}

// The controls' font: the stock dialog font, or above 96 DPI the same face at
// the matching larger height (the stock font is not always scaled for the
// display; when it already has that height it serves as it is).
HFONT controlFontFor(int dpi) {
    const auto stock = static_cast<HFONT>(win.GetStockObject(DEFAULT_GUI_FONT));
    if (dpi == 96 || !stock) return stock;
    LOGFONTW face{};
    if (win.GetObjectW(stock, sizeof face, &face) != sizeof face) return stock;
    const int height = scaleForDpi(kControlFontHeight, dpi);
    if (face.lfHeight == height) return stock;
    face.lfHeight = height;
    face.lfWidth = 0;
    settingsWindow.ControlFont = win.CreateFontIndirectW(&face);
    return settingsWindow.ControlFont ? settingsWindow.ControlFont : stock;
}

HFONT createLinkFont(int dpi) {
    return win.CreateFontW(scaleForDpi(kLinkFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, TRUE, FALSE,
                           DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, L"Segoe UI");
}

void deleteFont(HFONT& font) {
    if (font) win.DeleteObject(font);
    font = nullptr;
}

void runMessageLoop() {
    // No dialog-message routing: focus moves by mouse, and Enter does not press OK.
    MSG message{};
    for (;;) {
        const BOOL result = win.GetMessageW(&message, nullptr, 0, 0);
        if (result == 0 || result == -1) return;
        win.TranslateMessage(&message);
        win.DispatchMessageW(&message);
    }
}

// True when the command was one of the window's own.
bool onCommand(HWND window, int id, int notification) {
    const FormWindow form = formWindowOf(window);
    if (id == kWebsiteLink && notification == STN_CLICKED) {
        openAuthorWebsite(form);
    } else if (id == kShadingStyleList && notification == CBN_SELCHANGE) {
        updateSmoothingControlsEnabled(form);
    } else if (id == kGapModeList && notification == CBN_SELCHANGE) {
        updateMoveGapControlsEnabled(form);
    } else if (id == kGamesBrowseButton) {
        browseForGames(form);
    } else if (id == kRestoreDefaultsButton) {
        restoreDefaultControls(form);
    } else if (id == kOkButton) {
        confirmSettings(form);
    } else if (id == kCancelButton) {
        cancelSettings(form);
    } else {
        return false;
    }
    return true;
}

// The identifier of `child` when it is a control of `window`; 0 otherwise.
int childId(HWND window, HWND child) {
    if (!child) return 0;
    const int id = win.GetDlgCtrlID(child);
    return id != 0 && win.GetDlgItem(window, id) == child ? id : 0;
}

}  // namespace

FormWindow formWindowOf(HWND window) { return {&kWin32FormAccess, window}; }

int systemDpi() {
    HDC screen = win.GetDC(nullptr);
    if (!screen) return 96;
    const int dpi = win.GetDeviceCaps(screen, LOGPIXELSY);
    win.ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

HWND createChild(const wchar_t* className, std::string_view text, DWORD style, int x, int y, int width, int height,
                 HWND parent, int id, HFONT font) {
    HWND control = win.CreateWindowExW(0, className, utf16Ptr(text).get(), WS_CHILD | WS_VISIBLE | style, x, y, width,
                                       height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                       nullptr);
    if (control && font) win.SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

void createSettingsControls(HWND window) {
    const int dpi = settingsWindow.Dpi;
    const HFONT controlFont = controlFontFor(dpi);
    settingsWindow.LinkFont = createLinkFont(dpi);
    const HFONT linkFont = settingsWindow.LinkFont ? settingsWindow.LinkFont : controlFont;

    for (const ControlPlacement& placement : settingsWindowLayout(hostNameOf(authorWebsiteAddress()))) {
        const ControlPlacement p = scaledPlacement(placement, dpi);
        const ControlClass cls = classOf(p.Kind);
        HWND control = createChild(cls.Name, p.Text, cls.Style, p.X, p.Y, p.Width, p.Height, window, p.Id,
                                   p.Kind == ControlKind::Link ? linkFont : controlFont);
        if (!control) continue;
        for (const std::string& item : p.Items) {
            win.SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf16Ptr(item).get()));
        }
        if (p.Kind == ControlKind::Slider) {
            win.SendMessageW(control, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
            win.SendMessageW(control, TBM_SETTICFREQ, 10, 0);
        }
    }
    populateSettingsControls(formWindowOf(window), currentSettings);
    populateGamesControls(formWindowOf(window), currentGamesChoice);
}

LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createSettingsControls(window);
        return 0;
    case WM_DESTROY:
        deleteFont(settingsWindow.LinkFont);
        deleteFont(settingsWindow.ControlFont);
        win.PostQuitMessage(0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        if (win.BeginPaint(window, &ps)) win.EndPaint(window, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (onCommand(window, LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    case WM_CLOSE:
        win.DestroyWindow(window);
        return 0;
    case WM_HSCROLL:
        // Every scroll code, so the label follows the thumb while it is dragged.
        if (updateSliderLabel(formWindowOf(window), childId(window, reinterpret_cast<HWND>(lParam)))) return 0;
        break;
    case WM_CTLCOLORSTATIC:
        if (childId(window, reinterpret_cast<HWND>(lParam)) == kWebsiteLink) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            win.SetTextColor(dc, kLinkColour);
            win.SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(win.GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    default:
        break;
    }
    return win.DefWindowProcW(window, message, wParam, lParam);
}

void runConfigWindow() {
    HINSTANCE instance = win.GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = configWndProc;
    wc.hInstance = instance;
    wc.hCursor = win.LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kConfigWindowClass;
    if (!win.RegisterClassExW(&wc)) {
        showError(kRegisterFailedText);
        return;
    }

    resetSettingsWindowState();
    settingsWindow.Dpi = systemDpi();
    const int width = scaleForDpi(kSettingsWindowWidth, settingsWindow.Dpi);
    const int height = scaleForDpi(kSettingsWindowHeight, settingsWindow.Dpi);
    // Centred on the primary screen; a screen smaller than the window gives
    // a negative position, which is kept.
    const int x = (win.GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (win.GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND window = win.CreateWindowExW(WS_EX_DLGMODALFRAME, kConfigWindowClass, utf16Ptr(kWindowTitle).get(),
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                                      instance, nullptr);
    if (!window) {
        showError(kCreateFailedText);
        return;
    }
    win.ShowWindow(window, SW_SHOW);
    win.UpdateWindow(window);
    runMessageLoop();
}
