// The settings window in this process, through the real Win32 table: its
// class and window, the controls as created at 96 and at 144 DPI, the
// accessors on real controls, the messages of the window procedure and the
// failures. The window runs inside runConfigWindow; a stand-in for
// GetMessageW runs each check while the window is open and then closes it.
#include <gtest/gtest.h>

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
HWND openWindow = nullptr;
int screenDpi = 96;
int screenWidth = 0;  // 0: the real one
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
INT_PTR shellResult = 42;

BOOL WINAPI runCheckThenPump(LPMSG message, HWND window, UINT first, UINT last) {
    if (whileOpen) {
        const auto check = std::move(whileOpen);
        whileOpen = nullptr;
        check(openWindow);
        if (realWin.IsWindow(openWindow)) realWin.DestroyWindow(openWindow);
    }
    return realWin.GetMessageW(message, window, first, last);
}

HWND WINAPI recordTopLevel(DWORD exStyle, LPCWSTR cls, LPCWSTR title, DWORD style, int x, int y, int w, int h,
                           HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
    HWND created = realWin.CreateWindowExW(exStyle, cls, title, style, x, y, w, h, parent, menu, inst, param);
    if (!parent) {
        topLevelWindows.push_back({cls, x, y, w, h});
        openWindow = created;
        record.createdWindow = created;
    }
    return created;
}

int WINAPI fakeDeviceCaps(HDC dc, int index) {
    return index == LOGPIXELSY ? screenDpi : realWin.GetDeviceCaps(dc, index);
}

int WINAPI fakeSystemMetrics(int index) {
    return index == SM_CXSCREEN && screenWidth ? screenWidth : realWin.GetSystemMetrics(index);
}

HINSTANCE WINAPI recordShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                    INT show) {
    shellCalls.push_back({owner, verb ? verb : L"", file ? file : L"", parameters != nullptr, directory != nullptr,
                          show});
    return reinterpret_cast<HINSTANCE>(shellResult);
}

LSTATUS WINAPI refuseKey(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY, LPDWORD) {
    return ERROR_ACCESS_DENIED;
}

std::wstring textOf(HWND control) {
    wchar_t buffer[512] = {};
    realWin.SendMessageW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A child's rectangle in its parent's client coordinates.
RECT childRect(HWND parent, HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

LONG fontHeight(HFONT font) {
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    return face.lfHeight;
}

HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(realWin.SendMessageW(control, WM_GETFONT, 0, 0)); }

class SettingsWindowTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        realWin.InitCommonControls();
        win.GetMessageW = runCheckThenPump;
        win.CreateWindowExW = recordTopLevel;
        win.GetDeviceCaps = fakeDeviceCaps;
        win.GetSystemMetrics = fakeSystemMetrics;
        win.ShellExecuteW = recordShellExecute;
        whileOpen = nullptr;
        openWindow = nullptr;
        screenDpi = 96;
        screenWidth = 0;
        topLevelWindows.clear();
        shellCalls.clear();
        shellResult = 42;
        currentSettings = defaultSettings();
    }
    void TearDown() override {
        UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
        resetSettingsWindowState();
        HostFixture::TearDown();
    }

    // Runs the window with `check` while it is open; true when it opened.
    bool runWindow(std::function<void(HWND)> check) {
        bool ran = false;
        whileOpen = [&](HWND w) {
            ran = true;
            check(w);
        };
        runConfigWindow();
        whileOpen = nullptr;
        return ran;
    }

    void click(HWND window, int id) { realWin.SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0); }
};

