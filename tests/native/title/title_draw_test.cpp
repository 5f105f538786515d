// Placement, fade, texture and drawing of the title, with the fake platform
// and the GL recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "app/clamp.h"
#include "app/settings.h"
#include "frame_at.h"
#include "chess/game_driver.h"
#include "fake_title_platform.h"
#include "frame/frame.h"
#include "gl_recorder.h"
#include "title/title_draw.h"
#include "saver/run.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

namespace {
using namespace title_test;

// The usual camera, in front of the board and above it, looking at its centre. Tests that move the
// eye do so to show that a placed title stays put.
const Vec3 kEye{0, -10, 8};
const Vec3 kTarget{0, 0, 0};

TEST(TitlePlacement, ThePartsExampleSitsCentredInTheBand) {
    // 1920 x 1080, scene top at 700: upper 1062, lower 719, band 343; a
    // 1500 x 170 title keeps its size and is centred in the band.
    const TitlePlacement p = placeTitle(1920, 1080, 700, 1500, 170);
    EXPECT_EQ(p.X, 960);
    EXPECT_EQ(p.Y, 890);
    EXPECT_DOUBLE_EQ(p.Scale, 1.0);
    EXPECT_TRUE(p.Init);
}

TEST(TitlePlacement, ATooWideTitleShrinksToWithin18PixelsOfEachSide) {
    const TitlePlacement p = placeTitle(1920, 1080, 700, 4000, 170);
    EXPECT_NEAR(p.Scale, 1884.0 / 4000.0, 1e-12);
    EXPECT_NEAR(4000 * p.Scale, 1920 - 2 * 18, 1e-9);
    // A small preview: the title is never enlarged, only shrunk.
    const TitlePlacement small = placeTitle(320, 240, 150, 400, 40);
    EXPECT_NEAR(small.Scale, 284.0 / 400.0, 1e-12);
    EXPECT_DOUBLE_EQ(placeTitle(320, 240, 100, 100, 20).Scale, 1.0);
}

TEST(TitlePlacement, ATitleTallerThanTheBandShrinksToItsHeight) {
    const TitlePlacement p = placeTitle(1920, 1080, 700, 1500, 500);
    EXPECT_NEAR(p.Scale, 343.0 / 500.0, 1e-12);
    EXPECT_EQ(p.Y, 719 + 343 / 2);
}

TEST(TitlePlacement, ASceneReachingTheTopLeavesABandOf24Pixels) {
    for (int top : {1050, 1080, 5000}) {
        const TitlePlacement p = placeTitle(1920, 1080, top, 1500, 170);
        EXPECT_NEAR(p.Scale, 24.0 / 170.0, 1e-12) << top;
        EXPECT_EQ(p.Y, 1038 + 12) << top;  // lower = upper - 24 = 1038
    }
}

TEST(TitlePlacement, AnEmptyTextureKeepsScaleOne) {
    EXPECT_DOUBLE_EQ(placeTitle(1920, 1080, 700, 0, 0).Scale, 1.0);
}

TEST(SceneTop, ProjectsTheHighestCornerOfTheSceneBox) {
    // Values from an independent calculation of the same projection.
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, -10, 8}, {0, 0, 0}, 52, 0), 834);
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, -10, 8}, {0, 0, 0}, 52, 45), 883);  // the board turned
    EXPECT_EQ(projectedSceneTopY(640, 1080, {0, -10, 8}, {0, 0, 0}, 52, 0), 834);   // the width is not used
}

TEST(SceneTop, AStraightDownCameraUsesTheFallbackRightVector) {
    // Forward parallel to the vertical: right falls back to (1, 0, 0), up is +Y.
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, 0, 20}, {0, 0, 0}, 52, 0), 797);
}

