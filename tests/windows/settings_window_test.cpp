// The settings window in this process, through the real Win32 table: its
// class and window, the controls as created at 96 and at 144 DPI, the
// accessors on real controls, the messages of the window procedure and the
// failures. The window runs inside runConfigWindow; a stand-in for
// GetMessageW runs each check while the window is open and then closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "host_test_support.h"
#include "settings_window/settings_layout.h"
#include "settings_window/settings_window.h"

namespace {

using namespace host_test;

// What runs while the window is open; empty once it has run.
std::function<void(HWND)> whileOpen;
// Set by recordTopLevel when the window is created and read by runCheckThenPump, which hands it to
// the check.
HWND openWindow = nullptr;
int screenDpi = 96;
struct CreatedWindow {
    std::wstring cls;
    int x, y, width, height;
};
std::vector<CreatedWindow> topLevelWindows;
struct ShellCall {
    HWND owner;
    std::wstring verb, file;
    bool hasParameters, hasDirectory;
    INT show;
};
std::vector<ShellCall> shellCalls;
// ShellExecuteW reports success by a number above 32, so 42 stands for a link that opened.
INT_PTR shellResult = 42;

// The first call comes when the message loop starts, with the window and its controls in place.
// The check runs there once, the window is destroyed if the check has not done so, and the real
// GetMessageW then delivers what is left, up to the quit message that ends the loop.
BOOL WINAPI runCheckThenPump(LPMSG message, HWND window, UINT first, UINT last) {
    if (whileOpen) {
        // The check is taken out and the global cleared before it runs, so a nested message loop
        // that comes back here does not start it again. The explicit null is needed because a
        // moved-from std::function may still hold something.
        const auto check = std::move(whileOpen);
        whileOpen = nullptr;
        check(openWindow);
        // Checks that press Cancel, Escape or the close box have already destroyed the window.
        if (realWin.IsWindow(openWindow)) realWin.DestroyWindow(openWindow);
    }
    return realWin.GetMessageW(message, window, first, last);
}

HWND WINAPI recordTopLevel(DWORD exStyle, LPCWSTR cls, LPCWSTR title, DWORD style, int x, int y, int w, int h,
                           HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
    HWND created = realWin.CreateWindowExW(exStyle, cls, title, style, x, y, w, h, parent, menu, inst, param);
    if (!(style & WS_CHILD)) {  // a top-level window, owned or not
        topLevelWindows.push_back({cls, x, y, w, h});
        openWindow = created;
        record.createdWindow = created;
    }
    return created;
}

// The monitor as the test chooses it: its DPI and its work area (empty: the real one).
UINT WINAPI fakeDpiForWindow(HWND) { return static_cast<UINT>(screenDpi); }

// A test sets this before opening the window. The zero rectangle has no width, which
// fakeMonitorInfo takes as leaving the real work area in place.
RECT fakeWork{};
// The real call fills the structure first and only the work area is replaced, so the monitor's own
// rectangle stays the real one.
BOOL WINAPI fakeMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
    const BOOL done = realWin.GetMonitorInfoW(monitor, info);
    if (done && fakeWork.right > fakeWork.left) info->rcWork = fakeWork;
    return done;
}

// Opens nothing. Null strings are recorded as empty ones, and for the parameters and the directory
// only their presence is kept. The result is a number cast to a handle, which is how ShellExecuteW
// returns its codes.
HINSTANCE WINAPI recordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    INT show) {
    shellCalls.push_back({owner, verb ? verb : L"", file ? file : L"", parameters != nullptr, directory != nullptr,
                          show});
    return reinterpret_cast<HINSTANCE>(shellResult);
}

// Put in place of RegCreateKeyExW, this makes a save fail before anything is written. Tests that
// must not save use it as a detector, since an attempt would show up as a message box.
LSTATUS WINAPI refuseKey(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY, LPDWORD) {
    return ERROR_ACCESS_DENIED;
}

