#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "frame/board.h"
#include "frame/board_sets.h"
#include "frame/frame.h"
#include "frame_at.h"
#include "gl_recorder.h"
#include "pieces/lighting.h"
#include "pieces/solid_pass.h"
#include "saver/run.h"

namespace {
constexpr BoardSetChoice kTextured[] = {BoardSetChoice::Walnut, BoardSetChoice::Marble};
constexpr BoardSetChoice kAllSets[] = {BoardSetChoice::Classic, BoardSetChoice::Walnut, BoardSetChoice::Marble,
                                       BoardSetChoice::Tournament};

bool lightSquare(int square) { return (square % 8 + square / 8) % 2 == 1; }

double luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

struct PixelFigures {
    double Mean = 0;
    double Spread = 0;       // standard deviation of the texels' luminance
    double StepAlongU = 0;   // mean change to the next texel along u
    double StepAlongV = 0;   // the same along v
    double SeamAlongU = 0;   // mean change from the last column to the first
    double SeamAlongV = 0;   // from the last row to the first
};

PixelFigures figuresOf(const std::vector<uint8_t>& pixels) {
    const int n = kBoardTextureSize;
    const auto lum = [&](int x, int y) {
        const uint8_t* p = &pixels[(size_t(y) * size_t(n) + size_t(x)) * 4];
        return luminance(p[0], p[1], p[2]) / 255;
    };
    PixelFigures f;
    double sumSq = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double l = lum(x, y);
            f.Mean += l;
            sumSq += l * l;
            if (x + 1 < n) f.StepAlongU += std::abs(lum(x + 1, y) - l);
            if (y + 1 < n) f.StepAlongV += std::abs(lum(x, y + 1) - l);
        }
    const double count = double(n) * n;
    f.Mean /= count;
    f.Spread = std::sqrt(std::max(0.0, sumSq / count - f.Mean * f.Mean));
    f.StepAlongU /= double(n - 1) * n;
    f.StepAlongV /= double(n - 1) * n;
    for (int i = 0; i < n; ++i) {
        f.SeamAlongU += std::abs(lum(0, i) - lum(n - 1, i)) / n;
        f.SeamAlongV += std::abs(lum(i, 0) - lum(i, n - 1)) / n;
    }
    return f;
}

class BoardSetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        startRun();
        installGlRecorder();
    }
    void TearDown() override { resetRunState(); }

    FrameDescription frameWith(BoardSetChoice set, RenderModeChoice mode = RenderModeChoice::SolidWireframe) {
        currentSettings.RenderMode = mode;
        FrameDescription frame = frameAt(0);
        frame.BoardSet = set;
        return frame;
    }
};

