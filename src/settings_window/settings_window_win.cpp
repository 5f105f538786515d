#include "settings_window/settings_window.h"

#include <algorithm>
#include <cwchar>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "app/error_message.h"
#include "app/settings.h"
#include "app/settings_store.h"
#include "app/text_utf.h"
#include "chess/pgn_reader.h"
#include "host/win_api.h"
#include "settings_window/settings_layout.h"

SettingsWindowState settingsWindow;

void resetSettingsWindowState() { settingsWindow = SettingsWindowState{}; }

namespace {

// Where the system cannot give its link colour (COLOR_HOTLIGHT).
constexpr COLORREF kLinkColour = RGB(0, 102, 204);
// Edit texts are read into this many UTF-16 units, the last one the zero.
constexpr int kEditTextUnits = 128;
// The longest path Windows knows, with its terminating zero.
constexpr int kPathUnits = 32768;

// What a read of the games found, posted from its thread to the window as
// the message's lParam (the window owns it from then on).
struct GamesReadDone {
    int64_t Serial = 0;
    std::string Summary;
    size_t Games = 0;
};
constexpr UINT kGamesReadDoneMessage = WM_APP + 1;
// The pause after the last change to the path before it is read.
constexpr UINT_PTR kGamesPauseTimer = 1;
constexpr UINT kGamesPauseMs = 400;

static_assert(sizeof(WNDCLASSEXW) == 80);

HWND controlOf(void* window, int id) { return win.GetDlgItem(static_cast<HWND>(window), id); }

// The focus moves to `control`; an edit box's text is selected, as in any dialog.
void focusControl(HWND control) {
    if (!control) return;
    if (win.SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        win.SendMessageW(control, EM_SETSEL, 0, -1);
    }
    win.SetFocus(control);
}

// Sends a message to a control; 0 when the control does not exist.
LRESULT sendToControl(void* window, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = controlOf(window, id);
    return control ? win.SendMessageW(control, message, wParam, lParam) : 0;
}

const FormAccess kWin32FormAccess = {
    // Context: the window, set by formWindowOf
    nullptr,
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
    // ShowError: owned by the window, which stays disabled until OK.
    [](void* window, std::string_view text) { showError(text, window); },
    // SaveSettings
    [](void*, const Settings& s) { return saveSettings(s); },
    // CloseWindow
    [](void* window) { closeConfigWindow(static_cast<HWND>(window)); },
    // OpenAddress: ShellExecuteW reports success with a value above 32.
    [](void*, std::string_view address) {
        const HINSTANCE result = win.ShellExecuteW(nullptr, L"open", utf16Ptr(address).get(), nullptr, nullptr,
                                                   SW_SHOWNORMAL);
        return reinterpret_cast<INT_PTR>(result) > 32;
    },
    // SaveGamesChoice
    [](void*, const GamesChoice& choice) { return saveGamesChoice(choice); },
    // SaveDisplayChoices
    [](void*, const DisplayChoices& choices) { return saveDisplayChoices(choices); },
    // ChooseGamesFile: the shell's folder dialog, showing files as well, so
    // that one dialog takes a PGN file or a folder of them.
    [](void* window, std::string_view current) -> std::string {
        if (!win.SHBrowseForFolderW || !win.SHGetPathFromIDListW || !win.ILFree) return {};
        const Utf16Text start = utf16Ptr(current);
        const Utf16Text title = utf16Ptr(settingsWindow.Texts->ChooseGames);
        BROWSEINFOW dialog{};
        dialog.hwndOwner = static_cast<HWND>(window);
        dialog.lpszTitle = title.get();
        dialog.ulFlags = BIF_BROWSEINCLUDEFILES | BIF_RETURNONLYFSDIRS;
        // Opened at the path in the box, when there is one.
        dialog.lpfn = [](HWND box, UINT message, LPARAM, LPARAM data) -> int {
            if (message == BFFM_INITIALIZED && data) win.SendMessageW(box, BFFM_SETSELECTIONW, TRUE, data);
            return 0;
        };
        dialog.lParam = start.get() && *start.get() ? reinterpret_cast<LPARAM>(start.get()) : 0;
        PIDLIST_ABSOLUTE chosen = win.SHBrowseForFolderW(&dialog);
        if (!chosen) return {};
        std::wstring path(kPathUnits, L'\0');
        const BOOL found = win.SHGetPathFromIDListW(chosen, path.data());
        win.ILFree(chosen);
        return found ? utf16ToUtf8(std::wstring_view(path.c_str())) : std::string();
    },
    // StartGamesRead: a thread of its own reads the path and posts what it
    // found to the window; a result for a window that is gone is dropped.
    [](void* window, std::string_view path, int64_t serial) {
        const std::string unreadable(settingsWindow.Texts->GamesUnreadable);
        std::thread([window = static_cast<HWND>(window), path = std::string(path), serial, unreadable] {
            auto done = std::make_unique<GamesReadDone>();
            done->Serial = serial;
            try {
                const PgnReadResult read = readPgnPath(path);
                done->Summary = pgnReadSummary(read);
                done->Games = read.Games.size();
            } catch (const std::exception&) {
                done->Summary = unreadable;
            }
            if (win.PostMessageW(window, kGamesReadDoneMessage, 0, reinterpret_cast<LPARAM>(done.get()))) done.release();
        }).detach();
    },
    // ShowWarning: as ShowError, with the warning icon.
    [](void* window, std::string_view text) {
        if (win.MessageBoxW) {
            win.MessageBoxW(static_cast<HWND>(window), utf16Ptr(text).get(), utf16Ptr("Tarrowind").get(),
                            MB_ICONWARNING | MB_OK);
        }
    },
    // FocusControl: also where the focus returns when the window is next activated.
    [](void* window, int id) {
        if (HWND control = controlOf(window, id)) {
            settingsWindow.LastFocus = control;
            focusControl(control);
        }
    },
    // Texts
    [](void*) -> const SettingsTexts& { return *settingsWindow.Texts; },
    // DecimalSeparator
    [](void*) { return settingsWindow.DecimalSeparator; },
};

struct ControlClass {
    const wchar_t* Name;
    DWORD Style;
};

// Every control starts a group of its own, so that the arrow keys stay with
// the control that has the focus (a slider or a list uses them itself).
ControlClass classOf(ControlKind kind) {
    switch (kind) {
    // Headings, the donation line and the percentages show an ampersand as it
    // is ("Camera & board"); a row's label underlines its shortcut.
    case ControlKind::Text:
    case ControlKind::ValueLabel:
    case ControlKind::Status:
        return {L"STATIC", SS_NOPREFIX};
    case ControlKind::Label:
        return {L"STATIC", 0};
    case ControlKind::Link:
        return settingsWindow.SysLink ? ControlClass{WC_LINK, WS_TABSTOP | WS_GROUP}
                                      : ControlClass{L"STATIC", SS_NOTIFY | SS_NOPREFIX};
    case ControlKind::EditBox:
        return {L"EDIT", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL};
    case ControlKind::DropDownList:
        return {L"COMBOBOX", WS_VSCROLL | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST};
    case ControlKind::CheckBox:
        return {L"BUTTON", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX};
    case ControlKind::Slider:
        return {TRACKBAR_CLASSW, WS_TABSTOP | WS_GROUP | TBS_AUTOTICKS};
    case ControlKind::Button:
        return {L"BUTTON", WS_TABSTOP | WS_GROUP};
    case ControlKind::DefaultButton:
        return {L"BUTTON", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON};
    }
    return {L"STATIC", SS_NOPREFIX};
}

// A dialog's frame: no sizing border, no minimise or maximise box.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME;

// The system's message font (the one Windows' own dialogs use) with its
// height for `layoutDpi`. Where the system cannot say, the stock dialog
// font's face at its usual 8-point height.
LOGFONTW messageFontFor(int dpi, int layoutDpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    bool known = false;
    int fontDpi = dpi;
    if (win.SystemParametersInfoForDpi) {
        known = win.SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi) != FALSE;
    }
    if (!known) {
        known = win.SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
        fontDpi = systemDpi();
    }
    LOGFONTW face{};
    if (known && metrics.lfMessageFont.lfHeight != 0) {
        face = metrics.lfMessageFont;
    } else {
        const auto stock = static_cast<HFONT>(win.GetStockObject(DEFAULT_GUI_FONT));
        if (!stock || win.GetObjectW(stock, sizeof face, &face) != sizeof face) face = LOGFONTW{};
        face.lfHeight = -11;
        fontDpi = 96;
    }
    face.lfHeight = win.MulDiv(face.lfHeight, layoutDpi, fontDpi);
    face.lfWidth = 0;
    return face;
}