// The count passed to WM_GETTEXT includes the terminating zero, so texts longer than 511
// characters come back cut.
std::wstring textOf(HWND control) {
    wchar_t buffer[512] = {};
    realWin.SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring wide(const std::string& utf8) {
    std::wstring out(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(),
                                      static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

// A child's rectangle in its parent's client coordinates.
RECT childRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates. The null source window means the screen, and
    // the rectangle is converted as its two corner points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(realWin.SendMessageW(control, WM_GETFONT, 0, 0)); }

void focusOn(HWND window, int id) { SetFocus(GetDlgItem(window, id)); }

class SettingsWindowTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The slider's window class belongs to the common controls library and has to be
        // registered before a slider can be created.
        realWin.InitCommonControls();
        win.GetMessageW = runCheckThenPump;
        win.CreateWindowExW = recordTopLevel;
        win.GetDpiForWindow = fakeDpiForWindow;
        win.GetMonitorInfoW = fakeMonitorInfo;
        win.ShellExecuteW = recordShellExecute;
        whileOpen = nullptr;
        openWindow = nullptr;
        screenDpi = 96;
        fakeWork = RECT{};
        topLevelWindows.clear();
        shellCalls.clear();
        shellResult = 42;
        currentSettings = defaultSettings();
    }
    void TearDown() override {
        // Windows refuses to register a class name twice in one process, so the class is removed
        // for the next test. This works only once its windows are gone, which runCheckThenPump
        // sees to.
        UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
        resetSettingsWindowState();
        HostFixture::TearDown();
    }

    // Runs the window with `check` while it is open; true when it opened.
    bool runWindow(std::function<void(HWND)> check, HWND owner = nullptr) {
        bool ran = false;
        whileOpen = [&](HWND w) {
            ran = true;
            check(w);
        };
        runConfigWindow(owner);
        whileOpen = nullptr;
        return ran;
    }

    // BM_CLICK is sent, not posted, so the window has handled the press when this returns and the
    // test can look at the outcome at once.
    void click(HWND window, int id) { realWin.SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }

};

TEST_F(SettingsWindowTest, ClassAndWindow) {
    ASSERT_TRUE(runWindow([](HWND w) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kConfigWindowClass, &wc));
        EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
        // A class may name a system colour in place of a brush, given as the colour's index plus
        // one.
        EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, IDC_ARROW));
        EXPECT_EQ(wc.cbClsExtra, 0);
        EXPECT_EQ(wc.cbWndExtra, 0);

        EXPECT_EQ(textOf(w), L"Tarrowind - Settings");
        EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        // A dialog's fixed frame: a caption and a close box, no sizing, no maximising.
        const LONG style = GetWindowLongW(w, GWL_STYLE);
        // WS_CAPTION is made of two bits, so the masked style is compared with the whole pattern.
        // A plain truth test would pass with one of them set.
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), LONG(WS_CAPTION | WS_SYSMENU));
        EXPECT_FALSE(style & WS_THICKFRAME);
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_EQ(GetParent(w), nullptr);
    }));
    ASSERT_EQ(topLevelWindows.size(), 1u);
    EXPECT_EQ(topLevelWindows[0].cls, kConfigWindowClass);
    EXPECT_EQ(record.postQuit, 0);  // the real PostQuitMessage ended the loop
    EXPECT_TRUE(record.boxTexts.empty());
}

std::wstring classNameOf(HWND w) {
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    return cls;
}

// The text's extent in the control's own font, as the control draws it.
SIZE drawnExtent(HWND control, const std::wstring& text, bool prefix) {
    // A fresh device context holds the system's default font, so the control's font is selected
    // before measuring and the earlier one put back before the context is released.
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, fontOf(control));
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing. With prefix set, an ampersand marks the shortcut
    // letter and takes no width of its own; without it, it counts as a character.
    DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {r.right - r.left, r.bottom - r.top};
}

int verticalCentre(const RECT& r) { return (r.top + r.bottom) / 2; }

