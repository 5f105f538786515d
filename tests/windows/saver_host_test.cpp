// The saver window's input rules, the OpenGL context's set-up and teardown,
// the render loop's message handling, and whole runs in preview and full
// screen against the real system (under Wine on a private display).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "geometry/scene.h"
#include "host/gl_api.h"
#include "host/gl_context.h"
#include "saver/run.h"
#include "saver/frame.h"
#include "saver/render_loop.h"
#include "saver/input_exit.h"
#include "saver/saver.h"
#include "saver/saver_state.h"
#include "title/title_platform.h"
#include "title/title_state.h"
#include "host_test_support.h"

namespace {

using namespace host_test;
using namespace std::chrono_literals;

// Tests the saver at three depths, one fixture for each. SaverFakes replaces the window, cursor,
// pixel format and context calls with functions that log into record and return scripted results,
// so single messages and set-up steps can be checked by order. SaverRenderLoop builds on it with
// scripted messages and client sizes to step the loop turn by turn. SaverRuns keeps the real
// windows and messages and merely wraps some calls, to end a run after a set number of peeks. The
// saver's own state is global (saver, glContext, titleState), so each test prepares it before the
// call, usually through prepareRun, and tests that change the title state put it back.
const HWND kFakeWindow = reinterpret_cast<HWND>(0x4242);
const HDC kFakeDC = reinterpret_cast<HDC>(0x5150);
const HGLRC kFakeRC = reinterpret_cast<HGLRC>(0x6160);

// ---------------------------------------------------------------------------
// Pure stand-ins for the window procedure and the context: nothing real is
// created, every call is logged in record.calls.

BOOL WINAPI logDestroyWindow(HWND) {
    // Sends no WM_DESTROY, unlike the real call, so neither the clean-up nor the quit message
    // follows. Tests that need those send WM_DESTROY or script WM_QUIT themselves.
    record.calls.push_back("DestroyWindow");
    ++record.destroyWindow;
    return TRUE;
}
LRESULT WINAPI logDefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    ++record.defWindowProc;
    // A marker value: getting 77 back shows that the message reached the default procedure and its
    // answer was returned.
    return 77;
}
void WINAPI logPostQuit(int code) {
    // The exit code goes into the log text, so one comparison covers both the code and its place
    // in the order. Nothing enters the thread's real queue.
    record.calls.push_back("PostQuitMessage " + std::to_string(code));
    ++record.postQuit;
}

// What BeginPaint returns; null plays its failure.
HDC paintResult = nullptr;
HDC WINAPI logBeginPaint(HWND, LPPAINTSTRUCT) {
    record.calls.push_back("BeginPaint");
    return paintResult;
}
BOOL WINAPI logEndPaint(HWND, const PAINTSTRUCT*) {
    record.calls.push_back("EndPaint");
    return TRUE;
}

// Cursor positions handed out one per GetCursorPos call; the last one repeats.
std::deque<POINT> cursorScript;
bool cursorReadFails = false;
BOOL WINAPI scriptedCursor(LPPOINT p) {
    // Counted before the failure check, so a test can tell a cursor that was not asked for from
    // one that could not be read.
    ++record.cursorReads;
    if (cursorReadFails || cursorScript.empty()) return FALSE;
    *p = cursorScript.front();
    // The last point is kept: {{10, 10}, {10, 16}} gives (10, 10) once and (10, 16) from then on.
    if (cursorScript.size() > 1) cursorScript.pop_front();
    return TRUE;
}

// One result for each step of the context set-up. A test makes a step fail by changing its value;
// the format number 7 is arbitrary, but it must not be 0, which is how ChoosePixelFormat reports
// failure.
HDC getDCResult = kFakeDC;
int chooseResult = 7;
BOOL setResult = TRUE;
HGLRC createResult = kFakeRC;
BOOL makeCurrentResult = TRUE;
PIXELFORMATDESCRIPTOR chosenRequest{};
PIXELFORMATDESCRIPTOR setRequest{};
int setFormat = 0;