void deleteFont(HFONT& font) {
    if (font) win.DeleteObject(font);
    font = nullptr;
}

HFONT fontOf(ControlKind kind) {
    const HFONT control = settingsWindow.ControlFont ? settingsWindow.ControlFont
                                                     : static_cast<HFONT>(win.GetStockObject(DEFAULT_GUI_FONT));
    // A SysLink underlines its link itself; the static stand-in uses the underlined font.
    return kind == ControlKind::Link && !settingsWindow.SysLink && settingsWindow.LinkFont ? settingsWindow.LinkFont
                                                                                           : control;
}

// Makes the control and link fonts for the layout DPI and gives every
// control its own; the fonts they had before are deleted only then.
void applyFonts(const std::vector<ControlPlacement>& layout, int dpi, int layoutDpi) {
    HFONT oldControlFont = settingsWindow.ControlFont;
    HFONT oldLinkFont = settingsWindow.LinkFont;
    LOGFONTW face = messageFontFor(dpi, layoutDpi);
    settingsWindow.ControlFont = win.CreateFontIndirectW(&face);
    face.lfUnderline = TRUE;
    settingsWindow.LinkFont = win.CreateFontIndirectW(&face);
    for (size_t i = 0; i < layout.size() && i < settingsWindow.Controls.size(); ++i) {
        if (HWND control = settingsWindow.Controls[i]) {
            win.SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(layout[i].Kind)), TRUE);
        }
    }
    deleteFont(oldControlFont);
    deleteFont(oldLinkFont);
}

