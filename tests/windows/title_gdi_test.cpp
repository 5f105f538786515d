// The title against the real GDI and OpenGL (under Wine): the embedded font
// is installed and selected by its face name, rasters of accented names
// carry their accents, and titles of many games leave no GDI objects behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "chess/game_library.h"
#include "frame/frame.h"
#include "host/gl_context.h"
#include "host/win_api.h"
#include "host_test_support.h"
#include "title/embedded_font.h"
#include "title/title_draw.h"
#include "title/title_fonts.h"
#include "title/title_font_fallback.h"
#include "title/title_platform.h"
#include "title/title_raster.h"
#include "title/upper_case.h"
#include "app/text_utf.h"

namespace {

constexpr wchar_t kClass[] = L"TarrowindTitleTestWindow";

DWORD gdiObjects() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// The GDI objects made through the Win32 table and not yet deleted. Wine's
// GetGuiResources always reports 0, so the objects are also followed here,
// with the real calls behind the counting ones.
std::set<HGDIOBJ> liveObjects;

HFONT WINAPI countCreateFont(int h, int w, int e, int o, int wt, DWORD i, DWORD u, DWORD so, DWORD cs, DWORD op,
                             DWORD cp, DWORD q, DWORD pf, LPCWSTR face) {
    HFONT f = host_test::realWin.CreateFontW(h, w, e, o, wt, i, u, so, cs, op, cp, q, pf, face);
    if (f) liveObjects.insert(f);
    return f;
}
HDC WINAPI countCreateDC(HDC dc) {
    HDC m = host_test::realWin.CreateCompatibleDC(dc);
    if (m) liveObjects.insert(m);
    return m;
}
HBITMAP WINAPI countCreateDib(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
    HBITMAP b = host_test::realWin.CreateDIBSection(dc, info, usage, bits, section, offset);
    if (b) liveObjects.insert(b);
    return b;
}
BOOL WINAPI countDeleteObject(HGDIOBJ o) {
    const BOOL ok = host_test::realWin.DeleteObject(o);
    if (ok) liveObjects.erase(o);
    return ok;
}
BOOL WINAPI countDeleteDC(HDC dc) {
    const BOOL ok = host_test::realWin.DeleteDC(dc);
    if (ok) liveObjects.erase(dc);
    return ok;
}

// The face name GDI reports for a font, and the size of the font file
// behind it.
struct SelectedFont {
    std::wstring Face;
    DWORD FileSize = 0;
};
SelectedFont selectedFont(TitleFont font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(font));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return {face, size};
}

