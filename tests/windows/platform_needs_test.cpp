// What a missing system function stops: an entry needed at start-up stops
// every activity, an entry only the saver (or only the settings window)
// calls stops that activity but not the other, and an optional entry stops
// nothing. Each activity resolves only the entries it calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/entry.h"
#include "host/gl_api.h"
#include "host_test_support.h"

namespace {

using namespace host_test;

WinApi preparedTable;

// A loader that hands runTarrowind the prepared table and reports, like the
// real one, the first entry the activity needs that is missing.
bool loadPreparedTable(WinNeed activity, std::wstring& missing) {
    win = preparedTable;
    missing = missingPlatformFunction(activity);
    return missing.empty();
}

// Closes the settings window as soon as its message loop starts waiting.
BOOL WINAPI getMessageClosingSettings(LPMSG m, HWND w, UINT lo, UINT hi) {
    if (HWND settings = FindWindowW(L"TarrowindConfigV62User", nullptr)) PostMessageW(settings, WM_CLOSE, 0, 0);
    return realWin.GetMessageW(m, w, lo, hi);
}

int peeksBeforeKey = 0;
BOOL WINAPI peekThenPressKey(LPMSG m, HWND w, UINT lo, UINT hi, UINT flags) {
    if (--peeksBeforeKey == 0) PostMessageW(record.createdWindow, WM_KEYDOWN, 'A', 0);
    return realWin.PeekMessageW(m, w, lo, hi, flags);
}

class PlatformNeeds : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        savedGl = gl;
        win.CreateWindowExW = recordCreateWindow;
    }
    void TearDown() override {
        gl = savedGl;
        HostFixture::TearDown();
    }
    GlTable savedGl;
};

TEST_F(PlatformNeeds, EachNeedNamesTheFirstEntryItMisses) {
    EXPECT_EQ(missingPlatformFunction(WinNeed::Startup), L"");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"");

    win.IsWindow = nullptr;  // optional
    win.SetProcessDPIAware = nullptr;
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"");

    win.SwapBuffers = nullptr;  // the saver's
    EXPECT_EQ(missingPlatformFunction(WinNeed::Startup), L"");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"gdi32!SwapBuffers");

    win.SwapBuffers = realWin.SwapBuffers;
    gl.Begin = nullptr;
    EXPECT_EQ(missingPlatformFunction(WinNeed::Startup), L"");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"opengl32!glBegin");

    win.ShellExecuteW = nullptr;  // the settings window's
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"opengl32!glBegin");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Settings), L"shell32!ShellExecuteW");

    win.RegQueryValueExW = nullptr;  // every activity reads the settings
    EXPECT_EQ(missingPlatformFunction(WinNeed::Startup), L"advapi32!RegQueryValueExW");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Saver), L"advapi32!RegQueryValueExW");
    EXPECT_EQ(missingPlatformFunction(WinNeed::Settings), L"advapi32!RegQueryValueExW");
}

TEST_F(PlatformNeeds, EachActivityResolvesOnlyTheEntriesItCalls) {
    win = WinApi{};
    gl = GlTable{};
    std::wstring missing;
    ASSERT_TRUE(loadPlatformTables(WinNeed::Startup, missing)) << missing;
    EXPECT_NE(win.RegQueryValueExW, nullptr);
    EXPECT_NE(win.MessageBoxW, nullptr);
    EXPECT_NE(win.SetProcessDPIAware, nullptr) << "optional entries are looked up at start-up";
    EXPECT_EQ(win.SwapBuffers, nullptr);
    EXPECT_EQ(gl.Begin, nullptr);
    EXPECT_EQ(win.InitCommonControls, nullptr);
    EXPECT_EQ(win.ShellExecuteW, nullptr);

    ASSERT_TRUE(loadPlatformTables(WinNeed::Saver, missing)) << missing;
    EXPECT_NE(win.SwapBuffers, nullptr);
    EXPECT_NE(win.wglCreateContext, nullptr);
    EXPECT_NE(gl.Begin, nullptr);
    EXPECT_NE(win.RegQueryValueExW, nullptr) << "the start-up entries are kept";
    EXPECT_EQ(win.InitCommonControls, nullptr) << "the saver needs no common controls";
    EXPECT_EQ(win.ShellExecuteW, nullptr) << "nor the shell";

    win = WinApi{};
    gl = GlTable{};
    ASSERT_TRUE(loadPlatformTables(WinNeed::Startup, missing)) << missing;
    ASSERT_TRUE(loadPlatformTables(WinNeed::Settings, missing)) << missing;
    EXPECT_NE(win.InitCommonControls, nullptr);
    EXPECT_NE(win.ShellExecuteW, nullptr);
    EXPECT_NE(win.SendMessageW, nullptr);
    EXPECT_EQ(win.SwapBuffers, nullptr) << "the settings window draws no OpenGL";
    EXPECT_EQ(gl.Begin, nullptr);
}

TEST_F(PlatformNeeds, SettingsRequestRunsWithoutTheSaversEntries) {
    win.SwapBuffers = nullptr;
    gl.Begin = nullptr;
    win.GetMessageW = getMessageClosingSettings;
    preparedTable = win;
    // One settings window a process: its window class stays registered.
    EXPECT_EQ(runTarrowind({"/c"}, loadPreparedTable), 0);
    EXPECT_GT(record.createWindow, 0) << "the settings window opened";
    EXPECT_TRUE(record.boxTexts.empty());
    const int windowsBefore = record.createWindow;

    // The saver itself cannot run, and says which function it lacks.
    EXPECT_EQ(runTarrowind({"/s"}, loadPreparedTable), 0);
    ASSERT_EQ(record.boxTexts.size(), 1u);
    EXPECT_EQ(record.boxTexts[0], L"Tarrowind cannot start: the system function gdi32!SwapBuffers was not found.");
    EXPECT_EQ(record.createWindow, windowsBefore);
}

TEST_F(PlatformNeeds, SaverRunsWithoutAnyOptionalOrSettingsWindowEntry) {
#define TW_DROP_OPTIONAL(dll, name, need, ret, params) \
    if (WinNeed::need == WinNeed::Optional || WinNeed::need == WinNeed::Settings) win.name = nullptr;
    TW_WIN_FUNCTIONS(TW_DROP_OPTIONAL)
#undef TW_DROP_OPTIONAL
    win.PeekMessageW = peekThenPressKey;
    peeksBeforeKey = 40;
    currentSettings.FPS = 60;
    preparedTable = win;

    EXPECT_EQ(runTarrowind({"/s"}, loadPreparedTable), 0);
    EXPECT_TRUE(record.boxTexts.empty()) << (record.boxTexts.empty() ? L"" : record.boxTexts[0]).c_str();
    // The saver's window and the throwaway one of the multisampled format.
    EXPECT_EQ(record.createWindow, 2);
    EXPECT_EQ(record.destroyWindow, 2);
    EXPECT_GE(record.swapBuffers, 1);
}

}  // namespace
