// Recorded call sequences of the board-piece passes.
#include "geometry/line_sides.h"
#include "geometry/primitives.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "frame_at.h"
#include "pieces_fixture.h"

namespace {
class PassesTest : public PiecesTest {
protected:
    Mesh& mesh = byKind(scene.MeshByKind, PieceKind::Pawn);
    Mesh& other = byKind(scene.MeshByKind, PieceKind::Rook);
    void SetUp() override {
        PiecesTest::SetUp();
        mesh = tinyMesh();
        other = tinyMesh();
    }

    // Calls recorded by one pass on a fresh log, as GL draws them (a
    // mesh's list replayed where it is called).
    template <typename F>
    std::vector<GlCall> record(F pass) {
        installGlRecorder();
        pass();
        return glCallsAsDrawn();
    }
};

std::vector<std::string> names(const std::vector<GlCall>& calls) {
    std::vector<std::string> out;
    for (const GlCall& c : calls) out.push_back(c.name);
    return out;
}

bool sameCalls(const std::vector<GlCall>& a, const std::vector<GlCall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args) return false;
    return true;
}

void drawAllPasses(double now) {
    drawSolidPiecesGL(frameAt(now));
    drawPieceWireOverlayGL(frameAt(now));
    drawWirePiecesInverseGL(frameAt(now));
}
}  // namespace

TEST_F(PassesTest, SolidPassOrderForOneOpaquePiece) {
    mesh.Closed = true;
    chess.Game.Pieces = {makePiece(&mesh, true, {1, 2, 0.02})};
    auto calls = record([] { drawSolidPiecesGL(frameAt(0, 30)); });
    std::vector<std::string> want = {
        "Disable",                                                       // logic op
        "Enable", "Enable", "Enable", "ShadeModel", "LightModeli",      // light, under the view only
        "Lightfv", "Lightfv", "Lightfv", "Lightfv",
        "PushMatrix", "Rotated",                                         // board angle
        "Disable",                                                       // opaque: no blending
        "Materialfv", "Materialfv", "Materialfv", "Materialf",
        "Enable", "LightModeli",                                         // closed: back faces culled, fronts lit
        "PushMatrix", "Translated", "Rotated",
        "Begin", "Normal3d", "Vertex3d", "Vertex3d", "Vertex3d", "End",
        "PopMatrix", "PopMatrix",
        "Disable", "LightModeli", "Disable", "Disable", "Disable", "Disable"};
    ASSERT_EQ(names(calls), want) << glCallSummary();
    EXPECT_EQ(calls[0].args[0], GL_COLOR_LOGIC_OP);
    EXPECT_EQ(calls[11].args, (std::vector<double>{30, 0, 0, 1}));
    EXPECT_EQ(calls[12].args[0], GL_BLEND);
    EXPECT_EQ(calls[17].args[0], GL_CULL_FACE);
    EXPECT_EQ(calls[18].args, (std::vector<double>{GL_LIGHT_MODEL_TWO_SIDE, 0}));
    EXPECT_EQ(calls[20].args, (std::vector<double>{1, 2, 0.02}));
    EXPECT_EQ(calls[22].args[0], GL_TRIANGLES);
    EXPECT_EQ(calls[23].args, (std::vector<double>{0, 0, 1}));
    std::vector<double> tail;
    for (size_t i = calls.size() - 6; i < calls.size(); ++i) tail.push_back(calls[i].args[0]);
    EXPECT_EQ(tail, (std::vector<double>{GL_CULL_FACE, GL_LIGHT_MODEL_TWO_SIDE, GL_BLEND, GL_LIGHTING, GL_LIGHT0,
                                         GL_NORMALIZE}));
    EXPECT_EQ(calls[calls.size() - 5].args[1], 1);  // both sides lit again for the passes after
    // The mesh went into a list as it was made; the next frame only calls it.
    ASSERT_EQ(glLiveLists().size(), 1u);
    record([] { drawSolidPiecesGL(frameAt(0, 30)); });
    EXPECT_EQ(countGlCalls("NewList"), 0);
    EXPECT_EQ(countGlCalls("CallList"), 1);
    EXPECT_EQ(names(glCallsAsDrawn()), want);
}