// Rows (counted upwards) of a raster that hold any coverage.
std::pair<int, int> coveredRows(const TitleTextRaster& r) {
    int first = -1, last = -1;
    for (int y = 0; y < r.H; ++y)
        for (int x = 0; x < r.W; ++x)
            if (r.Pixels[(size_t(y) * r.W + x) * 4 + 3] != 0) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A hidden 1280 x 1080 window with its own device context and a current
// OpenGL context, the title on the Windows platform.
class TitleGdi : public ::testing::Test {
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
        RECT r{0, 0, 1280, 1080};
        AdjustWindowRectEx(&r, WS_POPUP, FALSE, 0);
        window = CreateWindowExW(0, kClass, L"title test", WS_POPUP, 0, 0, r.right - r.left, r.bottom - r.top,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(initOpenGL(window));
        titlePlatform = windowsTitlePlatform();
        savedSettings = currentSettings;
        savedGame = chess.Game;
    }

    void TearDown() override {
        cleanupTitleFonts();
        removeEmbeddedFonts();
        cleanupOpenGL();
        titlePlatform = nullTitlePlatform();
        if (window) DestroyWindow(window);
        UnregisterClassW(kClass, GetModuleHandleW(nullptr));
        currentSettings = savedSettings;
        chess.Game = savedGame;
        win = host_test::realWin;
    }

    // Starts historical game `index` of the library as the driver would.
    void startGame(size_t index, double now) {
        const HistoricalGame& g = historicalGames[index];
        chess.Game = ChessGameState{};
        chess.Game.Active = true;
        chess.Game.HasRecord = true;
        chess.Game.Title = std::string(g.White) + " v " + g.Black;
        chess.Game.Year = g.Year;
        chess.Game.Event = historicalEvents[index].Event;
        chess.Game.Location = historicalEvents[index].Location;
        chess.Game.TitleStart = now;
        chess.Game.Script = libraryGameMoves(g.Moves);
        chess.Game.Serial = ++chess.GamesStarted;
    }

    HWND window = nullptr;
    Settings savedSettings;
    ChessGameState savedGame;
};

TEST_F(TitleGdi, TheEmbeddedFontIsTheFaceGdiSelects) {
    initTitleFonts();
    ASSERT_NE(titleState.EmbeddedFontHandle, 0u);
    ASSERT_EQ(titleState.FontPacks.size(), 1u);
    const TitleFontPack& pack = titleState.FontPacks[0];
    EXPECT_EQ(pack.MainHeight, 83);  // 1080 / 13
    for (TitleFont font : {pack.MainFont, pack.VFont, pack.MetaFont}) {
        ASSERT_NE(font, 0u);
        const SelectedFont selected = selectedFont(font);
        EXPECT_EQ(selected.Face, L"Bebas Neue");
        EXPECT_EQ(selected.FileSize, bebasNeueRegularTtfSize);  // the embedded file itself
    }
}

std::vector<std::wstring> requestedFaces;
HFONT WINAPI recordFaceCreateFont(int h, int w, int e, int o, int wt, DWORD i, DWORD u, DWORD so, DWORD cs,
                                  DWORD op, DWORD cp, DWORD q, DWORD pf, LPCWSTR face) {
    requestedFaces.push_back(face);
    return countCreateFont(h, w, e, o, wt, i, u, so, cs, op, cp, q, pf, face);
}

TEST_F(TitleGdi, AFaceTheSystemLacksFallsBackToSegoeUi) {
    // GDI makes a font for a face it does not have, in another face.
    requestedFaces.clear();
    liveObjects.clear();
    win.CreateFontW = recordFaceCreateFont;
    win.DeleteObject = countDeleteObject;
    const TitleFont font = createTitleFontBitmaps("Tarrowind No Such Face", 700, 40).first;
    ASSERT_NE(font, 0u);
    EXPECT_EQ(requestedFaces, (std::vector<std::wstring>{L"Tarrowind No Such Face", L"Segoe UI"}));
    EXPECT_EQ(liveObjects, std::set<HGDIOBJ>{reinterpret_cast<HGDIOBJ>(font)}) << "the substitute was deleted";
    titlePlatform.ReleaseFont(titlePlatform.Context, font);

    // The embedded face is taken as it is.
    requestedFaces.clear();
    installEmbeddedFonts();
    const TitleFont bebas = createTitleFontBitmaps("Bebas Neue", 700, 40).first;
    EXPECT_EQ(requestedFaces, std::vector<std::wstring>{L"Bebas Neue"});
    titlePlatform.ReleaseFont(titlePlatform.Context, bebas);
}

// Names in the scripts the title is checked with, as the title shows them
// (upper-cased): every piece is drawn in a font that has each of its
// glyphs, Latin in the title's font, Cyrillic and Greek in the embedded
// condensed face. Under Wine the other scripts need the system fonts
// tools/setup.sh installs.
TEST_F(TitleGdi, NamesInEveryScriptComeInFontsThatHaveTheirGlyphs) {
    initTitleFonts();
    const TitleFont main = titleState.FontPacks.at(0).MainFont;
    struct Name {
        const char* text;
        const wchar_t* face;  // the face of every piece; nullptr: any system face
    };
    const Name names[] = {
        {"Magnus Carlsen", L"Bebas Neue"},   {"Ян Непомнящий", L"Roboto Condensed"},
        {"Γιώργος Παπαδόπουλος", L"Roboto Condensed"}, {"Լևոն Արոնյան", nullptr},
        {"ბაადურ ჯობავა", nullptr},          {"בוריס גלפנד", nullptr},
        {"محمد علي", nullptr},               {"丁立人", nullptr},
    };
    for (const Name& name : names) {
        const std::u16string text = utf8ToUtf16(upperCaseText(name.text));
        SCOPED_TRACE(name.text);
        const std::vector<TitleTextPiece> pieces = titleTextPieces(text, main);
        std::u16string joined;
        for (const TitleTextPiece& piece : pieces) {
            joined += piece.Text;
            std::vector<bool> present;
            ASSERT_TRUE(titlePlatform.GlyphsPresent(titlePlatform.Context, piece.Font, piece.Text, &present));
            for (size_t i = 0; i < present.size(); ++i)
                EXPECT_TRUE(present[i]) << "no glyph for U+" << std::hex << int(piece.Text[i]);
            const SelectedFont selected = selectedFont(piece.Font);
            if (name.face) EXPECT_EQ(selected.Face, name.face);
            if (selected.Face == L"Roboto Condensed") EXPECT_EQ(selected.FileSize, robotoCondensedBoldTtfSize);
        }
        EXPECT_EQ(joined, text);
        if (name.face && std::wstring(name.face) == L"Roboto Condensed")
            EXPECT_NE(titleState.EmbeddedFallbackFontHandle, 0u);
        // One script, one piece: a right-to-left name is ordered by the system as a whole.
        EXPECT_EQ(pieces.size(), 1u);
    }
}

TEST_F(TitleGdi, AnAccentedNameKeepsItsAccentsAboveTheCapitals) {
    initTitleFonts();
    const TitleFontPack& pack = titleState.FontPacks.at(0);
    const TitleTextRaster* plain = makeTitleTextRaster("LODZ", pack.MainFont, 1, 1, 1);
    const TitleTextRaster* accented = makeTitleTextRaster("ŁÓDŹ", pack.MainFont, 1, 1, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(accented, nullptr);
    EXPECT_EQ(accented->H, plain->H);
    EXPECT_EQ(accented->W, titleTextWidth("ŁÓDŹ", pack.MainFont, pack.MainHeight) + 6);

    const auto [plainBottom, plainTop] = coveredRows(*plain);
    const auto [accentBottom, accentTop] = coveredRows(*accented);
    ASSERT_GE(plainBottom, 0);
    ASSERT_GE(accentBottom, 0);
    // The capitals sit on the same baseline; the acute accents reach above
    // them, by a few pixels at least, but stay inside the raster.
    EXPECT_NEAR(accentBottom, plainBottom, 1);
    EXPECT_GE(accentTop, plainTop + 4);
    EXPECT_LT(accentTop, accented->H);
    // Capitals of an 83-pixel font are tall: most of the line's height.
    EXPECT_GE(plainTop - plainBottom, 50);
    // Antialiased edges: coverage between none and full.
    int partial = 0;
    for (size_t i = 3; i < accented->Pixels.size(); i += 4)
        if (accented->Pixels[i] > 0 && accented->Pixels[i] < 255) ++partial;
    EXPECT_GT(partial, 20);
}

TEST_F(TitleGdi, ACedillaBelowTheBaselineIsNotCutOff) {
    // Games 40 and 41: the cedilla reaches about 0.15 em below the baseline,
    // 12 rows of an 83-pixel font, more than the line's usual 5.
    initTitleFonts();
    const TitleFontPack& pack = titleState.FontPacks.at(0);
    const auto cedilla = makeTitleMainLineRaster("FRANÇOIS-ANDRÉ PHILIDOR", "ANONYMOUS", pack);
    const auto plain = makeTitleMainLineRaster("FRANCOIS-ANDRÉ PHILIDOR", "ANONYMOUS", pack);
    ASSERT_TRUE(cedilla);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->H, pack.MainHeight + 12);
    EXPECT_GE(plain->H - coveredRows(*plain).first, pack.MainHeight + 7) << "capitals end at the baseline";
    EXPECT_GE(cedilla->H, pack.MainHeight + 7 + 10);
    EXPECT_EQ(coveredRows(*cedilla).first, 0) << "the raster ends with the cedilla's last row";
    EXPECT_EQ(coveredRows(*cedilla).second - cedilla->H, coveredRows(*plain).second - plain->H)
        << "the same top";
}

TEST_F(TitleGdi, FiftyGamesOfTitlesLeaveNoGdiObjectsBehind) {
    liveObjects.clear();
    win.CreateFontW = countCreateFont;
    win.CreateCompatibleDC = countCreateDC;
    win.CreateDIBSection = countCreateDib;
    win.DeleteObject = countDeleteObject;
    win.DeleteDC = countDeleteDC;
    currentSettings.GameMode = GameModeChoice::Historical;
    const DWORD before = gdiObjects();
    initTitleFonts();
    DWORD afterFirst = 0;
    double now = 0;
    for (size_t i = 0; i < 50; ++i) {
        startGame(i % historicalGameCount, now);
        for (int frame = 0; frame < 3; ++frame, now += 0.5) {
            const CameraPose camera{{0, -10, 8}, {0, 0, 0}, 52};
            advanceTitle(currentSettings, chess.Game, now);
            drawGameTitleGL(describeViewFrom(currentSettings, FrameView{0, 0, 1280, 1080}, now, camera, camera));
        }
        ASSERT_NE(titleState.Texture, 0u) << "game " << i;
        if (i == 0) afterFirst = gdiObjects();
        EXPECT_EQ(gdiObjects(), afterFirst) << "game " << i;
        EXPECT_EQ(liveObjects.size(), 3u) << "game " << i;  // the three fonts, nothing else
    }
    cleanupTitleFonts();
    removeEmbeddedFonts();
    EXPECT_EQ(gdiObjects(), before);
    EXPECT_TRUE(liveObjects.empty());
}

}  // namespace