// Every control in creation order with its class, identifier, text and font;
// each inside the client area, its text within it; edit boxes and lists one
// height, labels centred on their fields, the link right after the donation
// line on its baseline.
void expectControlsLaidOutAndFitting(HWND window) {
    const std::vector<ControlPlacement> layout =
        settingsWindowLayout(hostNameOf(authorWebsiteAddress()), *settingsWindow.Texts, settingsWindow.DecimalSeparator);
    RECT client{};
    GetClientRect(window, &client);
    LOGFONTW expected{};
    ASSERT_TRUE(GetObjectW(settingsWindow.ControlFont, sizeof expected, &expected));
    int fieldHeight = 0;
    int fieldRight[2] = {0, 0};  // where each column's fields end
    RECT previous{};
    size_t i = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        ASSERT_LT(i, layout.size());
        const ControlPlacement& p = layout[i];
        SCOPED_TRACE(p.Text + " " + std::to_string(p.Id) + " at " + std::to_string(settingsWindow.LayoutDpi) +
                     " DPI");
        EXPECT_EQ(GetDlgCtrlID(child), p.Id);
        const std::wstring cls = classNameOf(child);
        const std::wstring expectedClass = p.Kind == ControlKind::Link && settingsWindow.SysLink ? L"SysLink"
                                           : p.Kind == ControlKind::Slider         ? L"msctls_trackbar32"
                                           : p.Kind == ControlKind::EditBox      ? L"Edit"
                                           : p.Kind == ControlKind::DropDownList ? L"ComboBox"
                                           : p.Kind == ControlKind::Text || p.Kind == ControlKind::Label ||
                                                   p.Kind == ControlKind::ValueLabel || p.Kind == ControlKind::Link ||
                                                   p.Kind == ControlKind::Status
                                               ? L"Static"
                                               : L"Button";
        EXPECT_EQ(_wcsicmp(cls.c_str(), expectedClass.c_str()), 0) << cls.c_str();
        const RECT r = childRect(window, child);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, client.right);
        EXPECT_LE(r.bottom, client.bottom);

        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const bool prefix = !(style & SS_NOPREFIX) || cls == L"Button";
        const std::wstring text = textOf(child);
        if (p.Kind != ControlKind::EditBox && p.Kind != ControlKind::DropDownList && p.Kind != ControlKind::Slider &&
            p.Kind != ControlKind::ValueLabel && p.Kind != ControlKind::Status && p.Kind != ControlKind::Link) {
            EXPECT_EQ(text, wide(p.Text));
        }
        if (p.Kind != ControlKind::Slider) {
            LOGFONTW face{};
            ASSERT_TRUE(GetObjectW(fontOf(child), sizeof face, &face));
            EXPECT_EQ(face.lfHeight, expected.lfHeight);
            EXPECT_EQ(std::wstring(face.lfFaceName), std::wstring(expected.lfFaceName));
            // A SysLink underlines its link itself.
            EXPECT_EQ(face.lfUnderline != 0, p.Kind == ControlKind::Link && !settingsWindow.SysLink);
        }
        // The text fits: check boxes leave room for the box, lists for the arrow.
        int room = r.right - r.left;
        if (p.Kind == ControlKind::CheckBox) room -= GetSystemMetrics(SM_CXMENUCHECK) + 4;
        if (p.Kind == ControlKind::Button || p.Kind == ControlKind::DefaultButton) room -= 8;
        if (p.Kind == ControlKind::DropDownList) {
            room -= GetSystemMetrics(SM_CXVSCROLL) + 6;
            for (const std::string& item : p.Items) {
                EXPECT_LE(drawnExtent(child, wide(item), false).cx, room) << item;
            }
        } else if (p.Kind != ControlKind::EditBox && p.Kind != ControlKind::Slider) {
            const std::wstring shown = p.Kind == ControlKind::ValueLabel ? L"100%"
                                       : p.Kind == ControlKind::Link     ? wide(p.Text)
                                                                         : text;
            const SIZE extent = drawnExtent(child, shown, prefix);
            EXPECT_LE(extent.cx, room);
            EXPECT_LE(extent.cy, r.bottom - r.top);
        }
        // The second check box of a row ends where its column's fields do.
        const int column = p.X >= kRightColumnX ? 1 : 0;
        if (p.Kind == ControlKind::CheckBox && layout[i - 1].Kind == ControlKind::CheckBox && layout[i - 1].Y == p.Y) {
            EXPECT_LE(r.right, fieldRight[column]) << "beyond the column's fields";
        }
        if (p.Kind == ControlKind::EditBox || p.Kind == ControlKind::DropDownList) {
            fieldRight[column] = r.right;
            if (fieldHeight == 0) fieldHeight = r.bottom - r.top;
            EXPECT_EQ(r.bottom - r.top, fieldHeight) << "edit boxes and lists are one height";
        }
        if ((p.Kind == ControlKind::EditBox || p.Kind == ControlKind::DropDownList || p.Kind == ControlKind::Slider) &&
            i > 0 && layout[i - 1].Kind == ControlKind::Label) {
            EXPECT_NEAR(verticalCentre(previous), verticalCentre(r), 1) << "the label is centred on its field";
        }
        if (p.Kind == ControlKind::Link) {
            EXPECT_EQ(r.left, previous.right) << "the link follows the donation line";
            EXPECT_EQ(r.top, previous.top);
            EXPECT_EQ(r.bottom, previous.bottom);
        }
        previous = r;
    }
    EXPECT_EQ(i, layout.size());
}

TEST_F(SettingsWindowTest, FitsEveryScaleOnSmallAndLargeScreens) {
    struct Screen {
        int width, height;
    };
    // Work areas of 1366x768 and 1920x1080 screens above a 40-pixel taskbar.
    const Screen screens[] = {{1366, 728}, {1920, 1040}};
    for (const Screen& screen : screens) {
        for (const int dpi : {96, 120, 144, 168, 192}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " +
                         std::to_string(dpi) + " DPI");
            // Windows keeps a window within the real screen; a work area
            // larger than the display the test runs on cannot be tried here
            // (test_settings_window_hidpi.sh tries both sizes on screens of
            // their own).
            if (screen.width > GetSystemMetrics(SM_CXSCREEN) || screen.height > GetSystemMetrics(SM_CYSCREEN)) continue;
            screenDpi = dpi;
            fakeWork = RECT{0, 0, screen.width, screen.height};
            int layoutDpi = 0;
            RECT frame{};
            // The window is gone when runWindow returns, so the frame and the layout's DPI are
            // copied out while it is open.
            ASSERT_TRUE(runWindow([&](HWND w) {
                GetWindowRect(w, &frame);
                layoutDpi = settingsWindow.LayoutDpi;
                expectControlsLaidOutAndFitting(w);
            }));
            EXPECT_GE(frame.left, 0);
            EXPECT_GE(frame.top, 0);
            EXPECT_LE(frame.right, screen.width);
            EXPECT_LE(frame.bottom, screen.height);
            // Equal margins mean centred. One pixel of difference is allowed because an odd amount
            // of spare space cannot be halved: 365 spare pixels split into 182 and 183.
            EXPECT_NEAR(frame.left, screen.width - frame.right, 1) << "centred across";
            EXPECT_NEAR(frame.top, screen.height - frame.bottom, 1) << "centred down";
            EXPECT_LE(layoutDpi, dpi);
            EXPECT_GE(layoutDpi, kMinimumLayoutDpi);
            // Shrunk only as far as it takes: then it nearly fills one direction.
            if (layoutDpi < dpi) {
                // For the 1366x728 work area the limits are 1297 across and 691 down. A window
                // laid out below the screen's DPI must exceed one of them, otherwise it was shrunk
                // further than needed.
                EXPECT_TRUE(frame.bottom - frame.top > screen.height * 95 / 100 ||
                            frame.right - frame.left > screen.width * 95 / 100);
            }
            // TearDown runs only after the whole loop, so the class has to be removed here before
            // the next scale registers it again.
            UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
            topLevelWindows.clear();
        }
    }
}

