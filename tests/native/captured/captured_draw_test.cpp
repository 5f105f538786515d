#include <cmath>
#include <numbers>
#include <utility>

#include "captured/captured_draw.h"
#include "chess/captured_rows.h"
#include "frame_at.h"
#include "geometry/line_sides.h"
#include "geometry/pieces.h"
#include "geometry/primitives.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "pieces_fixture.h"

namespace {
class CapturedDrawTest : public PiecesTest {
protected:
    Mesh& whiteRowMesh = byKind(scene.MeshByKind, PieceKind::Pawn);
    Mesh& blackRowMesh = byKind(scene.MeshByKind, PieceKind::Rook);
    void SetUp() override {
        PiecesTest::SetUp();
        whiteRowMesh = tinyMesh();
        whiteRowMesh.Segments = {{{1, 1, 1}, {1, 1, 2}}};
        blackRowMesh = tinyMesh();
        blackRowMesh.Segments = {{{9, 9, 9}, {9, 9, 8}}};
    }
    CapturedPieceDisplay entry(const Mesh* mesh, bool white, bool byWhite, double fadeInStart = 0) {
        CapturedPieceDisplay e;
        e.White = white;
        e.Kind = kindForMesh(mesh);
        e.Rot = white ? 0 : std::numbers::pi;
        e.CapturedByWhite = byWhite;
        e.FadeInStart = fadeInStart;
        return e;
    }
};

const Vec3 axisPoint{0, -5.25, 0.34};
const Vec3 upTheAxis = normalize(Vec3{0, 1.95, 2.01});
// An eye over the board, which sees the side of White's row that faces the
// board (and the side of Black's row turned away from it).
const Vec3 kEye{0, 0, 6};
Vec3 towards(Vec3 from, Vec3 eye) { return normalize(eye - from); }
CameraPose eyeAt(Vec3 eye) {
    CameraPose camera;
    camera.Eye = eye;
    return camera;
}
// At the fixed intensity of 80 the spotlight adds 1.2 times its share.
const double kLitAtAxis = kCapturedAmbient + 1.2 * (0.13 + 0.87 * upTheAxis.Y);
const double kDim = 1 - 0.3 * 0.7;  // the fixed dimness of 70
Vec3 mirrored(Vec3 v) { return {v.X, -v.Y, v.Z}; }
}  // namespace

TEST_F(CapturedDrawTest, SpotlightShade) {
    struct Case {
        const char* what;
        bool byWhite;
        Vec3 p, n;
        double want;
    } cases[] = {
        {"straight below the light: outside the cone", true, {0, -3.3, 0.5}, {0, 1, 0}, kCapturedAmbient},
        {"on the axis, facing the light", true, axisPoint, upTheAxis, kLitAtAxis},
        {"black row, mirrored", false, mirrored(axisPoint), mirrored(upTheAxis), kLitAtAxis},
        {"black row light behind a surface facing away from it", false, axisPoint, upTheAxis, kCapturedAmbient},
        {"far outside the cone, facing away", true, {4, -5.25, 0.34}, {0, -1, 0}, kCapturedAmbient},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(capturedSpotlightShade(currentSettings, c.byWhite, c.p, c.n), c.want, 1e-12) << c.what;
    }
    EXPECT_NEAR(kLitAtAxis, 1.12295, 1e-5);
    // Turned away from the board the surface keeps only a weak share.
    double away = capturedSpotlightShade(currentSettings, true, axisPoint, normalize(Vec3{0, -1.95, 2.01}));
    EXPECT_GT(away, kCapturedAmbient);
    EXPECT_LE(away, kCapturedAmbient + 1.2 * 0.13);
}