// The noise the textures are made from: in [0, 1), continuous, and
// repeating with its period along both axes.
TEST(BoardNoiseTest, ValueNoiseRepeatsWithItsPeriodAndIsContinuous) {
    double lowest = 1, highest = 0;
    for (double x = -3; x < 9; x += 0.37) {
        for (double y = -2; y < 7; y += 0.41) {
            const double v = periodicValueNoise(x, y, 4, 6, 5);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            EXPECT_NEAR(v, periodicValueNoise(x + 4, y, 4, 6, 5), 1e-12);
            EXPECT_NEAR(v, periodicValueNoise(x, y - 6, 4, 6, 5), 1e-12);
            EXPECT_NEAR(v, periodicValueNoise(x + 1e-6, y, 4, 6, 5), 1e-4) << "continuous across cells";
        }
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LT(highest, 1);
    EXPECT_GT(highest - lowest, 0.5) << "noise, not a constant";
    EXPECT_NE(periodicValueNoise(0.5, 0.5, 4, 4, 1), periodicValueNoise(0.5, 0.5, 4, 4, 2)) << "the seed matters";
}

// Each textured set's two textures: the same every time they are made,
// patterned, the light one lighter than the dark one, and repeating without
// a seam (the step from the last texel to the first no larger than a step
// inside). Wood's grain runs along u: it changes less along u than across.
TEST(BoardNoiseTest, TexturesArePatternedSeamlessAndLightAboveDark) {
    EXPECT_TRUE(makeBoardTexturePixels(BoardSetChoice::Classic, true).empty());
    EXPECT_TRUE(makeBoardTexturePixels(BoardSetChoice::Tournament, false).empty());
    for (BoardSetChoice set : kTextured) {
        SCOPED_TRACE(int(set));
        std::map<bool, PixelFigures> figures;
        for (bool light : {true, false}) {
            SCOPED_TRACE(light);
            const std::vector<uint8_t> pixels = makeBoardTexturePixels(set, light);
            ASSERT_EQ(pixels.size(), size_t(kBoardTextureSize) * kBoardTextureSize * 4);
            EXPECT_EQ(pixels, makeBoardTexturePixels(set, light));
            const PixelFigures f = figuresOf(pixels);
            figures[light] = f;
            EXPECT_GT(f.Spread, 0.012) << "grained or veined, not flat";
            EXPECT_LT(f.Spread, 0.12) << "still one colour of square";
            EXPECT_LT(f.SeamAlongU, 2.5 * f.StepAlongU + 0.004);
            EXPECT_LT(f.SeamAlongV, 2.5 * f.StepAlongV + 0.004);
            if (set == BoardSetChoice::Walnut) {
                EXPECT_LT(f.StepAlongU, 0.8 * f.StepAlongV);
            }
        }
        EXPECT_GT(figures[true].Mean, 1.4 * figures[false].Mean);
    }
}

// Every square shows its own window of its colour's texture, a window of
// kSquareTextureSpan along each side with straight edges.
TEST(BoardNoiseTest, NoTwoSquaresShowTheSameWindow) {
    for (BoardSetChoice set : kTextured) {
        SCOPED_TRACE(int(set));
        std::set<std::vector<long>> windows;
        for (int square = 0; square < 64; ++square) {
            const auto c = squareTextureCorners(square, set);
            const double side1 = std::hypot(c[1][0] - c[0][0], c[1][1] - c[0][1]);
            const double side2 = std::hypot(c[3][0] - c[0][0], c[3][1] - c[0][1]);
            EXPECT_NEAR(side1, kSquareTextureSpan, 1e-12) << square;
            EXPECT_NEAR(side2, kSquareTextureSpan, 1e-12) << square;
            EXPECT_NEAR(c[0][0] + c[2][0], c[1][0] + c[3][0], 1e-12) << "a parallelogram";
            std::vector<long> key;
            for (const auto& corner : c)
                for (double t : corner) key.push_back(std::lround(1000 * (t - std::floor(t))));
            EXPECT_TRUE(windows.insert(key).second) << "square " << square << " repeats another";
            if (set == BoardSetChoice::Walnut) {
                EXPECT_NEAR(c[1][1], c[0][1], 1e-12) << "grain along the files";
            }
        }
    }
}

// The textures belong to the context, like the display lists: made once
// with it (one power-of-two image per square colour, repeating),
// deleted before it goes, made anew for the next one. A set without
// textures makes none; choosing another set deletes the old ones.
TEST_F(BoardSetsTest, TexturesAreMadeWithTheContextReleasedAndMadeAgain) {
    makeBoardTexturesGL(BoardSetChoice::Walnut);
    EXPECT_EQ(countGlCalls("GenTextures"), 2);
    static_assert((kBoardTextureSize & (kBoardTextureSize - 1)) == 0, "a power of two, as OpenGL 1.1 needs");
    int images = 0;
    for (const GlCall& c : glCalls()) {
        if (c.name != "TexImage2D") continue;
        EXPECT_EQ(c.args[1], 0);  // level
        EXPECT_EQ(c.args[3], kBoardTextureSize);
        EXPECT_EQ(c.args[4], kBoardTextureSize);
        ++images;
    }
    EXPECT_EQ(images, 2);
    int repeating = 0;
    for (const GlCall& c : glCalls())
        repeating += c.name == "TexParameteri" && (c.args[1] == GL_TEXTURE_WRAP_S || c.args[1] == GL_TEXTURE_WRAP_T) &&
                     c.args[2] == GL_REPEAT;
    EXPECT_EQ(repeating, 2 * 2) << "the squares' windows run over the textures' edges";
    const GLuint light = boardTextureState.Light, dark = boardTextureState.Dark;
    EXPECT_NE(light, 0u);
    EXPECT_NE(light, dark);
    EXPECT_GE(boardTextureState.MakingSec, 0);

    // Frames only use them.
    installGlRecorder();
    drawBoardGL(frameWith(BoardSetChoice::Walnut));
    drawBoardGL(frameWith(BoardSetChoice::Walnut));
    EXPECT_EQ(countGlCalls("GenTextures"), 0);
    EXPECT_EQ(countGlCalls("TexImage2D"), 0);

    // The window goes.
    installGlRecorder();
    releaseBoardTexturesGL();
    ASSERT_EQ(countGlCalls("DeleteTextures"), 1);
    for (const GlCall& c : glCalls()) {
        if (c.name == "DeleteTextures") {
            EXPECT_EQ(c.args, (std::vector<double>{2, double(light), double(dark)}));
        }
    }
    installGlRecorder();
    releaseBoardTexturesGL();
    EXPECT_EQ(countGlCalls("DeleteTextures"), 0) << "nothing twice";

    // The next context: its first frame makes textures of its own.
    installGlRecorder();
    drawBoardGL(frameWith(BoardSetChoice::Walnut));
    EXPECT_EQ(countGlCalls("GenTextures"), 2);
    EXPECT_NE(boardTextureState.Light, light);

    // Another textured set replaces them; the flat sets need none.
    installGlRecorder();
    makeBoardTexturesGL(BoardSetChoice::Marble);
    EXPECT_EQ(countGlCalls("DeleteTextures"), 1);
    EXPECT_EQ(countGlCalls("GenTextures"), 2);
    for (BoardSetChoice set : {BoardSetChoice::Classic, BoardSetChoice::Tournament}) {
        resetBoardTextureState();
        installGlRecorder();
        makeBoardTexturesGL(set);
        drawBoardGL(frameWith(set));
        EXPECT_EQ(countGlCalls("GenTextures"), 0);
        EXPECT_EQ(countGlCalls("BindTexture"), 0);
    }
}

struct DrawnSquare {
    std::array<float, 3> Colour{};
    GLuint Texture = 0;
    bool Textured = false;
    Vec3 Centre;
    std::vector<std::array<double, 2>> TexCoords;
};

// The squares as the recorded calls draw them: colour, bound texture (while
// GL_TEXTURE_2D is on) and texture coordinates of each quad.
std::vector<DrawnSquare> drawnSquares() {
    std::vector<DrawnSquare> squares;
    std::array<float, 3> colour{};
    GLuint bound = 0;
    bool texturing = false;
    int corner = 0;
    std::vector<std::array<double, 2>> coords;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Color4f" || c.name == "Color3f") colour = {float(c.args[0]), float(c.args[1]), float(c.args[2])};
        if (c.name == "BindTexture") bound = GLuint(c.args[1]);
        if (c.name == "Enable" && c.args[0] == GL_TEXTURE_2D) texturing = true;
        if (c.name == "Disable" && c.args[0] == GL_TEXTURE_2D) texturing = false;
        if (c.name == "Begin" && c.args[0] != GL_QUADS) break;  // past the squares: the marks
        if (c.name == "TexCoord2d") coords.push_back({c.args[0], c.args[1]});
        if (c.name != "Vertex3d") continue;
        if (corner == 0) squares.push_back({colour, bound, texturing, {}, {}});
        squares.back().Centre = squares.back().Centre + Vec3{c.args[0] / 4, c.args[1] / 4, c.args[2] / 4};
        corner = (corner + 1) % 4;
        if (corner == 0) {
            squares.back().TexCoords = coords;
            coords.clear();
        }
    }
    return squares;
}