TEST_F(SettingsWindowTest, ClassAndWindow) {
    ASSERT_TRUE(runWindow([](HWND w) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), kConfigWindowClass, &wc));
        EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
        EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        EXPECT_EQ(wc.hCursor, LoadCursorW(nullptr, IDC_ARROW));
        EXPECT_EQ(wc.cbClsExtra, 0);
        EXPECT_EQ(wc.cbWndExtra, 0);

        EXPECT_EQ(textOf(w), L"Tarrowind - Settings");
        EXPECT_TRUE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        const LONG style = GetWindowLongW(w, GWL_STYLE);
        EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, LONG(WS_OVERLAPPEDWINDOW));
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_EQ(GetParent(w), nullptr);
    }));
    ASSERT_EQ(topLevelWindows.size(), 1u);
    const CreatedWindow& created = topLevelWindows[0];
    EXPECT_EQ(created.cls, kConfigWindowClass);
    EXPECT_EQ(created.width, 860);
    EXPECT_EQ(created.height, 675);
    EXPECT_EQ(created.x, (GetSystemMetrics(SM_CXSCREEN) - 860) / 2);
    EXPECT_EQ(created.y, (GetSystemMetrics(SM_CYSCREEN) - 675) / 2);
    EXPECT_EQ(record.postQuit, 0);  // the real PostQuitMessage ended the loop
    EXPECT_TRUE(record.boxTexts.empty());
}

TEST_F(SettingsWindowTest, ANarrowScreenGivesANegativePosition) {
    screenWidth = 800;
    ASSERT_TRUE(runWindow([](HWND) {}));
    ASSERT_EQ(topLevelWindows.size(), 1u);
    EXPECT_EQ(topLevelWindows[0].x, -30);
}

// Walks the children in creation order and compares them with the layout
// scaled to `dpi`.
void expectControlsAsLaidOut(HWND window, int dpi) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout(hostNameOf(authorWebsiteAddress()));
    const HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    size_t i = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        ASSERT_LT(i, layout.size());
        const ControlPlacement p = scaledPlacement(layout[i], dpi);
        SCOPED_TRACE(layout[i].Text + " " + std::to_string(p.Id));
        EXPECT_EQ(GetDlgCtrlID(child), p.Id);
        wchar_t cls[64] = {};
        GetClassNameW(child, cls, 64);
        const std::wstring expectedClass = p.Kind == ControlKind::Slider         ? L"msctls_trackbar32"
                                           : p.Kind == ControlKind::EditBox      ? L"Edit"
                                           : p.Kind == ControlKind::DropDownList ? L"ComboBox"
                                           : p.Kind == ControlKind::Text || p.Kind == ControlKind::Link
                                               ? L"Static"
                                               : L"Button";
        EXPECT_EQ(_wcsicmp(cls, expectedClass.c_str()), 0) << cls;
        if (p.Kind != ControlKind::EditBox && p.Kind != ControlKind::DropDownList && p.Kind != ControlKind::Slider &&
            !(p.Kind == ControlKind::Text && p.Id != 0)) {
            EXPECT_EQ(textOf(child), wide(p.Text));
        }
        const RECT r = childRect(window, child);
        EXPECT_EQ(r.left, p.X);
        EXPECT_EQ(r.top, p.Y);
        EXPECT_EQ(r.right - r.left, p.Width);
        if (p.Kind != ControlKind::DropDownList) {
            EXPECT_EQ(r.bottom - r.top, p.Height);
        }
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_TRUE(style & WS_VISIBLE);
        if (p.Kind == ControlKind::DropDownList) {
            EXPECT_EQ(realWin.SendMessageW(child, CB_GETCOUNT, 0, 0), LRESULT(p.Items.size()));
        }
        if (p.Kind == ControlKind::Slider) {
            EXPECT_EQ(realWin.SendMessageW(child, TBM_GETRANGEMIN, 0, 0), 0);
            EXPECT_EQ(realWin.SendMessageW(child, TBM_GETRANGEMAX, 0, 0), 100);
        }
        if (p.Kind == ControlKind::Link) {
            EXPECT_EQ(fontHeight(fontOf(child)), scaleForDpi(kLinkFontHeight, dpi));
            EXPECT_TRUE(style & SS_NOTIFY);
        } else if (p.Kind == ControlKind::Slider) {
            // A trackbar draws no text and keeps no font.
        } else if (dpi == 96) {
            EXPECT_EQ(fontOf(child), stock);
        } else {
            EXPECT_EQ(fontHeight(fontOf(child)), scaleForDpi(kControlFontHeight, dpi));
        }
    }
    EXPECT_EQ(i, layout.size());
}