struct MeasureContext {
    HDC Dc;
};

int textWidth(void* context, std::string_view text) {
    const auto* m = static_cast<MeasureContext*>(context);
    const Utf16Text wide = utf16Ptr(text);
    SIZE size{};
    if (!wide.get() || !win.GetTextExtentPoint32W(m->Dc, wide.get(), static_cast<int>(std::wcslen(wide.get())), &size)) return 0;
    return size.cx;
}

PixelRect pixelRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The frame (caption and borders) the window adds to its client area at `dpi`.
PixelSize frameSize(int dpi) {
    RECT r{0, 0, 0, 0};
    const BOOL done = win.AdjustWindowRectExForDpi
                          ? win.AdjustWindowRectExForDpi(&r, kWindowStyle, FALSE, kWindowExStyle, dpi)
                          : win.AdjustWindowRectEx(&r, kWindowStyle, FALSE, kWindowExStyle);
    if (!done) return {scaleForDpi(16, dpi), scaleForDpi(39, dpi)};
    return {r.right - r.left, r.bottom - r.top};
}

// The dialog keys: Tab and Shift+Tab, Enter (OK), Esc (Cancel), the
// shortcuts and the arrow keys, routed by IsDialogMessage.
void runMessageLoop(HWND window) {
    MSG message{};
    for (;;) {
        const BOOL result = win.GetMessageW(&message, nullptr, 0, 0);
        if (result == 0 || result == -1) return;
        if (win.IsWindow(window) && takeLinkKey(window, message)) continue;
        if (win.IsWindow(window) && win.IsDialogMessageW(window, &message)) continue;
        win.TranslateMessage(&message);
        win.DispatchMessageW(&message);
    }
}

}  // namespace

std::vector<ControlPlacement> windowLayout() {
    return settingsWindowLayout(hostNameOf(authorWebsiteAddress()), *settingsWindow.Texts,
                                settingsWindow.DecimalSeparator);
}