HDC WINAPI fakeGetDC(HWND) {
    record.calls.push_back("GetDC");
    ++record.getDC;
    return getDCResult;
}
int WINAPI fakeReleaseDC(HWND w, HDC dc) {
    // A wrong window or device context changes the logged text, so the comparison of call lists
    // fails without a check of its own.
    record.calls.push_back(std::string("ReleaseDC") + (w == kFakeWindow && dc == kFakeDC ? "" : " (wrong handles)"));
    ++record.releaseDC;
    return 1;
}
int WINAPI fakeChoose(HDC, const PIXELFORMATDESCRIPTOR* pfd) {
    record.calls.push_back("ChoosePixelFormat");
    // Copied because the descriptor belongs to the caller and may be gone by the time the test
    // looks at it.
    chosenRequest = *pfd;
    return chooseResult;
}
BOOL WINAPI fakeSet(HDC, int format, const PIXELFORMATDESCRIPTOR* pfd) {
    record.calls.push_back("SetPixelFormat");
    setFormat = format;
    setRequest = *pfd;
    return setResult;
}
HGLRC WINAPI fakeCreate(HDC) {
    record.calls.push_back("wglCreateContext");
    return createResult;
}
BOOL WINAPI fakeMakeCurrent(HDC dc, HGLRC rc) {
    // Null handles mean "make nothing current". That is logged under its own text, because
    // teardown tests depend on where it comes in the order.
    record.calls.push_back(dc == nullptr && rc == nullptr ? "wglMakeCurrent none" : "wglMakeCurrent");
    // Letting go of the context succeeds even when makeCurrentResult is FALSE, so the scripted
    // failure affects set-up alone.
    return dc == nullptr ? TRUE : makeCurrentResult;
}
BOOL WINAPI fakeDelete(HGLRC) {
    record.calls.push_back("wglDeleteContext");
    ++record.deleteContext;
    return TRUE;
}
BOOL WINAPI fakeRemoveFont(HANDLE) {
    record.calls.push_back("RemoveFontMemResourceEx");
    return TRUE;
}
void TW_APIENTRY logGlEnable(GLenum cap) { record.calls.push_back("glEnable " + std::to_string(cap)); }
void TW_APIENTRY logGlDepthFunc(GLenum f) { record.calls.push_back("glDepthFunc " + std::to_string(f)); }
void TW_APIENTRY logGlShadeModel(GLenum m) { record.calls.push_back("glShadeModel " + std::to_string(m)); }

// One call to a line, for the failure messages.
std::string callList() {
    std::string s;
    for (const std::string& c : record.calls) s += c + "\n";
    return s;
}

// The replacements go in after the base set-up, and the scripted results return to "every step
// succeeds" before each test, so a failure scripted by one test does not leak into the next.
class SaverFakes : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        savedGl = gl;
        win.DestroyWindow = logDestroyWindow;
        win.DefWindowProcW = logDefWindowProc;
        win.PostQuitMessage = logPostQuit;
        win.BeginPaint = logBeginPaint;
        win.EndPaint = logEndPaint;
        win.GetCursorPos = scriptedCursor;
        win.GetDC = fakeGetDC;
        win.ReleaseDC = fakeReleaseDC;
        win.ChoosePixelFormat = fakeChoose;
        win.SetPixelFormat = fakeSet;
        win.wglCreateContext = fakeCreate;
        win.wglMakeCurrent = fakeMakeCurrent;
        win.wglDeleteContext = fakeDelete;
        win.RemoveFontMemResourceEx = fakeRemoveFont;
        gl.Enable = logGlEnable;
        gl.DepthFunc = logGlDepthFunc;
        gl.ShadeModel = logGlShadeModel;
        paintResult = nullptr;
        cursorScript.clear();
        cursorReadFails = false;
        getDCResult = kFakeDC;
        chooseResult = 7;
        setResult = TRUE;
        createResult = kFakeRC;
        makeCurrentResult = TRUE;
        chosenRequest = setRequest = PIXELFORMATDESCRIPTOR{};
        setFormat = 0;
    }
    void TearDown() override {
        // The handles point at nothing real: drop them before the real
        // teardown in the base fixture sees them.
        glContext.DeviceContext = nullptr;
        glContext.RenderContext = nullptr;
        glContext.Window = nullptr;
        // The gl table is saved and restored here because the set-up above overwrites three of its
        // entries.
        gl = savedGl;
        HostFixture::TearDown();
    }

    // Full screen or preview, mouse grace period long over.
    void prepareRun(bool preview) {
        // Closing must be cleared as well: once it is set, further close requests are ignored, and
        // later rows of a table would see no destroy.
        saver.IsPreview = preview;
        saver.Closing = false;
        saver.Cursor = CursorReference{};
        saver.StartTime = SaverClock::now() - 5s;
    }

    GlTable savedGl;
};

// ---------------------------------------------------------------------------
// Window procedure

TEST_F(SaverFakes, InputClosesOnlyTheFullScreenSaver) {
    struct Case {
        UINT message;
        bool preview;
        int destroyed;
    };
    const Case cases[] = {
        {WM_KEYDOWN, false, 1},     {WM_SYSKEYDOWN, false, 1}, {WM_LBUTTONDOWN, false, 1},
        {WM_RBUTTONDOWN, false, 1}, {WM_MBUTTONDOWN, false, 1}, {WM_CLOSE, false, 1},
        {WM_KEYDOWN, true, 0},      {WM_SYSKEYDOWN, true, 0},   {WM_LBUTTONDOWN, true, 0},
        {WM_RBUTTONDOWN, true, 0},  {WM_MBUTTONDOWN, true, 0},  {WM_CLOSE, true, 1},
        {WM_MOUSEMOVE, true, 0},
    };
    for (const Case& c : cases) {
        // A fresh record for each row, as the counts below are those of one message.
        record = HostRecord{};
        prepareRun(c.preview);
        cursorScript = {{10, 10}, {500, 500}};
        // Zero is expected whether or not the message closes the window: a preview swallows keys
        // and clicks instead of passing them on. WM_CLOSE is the one message here that ends a
        // preview too.
        EXPECT_EQ(saverWndProc(kFakeWindow, c.message, 0, 0), 0);
        EXPECT_EQ(record.destroyWindow, c.destroyed) << "message " << c.message << " preview " << c.preview;
        EXPECT_EQ(record.defWindowProc, 0) << "message " << c.message << " must not reach the default procedure";
    }
}

