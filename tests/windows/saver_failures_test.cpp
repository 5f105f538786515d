// The saver's start-up failures, driven through the call table: each one is
// reported once in the exact words, releases what was acquired, and the
// program still ends with status 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "saver/entry.h"
#include "host/gl_context.h"
#include "host_test_support.h"
#include "settings_window/settings_window.h"

namespace {

using namespace host_test;

// The table runTarrowind gets from its loader.
WinApi preparedTable;

// Installs the table at the moment runTarrowind asks for it and reports success. The failures
// below therefore come from entries that are present but fail when called, not from missing ones.
bool loadPreparedTable(WinNeed, std::wstring&) {
    win = preparedTable;
    return true;
}

const wchar_t kRegisterText[] = L"The screen saver could not register its Windows drawing window.";
const wchar_t kWindowText[] = L"The screen saver window could not be created.";
const wchar_t kOpenGLText[] =
    L"Windows could not initialise the OpenGL renderer. This version requires the standard Windows OpenGL "
    L"driver.";

class SaverStartFailures : public HostFixture {};

// The handle a window had before it was destroyed, as the command line
// writes it; empty when no window could be made.
std::string handleOfAGoneWindow() {
    HWND gone = realWin.CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    if (!gone) return {};
    realWin.DestroyWindow(gone);
    return std::to_string(reinterpret_cast<uintptr_t>(gone));
}

TEST_F(SaverStartFailures, EachFailureIsReportedOnceAndReleasesWhatItTook) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const wchar_t* text;
        // With smooth edges (the default) the saver's window is followed by
        // the throwaway window that asks for a multisampled format, which
        // meets the same failure.
        int windowsCreated;  // CreateWindowExW calls
        int deviceContexts;  // GetDC calls (each must be matched by ReleaseDC)
        int contextsDeleted;
    };
    const Case cases[] = {
        {"class registration", [] { win.RegisterClassExW = failRegisterClass; }, kRegisterText, 0, 0, 0},
        {"window creation", [] { win.CreateWindowExW = failCreateWindow; }, kWindowText, 1, 0, 0},
        {"pixel format choice", [] { win.ChoosePixelFormat = failChoosePixelFormat; }, kOpenGLText, 2, 2, 0},
        {"pixel format setting", [] { win.SetPixelFormat = failSetPixelFormat; }, kOpenGLText, 2, 2, 0},
        {"context creation", [] { win.wglCreateContext = failCreateContext; }, kOpenGLText, 2, 2, 0},
        {"making current", [] { win.wglMakeCurrent = failMakeCurrent; }, kOpenGLText, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        win.CreateWindowExW = recordCreateWindow;
        c.breakIt();
        preparedTable = win;

        EXPECT_EQ(runTarrowind({"/s"}, loadPreparedTable), 0);

        ASSERT_EQ(record.boxTexts.size(), 1u);
        EXPECT_EQ(record.boxTexts[0], c.text);
        EXPECT_EQ(record.boxCaptions[0], L"Tarrowind");
        EXPECT_EQ(record.boxFlags[0], static_cast<UINT>(MB_ICONERROR | MB_OK));
        EXPECT_EQ(record.boxOwners[0], nullptr);
        // A quit message left in the queue would close the box before it is seen.
        EXPECT_FALSE(record.quitPendingAtBox[0]);

        EXPECT_EQ(record.createWindow, c.windowsCreated);
        EXPECT_EQ(record.getDC, c.deviceContexts);
        EXPECT_EQ(record.releaseDC, record.getDC);
        EXPECT_EQ(record.deleteContext, c.contextsDeleted);
        if (c.deviceContexts > 0) {
            // Both windows are destroyed before the message is shown.
            EXPECT_EQ(record.destroyWindow, 2);
            const auto destroyed = std::find(record.calls.begin(), record.calls.end(), "DestroyWindow");
            const auto shown = std::find(record.calls.begin(), record.calls.end(), "MessageBoxW");
            EXPECT_LT(destroyed, shown);
            EXPECT_FALSE(IsWindow(record.createdWindow));
        } else {
            EXPECT_EQ(record.destroyWindow, 0);
        }
        EXPECT_EQ(glContext.DeviceContext, nullptr);
        EXPECT_EQ(glContext.RenderContext, nullptr);
        EXPECT_EQ(glContext.Window, nullptr);
        // The cursor was never hidden, so it never needs showing again.
        EXPECT_EQ(std::count(record.showCursor.begin(), record.showCursor.end(), 0), 0);
    }
}

TEST_F(SaverStartFailures, MissingSystemFunctionIsNamedAndNothingElseRuns) {
    preparedTable = win;
    // The table itself is whole, so MessageBoxW works; it is the false result that has to stop the
    // run before a window or device context is requested.
    const auto loseOne = [](WinNeed, std::wstring& missing) {
        win = preparedTable;
        missing = L"gdi32!SwapBuffers";
        return false;
    };
    EXPECT_EQ(runTarrowind({"/s"}, loseOne), 0);
    ASSERT_EQ(record.boxTexts.size(), 1u);
    EXPECT_NE(record.boxTexts[0].find(L"gdi32!SwapBuffers"), std::wstring::npos) << record.boxTexts[0].c_str();
    EXPECT_EQ(record.boxCaptions[0], L"Tarrowind");
    EXPECT_EQ(record.createWindow, 0);
    EXPECT_EQ(record.getDC, 0);
}

TEST_F(SaverStartFailures, EmptyTableEndsQuietly) {
    // Not even MessageBoxW could be found: nothing can be shown, nothing crashes.
    const auto loseAll = [](WinNeed, std::wstring& missing) {
        // The name reported here can never be displayed, as the table holds no MessageBoxW. The
        // run must still come back with 0.
        win = WinApi{};
        missing = L"user32!RegisterClassExW";
        return false;
    };
    EXPECT_EQ(runTarrowind({"/s"}, loseAll), 0);
    EXPECT_TRUE(record.boxTexts.empty());
}

