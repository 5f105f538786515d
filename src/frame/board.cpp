/*
 * Draws the board: its 64 squares, the tints on marked squares, the outline of the frame and the
 * lit slab. The squares come from vertex arrays in board coordinates, where the board spans -4 to
 * 4 in x and y at height 0, and each drawing function turns them by BoardAngle inside its own
 * pushed matrix. The chosen set picks flat colours or two textures, and wireframe falls back to
 * Classic. The square tables are built once and then only read.
 */
#include "frame/board.h"

#include <array>

#include "draw/gl_draw.h"
#include "frame/board_sets.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"

namespace {
// The 64 squares as quads, rank by rank from a1: corners counter-clockwise
// seen from above, light squares white and dark ones black. They are drawn
// from these arrays with one glDrawArrays (a display list would have the
// quads cut into triangles its own way, which moves pixels along the
// board's edges).
struct BoardSquares {
    // Four corners per square with three coordinates each; Colours below has four components
    // (RGBA) per corner.
    std::array<double, 64 * 4 * 3> Corners{};
    std::array<float, 64 * 4 * 4> Colours{};
};

constexpr BoardSquares makeBoardSquares() {
    BoardSquares b;
    // Counts corners across all squares. With rank and file looped in this order, the corners of
    // square n (rank * 8 + file) start at 4 * n, which makeTexturedSquares relies on.
    size_t v = 0;
    for (int r = 0; r < 8; ++r) {
        for (int f = 0; f < 8; ++f) {
            // a1 has file 0 and rank 0, an even sum, so it is dark; b1 has sum 1 and is light.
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

// A set of flat colours: the Classic corners with the set's two colours.
BoardSquares colouredSquares(const BoardSetLook& look) {
    BoardSquares b = kBoardSquares;
    for (size_t v = 0; v < 64 * 4; ++v) {
        // Red alone tells light from dark, and it must be read before the loop below overwrites
        // it. The exact comparison holds because makeBoardSquares writes just 1.0f or 0.0f.
        const bool light = b.Colours[4 * v] == 1.0f;
        for (size_t k = 0; k < 3; ++k) b.Colours[4 * v + k] = light ? look.Light[k] : look.Dark[k];
    }
    return b;
}

const BoardSquares& tournamentSquares() {
    static const BoardSquares squares = colouredSquares(boardSetLook(BoardSetChoice::Tournament));
    return squares;
}

// A textured set's squares: the 32 light ones, then the 32 dark ones, each
// with its own window of its colour's texture.
struct TexturedSquares {
    std::array<double, 64 * 4 * 3> Corners{};
    std::array<double, 64 * 4 * 2> TexCoords{};
};

TexturedSquares makeTexturedSquares(BoardSetChoice set) {
    TexturedSquares t;
    size_t v = 0;
    // Grouping by colour lets each texture be bound once: the light squares fill corners 0 to 127
    // and the dark ones 128 to 255, the two ranges drawTexturedSquaresGL draws.
    for (const bool light : {true, false}) {
        for (int square = 0; square < 64; ++square) {
            if (((square % 8 + square / 8) % 2 == 1) != light) continue;
            const auto tex = squareTextureCorners(square, set);
            for (size_t k = 0; k < 4; ++k) {
                // Square 9 (b2) with k = 2 reads corner 38 of the Classic table, which is (-2, -2,
                // 0), its upper right corner.
                const size_t from = size_t(square) * 4 + k;
                for (size_t c = 0; c < 3; ++c) t.Corners[3 * v + c] = kBoardSquares.Corners[3 * from + c];
                t.TexCoords[2 * v] = tex[k][0];
                t.TexCoords[2 * v + 1] = tex[k][1];
                ++v;
            }
        }
    }
    return t;
}

// Both tables are made on the first call, whichever set is asked for. Any set but Walnut gets the
// marble one, so the flat sets must be sorted out beforehand, as drawBoardGL does.
const TexturedSquares& texturedSquares(BoardSetChoice set) {
    static const TexturedSquares walnut = makeTexturedSquares(BoardSetChoice::Walnut);
    static const TexturedSquares marble = makeTexturedSquares(BoardSetChoice::Marble);
    return set == BoardSetChoice::Walnut ? walnut : marble;
}

void drawColouredSquaresGL(const BoardSquares& squares) {
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    // The pointers refer to the caller's arrays, which GL reads during DrawArrays, so the squares
    // must live until that call is done.
    gl.VertexPointer(3, GL_DOUBLE, 0, squares.Corners.data());
    gl.ColorPointer(4, GL_FLOAT, 0, squares.Colours.data());
    gl.DrawArrays(GL_QUADS, 0, 64 * 4);
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
}

void drawTexturedSquaresGL(BoardSetChoice set) {
    const TexturedSquares& squares = texturedSquares(set);
    const GLuint light = boardTextureGL(set, true), dark = boardTextureGL(set, false);
    gl.Enable(GL_TEXTURE_2D);
    // The texture's own colours, unlit: no colour to multiply them by.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.VertexPointer(3, GL_DOUBLE, 0, squares.Corners.data());
    gl.TexCoordPointer(2, GL_DOUBLE, 0, squares.TexCoords.data());
    gl.BindTexture(GL_TEXTURE_2D, light);
    gl.DrawArrays(GL_QUADS, 0, 32 * 4);
    gl.BindTexture(GL_TEXTURE_2D, dark);
    gl.DrawArrays(GL_QUADS, 32 * 4, 32 * 4);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // GL_MODULATE is GL's default; putting it back lets later textured drawing be tinted by its
    // colour again.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.Disable(GL_TEXTURE_2D);
}

// A warm yellow that reads on both black and white squares, and a red.
constexpr double kLastMoveTint[4] = {1.0, 0.78, 0.12, 0.45};
constexpr double kCheckTint[4] = {0.95, 0.1, 0.08, 0.6};

void tintSquare(int64_t square, const double (&rgba)[4]) {
    // An unset mark (-1) adds no corners, so the open batch stays whole with fewer quads.
    if (square < 0 || square >= 64) return;
    // Square 28 (e4) has file 4 and rank 3, giving f = 0 and r = -1, so its quad runs from (0, -1)
    // to (1, 0).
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
    // With nothing marked, the blend state is left untouched.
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

BoardSetChoice shownBoardSet(RenderModeChoice mode, BoardSetChoice chosen) {
    return mode == RenderModeChoice::Wireframe ? BoardSetChoice::Classic : chosen;
}

BoardSetChoice shownBoardSet(const FrameDescription& frame) {
    return shownBoardSet(frame.Settings.RenderMode, frame.BoardSet);
}

DrawnSquareMarks describeSquareMarks(const ChessGameState& game, bool markLastMove) {
    // The one switch governs the check mark as well as the last move, and both go once the mated
    // king bursts or the game is over.
    if (!markLastMove || game.Phase == GamePhase::MateBurst || game.Phase == GamePhase::GameOver) return {};
    return {game.LastMoveFrom, game.LastMoveTo, game.CheckedKingSquare};
}

void drawBoardGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    // GL ignores blending while a colour logic op is on, so the op must be off for the translucent
    // marks as well as for the plain square colours.
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    const BoardSetChoice set = shownBoardSet(frame);
    if (set == BoardSetChoice::Classic)
        drawColouredSquaresGL(kBoardSquares);
    else if (set == BoardSetChoice::Tournament)
        drawColouredSquaresGL(tournamentSquares());
    else
        drawTexturedSquaresGL(set);
    // The marks follow the squares within the same turn: they blend with the colours already
    // drawn, and their depths match those of the squares beneath.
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
        // The list holds just the vertices, as colour, line width and turn are set outside it; the
        // board can therefore turn each frame without a new list. It is keyed by the address of
        // the segments, which must stay in place while the scene lasts.
        callCachedListGL(frame.SceneSerial, &segments, uint32_t(MeshSending::Lines), [&segments] { glLineSegments(segments); });
    }
    gl.PopMatrix();
}

void drawBoardSlabGL(const FrameDescription& frame) {
    if (!frame.BoardSlab) return;
    gl.Disable(GL_COLOR_LOGIC_OP);
    setupLightingGL(frame.Settings, frame.Now);  // the view alone is loaded: the light stays fixed in the world
    gl.Disable(GL_BLEND);
    const std::array<double, 3> slab = boardSetLook(shownBoardSet(frame)).SlabTone;
    const GLfloat tone[4] = {float(slab[0]), float(slab[1]), float(slab[2]), 1.0f};
    // Emission is added whatever the light's direction, so faces turned away from it still show a
    // share of the slab's own tone.
    const GLfloat glow[4] = {float(kBoardSlabOwnLight * slab[0]), float(kBoardSlabOwnLight * slab[1]),
                             float(kBoardSlabOwnLight * slab[2]), 1.0f};
    const GLfloat none[4] = {0, 0, 0, 1};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, tone);
    // No specular part, so the slab gets no highlights.
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    callMeshListGL(frame.SceneSerial, *frame.BoardSlab, MeshSending::Faceted);
    gl.PopMatrix();
    // Leaves the context unlit again for whatever is drawn next.
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