TEST_F(SaverFakes, MouseMoveMessageClosesOnceTheCursorHasMoved) {
    prepareRun(false);
    // 16 - 10 = 6 pixels, the smallest movement that counts.
    cursorScript = {{10, 10}, {10, 16}};
    saverWndProc(kFakeWindow, WM_MOUSEMOVE, 0, 0);  // takes the reference
    EXPECT_EQ(record.destroyWindow, 0);
    saverWndProc(kFakeWindow, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(record.destroyWindow, 1);
}

TEST_F(SaverFakes, KeyInsideTheGracePeriodStillCloses) {
    prepareRun(false);
    // The run starts now, so the grace period is in force. It holds back the mouse but not the
    // keyboard.
    saver.StartTime = SaverClock::now();
    saverWndProc(kFakeWindow, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(record.destroyWindow, 1);
}

TEST_F(SaverFakes, SecondCloseRequestDestroysOnce) {
    prepareRun(false);
    // The two points are 40 pixels apart, so the mouse message below would close the window by
    // itself if Closing were not checked first.
    cursorScript = {{0, 0}, {40, 40}};
    EXPECT_TRUE(!mouseMovedEnough());  // takes the reference
    saverWndProc(kFakeWindow, WM_KEYDOWN, 'A', 0);
    saverWndProc(kFakeWindow, WM_MOUSEMOVE, 0, 0);
    saverWndProc(kFakeWindow, WM_LBUTTONDOWN, 0, 0);
    saverWndProc(kFakeWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(record.destroyWindow, 1);
    EXPECT_TRUE(saver.Closing);
}

TEST_F(SaverFakes, DestroyReleasesAndPostsQuit) {
    for (const bool preview : {false, true}) {
        record = HostRecord{};
        prepareRun(preview);
        // Set by hand in place of a full initOpenGL. The handles must be non-null, or the clean-up
        // finds nothing to release.
        glContext.DeviceContext = kFakeDC;
        glContext.RenderContext = kFakeRC;
        glContext.Window = kFakeWindow;
        EXPECT_EQ(saverWndProc(kFakeWindow, WM_DESTROY, 0, 0), 0);
        EXPECT_EQ(record.deleteContext, 1);
        EXPECT_EQ(record.releaseDC, 1);
        EXPECT_EQ(record.postQuit, 1);
        EXPECT_NE(std::find(record.calls.begin(), record.calls.end(), "PostQuitMessage 0"), record.calls.end());
        // Full screen shows the cursor again; a preview never touched it.
        EXPECT_EQ(record.showCursor, preview ? std::vector<int>{} : std::vector<int>{1}) << "preview " << preview;
        EXPECT_EQ(glContext.RenderContext, nullptr);
    }
}

TEST_F(SaverFakes, PaintOnlyValidatesAndBackgroundIsNeverErased) {
    // When BeginPaint fails, EndPaint must not be called, as there is no paint to end.
    paintResult = nullptr;
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(record.calls, std::vector<std::string>{"BeginPaint"});

    record.calls.clear();
    paintResult = kFakeDC;
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"BeginPaint", "EndPaint"}));

    // 1 tells Windows that the background is dealt with, so it does not fill the window between
    // frames.
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(record.defWindowProc, 0);
    EXPECT_EQ(saverWndProc(kFakeWindow, WM_SIZE, 0, 0), 77);
    EXPECT_EQ(record.defWindowProc, 1);
}

// ---------------------------------------------------------------------------
// Mouse exit rule

TEST_F(SaverFakes, MouseDeadZoneAroundTheReference) {
    struct Case {
        POINT to;
        bool moved;
    };
    const Case cases[] = {
        {{100, 100}, false}, {{105, 100}, false}, {{106, 100}, true},  {{94, 100}, true},
        {{100, 95}, false},  {{100, 94}, true},   {{105, 105}, false}, {{95, 95}, false},
        {{105, 106}, true},  {{-100, 100}, true},
    };
    for (const Case& c : cases) {
        // Each row starts with no reference. The first look stores (100, 100) and the second
        // compares the row's point with it.
        prepareRun(false);
        cursorScript = {{100, 100}, c.to};
        EXPECT_FALSE(mouseMovedEnough()) << "the first look only takes the reference";
        EXPECT_TRUE(saver.Cursor.Captured);
        EXPECT_EQ(mouseMovedEnough(), c.moved) << c.to.x << "," << c.to.y;
    }
}