// None of these three views gives a usable projection, so the result is the middle of the window,
// 1080 / 2 = 540.
TEST(SceneTop, HalfTheHeightWhenNothingIsInFrontOrTheViewIsFlat) {
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, 0, 5}, {0, 0, 10}, 52, 0), 540);  // looking up, away
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, -10, 8}, {0, 0, 0}, 0, 0), 540);  // no field of view
    EXPECT_EQ(projectedSceneTopY(1920, 1080, {0, 0, 0}, {0, 0, 0}, 52, 0), 540);   // eye on target
}

// One frame's title in a w x h view seen from `eye`: the title's state is
// advanced, the view described and its title drawn; returns the description.
DrawnTitle showTitle(int w, int h, double now, Vec3 eye = kEye) {
    advanceTitle(currentSettings, chess.Game, now);
    const FrameDescription frame = frameAt(now, 0, CameraPose{eye, kTarget, 52}, w, h);
    drawGameTitleGL(frame);
    return frame.Title;
}

class TitleDrawing : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        initTitleFonts();
        startHistoricalGame("Adolf Anderssen v Lionel Kieseritzky", "Casual game", "London", "1851", 10);
    }
    DrawnTitle frame(double now, Vec3 eye = kEye) { return showTitle(1920, 1080, now, eye); }
};

TEST_F(TitleDrawing, FadesInOver2Point3SecondsWithSmootherstep) {
    EXPECT_DOUBLE_EQ(titleFadeIn(chess.Game, 9), 0.0);
    EXPECT_DOUBLE_EQ(titleFadeIn(chess.Game, 10), 0.0);
    EXPECT_NEAR(titleFadeIn(chess.Game, 10 + 1.15), 0.5, 1e-12);
    EXPECT_NEAR(titleFadeIn(chess.Game, 10 + 0.46), 0.2 * 0.2 * 0.2 * (0.2 * (6 * 0.2 - 15) + 10), 1e-12);
    EXPECT_DOUBLE_EQ(titleFadeIn(chess.Game, 10 + 2.3), 1.0);
    EXPECT_DOUBLE_EQ(titleFadeIn(chess.Game, 100), 1.0);

    frame(10 + 1.15);
    ASSERT_EQ(countGlCalls("Color4f"), 1);
    for (const GlCall& c : glCalls())
        if (c.name == "Color4f") {
            EXPECT_EQ(c.args, (std::vector<double>{1, 1, 1, 0.5}));
        }
}

// The alpha of the title quad in the calls recorded since the recorder was
// installed; -1 when no title quad was drawn.
double drawnTitleAlpha() {
    double alpha = -1;
    for (const GlCall& c : glCalls())
        if (c.name == "Color4f") alpha = c.args.at(3);
    return alpha;
}

TEST_F(TitleDrawing, FadesOutOver0Point6SecondsOnceTheGameEnds) {
    struct Case {
        const char* what;
        void (*end)();
    } cases[] = {
        {"last move made", [] { chess.Game.ScriptIndex = static_cast<int64_t>(chess.Game.Script.size()); }},
        {"mate fade", [] { chess.Game.Phase = GamePhase::MateFade; }},
        {"mate hold", [] { chess.Game.Phase = GamePhase::MateHold; }},
        {"mate burst", [] { chess.Game.Phase = GamePhase::MateBurst; }},
        {"game over", [] { chess.Game.Phase = GamePhase::GameOver; }},
    };
    for (const Case& c : cases) {
        startHistoricalGame("Adolf Anderssen v Lionel Kieseritzky", "Casual game", "London", "1851", 10);
        frame(20);  // the last frame that shows the title in full
        c.end();
        const std::pair<double, double> expected[] = {
            {20, 1}, {20.15, 1 - smootherstep(0.25)}, {20.3, 0.5}, {20.45, 1 - smootherstep(0.75)}, {20.6, -1}, {25, -1}};
        for (const auto& [now, alpha] : expected) {
            installGlRecorder();
            frame(now);
            if (alpha < 0) {
                EXPECT_TRUE(glCalls().empty()) << c.what << " at " << now << ":\n" << glCallSummary();
            } else {
                EXPECT_NEAR(drawnTitleAlpha(), alpha, 1e-6) << c.what << " at " << now;
            }
        }
    }
    EXPECT_DOUBLE_EQ(titleFadeOut(3, 3), 1.0);
    EXPECT_DOUBLE_EQ(titleFadeOut(3.3, 3), 0.5);
    EXPECT_DOUBLE_EQ(titleFadeOut(3.6, 3), 0.0);
}