TEST_F(PassesTest, SolidPassCullsBackFacesOfClosedPiecesOnly) {
    // Open, closed, closed, open, closed: culling follows each piece's mesh,
    // and is off again after the pass.
    mesh.Closed = true;
    chess.Game.Pieces = {makePiece(&other, true), makePiece(&mesh, true), makePiece(&mesh, false),
                         makePiece(&other, false), makePiece(&mesh, true)};
    const auto calls = record([] { drawSolidPiecesGL(frameAt(0)); });
    std::vector<bool> cullingAtBegin, twoSidedAtBegin;
    bool culling = false, twoSided = false;
    for (const GlCall& c : calls) {
        if ((c.name == "Enable" || c.name == "Disable") && c.args[0] == GL_CULL_FACE) culling = c.name == "Enable";
        if (c.name == "LightModeli" && c.args[0] == GL_LIGHT_MODEL_TWO_SIDE) twoSided = c.args[1] != 0;
        if (c.name == "Begin") {
            cullingAtBegin.push_back(culling);
            twoSidedAtBegin.push_back(twoSided);
        }
    }
    EXPECT_EQ(cullingAtBegin, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_EQ(twoSidedAtBegin, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_FALSE(culling);
    EXPECT_TRUE(twoSided);
}

TEST_F(PassesTest, HiddenPieceIssuesNoCallsInAnyPass) {
    // Piece 1 bursts (hidden); the passes must record exactly what they
    // record for a board without it.
    chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&other, false)};
    startPhase(GamePhase::CaptureBurst, 1);
    auto withHidden = record([] { drawAllPasses(10.2); });

    chess.Game.Pieces.pop_back();
    auto alone = record([] { drawAllPasses(10.2); });
    EXPECT_TRUE(sameCalls(withHidden, alone));
    EXPECT_EQ(countGlCalls("Begin"), 3);
}

TEST_F(PassesTest, SolidPassSkipsNearlyTransparentPieces) {
    chess.Game.Pieces = {makePiece(&mesh, true)};
    // Fading in from time 0: alpha = now / 1.05.
    startPhase(GamePhase::NewGame);
    chess.Game.PhaseStart = 0;
    const double exactly = 0.001 * 1.05, justAbove = 0.0011 * 1.05;
    ASSERT_EQ(pieceVisualState(chess.Game, 0, exactly).Alpha, 0.001);
    struct Case {
        double now;
        int sendings;  // a translucent piece is sent twice, depth first
    } cases[] = {{exactly, 0}, {justAbove, 2}, {0, 0}, {2, 1}};
    for (const Case& c : cases) {
        record([&] { drawSolidPiecesGL(frameAt(c.now)); });
        EXPECT_EQ(countGlCalls("Begin"), c.sendings) << c.now;
        EXPECT_EQ(countGlCalls("Materialfv"), c.sendings > 0 ? 3 : 0) << c.now;
    }
    record([&] { drawSolidPiecesGL(frameAt(justAbove)); });
    EXPECT_EQ(countGlCalls("Enable", GL_BLEND), 1);
    auto mat = callsNamed("Materialfv");
    EXPECT_FLOAT_EQ(float(mat[0].args[5]), 0.0011f);
}

// A translucent piece fills the depth buffer alone first (no colour, no
// lighting), then sends the same triangles in colour with the depth test
// left at GL_LEQUAL, so only its front surface is blended; an opaque piece
// is sent once.
TEST_F(PassesTest, TranslucentPieceSendsDepthFirst) {
    chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&mesh, false, {2.5, 3.5, 0.02})};
    startPhase(GamePhase::MateFade);  // Black loses: the black piece fades
    chess.Game.MateLosingWhite = false;
    const auto calls = record([] { drawSolidPiecesGL(frameAt(10.5)); });
    std::vector<std::string> shape;
    for (const GlCall& c : calls) {
        if (c.name == "ColorMask") shape.push_back(c.args[0] == 0 ? "mask off" : "mask on");
        if (c.name == "Begin") shape.push_back("begin");
        if (c.name == "DepthFunc") shape.push_back("depth func");
        if ((c.name == "Enable" || c.name == "Disable") && c.args[0] == GL_LIGHTING)
            shape.push_back(c.name == "Enable" ? "lit" : "unlit");
    }
    const std::vector<std::string> expected{"lit", "begin", "mask off", "unlit", "begin", "mask on", "lit", "begin", "unlit"};
    EXPECT_EQ(shape, expected);
    auto vertices = callsNamed("Vertex3d");
    ASSERT_EQ(vertices.size(), 9u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(vertices[3 + k].args, vertices[6 + k].args);
}