// The reference has to stay where it was first taken. If each look replaced it, the step from 304
// to 308 would measure 4 pixels and a slow movement would not end the saver.
TEST_F(SaverFakes, MouseReferenceIsTakenAfterTheGracePeriodAndNeverMoves) {
    prepareRun(false);
    saver.StartTime = SaverClock::now();
    cursorScript = {{0, 0}};
    EXPECT_FALSE(mouseMovedEnough());
    EXPECT_FALSE(saver.Cursor.Captured);
    // Inside the grace period the cursor is not even read, so a nudge at the start cannot become
    // the reference.
    EXPECT_EQ(record.cursorReads, 0);

    // The cursor came to rest at (300, 300) during the grace period.
    saver.StartTime = SaverClock::now() - 901ms;
    cursorScript = {{300, 300}, {304, 300}, {308, 300}};
    EXPECT_FALSE(mouseMovedEnough());
    EXPECT_EQ(saver.Cursor.X, 300);
    EXPECT_FALSE(mouseMovedEnough());  // 4 px
    EXPECT_TRUE(mouseMovedEnough());   // 8 px from the reference, 4 from the last look
}

TEST_F(SaverFakes, MouseNeverEndsAPreviewOrAnUnreadableCursor) {
    prepareRun(true);
    cursorScript = {{0, 0}, {900, 900}};
    EXPECT_FALSE(mouseMovedEnough());
    EXPECT_FALSE(mouseMovedEnough());
    // A preview is ruled out before the cursor is read, however far apart the scripted points are.
    EXPECT_EQ(record.cursorReads, 0);

    prepareRun(false);
    cursorReadFails = true;
    EXPECT_FALSE(mouseMovedEnough());
    EXPECT_FALSE(mouseMovedEnough());
    // A failed read leaves the reference untaken; capturing it would store a position that was not
    // read.
    EXPECT_FALSE(saver.Cursor.Captured);
}

// ---------------------------------------------------------------------------
// OpenGL context