// One key through the dialog routing of the message loop, as if typed while
// the focus is where it is.
void typeKey(HWND window, UINT message, WPARAM key) {
    MSG m{};
    m.hwnd = GetFocus() ? GetFocus() : window;
    m.message = message;
    m.wParam = key;
    // Bit 29 of the message's lParam says that Alt is held, as it is when a shortcut letter is
    // typed.
    m.lParam = message == WM_SYSCHAR ? (1 << 29) : 0;
    // The dialog routing consumes Tab, Enter, Escape and shortcut letters. Whatever it declines
    // goes on to the focused control.
    if (!realWin.IsDialogMessageW(window, &m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void setShift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The dialog routing looks up Shift in this thread's keyboard state to choose the direction of
    // Tab. The high bit means pressed, and it stays set until cleared, so each use must be
    // followed by setShift(false).
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

TEST_F(SettingsWindowTest, TabVisitsTheControlsInReadingOrderAndShiftTabGoesBack) {
    win.RegCreateKeyExW = refuseKey;
    ASSERT_TRUE(runWindow([](HWND w) {
        // Every enabled control that takes the focus, in layout order.
        std::vector<int> expected;
        for (const ControlPlacement& p : settingsWindowLayout("x")) {
            if (p.Id != 0 && p.Kind != ControlKind::ValueLabel && p.Kind != ControlKind::Text &&
                p.Kind != ControlKind::Status && (p.Kind != ControlKind::Link || settingsWindow.SysLink) &&
                IsWindowEnabled(GetDlgItem(w, p.Id))) {
                expected.push_back(p.Id);
            }
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), expected[0]) << "the first control has the focus";
        setShift(false);
        std::vector<int> visited{GetDlgCtrlID(GetFocus())};
        for (size_t k = 1; k <= expected.size(); ++k) {
            typeKey(w, WM_KEYDOWN, VK_TAB);
            visited.push_back(GetDlgCtrlID(GetFocus()));
        }
        std::vector<int> wanted = expected;
        wanted.push_back(expected[0]);  // round again
        EXPECT_EQ(visited, wanted);

        setShift(true);
        typeKey(w, WM_KEYDOWN, VK_TAB);
        setShift(false);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCancelButton);

        // An edit box reached by Tab has its text selected.
        typeKey(w, WM_KEYDOWN, VK_TAB);
        DWORD from = 1, to = 0;
        realWin.SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kOrbitSpeedBox);
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, static_cast<DWORD>(textOf(GetFocus()).size()));
    }));
}

TEST_F(SettingsWindowTest, ShortcutsMoveTheFocusAndPressButtons) {
    ASSERT_TRUE(runWindow([](HWND w) {
        typeKey(w, WM_SYSCHAR, 'k');  // "Wireframe thic&kness"
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kWireThicknessBox);
        typeKey(w, WM_SYSCHAR, 'v');  // "Slowly mo&ve the light source": a check box ticks
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kMovingLightCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
        typeKey(w, WM_SYSCHAR, 'i');  // "&Initial view", then the arrow keys choose
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kInitialViewList);
        typeKey(w, WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kInitialViewList), CB_GETCURSEL, 0, 0), 1);
        typeKey(w, WM_SYSCHAR, 'h');  // "&Hand opacity": the slider takes the arrows
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kHandOpacitySlider);
        typeKey(w, WM_KEYDOWN, VK_LEFT);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kHandOpacitySlider), TBM_GETPOS, 0, 0), 99);
        EXPECT_EQ(textOf(GetDlgItem(w, kHandOpacityLabel)), L"99%");
        typeKey(w, WM_SYSCHAR, 'r');  // "&Restore defaults"
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kInitialViewList), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kMovingLightCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }));
}

// The display rows take Alt and a digit: 1 the board sets' list (whose
// arrow keys then choose), 2 to 7 the check boxes, each ticked or cleared
// with the focus on it.
TEST_F(SettingsWindowTest, DigitsReachTheDisplayRows) {
    ASSERT_TRUE(runWindow([](HWND w) {
        typeKey(w, WM_SYSCHAR, '1');
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kBoardSetList);
        typeKey(w, WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kBoardSetList), CB_GETCURSEL, 0, 0), 1);
        const struct {
            char digit;
            int id;
        } boxes[] = {{'2', kShowMovesCheck},   {'3', kEvaluationBarCheck}, {'4', kShadowsCheck},
                     {'5', kReflectionsCheck}, {'6', kMarkLastMoveCheck},  {'7', kSmoothEdgesCheck}};
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.digit);
            const LRESULT before = realWin.SendMessageW(GetDlgItem(w, box.id), BM_GETCHECK, 0, 0);
            typeKey(w, WM_SYSCHAR, box.digit);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), box.id);
            EXPECT_NE(realWin.SendMessageW(GetDlgItem(w, box.id), BM_GETCHECK, 0, 0), before);
        }
    }));
}