TEST_F(PassesTest, DegenerateTrianglesPerShadingStyle) {
    mesh.Faces.push_back({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});  // zero area
    chess.Game.Pieces = {makePiece(&mesh, true)};
    struct Case {
        int64_t style, amount;
        int vertices, normals;
    } cases[] = {{0, 100, 3, 1}, {1, 100, 6, 6}, {1, 0, 6, 6}};
    for (const Case& c : cases) {
        currentSettings.ShadingStyle = ShadingStyleChoice{c.style};
        currentSettings.SmoothingAmount = c.amount;
        mesh.ShadingNormals = makeShadingNormals(mesh, currentSettings.SmoothingAmount);  // as buildScene keeps them
        record([] { drawSolidPiecesGL(frameAt(0)); });
        EXPECT_EQ(countGlCalls("Vertex3d"), c.vertices) << c.style;
        EXPECT_EQ(countGlCalls("Normal3d"), c.normals) << c.style;
    }
    // The degenerate triangle goes out with zero normals; with no smoothing
    // the good one gets its exact face normal at every corner.
    auto normals = callsNamed("Normal3d");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(normals[size_t(i)].args, (std::vector<double>{0, 0, 1}));
    for (int i = 3; i < 6; ++i) EXPECT_EQ(normals[size_t(i)].args, (std::vector<double>{0, 0, 0}));
}

TEST_F(PassesTest, SmoothedStyleSendsBlendedCornerNormals) {
    // Two faces 24 degrees apart share an edge: with full smoothing their
    // shared corners get one common normal that neither face has.
    const double a = 24 * std::numbers::pi / 180;
    mesh.Faces = {{{1, 0, 0}, {0, 0, 0}, {0.5, -1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0.5, std::cos(a), std::sin(a)}}};
    chess.Game.Pieces = {makePiece(&mesh, true)};
    currentSettings.ShadingStyle = ShadingStyleChoice::Smoothed;
    currentSettings.SmoothingAmount = 100;
    mesh.ShadingNormals = makeShadingNormals(mesh, currentSettings.SmoothingAmount);
    record([] { drawSolidPiecesGL(frameAt(0)); });
    auto normals = callsNamed("Normal3d");
    ASSERT_EQ(normals.size(), 6u);
    EXPECT_EQ(normals[0].args, normals[4].args);  // corner (1,0,0) of both faces
    EXPECT_EQ(normals[1].args, normals[3].args);  // corner (0,0,0) of both faces
    EXPECT_EQ(normals[2].args, (std::vector<double>{0, 0, 1}));
    EXPECT_LT(normals[0].args[2], 1);
    EXPECT_EQ(countGlCalls("ShadeModel", GL_SMOOTH), 1);
}