TEST_F(SaverFakes, ContextRequestAndFixedState) {
    ASSERT_TRUE(initOpenGL(kFakeWindow));
    EXPECT_EQ(glContext.DeviceContext, kFakeDC);
    EXPECT_EQ(glContext.RenderContext, kFakeRC);
    EXPECT_EQ(glContext.Window, kFakeWindow);

    // The size of PIXELFORMATDESCRIPTOR in bytes, which Windows expects in nSize.
    EXPECT_EQ(chosenRequest.nSize, 40);
    EXPECT_EQ(chosenRequest.nVersion, 1);
    EXPECT_EQ(chosenRequest.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
    EXPECT_EQ(chosenRequest.iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(chosenRequest.cColorBits, 24);
    EXPECT_EQ(chosenRequest.cDepthBits, 24);
    EXPECT_EQ(chosenRequest.cStencilBits, 8);
    // The fields checked above are zeroed in a copy and the remainder compared with an all-zero
    // descriptor. Comparing bytes works because the struct has no padding: 8 + 20 + 12 = 40. A
    // field newly set by the saver fails here until it is checked by name.
    PIXELFORMATDESCRIPTOR rest = chosenRequest;  // every other field is 0
    rest.nSize = rest.nVersion = 0;
    rest.dwFlags = 0;
    rest.iPixelType = rest.cColorBits = rest.cDepthBits = rest.cStencilBits = 0;
    const PIXELFORMATDESCRIPTOR zero{};
    EXPECT_EQ(memcmp(&rest, &zero, sizeof zero), 0);
    EXPECT_EQ(memcmp(&setRequest, &chosenRequest, sizeof zero), 0);
    // The number returned by ChoosePixelFormat must be the one handed to SetPixelFormat.
    EXPECT_EQ(setFormat, 7);

    // The gl calls come last because they act on the current context, and there is none before
    // wglMakeCurrent.
    const std::vector<std::string> expected = {
        "GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext", "wglMakeCurrent",
        "glEnable " + std::to_string(GL_DEPTH_TEST), "glDepthFunc " + std::to_string(GL_LEQUAL),
        "glShadeModel " + std::to_string(GL_SMOOTH),
    };
    EXPECT_EQ(record.calls, expected) << callList();
}

// Each row fails one step and lists the whole call sequence, so both a release left out and one
// too many show up. A failed GetDC releases nothing. A failed wglMakeCurrent deletes the context
// without first making none current, as it did not become current.
TEST_F(SaverFakes, ContextFailureReleasesExactlyWhatWasTaken) {
    struct Case {
        const char* step;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"GetDC", {"GetDC"}},
        {"ChoosePixelFormat", {"GetDC", "ChoosePixelFormat", "ReleaseDC"}},
        {"SetPixelFormat", {"GetDC", "ChoosePixelFormat", "SetPixelFormat", "ReleaseDC"}},
        {"wglCreateContext", {"GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext", "ReleaseDC"}},
        {"wglMakeCurrent",
         {"GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext", "wglMakeCurrent", "wglDeleteContext",
          "ReleaseDC"}},
    };
    for (const Case& c : cases) {
        record = HostRecord{};
        const std::string step = c.step;
        // Each value is set again on every turn, so the failure of the previous row is undone.
        getDCResult = step == "GetDC" ? nullptr : kFakeDC;
        chooseResult = step == "ChoosePixelFormat" ? 0 : 7;
        setResult = step == "SetPixelFormat" ? FALSE : TRUE;
        createResult = step == "wglCreateContext" ? nullptr : kFakeRC;
        makeCurrentResult = step == "wglMakeCurrent" ? FALSE : TRUE;

        EXPECT_FALSE(initOpenGL(kFakeWindow)) << step;
        EXPECT_EQ(record.calls, c.calls) << step << "\n" << callList();
        // After a failure the three handles must be null, so that a later clean-up does not
        // release them a second time.
        EXPECT_EQ(glContext.DeviceContext, nullptr);
        EXPECT_EQ(glContext.RenderContext, nullptr);
        EXPECT_EQ(glContext.Window, nullptr);
    }
}

BOOL WINAPI logDeleteObject(HGDIOBJ) {
    record.calls.push_back("DeleteObject");
    return TRUE;
}
void TW_APIENTRY logGlDeleteTextures(GLsizei, const GLuint*) { record.calls.push_back("glDeleteTextures"); }

// Uses the Windows title platform with made-up title resources, so the releases of title and
// context appear in one log.
TEST_F(SaverFakes, DestroyReleasesTheTitleWhileTheContextIsCurrentAndItsFontAfter) {
    prepareRun(false);
    ASSERT_TRUE(initOpenGL(kFakeWindow));
    titlePlatform = windowsTitlePlatform();
    win.DeleteObject = logDeleteObject;
    gl.DeleteTextures = logGlDeleteTextures;
    // This pack should lead to three DeleteObject calls, one for each title font.
    titleState.FontPacks = {TitleFontPack{1, 0, 2, 0, 3, 0, 83, 50, 33}};
    // A texture number other than 0 marks the texture as existing; 0 means there is none, as the
    // check after the release shows.
    titleState.Texture = 4;
    titleState.TextureWidth = titleState.TextureHeight = 10;
    titleState.EmbeddedFontHandle = 0x7170;
    // Drops the calls logged by initOpenGL, leaving just those of the teardown.
    record.calls.clear();

    EXPECT_EQ(saverWndProc(kFakeWindow, WM_DESTROY, 0, 0), 0);
    // glDeleteTextures has to come before "wglMakeCurrent none", since without a current context
    // it would delete nothing. The embedded font goes after the context, and the quit is posted
    // when everything is released.
    EXPECT_EQ(record.calls, (std::vector<std::string>{"glDeleteTextures", "DeleteObject", "DeleteObject",
                                                      "DeleteObject", "wglMakeCurrent none", "wglDeleteContext",
                                                      "ReleaseDC", "RemoveFontMemResourceEx", "PostQuitMessage 0"}))
        << callList();
    EXPECT_TRUE(titleState.FontPacks.empty());
    EXPECT_EQ(titleState.Texture, 0u);
    EXPECT_EQ(titleState.EmbeddedFontHandle, 0u);
    // The title platform and state are globals that outlive this test, so they are put back for
    // the tests that follow.
    titlePlatform = nullTitlePlatform();
    resetTitleState();
}

// The context is made non-current, then deleted, and the device context it was created on is
// released last.
TEST_F(SaverFakes, TeardownOrderAndRepeatIsHarmless) {
    ASSERT_TRUE(initOpenGL(kFakeWindow));
    record.calls.clear();

    cleanupOpenGL();
    EXPECT_EQ(record.calls, (std::vector<std::string>{"wglMakeCurrent none", "wglDeleteContext", "ReleaseDC"}))
        << callList();
    EXPECT_EQ(glContext.DeviceContext, nullptr);
    EXPECT_EQ(glContext.RenderContext, nullptr);
    EXPECT_EQ(glContext.Window, nullptr);

    // The first clean-up set the handles to null, and that is what the second one goes by: it must
    // make no call at all.
    record.calls.clear();
    cleanupOpenGL();
    EXPECT_TRUE(record.calls.empty()) << callList();

    // After teardown a frame is not even attempted.
    renderGLFrame(kFakeWindow);
    EXPECT_EQ(record.swapBuffers, 0);
}

// ---------------------------------------------------------------------------
// Frames and the render loop

RECT clientRect{0, 0, 1, 1};
DWORD clientRectDelayMs = 0;  // makes a frame slower than the frame period
BOOL WINAPI fakeClientRect(HWND, LPRECT r) {
    // renderGLFrame asks for the client size on each frame it attempts, so this count serves as
    // the number of frames, including those too small to be drawn.
    ++record.clientRect;
    if (clientRectDelayMs) Sleep(clientRectDelayMs);
    *r = clientRect;
    return TRUE;
}
BOOL WINAPI fakeSwap(HDC) {
    ++record.swapBuffers;
    return TRUE;
}

// Messages handed out by PeekMessageW, one per call; an empty entry (message 0)
// stands for "queue empty this time".
std::deque<UINT> peekScript;
// Ignores the window, range and flags. Each call uses up one entry of the script, and an entry of
// 0 returns FALSE without touching the message, as a real empty queue would.
BOOL WINAPI scriptedPeek(LPMSG m, HWND, UINT, UINT, UINT) {
    if (peekScript.empty()) {
        m->message = WM_QUIT;  // never hang: end the loop when the script runs out
        return TRUE;
    }
    const UINT next = peekScript.front();
    peekScript.pop_front();
    if (next == 0) return FALSE;
    *m = MSG{};
    m->message = next;
    return TRUE;
}
std::vector<UINT> dispatchedMessages;
// Records the message and calls no window procedure, so a dispatched message has no effect on the
// saver.
LRESULT WINAPI logDispatch(const MSG* m) {
    ++record.dispatched;
    dispatchedMessages.push_back(m->message);
    return 0;
}

// Adds a scripted queue and client size to the fakes, and a context that looks ready, so
// runRenderLoop can be called without initOpenGL.
class SaverRenderLoop : public SaverFakes {
protected:
    void SetUp() override {
        SaverFakes::SetUp();
        win.GetClientRect = fakeClientRect;
        win.SwapBuffers = fakeSwap;
        win.PeekMessageW = scriptedPeek;
        win.DispatchMessageW = logDispatch;
        clientRect = RECT{0, 0, 1, 1};  // too small to draw: frames cost nothing
        clientRectDelayMs = 0;
        peekScript.clear();
        dispatchedMessages.clear();
        // Without these handles renderGLFrame would return before reading the client size, and the
        // frame counts would stay 0.
        glContext.DeviceContext = kFakeDC;
        glContext.RenderContext = kFakeRC;
        glContext.Window = kFakeWindow;
    }
};

// The loop drains several messages in a turn. WM_QUIT must break out of that inner drain and of
// the loop itself, so the message behind it stays in the script and no frame is drawn.
TEST_F(SaverRenderLoop, QuitInTheMiddleOfABatchEndsTheLoopAtOnce) {
    prepareRun(true);
    peekScript = {WM_USER + 1, WM_QUIT, WM_USER + 2};
    runRenderLoop(kFakeWindow);
    EXPECT_EQ(dispatchedMessages, std::vector<UINT>{WM_USER + 1});
    EXPECT_EQ(peekScript, std::deque<UINT>{WM_USER + 2});
    EXPECT_EQ(record.clientRect, 0) << "no frame after the quit message";
}

TEST_F(SaverRenderLoop, FirstTurnDrawsAndPreviewNeverReadsTheMouse) {
    prepareRun(true);
    cursorScript = {{0, 0}, {900, 900}};
    // Three turns with an empty queue, then the quit. How many of them draw depends on timing, so
    // the test asks for at least one frame.
    peekScript = {0, 0, 0, WM_QUIT};
    runRenderLoop(kFakeWindow);
    EXPECT_GE(record.clientRect, 1) << "the first turn is due at once";
    EXPECT_EQ(record.cursorReads, 0);
    EXPECT_EQ(record.destroyWindow, 0);
}

// Within a turn the mouse is checked before a due frame is drawn. With the order reversed, turn 2
// would draw once more into a window that is about to go.
TEST_F(SaverRenderLoop, MouseMovementEndsTheFullScreenLoopWithoutAnotherFrame) {
    prepareRun(false);
    // First look takes the reference, the second sees the cursor 50 px away.
    cursorScript = {{0, 0}, {50, 50}};
    // The first frame overruns its period, so the next one is already due
    // when the mouse ends the run.
    clientRectDelayMs = 40;
    // Turn 1: empty queue. Turn 2: empty queue, the destroy. Turn 3: the quit
    // message that WM_DESTROY would have posted.
    peekScript = {0, 0, WM_QUIT};
    runRenderLoop(kFakeWindow);
    EXPECT_EQ(record.destroyWindow, 1);
    EXPECT_TRUE(saver.Closing);
    EXPECT_EQ(record.clientRect, 1) << "only turn 1 draws";
}

// A frame that was not drawn must not be swapped in, as the back buffer would hold nothing useful.
TEST_F(SaverRenderLoop, FrameIsShownOnlyWhenDrawn) {
    ::startRun();
    prepareRun(false);
    struct Case {
        RECT client;
        int swaps;
    };
    // A side of 1 pixel is too small whatever the other side is; 2 x 2 is the smallest size drawn.
    // The last row starts at (10, 10), so its size of 320 x 240 comes from the differences between
    // the edges.
    const Case cases[] = {{{0, 0, 1, 1}, 0}, {{0, 0, 1, 400}, 0}, {{0, 0, 300, 1}, 0}, {{0, 0, 2, 2}, 1},
                          {{10, 10, 330, 250}, 1}};
    // The frame's GL calls land in the real library with no current context,
    // where they do nothing.
    gl = savedGl;
    for (const Case& c : cases) {
        record.swapBuffers = 0;
        clientRect = c.client;
        renderGLFrame(kFakeWindow);
        EXPECT_EQ(record.swapBuffers, c.swaps) << c.client.right - c.client.left << "x" << c.client.bottom - c.client.top;
    }
    // Without a render context the frame ends before the client size is read, even though 300 x
    // 300 would be large enough.
    glContext.RenderContext = nullptr;
    clientRect = RECT{0, 0, 300, 300};
    record.clientRect = 0;
    record.swapBuffers = 0;
    renderGLFrame(kFakeWindow);
    EXPECT_EQ(record.clientRect, 0);
    EXPECT_EQ(record.swapBuffers, 0);
}

// ---------------------------------------------------------------------------
// Whole runs against the real system

LRESULT CALLBACK plainParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// Owned by the preview test. It is null again once the window has been destroyed, so the fixture's
// teardown destroys just what a failed test left behind.
HWND previewParent = nullptr;
// Counts down by one for each peek and acts on reaching 0, so 40 means the 40th peek. It then goes
// negative and the action does not repeat.
int peeksUntilAction = 0;
// -1 means that the loop has not peeked yet. Later peeks leave the number alone, so it shows how
// many frames were swapped before the loop began.
int swapsAtFirstPeek = -1;
void notePeek() {
    if (swapsAtFirstPeek < 0) swapsAtFirstPeek = record.swapBuffers;
}
BOOL WINAPI peekThenDestroyParent(LPMSG m, HWND w, UINT lo, UINT hi, UINT flags) {
    notePeek();
    // Destroying the parent destroys the child within the same call, so the saver's WM_DESTROY has
    // already posted its quit when the real peek below looks at the queue.
    if (--peeksUntilAction == 0 && previewParent) {
        // The host closes its preview box; the child goes with it.
        realWin.DestroyWindow(previewParent);
        previewParent = nullptr;
    }
    return realWin.PeekMessageW(m, w, lo, hi, flags);
}
BOOL WINAPI peekThenPressKey(LPMSG m, HWND w, UINT lo, UINT hi, UINT flags) {
    notePeek();
    // Posted and not sent, so the key travels through the real queue and the saver's own dispatch.
    if (--peeksUntilAction == 0) PostMessageW(record.createdWindow, WM_KEYDOWN, 'A', 0);
    return realWin.PeekMessageW(m, w, lo, hi, flags);
}

// For each buffer swap: the title fonts made so far, and whether the title's
// texture existed.
std::vector<int> fontsAtSwap;
// Runs in step with fontsAtSwap: both get one entry for each swap, so the same index means the
// same frame.
std::vector<bool> titleTextureAtSwap;
int fontsMade = 0;
HFONT WINAPI countTitleFont(int h, int w, int e, int o, int weight, DWORD i, DWORD u, DWORD so, DWORD cs, DWORD op,
                            DWORD cp, DWORD q, DWORD pf, LPCWSTR face) {
    // Counts the request, then passes every argument on unchanged, so the title is made with real
    // fonts.
    ++fontsMade;
    return realWin.CreateFontW(h, w, e, o, weight, i, u, so, cs, op, cp, q, pf, face);
}
BOOL WINAPI noteTitleAtSwap(HDC dc) {
    // Noted before the swap, so each entry tells what existed when that frame was about to be
    // shown.
    fontsAtSwap.push_back(fontsMade);
    titleTextureAtSwap.push_back(titleState.Texture != 0);
    return countSwapBuffers(dc);
}

// Wraps window creation and the power calls to record them but leaves message handling and drawing
// to the system. Each test must arrange its own way for the run to end, or runScreensaver would
// not return.
class SaverRuns : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        win.CreateWindowExW = recordCreateWindow;
        win.RegisterPowerSettingNotification = recordPowerRegister;
        win.UnregisterPowerSettingNotification = recordPowerUnregister;
        currentSettings.FPS = 60;
        // Back to "not peeked yet", or the number from an earlier run would be kept.
        swapsAtFirstPeek = -1;
    }
    void TearDown() override {
        // Reached with a window still open when an assertion stopped the test early. It must go
        // before the class is unregistered, which Windows refuses while a window of that class
        // exists.
        if (previewParent) DestroyWindow(previewParent);
        previewParent = nullptr;
        UnregisterClassW(L"TarrowindTestPreviewParent", GetModuleHandleW(nullptr));
        HostFixture::TearDown();
    }
};