TEST_F(SettingsWindowTest, EnterPressesOkAndItsMessageBoxBelongsToTheWindow) {
    win.RegCreateKeyExW = refuseKey;
    ASSERT_TRUE(runWindow([](HWND w) {
        focusOn(w, kFrameRateBox);
        typeKey(w, WM_KEYDOWN, VK_RETURN);
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Windows could not save the screen saver settings to your user profile.");
        EXPECT_EQ(record.boxOwners[0], w);
        EXPECT_TRUE(IsWindow(w));
    }));
}

TEST_F(SettingsWindowTest, EscapeClosesWithoutSaving) {
    win.RegCreateKeyExW = refuseKey;  // a save would show a message
    ASSERT_TRUE(runWindow([](HWND w) {
        focusOn(w, kFrameRateBox);
        typeKey(w, WM_KEYDOWN, VK_ESCAPE);
        // The key is handled before typeKey returns, so the window is already gone inside the
        // check.
        EXPECT_FALSE(IsWindow(w));
    }));
    EXPECT_TRUE(record.boxTexts.empty());
}

TEST_F(SettingsWindowTest, ShowsTheCurrentSettingsAndTheirPercentages) {
    // A very small number must appear in plain decimals, not as 1e-07, so that the user can read
    // and edit it.
    currentSettings.OrbitSpeed = 1e-7;
    currentSettings.FPS = 10;
    currentSettings.MoveGapMode = MoveGapModeChoice::Fixed;
    currentSettings.ShadingStyle = ShadingStyleChoice::Smoothed;
    currentSettings.SmoothingAmount = 42;
    currentSettings.ShowMovingHand = true;
    ASSERT_TRUE(runWindow([](HWND w) {
        EXPECT_EQ(textOf(GetDlgItem(w, kOrbitSpeedBox)), L"0.0000001");
        EXPECT_EQ(textOf(GetDlgItem(w, kFrameRateBox)), L"10");
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kGapModeList), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kSmoothingSlider), TBM_GETPOS, 0, 0), 42);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kShowHandCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(textOf(GetDlgItem(w, kSmoothingLabel)), L"42%");
        // The wireframe and hand opacities are not set above, so these two percentages come from
        // the default settings.
        EXPECT_EQ(textOf(GetDlgItem(w, kWireOpacityLabel)), L"16%");
        EXPECT_EQ(textOf(GetDlgItem(w, kHandOpacityLabel)), L"100%");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kFixedGapBox)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kRandomMinimumBox)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingSlider)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingLabel)));
    }));
}