TEST_F(PassesTest, OverlayOpacity) {
    chess.Game.Pieces = {makePiece(&mesh, true)};
    struct Case {
        const char* what;
        int64_t opacity;
        GamePhase phase;
        double elapsed;
        bool drawn, blend;
        double alpha;
    } cases[] = {
        {"opacity 0", 0, GamePhase::Waiting, 0, false, false, 0},
        {"opaque lines", 100, GamePhase::Waiting, 0, true, false, 1},
        {"default", 16, GamePhase::Waiting, 0, true, true, 0.16},
        {"piece half faded", 16, GamePhase::GameOver, 0.525, true, true, 0.08},
        {"piece almost gone", 16, GamePhase::GameOver, 1.05 * 0.994, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        currentSettings.WireOverlayOpacity = c.opacity;
        startPhase(c.phase);
        record([&] { drawPieceWireOverlayGL(frameAt(10 + c.elapsed)); });
        EXPECT_EQ(countGlCalls("Begin", GL_LINES), c.drawn ? 1 : 0);
        EXPECT_EQ(countGlCalls("Enable", GL_BLEND), c.blend ? 1 : 0);
        auto colours = callsNamed("Color4f");
        ASSERT_EQ(colours.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_NEAR(colours[0].args[3], c.alpha, 1e-6);
        }
    }
    // The solid pass still draws the piece the overlay left out (depth
    // first, then colour).
    record([] { drawSolidPiecesGL(frameAt(10 + 1.05 * 0.994)); });
    EXPECT_EQ(countGlCalls("Begin"), 2);
}

TEST_F(PassesTest, OverlayColoursAndLineWork) {
    Mesh wired = tinyMesh();
    wired.Segments = {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}}};
    Mesh preferred = tinyMesh();
    preferred.WireSegments = {{{5, 5, 5}, {6, 6, 6}}};
    // White, black, and a black piece glowing before its capture.
    chess.Game.Pieces = {makePiece(&wired, true), makePiece(&preferred, false), makePiece(&mesh, false)};
    startPhase(GamePhase::CaptureGlow, 2);
    currentSettings.WireframeThickness = 3;
    record([] { drawPieceWireOverlayGL(frameAt(10.1)); });

    auto colours = callsNamed("Color4f");
    ASSERT_EQ(colours.size(), 3u);
    const float a = 0.16f;
    EXPECT_EQ(colours[0].args, (std::vector<double>{1, 1, 1, a}));
    EXPECT_EQ(colours[1].args, (std::vector<double>{0.48f, 0.48f, 0.48f, a}));
    EXPECT_EQ(colours[2].args, (std::vector<double>{1, 0.03f, 0.02f, a}));
    auto vertices = callsNamed("Vertex3d");
    ASSERT_EQ(vertices.size(), 6u + 2u + 2u);
    EXPECT_EQ(vertices[6].args, (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(vertices[7].args, (std::vector<double>{6, 6, 6}));
    EXPECT_EQ(callsNamed("LineWidth")[0].args[0], 3);
    EXPECT_EQ(countGlCalls("Disable", GL_LIGHTING), 1);
    EXPECT_EQ(glCalls().back().name, "Disable");
    EXPECT_EQ(glCalls().back().args[0], GL_BLEND);
}

TEST_F(PassesTest, InverseStyleDrawsGlowingPieceOnlyInRed) {
    // Piece 1 glows before its capture; piece 2 belongs to nobody special.
    chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&other, false), makePiece(&mesh, false)};
    startPhase(GamePhase::CaptureGlow, 1);
    record([] { drawWirePiecesInverseGL(frameAt(10.1)); });

    const auto& calls = glCalls();
    size_t xorOn = callIndices("LogicOp").at(0);
    EXPECT_EQ(calls[xorOn].args[0], GL_XOR);
    size_t xorOff = 0;
    for (size_t i = xorOn; i < calls.size(); ++i)
        if (calls[i].name == "Disable" && calls[i].args[0] == GL_COLOR_LOGIC_OP) xorOff = i;
    ASSERT_GT(xorOff, xorOn);

    auto begins = callIndices("Begin");
    ASSERT_EQ(begins.size(), 3u);
    EXPECT_LT(begins[1], xorOff);
    EXPECT_GT(begins[2], xorOff);  // the glowing piece comes last, after the inversion

    auto greys = callsNamed("Color3f");  // set once for both: it does not change
    ASSERT_EQ(greys.size(), 1u);
    for (const GlCall& g : greys) EXPECT_EQ(g.args, (std::vector<double>{1, 1, 1}));
    auto reds = callsNamed("Color4f");
    ASSERT_EQ(reds.size(), 1u);
    EXPECT_EQ(reds[0].args, (std::vector<double>{1, 0.03f, 0.02f, 1}));
    EXPECT_EQ(countGlCalls("Enable", GL_BLEND), 0);  // opaque red: blending off
    EXPECT_EQ(names(calls).back(), "PopMatrix");
}