TEST_F(SettingsWindowTest, ControlsAtNinetySixDpiAreExactlyTheLayout) {
    ASSERT_TRUE(runWindow([](HWND w) { expectControlsAsLaidOut(w, 96); }));
}

TEST_F(SettingsWindowTest, AtHigherDpiEverythingScales) {
    screenDpi = 144;
    HFONT linkFont = nullptr;
    HFONT controlFont = nullptr;
    ASSERT_TRUE(runWindow([&](HWND w) {
        expectControlsAsLaidOut(w, 144);
        linkFont = fontOf(GetDlgItem(w, kWebsiteLink));
        controlFont = fontOf(GetDlgItem(w, kOkButton));
    }));
    ASSERT_EQ(topLevelWindows.size(), 1u);
    EXPECT_EQ(topLevelWindows[0].width, 1290);
    EXPECT_EQ(topLevelWindows[0].height, 1013);
    EXPECT_EQ(topLevelWindows[0].x, (GetSystemMetrics(SM_CXSCREEN) - 1290) / 2);
    // The window's own fonts are gone with it; the stock font stays.
    EXPECT_EQ(GetObjectType(linkFont), 0u);
    if (controlFont != GetStockObject(DEFAULT_GUI_FONT)) {
        EXPECT_EQ(GetObjectType(controlFont), 0u);
    }
    EXPECT_EQ(settingsWindow.LinkFont, nullptr);
    EXPECT_EQ(settingsWindow.ControlFont, nullptr);
}

TEST_F(SettingsWindowTest, ShowsTheCurrentSettingsAndTheirPercentages) {
    currentSettings.OrbitSpeed = 1e-7;
    currentSettings.FPS = 10;
    currentSettings.MoveGapMode = 0;
    currentSettings.ShadingStyle = 1;
    currentSettings.SmoothingAmount = 42;
    currentSettings.ShowMovingHand = true;
    ASSERT_TRUE(runWindow([](HWND w) {
        EXPECT_EQ(textOf(GetDlgItem(w, kOrbitSpeedBox)), L"0.0000001");
        EXPECT_EQ(textOf(GetDlgItem(w, kFrameRateBox)), L"10");
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kGapModeList), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kSmoothingSlider), TBM_GETPOS, 0, 0), 42);
        EXPECT_EQ(realWin.SendMessageW(GetDlgItem(w, kShowHandCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(textOf(GetDlgItem(w, kSmoothingLabel)), L"42%");
        EXPECT_EQ(textOf(GetDlgItem(w, kWireOpacityLabel)), L"16%");
        EXPECT_EQ(textOf(GetDlgItem(w, kHandOpacityLabel)), L"100%");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kFixedGapBox)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, kRandomMinimumBox)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingSlider)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, kSmoothingLabel)));
    }));
}

TEST_F(SettingsWindowTest, AccessorsOnRealControls) {
    ASSERT_TRUE(runWindow([](HWND w) {
        const FormWindow form = formWindowOf(w);
        // An edit text counts up to 127 UTF-16 units.
        const std::string longText(200, '7');
        setTextControl(form, kFrameRateBox, longText);
        EXPECT_EQ(getTextControl(form, kFrameRateBox), std::string(127, '7'));
        setTextControl(form, kCameraTiltBox, "\xC3\xA9t\xC3\xA9");  // non-ASCII survives
        EXPECT_EQ(getTextControl(form, kCameraTiltBox), "\xC3\xA9t\xC3\xA9");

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
            const LRESULT pos = 30 + code;
            realWin.SendMessageW(slider, TBM_SETPOS, TRUE, pos);
            EXPECT_EQ(configWndProc(w, WM_HSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(slider)), 0);
            EXPECT_EQ(textOf(GetDlgItem(w, kWireOpacityLabel)), std::to_wstring(pos) + L"%");
        }
        // Another sender changes no label.
        realWin.SendMessageW(GetDlgItem(w, kHandOpacitySlider), TBM_SETPOS, TRUE, 5);
        configWndProc(w, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(GetDlgItem(w, kFrameRateBox)));
        EXPECT_EQ(textOf(GetDlgItem(w, kHandOpacityLabel)), L"100%");
    }));
}