int squareAt(Vec3 centre) { return int(std::lround(centre.Y + 3.5)) * 8 + int(std::lround(centre.X + 3.5)); }

// What each set draws on the 64 squares: its two colours, or its two
// textures each on its own colour's squares with the window of that square;
// the wireframe style keeps Classic's black and white under its inverted
// lines. Texturing is off again afterwards.
TEST_F(BoardSetsTest, EachSetDrawsItsSquares) {
    for (RenderModeChoice mode : {RenderModeChoice::Solid, RenderModeChoice::SolidWireframe, RenderModeChoice::Wireframe}) {
        for (BoardSetChoice set : kAllSets) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " set " << int(set));
            resetBoardTextureState();
            installGlRecorder();
            drawBoardGL(frameWith(set, mode));
            const std::vector<DrawnSquare> squares = drawnSquares();
            ASSERT_EQ(squares.size(), 64u);
            const BoardSetChoice shown = mode == RenderModeChoice::Wireframe ? BoardSetChoice::Classic : set;
            // The set whose textures a context makes at its start.
            EXPECT_EQ(shownBoardSet(mode, set), shown);
            const BoardSetLook look = boardSetLook(shown);
            std::set<int> seen;
            for (const DrawnSquare& s : squares) {
                const int square = squareAt(s.Centre);
                EXPECT_TRUE(seen.insert(square).second);
                const bool light = lightSquare(square);
                EXPECT_EQ(s.Textured, look.Textured) << square;
                if (look.Textured) {
                    EXPECT_EQ(s.Texture, light ? boardTextureState.Light : boardTextureState.Dark) << square;
                    const auto want = squareTextureCorners(square, shown);
                    ASSERT_EQ(s.TexCoords.size(), 4u);
                    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(s.TexCoords[k], want[k]) << square;
                } else {
                    EXPECT_EQ(s.Colour, light ? look.Light : look.Dark) << square;
                    EXPECT_TRUE(s.TexCoords.empty());
                }
            }
            EXPECT_EQ(glStateAfterCalls().Enabled.count(GL_TEXTURE_2D), 0u);
            // The title's fading texture needs GL_MODULATE back.
            double envMode = GL_MODULATE;
            for (const GlCall& c : glCalls())
                if (c.name == "TexEnvi" && c.args[1] == GL_TEXTURE_ENV_MODE) envMode = c.args[2];
            EXPECT_EQ(envMode, GL_MODULATE);
        }
    }
    EXPECT_EQ(boardSetLook(BoardSetChoice::Classic).Light, (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(boardSetLook(BoardSetChoice::Classic).Dark, (std::array<float, 3>{0, 0, 0}));
}

// The slab takes its set's tone, apart from both square colours; under the
// wireframe style's lines, Classic's.
TEST_F(BoardSetsTest, TheSlabTakesItsSetsTone) {
    for (RenderModeChoice mode : {RenderModeChoice::SolidWireframe, RenderModeChoice::Wireframe}) {
        for (BoardSetChoice set : kAllSets) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " set " << int(set));
            installGlRecorder();
            drawBoardSlabGL(frameWith(set, mode));
            GlState state = glStateAfterCalls();
            const std::vector<double> tone = state.Materials[{GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE}];
            const BoardSetLook look = boardSetLook(mode == RenderModeChoice::Wireframe ? BoardSetChoice::Classic : set);
            ASSERT_EQ(tone.size(), 4u);
            for (size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(float(tone[k]), float(look.SlabTone[k]));
            const double slab = luminance(tone[0], tone[1], tone[2]);
            if (!look.Textured) {
                EXPECT_GT(std::abs(slab - luminance(look.Light[0], look.Light[1], look.Light[2])), 0.15);
                EXPECT_GT(std::abs(slab - luminance(look.Dark[0], look.Dark[1], look.Dark[2])), 0.1);
            }
        }
    }
    EXPECT_EQ(boardSetLook(BoardSetChoice::Classic).SlabTone, kClassicSlabTone);
}