TEST_F(PassesTest, InverseStyleFadingPieceUsesDarkerGrey) {
    chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&mesh, false)};
    startPhase(GamePhase::GameOver);
    record([] { drawWirePiecesInverseGL(frameAt(10.525)); });
    auto greys = callsNamed("Color3f");
    ASSERT_EQ(greys.size(), 1u);  // one grey for both pieces
    for (const GlCall& g : greys) EXPECT_EQ(g.args, (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(countGlCalls("Color4f"), 0);
}

TEST_F(PassesTest, PiecesWithoutMeshAreSkipped) {
    chess.Game.Pieces = {makePiece(nullptr, true), makePiece(&mesh, false)};
    record([] { drawAllPasses(0); });
    EXPECT_EQ(countGlCalls("Begin"), 3);
    EXPECT_EQ(countGlCalls("Materialfv"), 3);
}

TEST_F(PassesTest, InverseStyleDotsBlacksLinesOnly) {
    // White, Black, White, and a black piece glowing before its capture.
    chess.Game.Pieces = {makePiece(&mesh, true), makePiece(&mesh, false), makePiece(&mesh, true),
                   makePiece(&other, false)};
    startPhase(GamePhase::CaptureGlow, 3);
    record([] { drawWirePiecesInverseGL(frameAt(10.1)); });
    ASSERT_EQ(callsNamed("LineStipple").size(), 1u);
    EXPECT_EQ(callsNamed("LineStipple")[0].args, (std::vector<double>{1, 0x3333}));
    EXPECT_LT(callIndices("LineStipple")[0], callIndices("Begin").at(0));
    // The inverted lines of Black are dotted; the glowing piece's red lines
    // are whole, and nothing is left dotted for the passes that follow.
    EXPECT_EQ(linesDottedAtEachBegin(), (std::vector<bool>{false, true, false, false, false}));

    // The overlay over the solids keeps whole lines for both sides.
    startPhase(GamePhase::Waiting);
    record([] { drawAllPasses(10.1); });
    const size_t inverseStart = callIndices("LogicOp").at(0);
    for (size_t i = 0; i < inverseStart; ++i)
        EXPECT_FALSE(glCalls()[i].name == "LineStipple" || (glCalls()[i].name == "Enable" && glCalls()[i].args[0] == GL_LINE_STIPPLE));
}

// Over the solids, the lines of a closed piece that its front hides are
// left out: a box seen from above one of its corners shows the lines of the
// three faces turned to the eye, for a piece turned either way and on a
// turned board; the inverting lines, which show through, and an open mesh's
// lines are drawn whole.
TEST_F(PassesTest, OverlayLeavesOutTheLinesAClosedPiecesFrontHides) {
    Mesh& box = sceneMesh(PieceKind::Knight, makeBoxMesh(-0.3, -0.3, 0, 0.3, 0.3, 0.6));
    box.Closed = true;
    box.Sides = makeLineSides(box);
    Mesh& open = sceneMesh(PieceKind::Bishop, makeBoxMesh(-0.3, -0.3, 0, 0.3, 0.3, 0.6));
    const Vec3 at{0.5, -3.5, 0.02};
    CameraPose camera;
    camera.Eye = at + Vec3{6, 6, 8};
    camera.Target = at;
    const auto linesDrawn = [](const std::vector<GlCall>& calls) {
        std::vector<std::vector<double>> corners;
        for (const GlCall& c : calls)
            if (c.name == "Vertex3d") corners.push_back(c.args);
        return corners;
    };
    const auto ends = [](const Mesh& m, std::vector<size_t> lines) {
        std::vector<std::vector<double>> corners;
        for (size_t i : lines) {
            const Segment& s = m.Segments[i];
            corners.push_back({s.A.X, s.A.Y, s.A.Z});
            corners.push_back({s.B.X, s.B.Y, s.B.Z});
        }
        return corners;
    };
    // makeBoxMesh's lines: 0-3 round the bottom, 4-7 round the top, 8-11
    // upright; 0, 4 and the uprights 8, 9 bound the side y = y0; 1, 5, 9, 10
    // the side x = x1; 2, 6, 10, 11 the side y = y1; 3, 7, 11, 8 the side x = x0.
    chess.Game.Pieces = {makePiece(&box, true, at)};  // the eye above the corner (x1, y1)
    EXPECT_EQ(linesDrawn(record([&] { drawPieceWireOverlayGL(frameAt(0, 0, camera)); })),
              ends(box, {1, 2, 4, 5, 6, 7, 9, 10, 11}));
    chess.Game.Pieces = {makePiece(&box, false, at)};  // turned half round: above (x0, y0)
    EXPECT_EQ(linesDrawn(record([&] { drawPieceWireOverlayGL(frameAt(0, 0, camera)); })),
              ends(box, {0, 3, 4, 5, 6, 7, 8, 9, 11}));
    // The board turned a quarter, the piece standing where it stood: above (x1, y0).
    chess.Game.Pieces = {makePiece(&box, true, {at.Y, -at.X, at.Z})};
    EXPECT_EQ(linesDrawn(record([&] { drawPieceWireOverlayGL(frameAt(0, 90, camera)); })),
              ends(box, {0, 1, 4, 5, 6, 7, 8, 9, 10}));

    chess.Game.Pieces = {makePiece(&box, true, at)};
    EXPECT_EQ(linesDrawn(record([&] { drawWirePiecesInverseGL(frameAt(0, 0, camera)); })).size(), 24u);
    chess.Game.Pieces = {makePiece(&open, true, at)};
    EXPECT_EQ(linesDrawn(record([&] { drawPieceWireOverlayGL(frameAt(0, 0, camera)); })).size(), 24u);
}
