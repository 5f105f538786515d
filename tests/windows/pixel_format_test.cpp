// The saver's pixel format on the real OpenGL of the machine (Mesa's
// llvmpipe under Wine): the ordinary format where smooth edges are not
// wanted or the renderer is a software one; a multisampled format where the
// software renderer is treated as hardware and WGL offers one; and the
// ordinary format whenever a step of the multisampled path is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/gl_api.h"
#include "host/gl_context.h"
#include "host/win_api.h"
#include "host_test_support.h"

namespace {

constexpr wchar_t kClass[] = L"TarrowindPixelFormatTest";

class PixelFormatChoice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_test::loadRealTables());
        win = host_test::realWin;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
    }

    void TearDown() override {
        cleanupOpenGL();
        for (HWND w : windows) DestroyWindow(w);
        UnregisterClassW(kClass, GetModuleHandleW(nullptr));
        win = host_test::realWin;
    }

    // A new window each time: a window's pixel format is set only once.
    HWND newWindow() {
        HWND w = CreateWindowExW(0, kClass, L"pixel format test", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        windows.push_back(w);
        return w;
    }

    // Samples per pixel of the window's pixel format, as WGL describes it.
    static int describedSamples() {
        using GetAttribs = BOOL(WINAPI*)(HDC, int, int, UINT, const int*, int*);
        const auto get = reinterpret_cast<GetAttribs>(reinterpret_cast<void*>(win.wglGetProcAddress("wglGetPixelFormatAttribivARB")));
        if (!get) return -1;
        const int names[] = {0x2042};  // WGL_SAMPLES_ARB
        int samples = -1;
        const int format = GetPixelFormat(glContext.DeviceContext);
        return get(glContext.DeviceContext, format, 0, 1, names, &samples) ? samples : -1;
    }

    std::vector<HWND> windows;
};

TEST_F(PixelFormatChoice, SoftwareRendererKeepsTheOrdinaryFormat) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth edges wanted" : "smooth edges not wanted");
        ASSERT_TRUE(initOpenGL(newWindow(), PixelFormatWish{smooth, false}));
        const char* renderer = reinterpret_cast<const char*>(win.glGetString(0x1F01));
        std::printf("renderer: %s\n", renderer ? renderer : "(none)");
        EXPECT_NE(renderer, nullptr) << "the context (the throwaway window's, taken over) is current";
        EXPECT_EQ(glContext.Samples, 0);
        EXPECT_LE(describedSamples(), 1);
        EXPECT_EQ(glContext.StencilBits, 8) << "the stencil the shadows and reflections keep to the board";
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EXPECT_TRUE(SwapBuffers(glContext.DeviceContext));
        cleanupOpenGL();
    }
}

TEST_F(PixelFormatChoice, SoftwareTreatedAsHardwareGetsAMultisampledFormat) {
    ASSERT_TRUE(initOpenGL(newWindow(), PixelFormatWish{true, true}));
    std::printf("samples: chosen %d, described %d\n", glContext.Samples, describedSamples());
    EXPECT_EQ(glContext.Samples, 4);
    EXPECT_EQ(describedSamples(), 4);
    EXPECT_EQ(glContext.StencilBits, 8);
    // The context works: it clears and swaps.
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(SwapBuffers(glContext.DeviceContext));
}

TEST_F(PixelFormatChoice, AMissingStepOfTheMultisampledPathFallsBackToTheOrdinaryFormat) {
    struct Case {
        const char* Name;
        void (*BreakIt)();
    };
    const Case cases[] = {
        {"no extension lookup", [] { win.wglGetProcAddress = [](LPCSTR) -> PROC { return nullptr; }; }},
        {"no renderer name", [] { win.glGetString = [](unsigned int) -> const unsigned char* { return nullptr; }; }},
        {"no throwaway window",
         [] {
             win.CreateWindowExW = [](DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                                      LPVOID) -> HWND { return nullptr; };
         }},
        {"format not described",
         [] { win.DescribePixelFormat = [](HDC, int, UINT, LPPIXELFORMATDESCRIPTOR) -> int { return 0; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HWND window = newWindow();  // made before the table is broken
        c.BreakIt();
        ASSERT_TRUE(initOpenGL(window, PixelFormatWish{true, true}));
        EXPECT_EQ(glContext.Samples, 0);
        // A format the system does not describe counts as one without a
        // stencil: the frames leave the shadows and reflections out.
        if (std::string(c.Name) == "format not described") EXPECT_EQ(glContext.StencilBits, 0);
        cleanupOpenGL();
        EXPECT_EQ(glContext.StencilBits, 0);
        win = host_test::realWin;
    }
}

}  // namespace
