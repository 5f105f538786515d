// The saver window and the displays: the console display state switches
// drawing off and on, the registration for it is optional and undone at the
// end, and the full-screen window spans every monitor with one view each.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "saver/run.h"
#include "host/gl_api.h"
#include "host/gl_context.h"
#include "saver/display.h"
#include "saver/frame.h"
#include "saver/saver.h"
#include "saver/saver_state.h"
#include "host_test_support.h"

namespace {

using namespace host_test;

// Calls the saver's window procedure, power registration, monitor reader and frame drawing
// directly, with a window handle that names no real window. That works because the saver reaches
// Windows through the win table, and SaverDisplay points the entries involved at replacements that
// record or ignore the call. What a test sets and reads back lies in shared globals: saver,
// record, posted, and for the monitor test monitorScript, clientOrigin, fakeClient and glLog.
// These have to be filled before the call under test, and the monitor test puts the gl table back
// itself.
const HWND kFakeWindow = reinterpret_cast<HWND>(0x4242);
// The test's own copy of the GUID, so that the registered setting is compared with these bytes and
// not with a constant of the saver's.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
// GUID_ACDC_POWER_SOURCE: another power setting, which the saver ignores.
constexpr GUID kPowerSource = {0x5d3e9a59, 0xe9d5, 0x4b00, {0xa6, 0xbd, 0xff, 0x34, 0xff, 0x51, 0x65, 0x48}};

int defWindowProcCalls = 0;
// 55 is a marker: a test that gets it back knows the answer came from the default procedure and
// was passed on unchanged.
LRESULT WINAPI countDefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    ++defWindowProcCalls;
    return 55;
}

// The tests send WM_DESTROY straight to the window procedure, which posts a quit. The real call
// would leave WM_QUIT in the test thread's own queue.
void WINAPI ignoreQuit(int) {}
std::vector<UINT> posted;
// Keeps the message number alone. The target window is checked here, so each post is covered
// without a check in the tests.
BOOL WINAPI recordPost(HWND window, UINT message, WPARAM, LPARAM) {
    EXPECT_EQ(window, kFakeWindow);
    posted.push_back(message);
    return TRUE;
}

// A power-setting record as the system sends it: GUID, length, data.
struct SettingRecord {
    std::vector<unsigned char> bytes;
    // Points into bytes, so the record must outlive the call it is passed to.
    LPARAM lParam() { return reinterpret_cast<LPARAM>(bytes.data()); }
};
// The buffer has room for a whole DWORD whatever length claims. A row with length 0 still has a
// state of 0 behind the header, so a reader that skipped the length check would switch the display
// off.
SettingRecord settingRecord(const GUID& guid, DWORD length, DWORD state) {
    SettingRecord r;
    // Sized from the offset of Data, not from sizeof the struct, whose one-byte array is padded:
    // 16 bytes of GUID and 4 of length make 20, and the DWORD brings it to 24.
    r.bytes.resize(offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD));
    POWERBROADCAST_SETTING head{};
    head.PowerSetting = guid;
    head.DataLength = length;
    std::memcpy(r.bytes.data(), &head, offsetof(POWERBROADCAST_SETTING, Data));
    // Copied bytewise because Data is declared as a single byte and the state needs four.
    std::memcpy(r.bytes.data() + offsetof(POWERBROADCAST_SETTING, Data), &state, sizeof state);
    return r;
}

class SaverDisplay : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        win.DefWindowProcW = countDefWindowProc;
        win.PostQuitMessage = ignoreQuit;
        win.PostMessageW = recordPost;
        posted.clear();
        win.RegisterPowerSettingNotification = recordPowerRegister;
        win.UnregisterPowerSettingNotification = recordPowerUnregister;
        defWindowProcCalls = 0;
    }
};

// Each row sets the flag, sends one record and checks both the flag and the posts. A post is
// expected just where drawing goes from off to on; "on while on" posts nothing.
TEST_F(SaverDisplay, ConsoleDisplayStateSwitchesDrawingOffAndOn) {
    struct Case {
        const char* what;
        GUID setting;
        DWORD length;
        DWORD state;
        bool offBefore;
        bool offAfter;
        bool wakesTheLoop;
    };
    const Case cases[] = {
        {"display off", kConsoleDisplayState, 4, 0, false, true, false},
        {"display on", kConsoleDisplayState, 4, 1, true, false, true},
        {"display on while on", kConsoleDisplayState, 4, 1, false, false, false},
        {"display dimmed still shows frames", kConsoleDisplayState, 4, 2, true, false, true},
        {"another setting is ignored", kPowerSource, 4, 0, false, false, false},
        {"a record without data is ignored", kConsoleDisplayState, 0, 0, false, false, false},
        {"a short record is ignored", kConsoleDisplayState, 2, 0, true, true, false},
    };
    for (const Case& c : cases) {
        saver.DisplayOff = c.offBefore;
        posted.clear();
        SettingRecord r = settingRecord(c.setting, c.length, c.state);
        // The answer is TRUE for ignored records too, so they don't fall through to the default
        // procedure.
        EXPECT_EQ(saverWndProc(kFakeWindow, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, r.lParam()), TRUE) << c.what;
        EXPECT_EQ(saver.DisplayOff, c.offAfter) << c.what;
        // Back on: a message for the loop that waits for one.
        EXPECT_EQ(posted, c.wakesTheLoop ? std::vector<UINT>{WM_NULL} : std::vector<UINT>{}) << c.what;
    }
    // No record at all, and other power events, change nothing.
    saver.DisplayOff = true;
    // An lParam of 0 must be caught before the record is read through it.
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, 0), TRUE);
    EXPECT_TRUE(saver.DisplayOff);
    EXPECT_EQ(defWindowProcCalls, 0);
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), 55);
    EXPECT_EQ(defWindowProcCalls, 1);
    EXPECT_TRUE(saver.DisplayOff);
}