// The stored display choices, each away from its default, in their controls.
TEST_F(SettingsWindowTest, ShowsTheStoredDisplayChoices) {
    const DisplayChoices saved = currentDisplayChoices;
    currentDisplayChoices = DisplayChoices{};
    currentDisplayChoices.BoardSet = BoardSetChoice::Tournament;
    currentDisplayChoices.Shadows = false;
    currentDisplayChoices.Reflections = true;
    currentDisplayChoices.SmoothEdges = false;
    currentDisplayChoices.ShowMoves = false;
    currentDisplayChoices.MarkLastMove = false;
    currentDisplayChoices.EvaluationBar = true;
    ASSERT_TRUE(runWindow([&](HWND w) {
        HWND list = GetDlgItem(w, kBoardSetList);
        EXPECT_EQ(realWin.SendMessageW(list, CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(realWin.SendMessageW(list, CB_GETCURSEL, 0, 0), 3);
        const auto checked = [&](int id) { return realWin.SendMessageW(GetDlgItem(w, id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
        const struct {
            int id;
            bool stored, byDefault;
        } boxes[] = {{kShadowsCheck, false, true},      {kReflectionsCheck, true, false},
                     {kSmoothEdgesCheck, false, true},  {kShowMovesCheck, false, true},
                     {kMarkLastMoveCheck, false, true}, {kEvaluationBarCheck, true, false}};
        for (const auto& box : boxes) EXPECT_EQ(checked(box.id), box.stored) << box.id;
        // Restore defaults puts each back.
        click(w, kRestoreDefaultsButton);
        EXPECT_EQ(realWin.SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
        for (const auto& box : boxes) EXPECT_EQ(checked(box.id), box.byDefault) << box.id;
    }));
    currentDisplayChoices = saved;
}

TEST_F(SettingsWindowTest, AccessorsOnRealControls) {
    ASSERT_TRUE(runWindow([](HWND w) {
        const FormAccess form = formWindowOf(w);
        // An edit text counts up to 127 UTF-16 units.
        const std::string longText(200, '7');
        setTextControl(form, kFrameRateBox, longText);
        EXPECT_EQ(getTextControl(form, kFrameRateBox), std::string(127, '7'));
        // These are the UTF-8 bytes of two accented letters around a t. The control holds UTF-16,
        // so equality shows that both conversions agree.
        setTextControl(form, kCameraTiltBox, "\xC3\xA9t\xC3\xA9");  // non-ASCII survives
        EXPECT_EQ(getTextControl(form, kCameraTiltBox), "\xC3\xA9t\xC3\xA9");

        // An index of -1 clears the selection and the list itself then answers -1. The accessor
        // turns this into 0, so callers receive a usable index.
        realWin.SendMessageW(GetDlgItem(w, kRenderModeList), CB_SETCURSEL, WPARAM(-1), 0);
        EXPECT_EQ(getCombo(form, kRenderModeList), 0);  // nothing selected
        setCombo(form, kRenderModeList, 2);
        EXPECT_EQ(getCombo(form, kRenderModeList), 2);
        setSlider(form, kHandOpacitySlider, 37);
        EXPECT_EQ(getSlider(form, kHandOpacitySlider), 37);
        setCheck(form, kMovingLightCheck, true);
        EXPECT_TRUE(getCheck(form, kMovingLightCheck));
        setCheck(form, kMovingLightCheck, false);
        EXPECT_FALSE(getCheck(form, kMovingLightCheck));

        // A control that does not exist: reads give nothing, writes do nothing.
        constexpr int kMissing = 4321;
        setTextControl(form, kMissing, "x");
        setSlider(form, kMissing, 5);
        EXPECT_EQ(getTextControl(form, kMissing), "");
        EXPECT_EQ(getSlider(form, kMissing), 0);
        EXPECT_FALSE(getCheck(form, kMissing));
    }));
}

TEST_F(SettingsWindowTest, SlidersUpdateTheirLabelsOnEveryScrollCode) {
    ASSERT_TRUE(runWindow([](HWND w) {
        HWND slider = GetDlgItem(w, kWireOpacitySlider);
        for (const WORD code : {WORD(TB_THUMBTRACK), WORD(TB_ENDTRACK), WORD(TB_LINEDOWN)}) {
            // The position depends on the scroll code, so it differs on each pass and a label left
            // over from the pass before cannot satisfy the check.
            const LRESULT pos = 30 + code;
            realWin.SendMessageW(slider, TBM_SETPOS, TRUE, pos);
            // Setting the position by message does not notify the parent, so the scroll message is
            // handed to the window procedure directly.
            EXPECT_EQ(configWndProc(w, WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(slider)), 0);
            EXPECT_EQ(textOf(GetDlgItem(w, kWireOpacityLabel)), std::to_wstring(pos) + L"%");
        }
        // Another sender changes no label.
        realWin.SendMessageW(GetDlgItem(w, kHandOpacitySlider), TBM_SETPOS, TRUE, 5);
        // The hand opacity slider now stands at 5 while the message names the frame rate box as
        // its sender. The label keeping 100% shows that the procedure goes by the sender and does
        // not refresh all labels.
        configWndProc(w, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(GetDlgItem(w, kFrameRateBox)));
        EXPECT_EQ(textOf(GetDlgItem(w, kHandOpacityLabel)), L"100%");
    }));
}

// Chooses a list entry as the user does: the selection, then the list's
// notification to the window.
void choose(HWND window, int id, int index) {
    HWND list = GetDlgItem(window, id);
    realWin.SendMessageW(list, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL sends no notification of its own. Without this message the window would not
    // learn of the choice.
    realWin.SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

TEST_F(SettingsWindowTest, ChoosingAModeOrAStyleSwitchesTheDependentControls) {
    ASSERT_TRUE(runWindow([](HWND w) {
        // Entry 0 is the fixed gap and entry 1 the random one. Both are chosen in turn, so each
        // box is seen both enabled and disabled, whatever the state at opening.
        choose(w, kGapModeList, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kFixedGapBox)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kRandomMinimumBox)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kRandomMaximumBox)));
        // The row's label stays enabled.
        EXPECT_TRUE(IsWindowEnabled(GetWindow(GetDlgItem(w, kRandomMinimumBox), GW_HWNDPREV)));
        choose(w, kGapModeList, 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kFixedGapBox)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kRandomMinimumBox)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kRandomMaximumBox)));

        choose(w, kShadingStyleList, 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingSlider)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingLabel)));
        choose(w, kShadingStyleList, 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kSmoothingSlider)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kSmoothingLabel)));
    }));
}