int settingsWindowsClosed = 0;

// Closes the settings window as soon as its message loop starts.
BOOL WINAPI closeSettingsWindowThenPump(LPMSG message, HWND window, UINT first, UINT last) {
    if (HWND settings = FindWindowW(kConfigWindowClass, L"Tarrowind - Settings")) {
        // Counts once per run: after the window is destroyed, later calls no longer find it. A
        // count of 1 therefore proves that the settings window did open.
        ++settingsWindowsClosed;
        realWin.DestroyWindow(settings);
    }
    // Goes through realWin, because win.GetMessageW is this very function and would call itself.
    return realWin.GetMessageW(message, window, first, last);
}

TEST_F(SaverStartFailures, SettingsRequestsOpenTheSettingsWindow) {
    win.GetMessageW = closeSettingsWindowThenPump;
    preparedTable = win;
    // No argument at all, /c with or without a number after the colon, and a bare path must lead
    // to the same window.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"/c"}, {"/c:788"}, {"C:\\Windows\\Tarrowind.scr"}}) {
        settingsWindowsClosed = 0;
        EXPECT_EQ(runTarrowind(args, loadPreparedTable), 0);
        EXPECT_EQ(settingsWindowsClosed, 1);
        // The window class outlives its window. Removing it lets the next round register it again
        // in the same process.
        UnregisterClassW(kConfigWindowClass, GetModuleHandleW(nullptr));
    }
    EXPECT_TRUE(record.boxTexts.empty());
}

// Requests that have nothing to draw into, or that another full-screen run
// already serves, end at once with status 0: no window, no message.
TEST_F(SaverStartFailures, RequestsWithNothingToDoEndAtOnce) {
    const std::string goneHandle = handleOfAGoneWindow();
    ASSERT_FALSE(goneHandle.empty());

    HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\TarrowindSaverV63");
    ASSERT_NE(running, nullptr);
    using Args = std::vector<std::string>;
    const Args cases[] = {
        Args{"/a"}, Args{"/a", "788"}, Args{"-A:788"},                                   // Windows 95's password change
        Args{"/p"}, Args{"/p", "0"}, Args{"/p:0"}, Args{"/p", "abc"}, Args{"/p", "0", "/s"},  // no handle
        Args{"/p", goneHandle}, Args{"/p:" + goneHandle},  // a handle that is no window
        Args{"/s"}, Args{"-S"},                            // another full-screen run holds the mutex
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
        record = HostRecord{};
        win.CreateWindowExW = failCreateWindow;
        preparedTable = win;
        EXPECT_EQ(runTarrowind(args, loadPreparedTable), 0);
        EXPECT_EQ(record.createWindow, 0);
        EXPECT_TRUE(record.boxTexts.empty());
    }
    CloseHandle(running);

    // With the mutex free again, the full-screen run goes ahead.
    record = HostRecord{};
    EXPECT_EQ(runTarrowind({"/s"}, loadPreparedTable), 0);
    EXPECT_EQ(record.createWindow, 1);
}

// Whatever the request, the stored display choices are what the run goes on
// with: the host's small preview (/p), the full-screen run and the settings
// window each start from them.
TEST_F(SaverStartFailures, EveryRequestStartsFromTheStoredDisplayChoices) {
    const std::string goneHandle = handleOfAGoneWindow();
    ASSERT_FALSE(goneHandle.empty());
    DisplayChoices stored;
    stored.BoardSet = BoardSetChoice::Walnut;
    stored.Shadows = false;
    stored.Reflections = true;
    stored.EvaluationBar = true;
    stored.MarkLastMove = false;
    ASSERT_TRUE(saveDisplayChoices(stored));
    HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\TarrowindSaverV63");  // /s ends at once
    ASSERT_NE(running, nullptr);
    using Args = std::vector<std::string>;
    for (const Args& args : {Args{"/p", goneHandle}, Args{"/p:" + goneHandle}, Args{"/s"}, Args{"/c"}}) {
        SCOPED_TRACE(args[0]);
        record = HostRecord{};
        currentDisplayChoices = DisplayChoices{};
        win.RegisterClassExW = failRegisterClass;  // the settings window ends at once
        preparedTable = win;
        EXPECT_EQ(runTarrowind(args, loadPreparedTable), 0);
        for (const DisplayChoiceField& field : displayChoiceFields)
            EXPECT_EQ(field.Read(currentDisplayChoices), field.Read(stored)) << field.Name;
    }
    CloseHandle(running);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Varnek\\Tarrowind");
    currentDisplayChoices = DisplayChoices{};
}

TEST(SaverArguments, WideArgumentsBecomeUtf8WithoutTheProgramName) {
    wchar_t program[] = L"Tarrowind.scr";
    wchar_t first[] = L"/p";
    wchar_t second[] = L"0x1F";
    wchar_t accented[] = L"\u00e9t\u00e9 \U0001F600";
    wchar_t* argv[] = {program, first, second, accented, nullptr};
    // The accented letter takes two bytes in UTF-8. The emoji is two UTF-16 units in a Windows
    // wide string, D83D DE00, and must be joined into one four-byte sequence, not converted half
    // by half.
    EXPECT_EQ(utf8Arguments(4, argv), (std::vector<std::string>{"/p", "0x1F", "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80"}));
    EXPECT_TRUE(utf8Arguments(1, argv).empty());
    // With a count of 0 the array pointer may be null, so it must not be read to skip a program
    // name.
    EXPECT_TRUE(utf8Arguments(0, nullptr).empty());
}

}  // namespace
