#pragma once
// Fakes for the saver host's tests: a fixture that loads the real call tables,
// lets a test swap single entries for recorders or failing stand-ins, and puts
// everything back afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/display_choices.h"
#include "app/settings.h"
#include "host/gl_context.h"
#include "saver/saver.h"
#include "saver/saver_state.h"
#include "host/win_api.h"

namespace host_test {

// One registration for power-setting notifications.
struct PowerRegistration {
    HANDLE recipient = nullptr;
    GUID setting{};
    DWORD flags = 0;
};

// What the fakes saw. One instance, reset by the fixture.
struct HostRecord {
    std::vector<std::string> calls;  // names of the recorded calls, in order
    std::vector<std::wstring> boxTexts;
    std::vector<std::wstring> boxCaptions;
    std::vector<UINT> boxFlags;
    std::vector<HWND> boxOwners;
    std::vector<bool> quitPendingAtBox;  // a WM_QUIT was waiting when the box opened
    std::vector<int> showCursor;         // arguments of ShowCursor
    int getDC = 0;
    int releaseDC = 0;
    int destroyWindow = 0;
    int createWindow = 0;
    int deleteContext = 0;
    int swapBuffers = 0;
    int clientRect = 0;
    int dispatched = 0;
    int defWindowProc = 0;
    int postQuit = 0;
    int cursorReads = 0;
    HWND createdWindow = nullptr;
    DWORD createdExStyle = 0;
    DWORD createdStyle = 0;
    int createdX = 0;
    int createdY = 0;
    int createdWidth = 0;
    int createdHeight = 0;
    HWND createdParent = nullptr;
    std::vector<PowerRegistration> powerRegistrations;
    std::vector<HPOWERNOTIFY> powerUnregistrations;
    std::wstring createdClass;
    std::wstring createdTitle;
};

inline HostRecord record;
inline WinApi realWin;  // the table as loaded from the system libraries

inline bool loadRealTables() {
    static bool loaded = [] {
        std::wstring missing;
        const bool ok = loadPlatformTables(missing);
        realWin = win;
        return ok;
    }();
    return loaded;
}

inline bool quitMessagePending() {
    MSG m{};
    return realWin.PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

// Removes anything a test left in this thread's queue, a WM_QUIT included.
inline void drainQueue() {
    MSG m{};
    while (realWin.PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// ---- recorders that pass through to the system ----

inline int WINAPI recordMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT flags) {
    record.calls.push_back("MessageBoxW");
    record.boxOwners.push_back(owner);
    record.boxTexts.push_back(text ? text : L"<null>");
    record.boxCaptions.push_back(caption ? caption : L"<null>");
    record.boxFlags.push_back(flags);
    record.quitPendingAtBox.push_back(quitMessagePending());
    return IDOK;
}

inline HDC WINAPI countGetDC(HWND w) {
    record.calls.push_back("GetDC");
    ++record.getDC;
    return realWin.GetDC(w);
}

inline int WINAPI countReleaseDC(HWND w, HDC dc) {
    record.calls.push_back("ReleaseDC");
    ++record.releaseDC;
    return realWin.ReleaseDC(w, dc);
}

inline BOOL WINAPI countDestroyWindow(HWND w) {
    record.calls.push_back("DestroyWindow");
    ++record.destroyWindow;
    return realWin.DestroyWindow(w);
}

inline BOOL WINAPI countDeleteContext(HGLRC rc) {
    record.calls.push_back("wglDeleteContext");
    ++record.deleteContext;
    return realWin.wglDeleteContext(rc);
}

inline BOOL WINAPI countSwapBuffers(HDC dc) {
    ++record.swapBuffers;
    return realWin.SwapBuffers(dc);
}

inline int WINAPI recordShowCursor(BOOL show) {
    record.showCursor.push_back(show ? 1 : 0);
    return 0;  // the real cursor is left alone
}

inline HWND WINAPI recordCreateWindow(DWORD exStyle, LPCWSTR cls, LPCWSTR title, DWORD style, int x, int y,
                                      int w, int h, HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
    ++record.createWindow;
    // The throwaway window that asks for a multisampled format is counted,
    // not recorded: the record describes the saver's window.
    if (cls && !IS_INTRESOURCE(cls) && std::wstring_view(cls) == L"TarrowindPixelFormatProbe")
        return realWin.CreateWindowExW(exStyle, cls, title, style, x, y, w, h, parent, menu, inst, param);
    record.createdExStyle = exStyle;
    record.createdStyle = style;
    record.createdX = x;
    record.createdY = y;
    record.createdWidth = w;
    record.createdHeight = h;
    record.createdParent = parent;
    record.createdClass = cls ? cls : L"";
    record.createdTitle = title ? title : L"";
    record.createdWindow = realWin.CreateWindowExW(exStyle, cls, title, style, x, y, w, h, parent, menu, inst, param);
    return record.createdWindow;
}

// The saver registers for the display state with these; nothing reaches the
// system, and each registration hands out the same made-up handle.
inline const HPOWERNOTIFY kFakePowerNotify = reinterpret_cast<HPOWERNOTIFY>(0x7171);
inline HPOWERNOTIFY WINAPI recordPowerRegister(HANDLE recipient, LPCGUID setting, DWORD flags) {
    record.powerRegistrations.push_back({recipient, setting ? *setting : GUID{}, flags});
    return kFakePowerNotify;
}
inline BOOL WINAPI recordPowerUnregister(HPOWERNOTIFY handle) {
    record.powerUnregistrations.push_back(handle);
    return TRUE;
}

// ---- failing stand-ins ----

inline ATOM WINAPI failRegisterClass(const WNDCLASSEXW*) { return 0; }
inline HWND WINAPI failCreateWindow(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                                    LPVOID) {
    ++record.createWindow;
    return nullptr;
}
inline int WINAPI failChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) { return 0; }
inline BOOL WINAPI failSetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) { return FALSE; }
inline HGLRC WINAPI failCreateContext(HDC) { return nullptr; }
inline BOOL WINAPI failMakeCurrent(HDC, HGLRC) { return FALSE; }

// Loads the real tables and installs the recorders every host test wants: no
// message box ever blocks, the cursor is never really hidden, and window and
// device-context traffic is counted. Restores the real table and the host's
// globals afterwards.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadRealTables());
        record = HostRecord{};
        win = realWin;
        win.MessageBoxW = recordMessageBox;
        win.ShowCursor = recordShowCursor;
        win.GetDC = countGetDC;
        win.ReleaseDC = countReleaseDC;
        win.DestroyWindow = countDestroyWindow;
        win.wglDeleteContext = countDeleteContext;
        win.SwapBuffers = countSwapBuffers;
        savedSettings = currentSettings;
        savedDisplayChoices = currentDisplayChoices;
        // One window and one device context per run: the throwaway window of
        // the multisampled path (tests/windows/pixel_format_test.cpp) stays out.
        currentDisplayChoices.SmoothEdges = false;
        drainQueue();
    }

    void TearDown() override {
        win = realWin;
        cleanupOpenGL();
        if (record.createdWindow && realWin.IsWindow(record.createdWindow)) {
            realWin.DestroyWindow(record.createdWindow);
        }
        drainQueue();
        UnregisterClassW(kSaverWindowClass, GetModuleHandleW(nullptr));
        resetSaverState();
        currentSettings = savedSettings;
        currentDisplayChoices = savedDisplayChoices;
    }

    Settings savedSettings;
    DisplayChoices savedDisplayChoices;
};

}  // namespace host_test