// The link is a SysLink (read as a link by a screen reader, drawn in the
// system's link colour, which the window does not override), reached by Tab;
// a click, Enter and Space open the site; a failure names its host.
TEST_F(SettingsWindowTest, TheLinkIsASysLinkThatClicksEnterAndSpaceOpen) {
    ASSERT_TRUE(runWindow([](HWND w) {
        HWND link = GetDlgItem(w, kWebsiteLink);
        ASSERT_TRUE(settingsWindow.SysLink);
        EXPECT_EQ(classNameOf(link), L"SysLink");
        EXPECT_TRUE(GetWindowLongW(link, GWL_STYLE) & WS_TABSTOP);
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        configWndProc(w, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link));
        EXPECT_NE(GetTextColor(dc), RGB(0, 102, 204)) << "no colour of its own";
        DeleteDC(dc);

        NMLINK click{};
        click.hdr.hwndFrom = link;
        click.hdr.idFrom = kWebsiteLink;
        click.hdr.code = NM_CLICK;
        realWin.SendMessageW(w, WM_NOTIFY, kWebsiteLink, reinterpret_cast<LPARAM>(&click));
        ASSERT_EQ(shellCalls.size(), 1u);
        EXPECT_EQ(shellCalls[0].owner, nullptr);
        EXPECT_EQ(shellCalls[0].verb, L"open");
        EXPECT_EQ(shellCalls[0].file, wide(std::string(authorWebsiteAddress())));
        EXPECT_FALSE(shellCalls[0].hasParameters);
        EXPECT_FALSE(shellCalls[0].hasDirectory);
        EXPECT_EQ(shellCalls[0].show, SW_SHOWNORMAL);

        for (const WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_SPACE)}) {
            const MSG down{link, WM_KEYDOWN, key, 0, 0, {}};
            EXPECT_TRUE(takeLinkKey(w, down));
            const MSG character{link, WM_CHAR, key == VK_RETURN ? WPARAM(L'\r') : WPARAM(L' '), 0, 0, {}};
            EXPECT_TRUE(takeLinkKey(w, character)) << "the key's character goes no further";
        }
        EXPECT_EQ(shellCalls.size(), 3u);
        const MSG elsewhere{GetDlgItem(w, kOkButton), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
        EXPECT_FALSE(takeLinkKey(w, elsewhere));
        EXPECT_TRUE(record.boxTexts.empty());

        shellResult = 32;  // the largest failure code
        realWin.SendMessageW(w, WM_NOTIFY, kWebsiteLink, reinterpret_cast<LPARAM>(&click));
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Windows could not open " + wide(hostNameOf(authorWebsiteAddress())) +
                                          L" in your default browser.");
        EXPECT_EQ(record.boxOwners[0], w);
        EXPECT_TRUE(IsWindow(w));
    }));
}

// Space ticks and unticks every check box that has the focus, and the focus
// stays where it is: no text of the window takes Space as its access key.
TEST_F(SettingsWindowTest, SpaceTogglesEveryCheckBox) {
    ASSERT_TRUE(runWindow([](HWND w) {
        for (const int id : {kShowCapturedCheck, kShowHandCheck, kMovingLightCheck, kShowMovesCheck, kEvaluationBarCheck,
                             kShadowsCheck, kReflectionsCheck, kMarkLastMoveCheck, kSmoothEdgesCheck}) {
            SCOPED_TRACE(id);
            HWND box = GetDlgItem(w, id);
            focusOn(w, id);
            const LRESULT before = realWin.SendMessageW(box, BM_GETCHECK, 0, 0);
            for (int press = 1; press <= 2; ++press) {
                typeKey(w, WM_KEYDOWN, VK_SPACE);
                typeKey(w, WM_CHAR, L' ');
                typeKey(w, WM_KEYUP, VK_SPACE);
                EXPECT_EQ(GetFocus(), box) << "press " << press;
                EXPECT_EQ(realWin.SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED,
                          (before == BST_CHECKED) != (press == 1))
                    << "press " << press;
            }
        }
    }));
}

// A number that does not read is reported with the warning icon, naming the
// box and its limits; the focus goes to the box with its text selected.
TEST_F(SettingsWindowTest, ABadNumberIsReportedAndTheFocusGoesToItsBox) {
    win.RegCreateKeyExW = refuseKey;  // a save would show its own message
    ASSERT_TRUE(runWindow([&](HWND w) {
        realWin.SendMessageW(GetDlgItem(w, kCameraTiltBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"-999"));
        focusOn(w, kFrameRateBox);
        click(w, kOkButton);
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Camera tilt must be a number from -30 to 30.");
        EXPECT_EQ(record.boxFlags[0] & MB_ICONMASK, UINT(MB_ICONWARNING));
        EXPECT_EQ(record.boxOwners[0], w);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCameraTiltBox);
        DWORD from = 1, to = 0;
        realWin.SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(to, 4u);
        EXPECT_TRUE(IsWindow(w));
    }));
}

TEST_F(SettingsWindowTest, AFailedSaveKeepsTheWindowOpenAndCancelSavesNothing) {
    win.RegCreateKeyExW = refuseKey;
    ASSERT_TRUE(runWindow([&](HWND w) {
        click(w, kOkButton);
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Windows could not save the screen saver settings to your user profile.");
        EXPECT_EQ(record.boxCaptions[0], L"Tarrowind");
        EXPECT_TRUE(IsWindow(w));
        click(w, kCancelButton);
        EXPECT_FALSE(IsWindow(w));
    }));
}

TEST_F(SettingsWindowTest, TheCloseBoxClosesWithoutSaving) {
    win.RegCreateKeyExW = refuseKey;  // a save would show a message
    ASSERT_TRUE(runWindow([](HWND w) {
        // Clicking the close box also ends in this message.
        realWin.SendMessageW(w, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(w));
    }));
    EXPECT_TRUE(record.boxTexts.empty());
}