TEST_F(SaverRuns, PreviewFillsTheParentAndEndsWithIt) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = plainParentProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarrowindTestPreviewParent";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    previewParent = CreateWindowExW(0, wc.lpszClassName, L"preview box", WS_POPUP | WS_VISIBLE, 40, 40, 152, 112,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(previewParent, nullptr);
    RECT parentClient{};
    // The expected size is read from the parent, as the saver must fill its client area, not its
    // outer frame.
    GetClientRect(previewParent, &parentClient);

    win.PeekMessageW = peekThenDestroyParent;
    // Leaves the loop some turns to run before the host closes its box.
    peeksUntilAction = 40;
    // Returns once the parent has gone. The handle is passed as a plain number, as the command
    // line would give it.
    runScreensaver(true, reinterpret_cast<uintptr_t>(previewParent));

    EXPECT_TRUE(record.boxTexts.empty()) << (record.boxTexts.empty() ? L"" : record.boxTexts[0]).c_str();
    EXPECT_EQ(record.createdClass, L"TarrowindSaverWindowV63");
    EXPECT_EQ(record.createdTitle, L"Tarrowind");
    EXPECT_EQ(record.createdStyle, static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(record.createdExStyle, 0u);
    // The client rectangle starts at (0, 0), so its right and bottom edges are the width and
    // height.
    EXPECT_EQ(record.createdWidth, parentClient.right);
    EXPECT_EQ(record.createdHeight, parentClient.bottom);
    EXPECT_TRUE(saver.IsPreview);
    EXPECT_TRUE(record.powerRegistrations.empty()) << "a preview follows its host, not the display state";
    EXPECT_EQ(swapsAtFirstPeek, 1) << "the first frame is shown before the loop";
    EXPECT_TRUE(record.showCursor.empty());
    EXPECT_EQ(record.getDC, 1);
    EXPECT_EQ(record.releaseDC, 1);
    EXPECT_EQ(glContext.RenderContext, nullptr);
    // Nothing in the test destroys the child directly, so this shows that it went with its parent.
    EXPECT_FALSE(IsWindow(record.createdWindow));
}

