// Measures the title on the real GDI and OpenGL: the time to build one
// title (its rasters, their composition and the texture upload) over many
// games, and the time of a whole frame (drawn and swapped) with the title
// shown and with it left out, in alternating blocks of frames so that other
// load on the machine falls on both alike.
// usage: title_timing.exe [games] [frames]   (defaults 40 and 600)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/frame.h"
#include "host/gl_context.h"
#include "host/win_api.h"
#include "saver/run.h"
#include "title/title_draw.h"
#include "title/title_fonts.h"
#include "title/title_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

LRESULT CALLBACK timingWndProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return win.DefWindowProcW(w, m, wp, lp);
}

void pumpMessages() {
    MSG msg{};
    while (win.PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        win.TranslateMessage(&msg);
        win.DispatchMessageW(&msg);
    }
}

// One frame at the frozen time `now`, drawn and swapped; its duration in ms.
double timedFrame(int w, int h, double now) {
    const Clock::time_point start = Clock::now();
    drawFrameGL(currentSettings, w, h, now);
    win.SwapBuffers(glContext.DeviceContext);
    return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int frames = argc > 2 ? std::max(20, std::atoi(argv[2])) : 600;

    std::wstring missing;
    if (!loadPlatformTables(missing)) {
        std::printf("missing entry point\n");
        return 1;
    }
    currentSettings = defaultSettings();
    startRun();

    HINSTANCE instance = win.GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = timingWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"TarrowindTitleTiming";
    win.RegisterClassExW(&wc);
    const int w = win.GetSystemMetrics(SM_CXSCREEN), h = win.GetSystemMetrics(SM_CYSCREEN);
    HWND window = win.CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"Tarrowind title timing",
                                      WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, instance, nullptr);
    const Clock::time_point contextStart = Clock::now();
    if (!window || !initOpenGL(window)) {
        std::printf("no window or OpenGL context\n");
        return 3;
    }
    const double contextMs = msSince(contextStart);
    pumpMessages();

    // The title's start, as the saver does it: the font installed and the
    // three fonts made, the first time in the process.
    const Clock::time_point fontStart = Clock::now();
    titlePlatform = windowsTitlePlatform();
    initTitleFonts();
    const double fontMs = msSince(fontStart);
    if (titleState.FontPacks.empty()) {
        std::printf("no title fonts\n");
        return 4;
    }

    // Building one title, game after game: rasters, composition, upload.
    std::vector<double> buildMs, firstFrameMs;
    double now = 0;
    for (int g = 0; g < games; ++g) {
        initChessGame(now);
        if (!chess.Game.HasRecord) break;
        const auto [white, black] = titleNames(chess.Game);
        const std::string meta = titleMetaLine(chess.Game);
        const Clock::time_point start = Clock::now();
        if (!ensureTitleTexture(white, black, meta, titleState.FontPacks.front())) {
            std::printf("no title texture for game %d\n", g);
            return 5;
        }
        buildMs.push_back(msSince(start));
        // The first frame of a fresh game builds the title itself.
        initChessGame(now);
        firstFrameMs.push_back(timedFrame(w, h, now + 2.5));
        pumpMessages();
        now += 100;
    }

    // Frames of one game at a moment when the title is fully shown: with the
    // title, and with it left out (no fonts: nothing is due), alternating.
    initChessGame(now);
    const double t = now + 2.5;
    timedFrame(w, h, t);  // builds the title
    std::vector<TitleFontPack> packs = titleState.FontPacks;
    std::vector<double> with, without;
    const int block = 20;
    for (int done = 0; done < frames; done += block) {
        titleState.FontPacks = packs;
        for (int i = 0; i < block; ++i) with.push_back(timedFrame(w, h, t));
        titleState.FontPacks.clear();
        for (int i = 0; i < block; ++i) without.push_back(timedFrame(w, h, t));
        pumpMessages();
    }
    titleState.FontPacks = packs;

    std::printf("window %dx%d, title fonts %d/%d/%d px\n", w, h, packs[0].MainHeight, packs[0].VHeight,
                packs[0].MetaHeight);
    std::printf("OpenGL context: %.2f ms\n", contextMs);
    std::printf("title start (font installed, three fonts made): %.2f ms\n", fontMs);
    std::printf("one title built (rasters, composition, upload), %zu games: median %.2f ms, max %.2f ms\n",
                buildMs.size(), median(buildMs), *std::max_element(buildMs.begin(), buildMs.end()));
    std::printf("first frame of a game (title built in it): median %.2f ms\n", median(firstFrameMs));
    std::printf("frame with the title: median %.3f ms, 90th percentile %.3f ms (%zu frames)\n", median(with),
                percentile(with, 0.9), with.size());
    std::printf("frame without it:     median %.3f ms, 90th percentile %.3f ms (%zu frames)\n", median(without),
                percentile(without, 0.9), without.size());
    std::fflush(stdout);

    cleanupTitleFonts();
    cleanupOpenGL();
    removeEmbeddedFonts();
    win.DestroyWindow(window);
    return 0;
}