TEST_F(CapturedDrawTest, SpotlightFollowsSettings) {
    currentSettings.CapturedSpotlightIntensity = 0;
    EXPECT_DOUBLE_EQ(capturedSpotlightShade(currentSettings, true, axisPoint, upTheAxis), kCapturedAmbient);
    currentSettings.CapturedSpotlightIntensity = 100;
    EXPECT_NEAR(capturedSpotlightShade(currentSettings, true, axisPoint, upTheAxis),
                kCapturedAmbient + 1.5 * (0.13 + 0.87 * upTheAxis.Y), 1e-12);
    // The dimness darkens the grey, not the light: 100 gives 0.7 of the
    // colour (seen edge-on, where the viewer's light and sheen are nil and
    // the outline shade is 0.35).
    currentSettings.CapturedSpotlightIntensity = 80;
    currentSettings.CapturedPieceDimness = 100;
    const Vec3 edgeOn = normalize(Vec3{1, 0, 0});
    EXPECT_NEAR(capturedFaceGray(currentSettings, true, true, axisPoint, upTheAxis, edgeOn), 0.35 * 0.92 * 0.7 * kLitAtAxis,
                1e-12);
}

TEST_F(CapturedDrawTest, LitSidesReadClearlyInBothColours) {
    // From whatever side the eye looks at a piece of either row, the
    // surface facing it (the brightest of the piece) reaches 200 of 255 on a
    // white piece and 110 on a black one; a black piece's body, turned 60
    // degrees from the eye, stays below mid grey and half a white one's.
    struct Case {
        const char* what;
        bool byWhite;
        Vec3 p, n;
    } cases[] = {
        {"the side facing the board, in its light", true, axisPoint, upTheAxis},
        {"the side turned from the board", true, axisPoint, {0, -1, 0}},
        {"the row's end", true, {2.5, -5.25, 0.3}, {1, 0, 0}},
        {"the top", true, axisPoint, {0, 0, 1}},
        {"Black's row, the side turned from the board", false, mirrored(axisPoint), {0, 1, 0}},
        {"Black's row, far out of its light", false, {4, 5.25, 0.3}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(capturedFaceGray(currentSettings, true, c.byWhite, c.p, c.n, c.n) * 255, 200);
        EXPECT_GE(capturedFaceGray(currentSettings, false, c.byWhite, c.p, c.n, c.n) * 255, 110);
        const Vec3 side = normalize(c.n + normalize(cross(c.n, Vec3{0.3, 0.2, 0.9})) * std::sqrt(3.0));  // 60 degrees
        const double black = capturedFaceGray(currentSettings, false, c.byWhite, c.p, c.n, side);
        EXPECT_LT(black, 0.45);
        EXPECT_LT(black, 0.5 * capturedFaceGray(currentSettings, true, c.byWhite, c.p, c.n, side));
    }
}

TEST_F(CapturedDrawTest, OutlinesDarkenWhereTheSurfaceTurnsFromTheEye) {
    const Vec3 p{1, -5.25, 0.3}, n{0, 1, 0};
    struct Case {
        const char* what;
        Vec3 eye;
        double shade;
    } cases[] = {
        {"facing the eye", {1, 5, 0.3}, 1},
        {"60 degrees from the eye", p + Vec3{std::sqrt(0.75), 0.5, 0} * 8, 1},
        {"edge-on", {9, -5.25, 0.3}, 0.35},
        {"turned away", {1, -12, 0.3}, 0.35},
    };
    for (const Case& c : cases) EXPECT_NEAR(capturedOutlineShade(n, towards(p, c.eye)), c.shade, 1e-9) << c.what;
    // Between them it eases without a step.
    double previous = 1;
    for (double deg = 60; deg <= 90; deg += 0.5) {
        const double r = deg * std::numbers::pi / 180;
        const double shade = capturedOutlineShade(n, Vec3{std::sin(r), std::cos(r), 0});
        EXPECT_LE(shade, previous + 1e-12);
        EXPECT_LE(previous - shade, 0.05) << deg;
        previous = shade;
    }
    // And it darkens the grey by that factor.
    const Vec3 edgeOn{9, -5.25, 0.3};
    EXPECT_NEAR(capturedFaceGray(currentSettings, true, true, p, n, towards(p, edgeOn)),
                0.35 * 0.92 * kDim * capturedSpotlightShade(currentSettings, true, p, n), 1e-12);
}

TEST_F(CapturedDrawTest, TheEyeIsTakenIntoTheTurnedBoardsFrame) {
    // Two upright faces in White's row, one facing +x and one -x. With the
    // eye on the -x side of the world and the board turned half round, the
    // +x face of the board frame is the one that faces the eye.
    Mesh walls;
    walls.Faces = {{{0, -0.2, 0}, {0, 0.2, 0}, {0, 0, 0.6}}, {{0, 0.2, 0}, {0, -0.2, 0}, {0, 0, 0.6}}};
    chess.CapturedPieces[0].push_back(entry(&walls, true, true));
    const CapturedTransform placed = capturedPieceTransform(chess.CapturedPieces[0], 0, true, 20);
    const double firstNormalX = std::cos(placed.Angle);  // the first face's normal is +x in mesh coordinates
    for (double boardAngle : {0.0, 180.0}) {
        installGlRecorder();
        drawCapturedSolidPiecesGL(frameAt(20, boardAngle, eyeAt({-12, 0, 2})));
        auto colours = callsNamed("Color4f");  // one for each corner
        ASSERT_EQ(colours.size(), 6u);
        const bool firstFacesEye = (firstNormalX < 0) == (boardAngle == 0);
        const double seen = colours[firstFacesEye ? 0 : 3].args[0], turned = colours[firstFacesEye ? 3 : 0].args[0];
        EXPECT_GT(seen, 2 * turned) << "board angle " << boardAngle;
    }
}

TEST_F(CapturedDrawTest, PassesVisitWhitesRowFirst) {
    // Black's row is filled first, so list order alone would draw it first.
    chess.CapturedPieces[1].push_back(entry(&blackRowMesh, true, false));
    chess.CapturedPieces[0].push_back(entry(&whiteRowMesh, false, true));
    chess.CapturedPieces[0].push_back(entry(&whiteRowMesh, false, true));
    struct Case {
        const char* what;
        void (*pass)(const FrameDescription&);
    } cases[] = {{"solid", drawCapturedSolidPiecesGL},
                 {"overlay", drawCapturedPieceWireOverlayGL},
                 {"inverse", drawCapturedWirePiecesInverseGL}};
    for (const Case& c : cases) {
        installGlRecorder();
        c.pass(frameAt(20));
        auto translations = callsNamed("Translated");
        ASSERT_EQ(translations.size(), 3u) << c.what;
        EXPECT_EQ(translations[0].args[1], -5.25) << c.what;
        EXPECT_EQ(translations[1].args[1], -5.25) << c.what;
        EXPECT_EQ(translations[2].args[1], 5.25) << c.what;
        EXPECT_EQ(countGlCalls("PushMatrix"), countGlCalls("PopMatrix")) << c.what;
    }
    installGlRecorder();
    drawCapturedWirePiecesInverseGL(frameAt(20));
    auto vertices = callsNamed("Vertex3d");
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(vertices[0].args[0], 1);
    EXPECT_EQ(vertices[4].args[0], 9);
}

TEST_F(CapturedDrawTest, InverseLinesOfBlacksPiecesAreDotted) {
    chess.CapturedPieces[0].push_back(entry(&whiteRowMesh, false, true));
    chess.CapturedPieces[1].push_back(entry(&blackRowMesh, true, false));
    chess.CapturedPieces[1].push_back(entry(&blackRowMesh, false, false));
    installGlRecorder();
    drawCapturedWirePiecesInverseGL(frameAt(20));
    EXPECT_EQ(linesDottedAtEachBegin(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(callsNamed("LineStipple").at(0).args, (std::vector<double>{1, kBlackLineStipple}));
}

TEST_F(CapturedDrawTest, NewlyRecordedEntryPerPass) {
    // Recorded this very moment: fade 0.
    chess.CapturedPieces[0].push_back(entry(&whiteRowMesh, true, true, 20));

    installGlRecorder();
    drawCapturedSolidPiecesGL(frameAt(20, 0, eyeAt(kEye)));
    EXPECT_EQ(countGlCalls("Begin"), 0);

    installGlRecorder();
    drawCapturedPieceWireOverlayGL(frameAt(20));
    EXPECT_EQ(countGlCalls("Begin", GL_LINES), 1);
    EXPECT_EQ(countGlCalls("Enable", GL_BLEND), 1);
    EXPECT_EQ(callsNamed("Color4f").at(0).args, (std::vector<double>{0.72f, 0.72f, 0.72f, 0}));

    installGlRecorder();
    drawCapturedWirePiecesInverseGL(frameAt(20));
    EXPECT_EQ(callsNamed("Color3f").at(0).args, (std::vector<double>{0, 0, 0}));
}

TEST_F(CapturedDrawTest, LineColoursOfVisibleEntries) {
    chess.CapturedPieces[0].push_back(entry(&whiteRowMesh, true, true));
    chess.CapturedPieces[1].push_back(entry(&blackRowMesh, false, false));
    installGlRecorder();
    drawCapturedPieceWireOverlayGL(frameAt(20));
    auto colours = callsNamed("Color4f");
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].args, (std::vector<double>{0.72f, 0.72f, 0.72f, 0.012672f}));
    EXPECT_EQ(colours[1].args, (std::vector<double>{0.32f, 0.32f, 0.32f, 0.012672f}));

    installGlRecorder();
    drawCapturedWirePiecesInverseGL(frameAt(20));
    auto greys = callsNamed("Color3f");
    ASSERT_EQ(greys.size(), 2u);
    for (const GlCall& g : greys) EXPECT_EQ(g.args, (std::vector<double>{0.154f, 0.154f, 0.154f}));
    EXPECT_EQ(countGlCalls("LogicOp", GL_XOR), 1);
    EXPECT_EQ(glCalls().back().name, "PopMatrix");
}

TEST_F(CapturedDrawTest, SolidShadeUsesPlacedNormals) {
    // Two upright triangles, one facing mesh -Y and one mesh +Y. Placed in
    // White's row the entry is turned, so only the face whose placed normal
    // points at the board (+Y) catches the spotlight.
    Mesh& walls = sceneMesh(PieceKind::Queen, Mesh{});
    walls.Faces = {{{-0.2, 0, 0}, {0.2, 0, 0}, {0, 0, 0.6}}, {{0.2, 0, 0}, {-0.2, 0, 0}, {0, 0, 0.6}}};
    chess.CapturedPieces[0].push_back(entry(&walls, true, true));
    CapturedTransform placed = capturedPieceTransform(chess.CapturedPieces[0], 0, true, 20);

    struct Case {
        int64_t style, amount;
        bool oneGreyPerFace;
        GLenum model;
    } cases[] = {{0, 100, true, GL_FLAT}, {1, 100, false, GL_SMOOTH}, {1, 0, false, GL_FLAT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " amount " << c.amount);
        currentSettings.ShadingStyle = ShadingStyleChoice{c.style};
        currentSettings.SmoothingAmount = c.amount;
        walls.ShadingNormals = makeShadingNormals(walls, currentSettings.SmoothingAmount);  // as buildScene keeps them
        installGlRecorder();
        drawCapturedSolidPiecesGL(frameAt(20, 0, eyeAt(kEye)));
        auto colours = callsNamed("Color4f");  // one for each corner
        ASSERT_EQ(colours.size(), 6u);
        for (size_t face : {0, 3}) {
            const bool sameGrey = colours[face].args == colours[face + 1].args && colours[face].args == colours[face + 2].args;
            if (c.oneGreyPerFace) { EXPECT_TRUE(sameGrey) << face; }
        }
        EXPECT_EQ(countGlCalls("ShadeModel", c.model), 1);
        EXPECT_EQ(countGlCalls("Normal3d"), 0);
        EXPECT_EQ(countGlCalls("Disable", GL_LIGHTING), 1);
        EXPECT_EQ(callsNamed("Scaled").at(0).args, (std::vector<double>{0.5, 0.5, 0.5}));

        // Mesh normals (0, -1, 0) and (0, 1, 0) turned by the placement angle.
        const double turnedFirstY = -std::cos(placed.Angle);
        const double bright = colours[turnedFirstY > 0 ? 0 : 3].args[0];
        const double dark = colours[turnedFirstY > 0 ? 3 : 0].args[0];
        EXPECT_GT(bright, 3 * dark);
        for (const GlCall& col : colours) EXPECT_EQ(col.args[3], 1);
    }
}

// A captured white rook seen from above: the tops of its merlons catch the
// spotlight as faces turned up, brighter than the steady light alone.
TEST_F(CapturedDrawTest, MerlonTopsOfACapturedRookAreLit) {
    Mesh& rook = sceneMesh(PieceKind::Queen, makeRookMesh(15));
    chess.CapturedPieces[1].push_back(entry(&rook, true, false));
    const double floorGrey = 0.92 * kDim * kCapturedAmbient;
    for (int64_t style : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "shading style " << style);
        currentSettings.ShadingStyle = ShadingStyleChoice{style};
        rook.ShadingNormals = makeShadingNormals(rook, currentSettings.SmoothingAmount);
        installGlRecorder();
        drawCapturedSolidPiecesGL(frameAt(20, 0, eyeAt(kEye)));

        // Each corner is drawn in the grey set last before it.
        double grey = -1;
        std::vector<std::pair<Vec3, double>> corners;
        for (const GlCall& c : glCalls()) {
            if (c.name == "Color4f") grey = c.args[0];
            if (c.name == "Vertex3d") corners.push_back({{c.args[0], c.args[1], c.args[2]}, grey});
        }
        ASSERT_EQ(corners.size() % 3, 0u);
        size_t tops = 0;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const bool top = corners[i].first.Z == 1.055 && corners[i + 1].first.Z == 1.055 &&
                             corners[i + 2].first.Z == 1.055;
            if (!top) continue;
            ++tops;
            for (size_t k = i; k < i + 3; ++k) EXPECT_GT(corners[k].second, 1.2 * floorGrey) << "triangle " << i / 3;
        }
        EXPECT_EQ(tops, 8u * 6u) << "eight merlons of three steps, two triangles per step";
    }
}