TEST_F(TitleDrawing, AFadeOutStartsFromWhereTheFadeInHasGot) {
    frame(10.5);
    chess.Game.Phase = GamePhase::MateFade;
    installGlRecorder();
    frame(10.8);
    EXPECT_NEAR(drawnTitleAlpha(), titleFadeIn(chess.Game, 10.8) * 0.5, 1e-6);
}

TEST_F(TitleDrawing, AGameThatEndsBeforeItsTitleShowedDoesNotShowIt) {
    chess.Game.Phase = GamePhase::MateFade;
    frame(12);
    EXPECT_EQ(countGlCalls("Begin"), 0);
    EXPECT_EQ(countGlCalls("GenTextures"), 0);
    // Nor does a view that had not placed the title by then.
    startHistoricalGame("Adolf Anderssen v Lionel Kieseritzky", "Casual game", "London", "1851", 10);
    frame(12);
    chess.Game.Phase = GamePhase::MateFade;
    installGlRecorder();
    showTitle(1280, 1024, 12.1, kEye);
    EXPECT_EQ(countGlCalls("Begin"), 0);
}

TEST_F(TitleDrawing, ThroughAWholeGameTheTitleNeverJumps) {
    // The Opera Game (library entry 2, mate on move 17) at 60 frames a
    // second with the real driver: the title fades in, stays, and fades out
    // after the mating move; no frame changes its opacity by more than a
    // smooth fade of that length would.
    startRun();
    chess.GameOrder.resize(historicalLibrary().GameCount);
    std::iota(chess.GameOrder.begin(), chess.GameOrder.end(), 0);
    std::swap(chess.GameOrder[0], chess.GameOrder[2]);
    chess.GameOrderPos = 0;
    initChessGame(0);
    ASSERT_NE(chess.Game.Title.find("Morphy"), std::string::npos);
    const double dt = 1.0 / 60;
    const double steepest = 1.875 * dt / kTitleFadeOutSec;  // smootherstep's steepest slope over one frame
    double previous = 0, lastMoveAt = -1, goneAt = -1;
    for (double now = 0; now < 200 && goneAt < 0; now += dt) {
        updateChessGame(now);
        if (lastMoveAt < 0 && chess.Game.ScriptIndex == static_cast<int64_t>(chess.Game.Script.size())) lastMoveAt = now;
        installGlRecorder();
        frame(now);
        const double alpha = std::max(0.0, drawnTitleAlpha());
        ASSERT_LE(std::abs(alpha - previous), steepest + 1e-9) << "at " << now;
        if (lastMoveAt >= 0 && alpha == 0 && previous > 0) goneAt = now;
        previous = alpha;
    }
    ASSERT_GE(lastMoveAt, 0) << "the game did not end";
    // Within a few frames: the fade starts from the frame before the last
    // move, and an alpha below 0.001 draws nothing.
    EXPECT_NEAR(goneAt - lastMoveAt, kTitleFadeOutSec, 3 * dt);
}