// The solid pieces take their set's tones; the set comes from the stored
// display choices through the frame's description.
TEST_F(BoardSetsTest, PiecesTakeTheirSetsTones) {
    for (BoardSetChoice set : kAllSets) {
        SCOPED_TRACE(int(set));
        DisplayChoices display;
        display.BoardSet = set;
        currentSettings.RenderMode = RenderModeChoice::Solid;
        const FrameDescription frame =
            describeViewFrom(currentSettings, FrameView{0, 0, 800, 600}, 0, CameraPose{}, CameraPose{}, display);
        EXPECT_EQ(frame.BoardSet, set);
        installGlRecorder();
        drawSolidPiecesGL(frame);
        std::set<std::array<float, 3>> tones;
        for (const GlCall& c : glCalls())
            if (c.name == "Materialfv" && c.args[1] == GL_AMBIENT_AND_DIFFUSE)
                tones.insert({float(c.args[2]), float(c.args[3]), float(c.args[4])});
        const PieceTones want = pieceTones(set);
        EXPECT_EQ(tones, (std::set<std::array<float, 3>>{want.White, want.Black}));
    }
    EXPECT_EQ(pieceTones(BoardSetChoice::Classic).White, (std::array<float, 3>{0.92f, 0.92f, 0.92f}));
    EXPECT_EQ(pieceTones(BoardSetChoice::Classic).Black, (std::array<float, 3>{0.18f, 0.18f, 0.18f}));
}
}  // namespace