TEST_F(SaverDisplay, RegistrationIsUndoneWhenTheWindowGoes) {
    registerDisplayPower(kFakeWindow);
    const auto& registrations = record.powerRegistrations;
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].recipient, kFakeWindow);
    EXPECT_TRUE(registrations[0].setting == kConsoleDisplayState);
    EXPECT_EQ(registrations[0].flags, static_cast<DWORD>(DEVICE_NOTIFY_WINDOW_HANDLE));
    EXPECT_EQ(saver.PowerNotify, kFakePowerNotify);

    // WM_DESTROY gives the registration back and clears PowerNotify. The cleared handle is what
    // makes the second WM_DESTROY below do nothing.
    saverWndProc(kFakeWindow, WM_DESTROY, 0, 0);
    EXPECT_EQ(record.powerUnregistrations, std::vector<HPOWERNOTIFY>{kFakePowerNotify});
    EXPECT_EQ(saver.PowerNotify, nullptr);
    saverWndProc(kFakeWindow, WM_DESTROY, 0, 0);
    EXPECT_EQ(record.powerUnregistrations.size(), 1u) << "unregistered once";
}

TEST_F(SaverDisplay, WithoutThePowerFunctionsTheSaverAlwaysDraws) {
    // Both entries are optional and may be null, so the saver has to test them before calling.
    // PowerNotify then stays null and WM_DESTROY has nothing to undo.
    win.RegisterPowerSettingNotification = nullptr;
    win.UnregisterPowerSettingNotification = nullptr;
    registerDisplayPower(kFakeWindow);
    EXPECT_EQ(saver.PowerNotify, nullptr);
    EXPECT_FALSE(saver.DisplayOff);
    saverWndProc(kFakeWindow, WM_DESTROY, 0, 0);
    EXPECT_TRUE(record.powerUnregistrations.empty());
}

// ---------------------------------------------------------------------------
// Monitors

std::vector<RECT> monitorScript;
// Like the real function, stops when the callback returns FALSE. The rectangle passed is a loop
// copy, so the callback must copy it and not keep the pointer.
BOOL WINAPI fakeEnumMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
    EXPECT_EQ(dc, nullptr);
    EXPECT_EQ(clip, nullptr);
    for (RECT r : monitorScript) {
        if (!proc(reinterpret_cast<HMONITOR>(0x100), nullptr, &r, data)) break;
    }
    return TRUE;
}
POINT clientOrigin{};
// Shifts by the scripted origin: client point (0, 0) becomes (-800, 0) in the monitor test.
BOOL WINAPI fakeClientToScreen(HWND, LPPOINT p) {
    p->x += clientOrigin.x;
    p->y += clientOrigin.y;
    return TRUE;
}
RECT fakeClient{};
BOOL WINAPI fakeGetClientRect(HWND, LPRECT r) {
    *r = fakeClient;
    return TRUE;
}
BOOL WINAPI fakeSwap(HDC) { return TRUE; }

std::vector<std::string> glLog;
void TW_APIENTRY logViewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    glLog.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                    std::to_string(h));
}
void TW_APIENTRY logScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    glLog.push_back("scissor " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                    std::to_string(h));
}

TEST_F(SaverDisplay, FullScreenFrameHasOneViewPerMonitor) {
    win.EnumDisplayMonitors = fakeEnumMonitors;
    win.ClientToScreen = fakeClientToScreen;
    win.GetClientRect = fakeGetClientRect;
    win.SwapBuffers = fakeSwap;
    // The virtual screen: a 1024 x 768 primary and an 800 x 600 monitor to
    // its left, top-aligned.
    monitorScript = {RECT{0, 0, 1024, 768}, RECT{-800, 0, 0, 600}};
    clientOrigin = POINT{-800, 0};
    // As wide as both monitors together, 800 + 1024 = 1824, and as tall as the taller one, 768.
    fakeClient = RECT{0, 0, 1824, 768};
    readSaverMonitors(kFakeWindow);
    ASSERT_EQ(saver.Monitors.size(), 2u);
    EXPECT_EQ(saver.ClientOrigin.x, -800);

    // The frame's GL calls go nowhere (no context is current); only the
    // viewports and scissors are looked at.
    ::startRun();
    const GlTable savedGl = gl;
    gl.Viewport = logViewport;
    gl.Scissor = logScissor;
    glLog.clear();
    // Any non-null handles do: renderGLFrame gives up early without a render context.
    glContext.DeviceContext = reinterpret_cast<HDC>(0x5150);
    glContext.RenderContext = reinterpret_cast<HGLRC>(0x6160);
    renderGLFrame(kFakeWindow);
    // Cleared before the fixture's teardown, which must not meet handles that name nothing.
    glContext.DeviceContext = nullptr;
    glContext.RenderContext = nullptr;
    gl = savedGl;
    // The whole client area comes first, then scissor and viewport for each monitor in script
    // order. OpenGL counts y from the bottom: the left monitor starts at x = -800 + 800 = 0 and y
    // = 768 - 600 = 168, the primary at x = 0 + 800 = 800 and y = 768 - 768 = 0.
    EXPECT_EQ(glLog, (std::vector<std::string>{"viewport 0 0 1824 768", "scissor 800 0 1024 768",
                                               "viewport 800 0 1024 768", "scissor 0 168 800 600",
                                               "viewport 0 168 800 600"}));
}

}  // namespace