TEST_F(SaverRuns, PreviewWithoutParentRunsFullScreenAndAKeyEndsIt) {
    win.PeekMessageW = peekThenPressKey;
    peeksUntilAction = 40;
    // A parent of 0 asks for a preview with nowhere to draw it; the run then changes to full
    // screen and clears IsPreview.
    runScreensaver(true, 0);

    EXPECT_TRUE(record.boxTexts.empty());
    EXPECT_FALSE(saver.IsPreview);
    EXPECT_EQ(record.createdStyle, static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(record.createdExStyle, static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_TOOLWINDOW));
    EXPECT_EQ(record.createdParent, nullptr);
    // The virtual screen spans all monitors. Its origin need not be (0, 0): with a monitor to the
    // left of the primary it is negative.
    EXPECT_EQ(record.createdX, GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(record.createdY, GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(record.createdWidth, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(record.createdHeight, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_EQ(record.showCursor, (std::vector<int>{0, 1})) << "hidden once, shown again at the end";
    ASSERT_EQ(record.powerRegistrations.size(), 1u);
    EXPECT_EQ(record.powerRegistrations[0].recipient, record.createdWindow);
    // The handle given back must be the one the registration returned, and it is given back once.
    EXPECT_EQ(record.powerUnregistrations, std::vector<HPOWERNOTIFY>{kFakePowerNotify});
    EXPECT_FALSE(saver.Monitors.empty());
    EXPECT_EQ(record.destroyWindow, 1);
    EXPECT_EQ(swapsAtFirstPeek, 1);
    EXPECT_EQ(record.releaseDC, record.getDC);
    EXPECT_EQ(glContext.RenderContext, nullptr);
    EXPECT_FALSE(IsWindow(record.createdWindow));
}

TEST_F(SaverRuns, TheFirstFrameIsShownBeforeTheTitleIsMade) {
    fontsAtSwap.clear();
    titleTextureAtSwap.clear();
    fontsMade = 0;
    win.CreateFontW = countTitleFont;
    // Replaces the plain counter, but still calls it, so swaps are counted and shown as before.
    win.SwapBuffers = noteTitleAtSwap;
    win.PeekMessageW = peekThenPressKey;
    // The run must last for at least two swaps, as the second frame is the first that can show the
    // title.
    peeksUntilAction = 40;
    runScreensaver(false, 0);

    // An ASSERT, because the lines below read entries 0 and 1.
    ASSERT_GE(fontsAtSwap.size(), 2u);
    EXPECT_EQ(fontsAtSwap[0], 0) << "no title font before the first frame";
    EXPECT_FALSE(titleTextureAtSwap[0]);
    EXPECT_EQ(fontsAtSwap[1], 3) << "the three title fonts right after it";
    EXPECT_TRUE(titleTextureAtSwap[1]) << "and the title from the second frame on";
    // The run connected the title to Windows; the connection and the state are global, so later
    // tests would inherit them.
    titlePlatform = nullTitlePlatform();
    resetTitleState();
}

}  // namespace