TEST_F(SettingsWindowTest, WindowFailuresAreReportedInTheirWords) {
    win.RegisterClassExW = failRegisterClass;
    EXPECT_FALSE(runWindow([](HWND) {}));
    win = realWin;
    win.CreateWindowExW = failCreateWindow;
    win.MessageBoxW = recordMessageBox;
    EXPECT_FALSE(runWindow([](HWND) {}));
    ASSERT_EQ(record.boxTexts.size(), 2u);
    EXPECT_EQ(record.boxTexts[0], L"Could not open the screen saver settings window.");
    EXPECT_EQ(record.boxTexts[1], L"Could not create the screen saver settings window.");
    EXPECT_EQ(record.boxCaptions[1], L"Tarrowind");
}

LANGID WINAPI germanLanguage() { return 0x0407; }
int WINAPI decimalComma(LCID, LCTYPE type, LPWSTR data, int size) {
    if (type != LOCALE_SDECIMAL || size < 2) return 0;
    data[0] = L',';
    data[1] = L'\0';
    return 2;
}

// A German user with a decimal comma: the window's title, controls and
// messages in German, the numbers written and read with the comma, every
// control still fitting.
TEST_F(SettingsWindowTest, TheUsersLanguageAndDecimalSeparator) {
    win.GetUserDefaultUILanguage = germanLanguage;
    win.GetLocaleInfoW = decimalComma;
    win.RegCreateKeyExW = refuseKey;
    for (const int dpi : {96, 144}) {
        screenDpi = dpi;
        ASSERT_TRUE(runWindow([&](HWND w) {
            EXPECT_EQ(textOf(w), L"Tarrowind - Einstellungen");
            EXPECT_EQ(textOf(GetDlgItem(w, kCancelButton)), L"Abbrechen");
            EXPECT_EQ(textOf(GetDlgItem(w, kCameraDistanceBox)), L"9,5");
            expectControlsLaidOutAndFitting(w);
            realWin.SendMessageW(GetDlgItem(w, kShadingContrastBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3"));
            realWin.SendMessageW(GetDlgItem(w, kCameraDistanceBox), WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(L"12,5"));
            click(w, kOkButton);
            ASSERT_EQ(record.boxTexts.size(), 1u);
            EXPECT_EQ(record.boxTexts[0], L"\u201ESchattierungskontrast\u201C muss eine Zahl von 0,1 bis 2,5 sein.");
        }));
        record.boxTexts.clear();
        UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
    }
}

LANGID shownLanguage = 0x0409;
LANGID WINAPI chosenLanguage() { return shownLanguage; }

// Each of the five languages at 96 and 144 DPI: every control holds its
// words in the real font, the two check boxes of a row inside their column.
TEST_F(SettingsWindowTest, EveryLanguageFitsAtTwoScales) {
    win.GetUserDefaultUILanguage = chosenLanguage;
    for (const LANGID language : {LANGID(0x0409), LANGID(0x0407), LANGID(0x040C), LANGID(0x0C0A), LANGID(0x0419)}) {
        shownLanguage = language;
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(std::to_string(language) + " at " + std::to_string(dpi));
            screenDpi = dpi;
            ASSERT_TRUE(runWindow([&](HWND w) {
                EXPECT_EQ(settingsWindow.Texts, &settingsTextsFor(language));
                expectControlsLaidOutAndFitting(w);
            }));
            UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
        }
    }
}

// Started with /c:<hwnd>: the window belongs to that window, is centred on
// it and keeps it disabled while it shows; closing gives it back its input.
TEST_F(SettingsWindowTest, AnOwnerIsDisabledWhileTheWindowShowsOnItsMiddle) {
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 500, 400, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    bool ran = false;
    whileOpen = [&](HWND w) {
        ran = true;
        EXPECT_EQ(GetWindow(w, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_MINIMIZEBOX);
        RECT o{}, r{};
        GetWindowRect(owner, &o);
        GetWindowRect(w, &r);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &monitor);
        // Centred on the owner, as far as the work area lets it.
        const int wantedX = std::max<int>(monitor.rcWork.left, std::min<int>((o.left + o.right - (r.right - r.left)) / 2,
                                                                    monitor.rcWork.right - (r.right - r.left)));
        EXPECT_NEAR(r.left, wantedX, 1);
        EXPECT_GE(r.top, monitor.rcWork.top);
        click(w, kCancelButton);
        EXPECT_FALSE(IsWindow(w));
        EXPECT_TRUE(IsWindowEnabled(owner)) << "enabled again once the window has gone";
    };
    runConfigWindow(owner);
    whileOpen = nullptr;
    EXPECT_TRUE(ran);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);

    // A handle that is no window (any more): no owner.
    UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
    EXPECT_TRUE(runWindow([](HWND w) { EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr); }, owner));
}

// A second settings window is not opened: the one that is open comes to
// the front.
TEST_F(SettingsWindowTest, ASecondWindowBringsTheFirstToTheFront) {
    ASSERT_TRUE(runWindow([](HWND w) {
        const size_t created = topLevelWindows.size();
        runConfigWindow();
        EXPECT_FALSE(settingsWindow.Controls.empty()) << "the open window keeps its state";
        EXPECT_EQ(topLevelWindows.size(), created) << "no second window";
        EXPECT_TRUE(IsWindow(w));
        EXPECT_EQ(GetForegroundWindow(), w);
    }));
}

}  // namespace