// The overlay of a closed captured piece leaves out the lines its front
// hides, as over the board: a box seen from above one of its corners (in
// the mesh's coordinates, wherever the row places and turns it, on a board
// turned either way) shows the lines of the three faces turned to the eye.
TEST_F(CapturedDrawTest, OverlayLeavesOutTheLinesAClosedPiecesFrontHides) {
    Mesh& box = sceneMesh(PieceKind::Knight, makeBoxMesh(-0.3, -0.3, 0, 0.3, 0.3, 0.6));
    box.Closed = true;
    box.Sides = makeLineSides(box);
    chess.CapturedPieces[1].push_back(entry(&box, true, false));
    const CapturedTransform t = capturedPieceTransform(chess.CapturedPieces[1], 0, false, 20);
    const double scale = capturedPieceScale();
    // The eye above the corner (x1, y1) of the mesh, in the world.
    const Vec3 local{6, 6, 8};
    const Vec3 placed{t.X + scale * (std::cos(t.Angle) * local.X - std::sin(t.Angle) * local.Y),
                      t.Y + scale * (std::sin(t.Angle) * local.X + std::cos(t.Angle) * local.Y), t.Z + scale * local.Z};
    std::vector<double> expected;
    for (size_t i : {1, 2, 4, 5, 6, 7, 9, 10, 11}) {
        const Segment& s = box.Segments[i];
        expected.insert(expected.end(), {s.A.X, s.A.Y, s.A.Z, s.B.X, s.B.Y, s.B.Z});
    }
    for (double boardAngle : {0.0, 180.0}) {
        const double a = boardAngle * std::numbers::pi / 180;
        const Vec3 eye{std::cos(a) * placed.X - std::sin(a) * placed.Y, std::sin(a) * placed.X + std::cos(a) * placed.Y,
                       placed.Z};
        installGlRecorder();
        drawCapturedPieceWireOverlayGL(frameAt(20, boardAngle, eyeAt(eye)));
        std::vector<double> drawn;
        for (const GlCall& c : callsNamed("Vertex3d")) drawn.insert(drawn.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(drawn, expected) << "board angle " << boardAngle;
    }
}
