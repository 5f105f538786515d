#include "frame/board.h"

#include <array>

#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"

namespace {
// The 64 squares as quads, rank by rank from a1: corners counter-clockwise
// seen from above, light squares white and dark ones black. They are drawn
// from these arrays with one glDrawArrays (a display list would have the
// quads cut into triangles its own way, which moves pixels along the
// board's edges).
struct BoardSquares {
    std::array<double, 64 * 4 * 3> Corners{};
    std::array<float, 64 * 4 * 4> Colours{};
};

constexpr BoardSquares makeBoardSquares() {
    BoardSquares b;
    size_t v = 0;
    for (int r = 0; r < 8; ++r) {
        for (int f = 0; f < 8; ++f) {
            const float c = (f + r) % 2 == 1 ? 1.0f : 0.0f;
            const int corners[4][2] = {{f - 4, r - 4}, {f - 3, r - 4}, {f - 3, r - 3}, {f - 4, r - 3}};
            for (const auto& corner : corners) {
                b.Corners[3 * v] = corner[0];
                b.Corners[3 * v + 1] = corner[1];
                b.Corners[3 * v + 2] = 0;
                for (size_t k = 0; k < 3; ++k) b.Colours[4 * v + k] = c;
                b.Colours[4 * v + 3] = 1;
                ++v;
            }
        }
    }
    return b;
}

constexpr BoardSquares kBoardSquares = makeBoardSquares();

// A warm yellow that reads on both black and white squares, and a red.
constexpr double kLastMoveTint[4] = {1.0, 0.78, 0.12, 0.45};
constexpr double kCheckTint[4] = {0.95, 0.1, 0.08, 0.6};

void tintSquare(int64_t square, const double (&rgba)[4]) {
    if (square < 0 || square >= 64) return;
    const double f = double(square % 8) - 4, r = double(square / 8) - 4;
    glColorRGBA(rgba[0], rgba[1], rgba[2], rgba[3]);
    glVertex(f, r, 0);
    glVertex(f + 1, r, 0);
    glVertex(f + 1, r + 1, 0);
    glVertex(f, r + 1, 0);
}

// Drawn with the squares' own corners, so that the view's GL_LEQUAL depth
// test lets them over the squares and the pieces still cover them.
void drawSquareMarksGL(const DrawnSquareMarks& marks) {
    if (marks == DrawnSquareMarks{}) return;
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Begin(GL_QUADS);
    tintSquare(marks.LastMoveFrom, kLastMoveTint);
    tintSquare(marks.LastMoveTo, kLastMoveTint);
    tintSquare(marks.CheckedKing, kCheckTint);
    gl.End();
    gl.Disable(GL_BLEND);
}
}  // namespace

DrawnSquareMarks describeSquareMarks(const ChessGameState& game, bool markLastMove) {
    if (!markLastMove || game.Phase == GamePhase::MateBurst || game.Phase == GamePhase::GameOver) return {};
    return {game.LastMoveFrom, game.LastMoveTo, game.CheckedKingSquare};
}

void drawBoardGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.VertexPointer(3, GL_DOUBLE, 0, kBoardSquares.Corners.data());
    gl.ColorPointer(4, GL_FLOAT, 0, kBoardSquares.Colours.data());
    gl.DrawArrays(GL_QUADS, 0, 64 * 4);
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    drawSquareMarksGL(frame.Marks);
    gl.PopMatrix();
}

void drawBoardFrameGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(1.5f);
    glColor(1);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    if (frame.BoardFrame) {
        const std::vector<Segment>& segments = *frame.BoardFrame;
        callCachedListGL(frame.SceneSerial, &segments, uint32_t(MeshSending::Lines), [&segments] { glLineSegments(segments); });
    }
    gl.PopMatrix();
}

void drawBoardSlabGL(const FrameDescription& frame) {
    if (!frame.BoardSlab) return;
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame.Settings, frame.Now);  // the view alone is loaded: the light stays fixed in the world
    gl.Disable(GL_BLEND);
    const GLfloat tone[4] = {float(kBoardSlabTone[0]), float(kBoardSlabTone[1]), float(kBoardSlabTone[2]), 1.0f};
    const GLfloat glow[4] = {float(kBoardSlabOwnLight * kBoardSlabTone[0]), float(kBoardSlabOwnLight * kBoardSlabTone[1]),
                             float(kBoardSlabOwnLight * kBoardSlabTone[2]), 1.0f};
    const GLfloat none[4] = {0, 0, 0, 1};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, tone);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    callMeshListGL(frame.SceneSerial, *frame.BoardSlab, MeshSending::Faceted);
    gl.PopMatrix();
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