void layOutSettingsWindow(HWND window, int dpi, const RECT& workRect, const RECT* wanted, const RECT* centreOn) {
    const std::vector<ControlPlacement> layout = windowLayout();
    const PixelRect work = pixelRect(workRect);
    const PixelSize frame = frameSize(dpi);
    const PixelSize room{work.Width, work.Height};
    int layoutDpi = fittingLayoutDpi(dpi, layoutClientSize(layout), frame, room);

    std::vector<ControlPlacement> arranged;
    PixelSize client;
    for (;;) {
        applyFonts(layout, dpi, layoutDpi);
        TextMeasure measure;
        HDC dc = win.GetDC(window);
        MeasureContext context{dc};
        HGDIOBJ previous = dc ? win.SelectObject(dc, fontOf(ControlKind::Text)) : nullptr;
        TEXTMETRICW metrics{};
        if (dc && win.GetTextMetricsW(dc, &metrics)) {
            measure.LineHeight = metrics.tmHeight;
            measure.TextWidth = textWidth;
            measure.Context = &context;
        } else {
            measure.LineHeight = scaleForDpi(16, layoutDpi);
        }
        // A closed drop-down list takes its height from its font; the edit
        // boxes and check boxes are made as high.
        measure.FieldHeight = measure.LineHeight + scaleForDpi(8, layoutDpi);
        for (size_t i = 0; i < layout.size() && i < settingsWindow.Controls.size(); ++i) {
            RECT r{};
            if (layout[i].Kind == ControlKind::DropDownList && settingsWindow.Controls[i] &&
                win.GetWindowRect(settingsWindow.Controls[i], &r) && r.bottom > r.top) {
                measure.FieldHeight = r.bottom - r.top;
                break;
            }
        }
        arranged = arrangeSettingsLayout(layout, layoutDpi, measure);
        if (dc) {
            win.SelectObject(dc, previous);
            win.ReleaseDC(window, dc);
        }
        client = arrangedClientSize(arranged, layoutDpi, measure.FieldHeight);
        const bool fits = client.Width + frame.Width <= room.Width && client.Height + frame.Height <= room.Height;
        if (fits || layoutDpi <= std::min(dpi, kMinimumLayoutDpi)) break;
        --layoutDpi;
    }
    settingsWindow.Dpi = dpi;
    settingsWindow.LayoutDpi = layoutDpi;

    for (size_t i = 0; i < arranged.size() && i < settingsWindow.Controls.size(); ++i) {
        if (HWND control = settingsWindow.Controls[i]) {
            const ControlPlacement& p = arranged[i];
            win.SetWindowPos(control, nullptr, p.X, p.Y, p.Width, p.Height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const PixelSize size{client.Width + frame.Width, client.Height + frame.Height};
    PixelRect place = wanted ? keptInWorkArea(size, pixelRect(*wanted), work) : centredInWorkArea(size, work);
    if (centreOn) {
        const PixelRect on = pixelRect(*centreOn);
        const PixelRect centred{on.X + (on.Width - size.Width) / 2, on.Y + (on.Height - size.Height) / 2, size.Width,
                                size.Height};
        place = keptInWorkArea(size, centred, work);
    }
    win.SetWindowPos(window, nullptr, place.X, place.Y, place.Width, place.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// True when the command was one of the window's own.
bool onCommand(HWND window, int id, int notification) {
    const FormAccess form = formWindowOf(window);
    if (id == kWebsiteLink && notification == STN_CLICKED) {
        openAuthorWebsite(form);
    } else if (id == kShadingStyleList && notification == CBN_SELCHANGE) {
        updateSmoothingControlsEnabled(form);
    } else if (id == kGapModeList && notification == CBN_SELCHANGE) {
        updateMoveGapControlsEnabled(form);
    } else if (id == kGamesBrowseButton) {
        browseForGames(form);
    } else if (id == kGamesPathBox && notification == EN_CHANGE) {
        // Typed by the user (the program's own changes come while the box
        // does not have the focus): read after a pause, a new change
        // restarting it.
        if (win.GetFocus() != controlOf(window, kGamesPathBox)) return true;
        gamesPathTyped(form);
        win.SetTimer(window, kGamesPauseTimer, kGamesPauseMs, nullptr);
    } else if (id == kRestoreDefaultsButton) {
        restoreDefaultControls(form);
    } else if (id == kOkButton || id == IDOK) {  // IDOK: Enter
        confirmSettings(form);
    } else if (id == kCancelButton || id == IDCANCEL) {  // IDCANCEL: Esc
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

FormAccess formWindowOf(HWND window) {
    FormAccess form = kWin32FormAccess;
    form.Context = window;
    return form;
}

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

int windowDpi(HWND window) {
    const UINT dpi = win.GetDpiForWindow ? win.GetDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : systemDpi();
}

RECT workAreaNear(const RECT& rect) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = win.MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (monitor && win.GetMonitorInfoW(monitor, &info)) return info.rcWork;
    return {0, 0, win.GetSystemMetrics(SM_CXSCREEN), win.GetSystemMetrics(SM_CYSCREEN)};
}

void createSettingsControls(HWND window) {
    settingsWindow.Controls.clear();
    for (const ControlPlacement& p : windowLayout()) {
        const ControlClass cls = classOf(p.Kind);
        // A SysLink shows its text as a link to the web site.
        const std::string text = p.Kind == ControlKind::Link && settingsWindow.SysLink
                                     ? "<a href=\"" + std::string(authorWebsiteAddress()) + "\">" + p.Text + "</a>"
                                     : p.Text;
        HWND control = createChild(cls.Name, text, cls.Style, p.X, p.Y, p.Width, p.Height, window, p.Id,
                                   fontOf(p.Kind));
        settingsWindow.Controls.push_back(control);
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
    populateDisplayChoiceControls(formWindowOf(window), currentDisplayChoices);
}

LRESULT CALLBACK configWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        createSettingsControls(window);
        return 0;
    case WM_TIMER:
        if (wParam != kGamesPauseTimer) break;
        win.KillTimer(window, kGamesPauseTimer);
        requestGamesRead(formWindowOf(window));
        return 0;
    case kGamesReadDoneMessage: {
        const std::unique_ptr<GamesReadDone> done(reinterpret_cast<GamesReadDone*>(lParam));
        if (done) finishGamesRead(formWindowOf(window), done->Serial, done->Summary, done->Games);
        return 0;
    }
    case WM_DESTROY:
        win.KillTimer(window, kGamesPauseTimer);
        if (settingsWindow.Owner) win.EnableWindow(settingsWindow.Owner, TRUE);
        settingsWindow.Owner = nullptr;
        deleteFont(settingsWindow.LinkFont);
        deleteFont(settingsWindow.ControlFont);
        settingsWindow.Controls.clear();
        settingsWindow.LastFocus = nullptr;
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
        closeConfigWindow(window);
        return 0;
    case WM_NOTIFY: {
        // The link, clicked (Enter and Space are taken in the message loop).
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == kWebsiteLink && (header->code == NM_CLICK || header->code == NM_RETURN)) {
            openAuthorWebsite(formWindowOf(window));
            return 0;
        }
        break;
    }
    case WM_HSCROLL:
        // Every scroll code, so the label follows the thumb while it is dragged.
        if (updateSliderLabel(formWindowOf(window), childId(window, reinterpret_cast<HWND>(lParam)))) return 0;
        break;
    case WM_CTLCOLORSTATIC:
        if (!settingsWindow.SysLink && childId(window, reinterpret_cast<HWND>(lParam)) == kWebsiteLink) {
            // The static stand-in for the link, in the system's link colour.
            const auto dc = reinterpret_cast<HDC>(wParam);
            win.SetTextColor(dc, win.GetSysColor ? win.GetSysColor(COLOR_HOTLIGHT) : kLinkColour);
            win.SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(win.GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    // The dialog keys (IsDialogMessage in the message loop): Enter asks for
    // the default button, Tab and the shortcuts move the focus.
    case DM_GETDEFID:
        return MAKELRESULT(kOkButton, DC_HASDEFID);
    case WM_NEXTDLGCTL: {
        HWND focus = win.GetFocus();
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : win.GetNextDlgTabItem(window, focus, wParam != 0 ? TRUE : FALSE);
        focusControl(target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = win.GetFocus();
            if (focus && win.IsChild(window, focus)) settingsWindow.LastFocus = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS: {
        HWND back = settingsWindow.LastFocus;
        if (!back || !win.IsWindow(back)) back = win.GetNextDlgTabItem(window, nullptr, FALSE);
        focusControl(back);
        return 0;
    }
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the suggested rectangle is on it.
        const RECT wanted = *reinterpret_cast<const RECT*>(lParam);
        layOutSettingsWindow(window, LOWORD(wParam), workAreaNear(wanted), &wanted);
        return 0;
    }
    default:
        break;
    }
    return win.DefWindowProcW(window, message, wParam, lParam);
}

bool takeLinkKey(HWND window, const MSG& message) {
    HWND link = win.GetDlgItem(window, kWebsiteLink);
    if (!link || message.hwnd != link) return false;
    const bool enterOrSpace = message.wParam == VK_RETURN || message.wParam == VK_SPACE;
    if (message.message == WM_KEYDOWN && enterOrSpace) {
        openAuthorWebsite(formWindowOf(window));
        return true;
    }
    // The characters the two keys make would reach the dialog routing.
    return message.message == WM_CHAR && (message.wParam == L' ' || message.wParam == L'\r');
}

void closeConfigWindow(HWND window) {
    if (settingsWindow.Owner) win.EnableWindow(settingsWindow.Owner, TRUE);
    settingsWindow.Owner = nullptr;
    win.DestroyWindow(window);
}

namespace {

// The user's decimal separator, "." where Windows cannot say.
std::string userDecimalSeparator() {
    wchar_t separator[8] = {};
    if (!win.GetLocaleInfoW || win.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
    const std::string text = utf16ToUtf8(std::wstring_view(separator));
    return text.empty() ? "." : text;
}

// A settings window open already (of this or another run) comes to the
// front, with its message box if it shows one; true when there was one.
bool broughtOpenWindowToFront() {
    if (!win.FindWindowW) return false;
    HWND open = win.FindWindowW(kConfigWindowClass, nullptr);
    if (!open) return false;
    if (win.IsIconic && win.IsIconic(open)) win.ShowWindow(open, SW_RESTORE);
    HWND front = win.GetLastActivePopup ? win.GetLastActivePopup(open) : open;
    if (win.SetForegroundWindow) win.SetForegroundWindow(front ? front : open);
    return true;
}

}  // namespace

void runConfigWindow(HWND owner) {
    if (broughtOpenWindowToFront()) return;
    resetSettingsWindowState();
    resetSettingsFormState();
    settingsWindow.Texts = &settingsTextsFor(win.GetUserDefaultUILanguage ? win.GetUserDefaultUILanguage() : 0);
    settingsWindow.DecimalSeparator = userDecimalSeparator();
    const SettingsTexts& texts = *settingsWindow.Texts;

    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES | ICC_LINK_CLASS | ICC_STANDARD_CLASSES};
    settingsWindow.SysLink = win.InitCommonControlsEx && win.InitCommonControlsEx(&classes);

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
        showError(texts.RegisterFailed);
        return;
    }

    // Where the system has it, the window follows each monitor's own scale
    // and is told when it moves to a monitor of another (WM_DPICHANGED).
    if (win.SetThreadDpiAwarenessContext) win.SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    // An owner that is a window: on its monitor, centred on it. Otherwise on
    // the monitor the pointer is on (the one the user just clicked on).
    // Hidden until it has its size and place there.
    RECT ownerRect{};
    if (owner && !(win.IsWindow && win.IsWindow(owner) && win.GetWindowRect(owner, &ownerRect))) owner = nullptr;
    POINT pointer{};
    if (!win.GetCursorPos || !win.GetCursorPos(&pointer)) pointer = POINT{};
    const RECT at = owner ? ownerRect : RECT{pointer.x, pointer.y, pointer.x + 1, pointer.y + 1};
    const RECT work = workAreaNear(at);
    HWND window = win.CreateWindowExW(kWindowExStyle, kConfigWindowClass, utf16Ptr(texts.WindowTitle).get(),
                                      kWindowStyle, work.left, work.top, 100, 100, owner, nullptr, instance, nullptr);
    if (!window) {
        showError(texts.CreateFailed);
        return;
    }
    layOutSettingsWindow(window, windowDpi(window), work, nullptr, owner ? &ownerRect : nullptr);
    // Modal to its owner: the owner takes no input until the window closes.
    if (owner) {
        settingsWindow.Owner = owner;
        win.EnableWindow(owner, FALSE);
    }
    // Focus rectangles and shortcut underlines are shown from the start.
    win.SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    win.ShowWindow(window, SW_SHOW);
    win.UpdateWindow(window);
    runMessageLoop(window);
}
