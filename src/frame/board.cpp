#include "frame/board.h"

#include "draw/gl_draw.h"

namespace {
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
    gl.Begin(GL_QUADS);
    for (int r = 0; r < 8; ++r) {
        for (int f = 0; f < 8; ++f) {
            glColor((f + r) % 2 == 1 ? 1.0 : 0.0);
            glVertex(f - 4, r - 4, 0);
            glVertex(f - 3, r - 4, 0);
            glVertex(f - 3, r - 3, 0);
            glVertex(f - 4, r - 3, 0);
        }
    }
    gl.End();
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
    if (frame.BoardFrame) glLineSegments(*frame.BoardFrame);
    gl.PopMatrix();
}
