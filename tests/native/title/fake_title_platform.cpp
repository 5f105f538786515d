/*
 * Answers the title's font, measuring and drawing calls with plain arithmetic and keeps what it
 * was asked in the one global fakeTitle. installFakeTitlePlatform clears that record and puts
 * these functions into titlePlatform, so a test sets its failure switches after installing and
 * reads the counters after running the title code. A font handle is a position in fakeTitle.Fonts
 * plus one, so createFont has to come before any call that takes a handle. The raster helpers at
 * the end read finished rasters, and TitleFixture wraps setup and teardown around each test.
 */
#include "fake_title_platform.h"

#include <algorithm>

#include "chess/game_library.h"
#include "gl_recorder.h"
#include "saver/run.h"

namespace title_test {

FakeTitleSystem fakeTitle;

// Whole-number divisions, so sizes round down: a font 40 high has glyphs 20 wide and 30 tall in an
// extent 50 high.
int glyphAdvance(int height) { return height / 2; }
int glyphHeight(int height) { return height * 3 / 4; }
int extentHeight(int height) { return height + height / 4; }
// Rounds up, unlike its neighbours: 40 * 147 + 999 is 6879, giving 6 rows, which fits in the 14
// that fontDescent gives for that height.
int cedillaDepth(int height) { return (height * 147 + 999) / 1000; }
int fontDescent(int height) { return height * 35 / 100; }

namespace {

// The context is fakeTitle.
FakeTitleSystem& systemOf(void* context) { return *static_cast<FakeTitleSystem*>(context); }

bool hasDeviceContext(void* context) { return systemOf(context).DeviceContext; }
bool hasGlContext(void* context) { return systemOf(context).GlContext; }
int clientHeight(void* context) { return systemOf(context).ClientHeight; }

// The attempt is counted and noted even when it is set to fail. Only the pointer and size are
// kept, so the bytes stay the caller's.
uintptr_t addFontResource(void*, const unsigned char* data, size_t size) {
    ++fakeTitle.FontResourcesAdded;
    fakeTitle.Added.emplace_back(data, size);
    return fakeTitle.FailFontResource ? 0 : 0xF0;
}
void removeFontResource(void*, uintptr_t) { ++fakeTitle.FontResourcesRemoved; }

TitleFont createFont(void*, const std::u16string& face, int weight, int height) {
    const auto& failing = fakeTitle.FailingFaces;
    // Tested before the substitution, so a face in both lists fails, and a failed face leaves no
    // record in Fonts.
    if (std::find(failing.begin(), failing.end(), face) != failing.end()) return 0;
    const auto& missing = fakeTitle.MissingFaces;
    const bool substituted = std::find(missing.begin(), missing.end(), face) != missing.end();
    fakeTitle.Fonts.push_back({substituted ? u"Arial" : face, weight, height, false});
    // The size after the push is the new index plus one: the first font gets 1, and 0 stays free
    // to mean failure.
    return fakeTitle.Fonts.size();
}
// Gives the face actually made, so a caller that asked for a missing face can notice the
// substitute by reading "Arial" here.
std::u16string fontFace(void*, TitleFont font) { return fakeTitle.font(font).Face; }
int descent(void*, TitleFont font) { return fontDescent(fakeTitle.font(font).Height); }
// Marks the entry and leaves it in place, since erasing it would shift the handles of all later
// fonts. A handle never given out makes at() throw.
void deleteFont(void*, TitleFont font) { fakeTitle.Fonts.at(font - 1).Deleted = true; }

bool glyphsPresent(void*, TitleFont font, const std::u16string& text, std::vector<bool>* present) {
    if (fakeTitle.GlyphsUnknown) return false;
    char16_t limit = 0xFFFF;
    for (const auto& [face, last] : fakeTitle.GlyphLimits)
        if (face == fakeTitle.font(font).Face) limit = last;
    present->clear();
    const bool mathematics = fakeTitle.font(font).Face == u"Bebas Neue";
    // The limit is exclusive, and each UTF-16 unit gets its own answer. "Δ" is U+0394, past the
    // 0x0250 limit of "Bebas Neue", so it needs the exception.
    for (char16_t u : text) present->push_back(u < limit || (mathematics && u == u'Δ'));
    return true;
}

bool textExtent(void*, TitleFont font, const std::u16string& text, int* cx, int* cy) {
    // Counts failed measurements too, such as those with a deleted font, for which cx and cy are
    // left untouched.
    ++fakeTitle.Measures;
    const FakeFont& f = fakeTitle.font(font);
    if (f.Deleted) return false;
    *cx = glyphAdvance(f.Height) * static_cast<int>(text.size());
    *cy = extentHeight(f.Height);
    return true;
}

bool drawText(void*, int w, int h, TitleTextAlign align, const std::vector<TitleTextRun>& runs,
              std::vector<uint8_t>* pixels) {
    // Recorded before the failure switch is looked at, so a test can still see what a failed draw
    // was asked for.
    fakeTitle.Draws.push_back({w, h, align, runs});
    if (fakeTitle.FailDraw) return false;
    pixels->assign(size_t(w) * size_t(h) * 4, 0);
    for (const TitleTextRun& run : runs) {
        const FakeFont& f = fakeTitle.font(run.Font);
        const int advance = glyphAdvance(f.Height), tall = glyphHeight(f.Height);
        // Rows count downwards here. With baseline alignment, Y = 50 and a font 40 high cover rows
        // 20 to 49; otherwise Y is already the top row.
        const int top = align == TitleTextAlign::Baseline ? run.Y - tall : run.Y;
        for (size_t k = 0; k < run.Text.size(); ++k) {
            const int left = run.X + static_cast<int>(k) * advance;
            const int below = run.Text[k] == u'\u00C7' ? cedillaDepth(f.Height) : 0;
            for (int y = std::max(0, top); y < std::min(h, top + tall + below); ++y) {
                // Clipped to the bitmap on both sides, so a run placed partly outside writes
                // nothing out of bounds. Stopping one short of the advance leaves a blank column
                // between glyphs.
                for (int x = std::max(0, left); x < std::min(w, left + advance - 1); ++x) {
                    uint8_t* p = pixels->data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                    p[0] = p[1] = p[2] = 90;
                    // Columns 0, 1 and 2 peak in bytes 0, 1 and 2 in turn, so code reading one
                    // fixed channel would get 90 in two columns of three. The fourth byte stays 0.
                    p[x % 3] = 255;
                }
            }
        }
    }
    return true;
}

}  // namespace

void installFakeTitlePlatform() {
    // Assigned in place, so the address handed over as the context below stays valid, but any
    // switch set earlier is lost.
    fakeTitle = FakeTitleSystem{};
    resetTitleState();
    // Filled by position: the order must follow the members of TitlePlatform, not the order of the
    // definitions above.
    titlePlatform = TitlePlatform{&fakeTitle, hasDeviceContext, hasGlContext, clientHeight, addFontResource,
                                  removeFontResource, createFont, deleteFont, fontFace, descent, glyphsPresent,
                                  textExtent, drawText};
}

int rasterAlpha(const TitleTextRaster& r, int x, int y) {
    // Four bytes a pixel with alpha last. Only the end of the whole buffer is checked by at(); an
    // x equal to W reads the next row.
    return r.Pixels.at((size_t(y) * size_t(r.W) + size_t(x)) * 4 + 3);
}

namespace {
// First and last index along one axis with any coverage across the other.
std::pair<int, int> coveredRange(const TitleTextRaster& r, bool columns) {
    const int outer = columns ? r.W : r.H, inner = columns ? r.H : r.W;
    // Stays -1 if nothing is covered. Otherwise first is set once and last moves on with each
    // covered line, so gaps between glyphs don't show in the result.
    int first = -1, last = -1;
    for (int i = 0; i < outer; ++i)
        for (int k = 0; k < inner; ++k)
            if (rasterAlpha(r, columns ? i : k, columns ? k : i) > 0) {
                if (first < 0) first = i;
                last = i;
                break;
            }
    return {first, last};
}
}  // namespace

std::pair<int, int> coveredColumns(const TitleTextRaster& r) { return coveredRange(r, true); }
std::pair<int, int> coveredRows(const TitleTextRaster& r) { return coveredRange(r, false); }

void TitleFixture::SetUp() {
    resetRunState();
    installGlRecorder();
    installFakeTitlePlatform();
}

void TitleFixture::TearDown() {
    // Taken out before the reset, so whatever resetRunState calls through titlePlatform no longer
    // reaches the fake.
    titlePlatform = nullTitlePlatform();
    resetRunState();
}

void TitleFixture::startHistoricalGame(const std::string& title, const std::string& event,
                                       const std::string& place, const std::string& year, double start) {
    chess.Game = ChessGameState{};
    chess.Game.Active = true;
    chess.Game.HasRecord = true;
    chess.Game.Title = title;
    chess.Game.Event = event;
    chess.Game.Location = place;
    chess.Game.Year = year;
    chess.Game.TitleStart = start;
    chess.Game.Script = libraryGameMoves("e2e4 e7e5");
    // The counter lives outside chess.Game and survives the reset above, so even two games with
    // identical texts get different serials.
    chess.Game.Serial = ++chess.GamesStarted;
}

}  // namespace title_test