// Chooses a list entry as the user does: the selection, then the list's
// notification to the window.
void choose(HWND window, int id, int index) {
    HWND list = GetDlgItem(window, id);
    realWin.SendMessageW(list, CB_SETCURSEL, index, 0);
    realWin.SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

TEST_F(SettingsWindowTest, ChoosingAModeOrAStyleSwitchesTheDependentControls) {
    ASSERT_TRUE(runWindow([](HWND w) {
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

TEST_F(SettingsWindowTest, TheLinkIsBlueOnTheButtonFaceAndOpensTheSite) {
    ASSERT_TRUE(runWindow([](HWND w) {
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
        const LRESULT brush = configWndProc(w, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(GetDlgItem(w, kWebsiteLink)));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)));
        EXPECT_EQ(GetTextColor(dc), RGB(0, 102, 204));
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT);

        SetTextColor(dc, RGB(1, 2, 3));
        configWndProc(w, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(GetDlgItem(w, kSmoothingLabel)));
        EXPECT_NE(GetTextColor(dc), RGB(0, 102, 204));
        DeleteDC(dc);

        realWin.SendMessageW(w, WM_COMMAND, MAKEWPARAM(kWebsiteLink, STN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(w, kWebsiteLink)));
        ASSERT_EQ(shellCalls.size(), 1u);
        EXPECT_EQ(shellCalls[0].owner, nullptr);
        EXPECT_EQ(shellCalls[0].verb, L"open");
        EXPECT_EQ(shellCalls[0].file, wide(std::string(authorWebsiteAddress())));
        EXPECT_FALSE(shellCalls[0].hasParameters);
        EXPECT_FALSE(shellCalls[0].hasDirectory);
        EXPECT_EQ(shellCalls[0].show, SW_SHOWNORMAL);
        EXPECT_TRUE(record.boxTexts.empty());

        shellResult = 32;  // the largest failure code
        realWin.SendMessageW(w, WM_COMMAND, MAKEWPARAM(kWebsiteLink, STN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(w, kWebsiteLink)));
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Windows could not open " + wide(hostNameOf(authorWebsiteAddress())) +
                                          L" in your default browser.");
        EXPECT_EQ(record.boxOwners[0], nullptr);
        EXPECT_TRUE(IsWindow(w));
    }));
}

TEST_F(SettingsWindowTest, AFailedSaveKeepsTheWindowOpenAndCancelSavesNothing) {
    win.RegCreateKeyExW = refuseKey;
    ASSERT_TRUE(runWindow([&](HWND w) {
        click(w, kOkButton);
        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], L"Windows could not save the screensaver settings to your user profile.");
        EXPECT_EQ(record.boxCaptions[0], L"Tarrowind");
        EXPECT_TRUE(IsWindow(w));
        click(w, kCancelButton);
        EXPECT_FALSE(IsWindow(w));
    }));
}

TEST_F(SettingsWindowTest, TheCloseBoxClosesWithoutSaving) {
    win.RegCreateKeyExW = refuseKey;  // a save would show a message
    ASSERT_TRUE(runWindow([](HWND w) {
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
    EXPECT_EQ(record.boxTexts[0], L"Could not open the screensaver settings window.");
    EXPECT_EQ(record.boxTexts[1], L"Could not create the screensaver settings window.");
    EXPECT_EQ(record.boxCaptions[1], L"Tarrowind");
}

}  // namespace