TEST_F(TitleDrawing, TheFirstFrameBuildsTheTextureAndPlacesTheTitleOnce) {
    frame(10.5);
    ASSERT_EQ(countGlCalls("GenTextures"), 1);
    ASSERT_NE(titleState.Texture, 0u);
    const auto title = composeTitleRaster("ADOLF ANDERSSEN", "LIONEL KIESERITZKY",
                                          "CASUAL GAME · LONDON · 1851", titleState.FontPacks[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(titleState.TextureWidth, title->W);
    EXPECT_EQ(titleState.TextureHeight, title->H);
    EXPECT_EQ(titleState.TextureKey, "ADOLF ANDERSSEN|LIONEL KIESERITZKY|CASUAL GAME · LONDON · 1851|" +
                                   std::to_string(titleState.FontPacks[0].MainFont));

    // Upload: linear filters, clamped edges, the raster's exact size in RGBA.
    std::vector<std::vector<double>> params, images;
    for (const GlCall& c : glCalls()) {
        if (c.name == "TexParameteri") params.push_back(c.args);
        if (c.name == "TexImage2D") images.push_back(c.args);
    }
    EXPECT_EQ(params, (std::vector<std::vector<double>>{{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                                        {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                        {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP},
                                                        {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP}}));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0], (std::vector<double>{GL_TEXTURE_2D, 0, GL_RGBA, double(title->W), double(title->H), 0,
                                              GL_RGBA, GL_UNSIGNED_BYTE}));

    const TitlePlacement expected = placeTitle(
        1920, 1080, projectedSceneTopY(1920, 1080, kEye, kTarget, 52, 0), title->W, title->H);
    const TitlePlacement& placed = titleState.Placement;
    EXPECT_TRUE(placed.Init);
    EXPECT_EQ(placed.X, expected.X);
    EXPECT_EQ(placed.Y, expected.Y);
    EXPECT_EQ(placed.Scale, expected.Scale);

    // Later frames of the game: no new texture, no new rasters, the same
    // place even when the camera has moved.
    const size_t draws = fakeTitle.Draws.size();
    installGlRecorder();
    frame(11, {3, -9, 5});
    frame(12, {-4, -7, 9});
    EXPECT_EQ(countGlCalls("GenTextures"), 0);
    EXPECT_EQ(countGlCalls("TexImage2D"), 0);
    EXPECT_EQ(countGlCalls("DeleteTextures"), 0);
    EXPECT_EQ(fakeTitle.Draws.size(), draws);
    EXPECT_EQ(titleState.Placement.Y, expected.Y);
}

// Which capabilities are on, and the blend factors, after the calls before
// index `upTo` (all calls when it is past the end), starting from the state
// the frame leaves for its last pass: depth test on, the rest off.
struct TitleGlState {
    std::map<GLenum, bool> On{{GL_DEPTH_TEST, true}};
    std::vector<double> BlendFunc;
    int ModelViewDepth = 0, ProjectionDepth = 0;  // pushes less pops
    bool on(GLenum cap) const { return On.count(cap) && On.at(cap); }
};
TitleGlState titleGlStateBefore(size_t upTo) {
    TitleGlState st;
    GLenum mode = GL_MODELVIEW;
    const auto& calls = glCalls();
    for (size_t i = 0; i < calls.size() && i < upTo; ++i) {
        const GlCall& c = calls[i];
        if (c.name == "Enable") st.On[GLenum(c.args[0])] = true;
        if (c.name == "Disable") st.On[GLenum(c.args[0])] = false;
        if (c.name == "BlendFunc") st.BlendFunc = c.args;
        if (c.name == "MatrixMode") mode = GLenum(c.args[0]);
        int& depth = mode == GL_PROJECTION ? st.ProjectionDepth : st.ModelViewDepth;
        if (c.name == "PushMatrix") ++depth;
        if (c.name == "PopMatrix") --depth;
    }
    return st;
}

TEST_F(TitleDrawing, QuadsOverTheSceneWithTheStateSetAndRestored) {
    frame(10.5);
    installGlRecorder();
    const DrawnTitle drawn = frame(20);
    const size_t quads = titleState.TextureInk.size();
    ASSERT_EQ(quads, 2u) << "the players' line and the line beneath";
    ASSERT_EQ(countGlCalls("Begin", GL_QUADS), 1) << glCallSummary();
    const std::vector<std::string> names = glCallNames();
    const size_t begin = size_t(std::find(names.begin(), names.end(), "Begin") - names.begin());

    // While the quads are sent: unlit, over everything (no depth test), not
    // inverted, blended by the texture's coverage, textured with the
    // title's texture, in the view's pixels.
    const TitleGlState during = titleGlStateBefore(begin);
    EXPECT_FALSE(during.on(GL_LIGHTING));
    EXPECT_FALSE(during.on(GL_DEPTH_TEST));
    EXPECT_FALSE(during.on(GL_COLOR_LOGIC_OP));
    EXPECT_TRUE(during.on(GL_BLEND));
    EXPECT_TRUE(during.on(GL_TEXTURE_2D));
    EXPECT_EQ(during.BlendFunc, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(during.ProjectionDepth, 1);
    EXPECT_EQ(during.ModelViewDepth, 1);
    for (const GlCall& c : glCalls()) {
        if (c.name == "Ortho") { EXPECT_EQ(c.args, (std::vector<double>{0, 1920, 0, 1080, -1, 1})); }
        if (c.name == "BindTexture") { EXPECT_EQ(c.args, (std::vector<double>{GL_TEXTURE_2D, double(drawn.Texture)})); }
    }
    EXPECT_EQ(countGlCalls("Ortho"), 1);
    EXPECT_EQ(countGlCalls("TexCoord2d"), int(4 * quads));

    // Afterwards: depth test on again, blending and texturing off, both
    // matrix stacks as they were and the model-view matrix current.
    const TitleGlState after = titleGlStateBefore(names.size());
    EXPECT_TRUE(after.on(GL_DEPTH_TEST));
    EXPECT_FALSE(after.on(GL_BLEND));
    EXPECT_FALSE(after.on(GL_TEXTURE_2D));
    EXPECT_EQ(after.ProjectionDepth, 0);
    EXPECT_EQ(after.ModelViewDepth, 0);
    const auto lastMode = std::find(names.rbegin(), names.rend(), "MatrixMode");
    ASSERT_NE(lastMode, names.rend());
    EXPECT_EQ(glCalls()[size_t(names.rend() - lastMode) - 1].args[0], GL_MODELVIEW);

    // The description says what is drawn: the texts, the texture, the place.
    EXPECT_TRUE(drawn.Shown);
    EXPECT_EQ(drawn.WhiteName, "ADOLF ANDERSSEN");
    EXPECT_EQ(drawn.BlackName, "LIONEL KIESERITZKY");
    EXPECT_EQ(drawn.MetaLine, "CASUAL GAME · LONDON · 1851");
    EXPECT_EQ(drawn.Texture, titleState.Texture);
    EXPECT_EQ(drawn.X, double(titleState.Placement.X));
    EXPECT_EQ(drawn.Y, double(titleState.Placement.Y));
    EXPECT_EQ(drawn.Alpha, 1.0);
    const auto& c = glCalls();

    // Each quad is the part of the whole texture's quad (around the placed
    // centre, on whole pixels) that holds ink; corners counter-clockwise.
    const TitlePlacement& p = titleState.Placement;
    ASSERT_EQ(p.Scale, 1.0);
    const double w = titleState.TextureWidth, h = titleState.TextureHeight;
    const double left = std::round(double(p.X) - w / 2);
    const double bottom = std::round(double(p.Y) - h / 2);
    for (size_t q = 0; q < quads; ++q) {
        const TitleTexelRect& r = titleState.TextureInk[q];
        const double corners[4][2] = {{double(r.X0), double(r.Y0)}, {double(r.X1), double(r.Y0)},
                                      {double(r.X1), double(r.Y1)}, {double(r.X0), double(r.Y1)}};
        for (size_t k = 0; k < 4; ++k) {
            const size_t i = begin + 1 + 8 * q + 2 * k;
            EXPECT_EQ(c[i].args, (std::vector<double>{corners[k][0] / w, corners[k][1] / h}));
            EXPECT_EQ(c[i + 1].args, (std::vector<double>{left + corners[k][0], bottom + corners[k][1], 0}));
        }
    }
}

TEST_F(TitleDrawing, OnlyTheInkIsDrawnAndAllOfIt) {
    frame(10.5);
    const auto title = composeTitleRaster("ADOLF ANDERSSEN", "LIONEL KIESERITZKY",
                                          "CASUAL GAME · LONDON · 1851", titleState.FontPacks[0]);
    ASSERT_TRUE(title);
    EXPECT_EQ(titleState.TextureInk, titleInkRects(*title));
    // The drawn parts cover far less than the whole texture.
    long drawn = 0;
    for (const TitleTexelRect& r : titleState.TextureInk) drawn += long(r.X1 - r.X0) * (r.Y1 - r.Y0);
    EXPECT_LT(drawn, long(title->W) * title->H * 3 / 4);
}

// The title texture of titleState centred on (x, y) at that scale and opacity.
DrawnTitle titleQuads(double x, double y, double scale, double alpha) {
    DrawnTitle t;
    t.Shown = true;
    t.X = x;
    t.Y = y;
    t.Scale = scale;
    t.Alpha = alpha;
    t.Texture = titleState.Texture;
    t.TextureWidth = titleState.TextureWidth;
    t.TextureHeight = titleState.TextureHeight;
    t.Ink = &titleState.TextureInk;
    return t;
}

TEST_F(TitleDrawing, AScaledTitleDrawsHalfATexelAroundTheInkForTheFilter) {
    titleState.Texture = 5;
    titleState.TextureWidth = 100;
    titleState.TextureHeight = 40;
    titleState.TextureInk = {{0, 2, 30, 10}, {20, 15, 100, 40}};
    installGlRecorder();
    drawTitleQuadsGL(titleQuads(500, 300, 0.5, 1));
    std::vector<std::vector<double>> texCoords;
    for (const GlCall& c : glCalls())
        if (c.name == "TexCoord2d") texCoords.push_back(c.args);
    // Clamped to the texture's edges.
    EXPECT_EQ(texCoords, (std::vector<std::vector<double>>{{0, 1.5 / 40},
                                                           {30.5 / 100, 1.5 / 40},
                                                           {30.5 / 100, 10.5 / 40},
                                                           {0, 10.5 / 40},
                                                           {19.5 / 100, 14.5 / 40},
                                                           {1, 14.5 / 40},
                                                           {1, 1},
                                                           {19.5 / 100, 1}}));
}

TEST_F(TitleDrawing, ViewsOfTwoSizesKeepAPlacementEachForTheGame) {
    // Two monitors of different sizes, drawn one after the other every frame.
    const auto views = [](double now, Vec3 eye) {
        showTitle(1024, 768, now, eye);
        showTitle(800, 600, now, eye);
    };
    views(10.5, kEye);
    views(11, {3, -9, 5});
    EXPECT_EQ(countGlCalls("GenTextures"), 1);
    const int texW = titleState.TextureWidth, texH = titleState.TextureHeight;
    const auto expected = [&](int w, int h) {
        return placeTitle(w, h, projectedSceneTopY(w, h, kEye, kTarget, 52, 0), texW, texH);
    };
    const TitlePlacement& first = titleState.Placement;
    EXPECT_EQ(first.Width, 1024);
    EXPECT_EQ(first.X, 512);
    EXPECT_EQ(first.Y, expected(1024, 768).Y);
    ASSERT_EQ(titleState.OtherPlacements.size(), 1u);
    const TitlePlacement& second = titleState.OtherPlacements[0];
    EXPECT_EQ(second.Width, 800);
    EXPECT_EQ(second.X, 400);
    EXPECT_EQ(second.Y, expected(800, 600).Y);
    EXPECT_EQ(second.Scale, expected(800, 600).Scale);

    // The next game places its titles afresh.
    startHistoricalGame("Paul Morphy v Duke Karl & Count Isouard", "Casual game", "Paris", "1858", 40);
    views(40.5, kEye);
    EXPECT_EQ(titleState.OtherPlacements.size(), 1u);
    EXPECT_EQ(titleState.Placement.Width, 1024);
}

TEST(TitleQuad, LandsOnWholePixelsWhateverTheTexturesSize) {
    // Texels map one to one onto pixels at scale 1, so the text stays sharp.
    installGlRecorder();
    resetTitleState();
    titleState.Texture = 5;
    for (int size : {300, 301}) {
        titleState.TextureWidth = size;
        titleState.TextureHeight = size / 3;
        titleState.TextureInk = {{0, 0, size, size / 3}};
        installGlRecorder();
        drawTitleQuadsGL(titleQuads(640, 900, 1, 1));
        for (const GlCall& c : glCalls())
            if (c.name == "Vertex3d") {
                EXPECT_EQ(c.args[0], std::floor(c.args[0])) << size;
                EXPECT_EQ(c.args[1], std::floor(c.args[1])) << size;
            }
        EXPECT_EQ(countGlCalls("Vertex3d"), 4);
    }
    resetTitleState();
}

TEST_F(TitleDrawing, AViewThatWouldShrinkItBelowHalfShowsNoTitle) {
    // The preview box of the Screen Saver settings, and a larger window with
    // fonts of the same size.
    fakeTitle.ClientHeight = 112;
    initTitleFonts();
    showTitle(152, 112, 20, kEye);
    ASSERT_TRUE(titleState.Placement.Init);
    EXPECT_LT(titleState.Placement.Scale, 0.5);
    EXPECT_EQ(countGlCalls("Begin"), 0);
    EXPECT_EQ(countGlCalls("Enable"), 0) << "no state changed";

    startHistoricalGame("Adolf Anderssen v Lionel Kieseritzky", "Casual game", "London", "1851", 10);
    installGlRecorder();
    showTitle(480, 360, 20, kEye);
    EXPECT_GE(titleState.Placement.Scale, 0.5);
    EXPECT_EQ(countGlCalls("Begin"), 1);
}

TEST_F(TitleDrawing, AtTheGamesStartTheTitleIsBuiltButNotYetVisible) {
    frame(10);
    EXPECT_NE(titleState.Texture, 0u);
    EXPECT_EQ(countGlCalls("Begin"), 0);
    // The view is set up even at opacity 0, and only the quads are skipped. That differs from a
    // title that is too small, which leaves the GL state alone.
    EXPECT_EQ(countGlCalls("Ortho"), 1);
}

TEST_F(TitleDrawing, NothingIsDrawnWhenNoTitleIsDue) {
    struct Case {
        const char* what;
        void (*change)();
    } cases[] = {
        {"mate fade", [] { chess.Game.Phase = GamePhase::MateFade; }},
        {"mate hold", [] { chess.Game.Phase = GamePhase::MateHold; }},
        {"mate burst", [] { chess.Game.Phase = GamePhase::MateBurst; }},
        {"game over", [] { chess.Game.Phase = GamePhase::GameOver; }},
        {"no move left", [] { chess.Game.ScriptIndex = static_cast<int64_t>(chess.Game.Script.size()); }},
        {"no fonts", [] { cleanupTitleFonts(); }},
        {"no game record", [] { chess.Game.HasRecord = false; }},
        {"no title text", [] { chess.Game.Title.clear(); }},
        {"inactive", [] { chess.Game.Active = false; }},
        {"other game mode", [] { currentSettings.GameMode = GameModeChoice{1}; }},
    };
    for (const Case& c : cases) {
        initTitleFonts();
        startHistoricalGame("Tal v Botvinnik", "World Championship", "Moscow", "1960", 0);
        currentSettings.GameMode = GameModeChoice::Historical;
        c.change();
        installGlRecorder();
        frame(5);
        EXPECT_TRUE(glCalls().empty()) << c.what << ":\n" << glCallSummary();
    }
    // The phases around the moves do show it.
    for (GamePhase phase : {GamePhase::Waiting, GamePhase::HandReach, GamePhase::CaptureGlow, GamePhase::CaptureBurst,
                            GamePhase::Move, GamePhase::NewGame}) {
        initTitleFonts();
        startHistoricalGame("Tal v Botvinnik", "World Championship", "Moscow", "1960", 0);
        chess.Game.Phase = phase;
        currentSettings.GameMode = GameModeChoice::Historical;
        installGlRecorder();
        frame(5);
        EXPECT_EQ(countGlCalls("Begin", GL_QUADS), 1) << "phase " << static_cast<int>(phase);
    }
}

TEST_F(TitleDrawing, WholeFramesMakeOneTexturePerGameAndDeleteItWhenTheNextGameStarts) {
    startRun();  // the real scene and driver; the first game starts at time 0
    std::vector<double> textures;
    double now = 0;
    for (int g = 0; g < 4; ++g) {
        if (g > 0) initChessGame(now);  // the driver starts the next game
        const std::string meta = titleMetaLine(chess.Game);
        for (int f = 0; f < 3; ++f, now += 0.5) ASSERT_TRUE(drawFrameGL(currentSettings, 1920, 1080, now));
        ASSERT_NE(titleState.Texture, 0u) << "game " << g;
        textures.push_back(titleState.Texture);
        // The cache holds this game's grey line only.
        ASSERT_EQ(titleState.RasterCache.size(), meta.empty() ? 0u : 1u) << "game " << g;
        EXPECT_EQ(titleState.RasterCache.begin()->first,
                  titleRasterKey(meta, titleState.FontPacks[0].MetaFont, 122 / 255.0, 122 / 255.0, 122 / 255.0));
    }
    EXPECT_EQ(countGlCalls("GenTextures"), 4);
    EXPECT_EQ(countGlCalls("TexImage2D"), 4);
    std::vector<double> deleted;
    for (const GlCall& c : glCalls())
        if (c.name == "DeleteTextures") deleted.push_back(c.args.at(1));
    EXPECT_EQ(deleted, std::vector<double>(textures.begin(), textures.end() - 1));
    // The title is the frame's last drawing: the last quad of the last frame.
    const std::vector<std::string> names = glCallNames();
    const auto lastBegin = std::find(names.rbegin(), names.rend(), "Begin");
    ASSERT_NE(lastBegin, names.rend());
    EXPECT_NE(std::find(names.rbegin(), lastBegin, "TexCoord2d"), lastBegin);
}

TEST_F(TitleDrawing, AFailedRasterDrawsNothingAndIsTriedAgainNextFrame) {
    fakeTitle.FailDraw = true;
    frame(12);
    EXPECT_EQ(titleState.Texture, 0u);
    EXPECT_FALSE(titleState.Placement.Init);
    EXPECT_EQ(countGlCalls("GenTextures"), 0);
    EXPECT_EQ(countGlCalls("Begin"), 0);

    fakeTitle.FailDraw = false;
    frame(13);
    EXPECT_NE(titleState.Texture, 0u);
    EXPECT_TRUE(titleState.Placement.Init);
    EXPECT_EQ(countGlCalls("Begin", GL_QUADS), 1);
}

TEST_F(TitleDrawing, ATextureIsDeletedOnlyWhileTheGlContextExists) {
    frame(11);
    const GLuint texture = titleState.Texture;
    ASSERT_NE(texture, 0u);
    installGlRecorder();
    fakeTitle.GlContext = false;
    clearTitleTexture();
    EXPECT_EQ(countGlCalls("DeleteTextures"), 0);
    EXPECT_EQ(titleState.Texture, 0u);
    EXPECT_EQ(titleState.TextureWidth, 0);
    EXPECT_EQ(titleState.TextureHeight, 0);
    EXPECT_TRUE(titleState.TextureKey.empty());
}

}  // namespace
