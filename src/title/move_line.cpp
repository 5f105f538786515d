/*
 * Decides which move text is due, finds a free band for it in the view and draws it; the box
 * helpers here also serve the evaluation bar. advanceMoveLine stores the text and the time it
 * began in titleState, and describeMoveLine turns them into a placed, faded line, so the first
 * must run before the second. drawMoveLineGL then needs only the frame. Boxes are in view pixels,
 * and their Empty flag, not their size, says whether they count.
 */
#include "title/move_line.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <vector>

#include "app/clamp.h"
#include "draw/gl_draw.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"
#include "host/gl_api.h"
#include "title/line_texture.h"
#include "title/title_draw.h"
#include "title/title_fonts.h"

namespace {
// Between the last move and the result: wide enough to read as two parts.
constexpr const char* kResultSeparator = "   ";
// A captured piece as the line keeps clear of it: a box this wide on each
// side of its middle (at the row's scale) and as tall as a king.
constexpr double kCapturedHalfWidth = 0.4;

ViewBox extended(ViewBox box, double x, double y) {
    // An empty box holds zeros that are no real point; growing from them would pull the view's
    // corner (0, 0) into the result.
    if (box.Empty) return {x, y, x, y, false};
    box.Left = std::min(box.Left, x);
    box.Right = std::max(box.Right, x);
    box.Bottom = std::min(box.Bottom, y);
    box.Top = std::max(box.Top, y);
    return box;
}
}  // namespace

ViewBox joinedBoxes(ViewBox a, const ViewBox& b) {
    if (b.Empty) return a;
    // Two opposite corners are enough to take in all of b, and they also work when `a` is empty.
    a = extended(a, b.Left, b.Bottom);
    return extended(a, b.Right, b.Top);
}

bool boxesOverlap(const ViewBox& a, const ViewBox& b) {
    if (a.Empty || b.Empty) return false;
    // Strict comparisons: boxes that only share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap.
    return a.Left < b.Right && b.Left < a.Right && a.Bottom < b.Top && b.Bottom < a.Top;
}

ViewBox projectedPointsBox(std::span<const Vec3> points, const CameraPose& camera, int w, int h,
                           double boardAngleDeg) {
    ViewBox box;
    if (w <= 0 || h <= 0) return box;
    const double aspect = double(w) / double(h);
    const double angle = boardAngleDeg * std::numbers::pi / 180;
    for (const Vec3& p : points) {
        const Vec3 q = projectToView(camera, aspect, angle != 0 ? rotateViewOffset(p.X, p.Y, p.Z, angle) : p);
        // A point this near or behind the eye has no usable projection. If all are skipped, the
        // box stays empty.
        if (q.Z <= kNearPlane) continue;
        // Maps -1..1 to pixels: in a view 800 wide, X = 0 lands at 400. Points outside the view
        // keep coordinates beyond its edges, so the box is not clipped.
        box = extended(box, (q.X + 1) * 0.5 * w, (q.Y + 1) * 0.5 * h);
    }
    return box;
}

ViewBox textLineBox(double x, double y, double scale, int texW, int texH) {
    const double hw = texW * scale * 0.5, hh = texH * scale * 0.5;
    return {x - hw, y - hh, x + hw, y + hh, texW <= 0 || texH <= 0};
}

ViewExtents viewExtents(const FrameDescription& frame) {
    const int w = frame.View.Width, h = frame.View.Height;
    ViewExtents e;
    const std::array<Vec3, 8> board = boardOutlinePoints();
    e.Board = projectedPointsBox(board, frame.Camera, w, h, frame.BoardAngle);
    std::vector<Vec3> captured;
    captured.reserve(frame.Captured.size() * 8);
    for (const DrawnCapturedPiece& c : frame.Captured) {
        // At scale 0.5 the box reaches 0.2 to each side of the piece's middle. All eight corners
        // are collected, as which of them are outermost on screen depends on the camera.
        const double r = kCapturedHalfWidth * c.Scale, top = c.Z + kKingTopZ * c.Scale;
        for (double dx : {-r, r})
            for (double dy : {-r, r})
                for (double z : {c.Z, top}) captured.push_back({c.X + dx, c.Y + dy, z});
    }
    // With nothing captured the second box is empty and the scene is just the board.
    e.Scene = joinedBoxes(e.Board, projectedPointsBox(captured, frame.Camera, w, h, frame.BoardAngle));
    if (frame.Title.Shown)
        e.Title = textLineBox(frame.Title.X, frame.Title.Y, frame.Title.Scale, frame.Title.TextureWidth,
                              frame.Title.TextureHeight);
    return e;
}

std::optional<MoveLinePlacement> placeMoveLine(int w, int h, const ViewExtents& e, int texW, int texH) {
    if (w <= 0 || h <= 0 || texW <= 0 || texH <= 0) return std::nullopt;
    const double margin = std::max(6, h / 90);  // from the view's edges
    const double gap = std::max(8, h / 60);     // from the scene and the title
    // Without a scene both edges sit at mid-height, leaving a band in each half. The clamp matters
    // when the camera is so close that the scene runs out of the view.
    const double sceneBottom = e.Scene.Empty ? h / 2.0 : std::clamp(e.Scene.Bottom, 0.0, double(h));
    const double sceneTop = e.Scene.Empty ? h / 2.0 : std::clamp(e.Scene.Top, 0.0, double(h));
    const double belowTop = sceneBottom - gap;
    const double aboveBottom = sceneTop + gap;
    const double aboveTop = e.Title.Empty ? h - margin : std::min(e.Title.Bottom, double(h)) - gap;

    // A text 1000 wide in a view 800 wide gets 0.764. A view of 36 pixels or less gives zero or
    // below, which the smallest-scale test turns away, as it does a band of negative height.
    const double widthScale = std::min(1.0, double(w - 36) / texW);
    const auto scaleIn = [&](double low, double high) { return std::min(widthScale, (high - low) / texH); };
    const double below = scaleIn(margin, belowTop), above = scaleIn(aboveBottom, aboveTop);
    MoveLinePlacement p;
    // Above wins only if height limits the lower band and the upper one allows more: 0.6 below
    // against 0.9 above goes above, while equal scales stay below.
    p.AboveScene = below < widthScale && above > below;
    p.Scale = p.AboveScene ? above : below;
    if (p.Scale < kSmallestMoveLineScale) return std::nullopt;
    const double hs = texH * p.Scale;
    p.X = w / 2;
    // The line sits one gap from the scene rather than in the middle of its band, so spare room
    // falls on the far side.
    p.Y = p.AboveScene ? aboveBottom + hs / 2 : belowTop - hs / 2;
    return p;
}

std::string moveLineText(const ChessGameState& game) {
    if (!game.Active || !game.HasRecord) return {};
    const std::vector<std::string>& texts = game.MoveTexts;
    // The shorter list sets the limit, so no index runs past the texts when the two lengths
    // differ.
    const int64_t count = std::min<int64_t>(int64_t(texts.size()), int64_t(game.Script.size()));
    const int64_t k = game.ScriptIndex;
    if (game.Phase == GamePhase::Move && k >= 0 && k < count) return texts[size_t(k)];
    const int64_t made = std::min(k, count);
    if (made <= 0) return {};
    std::string text = texts[size_t(made - 1)];
    // The result waits until the whole script is played, and is added only to an existing move's
    // text.
    if (k >= int64_t(game.Script.size()) && !game.ResultText.empty()) text += kResultSeparator + game.ResultText;
    return text;
}

void advanceMoveLine(const ChessGameState& game, double now) {
    std::string text = moveLineText(game);
    // An unchanged text keeps its start time; otherwise the fade-in would begin again each frame.
    if (text == titleState.MoveLineText) return;
    // Counting from the travel's start keeps the fade in step with the piece even if this frame
    // comes late.
    titleState.MoveLineSince = game.Phase == GamePhase::Move ? game.PhaseStart : now;
    titleState.MoveLineText = std::move(text);
}

double gameEndFade(const ChessGameState& game, double now) {
    // PhaseStart marks the start of the ending only in the two phases tested below; in others the
    // elapsed time goes unused.
    const double elapsed = now - game.PhaseStart;
    if (game.Phase == GamePhase::GameOver) return 1 - smootherstep(clamp01(elapsed / kGameOverSec));
    if (game.Phase == GamePhase::MateBurst) return 1 - smootherstep(clamp01(elapsed / kMateBurstSec));
    return 1;
}

double moveLineAlpha(const ChessGameState& game, double since, double now) {
    return smootherstep(clamp01((now - since) / kMoveLineFadeSec)) * gameEndFade(game, now);
}

DrawnTextLine describeMoveLine(const ChessGameState& game, bool showMoves, const FrameDescription& frame,
                               double now) {
    const std::string& text = titleState.MoveLineText;
    if (!showMoves || text.empty() || !ensureMoveFont()) return {};
    TitleLineTexture& texture = titleState.MoveLineTexture;
    // The texture comes before the placement, which needs its size in texels.
    if (!ensureLineTexture(texture, text, titleState.FontPacks.front().MoveFont)) return {};
    const std::optional<MoveLinePlacement> place =
        placeMoveLine(frame.View.Width, frame.View.Height, viewExtents(frame), texture.Width, texture.Height);
    if (!place) return {};
    DrawnTextLine line;
    line.Shown = true;
    line.Text = text;
    line.X = place->X;
    line.Y = place->Y;
    line.Scale = place->Scale;
    line.Alpha = moveLineAlpha(game, titleState.MoveLineSince, now);
    line.Texture = texture.Texture;
    line.TextureWidth = texture.Width;
    line.TextureHeight = texture.Height;
    // Borrowed from titleState.MoveLineTexture, so it holds only until that texture is rebuilt or
    // cleared.
    line.Ink = &texture.Ink;
    return line;
}

void drawTextLineQuadsGL(const DrawnTextLine& line) {
    // The title's quad routine does the drawing, so the line gets the same whole-pixel alignment
    // and ink-only quads. The caller must already have begun the pixel overlay.
    DrawnTitle quads;
    quads.X = line.X;
    quads.Y = line.Y;
    quads.Scale = line.Scale;
    quads.Alpha = line.Alpha;
    quads.Texture = line.Texture;
    quads.TextureWidth = line.TextureWidth;
    quads.TextureHeight = line.TextureHeight;
    quads.Ink = line.Ink;
    drawTitleQuadsGL(quads);
}

void drawMoveLineGL(const FrameDescription& frame) {
    const DrawnTextLine& line = frame.MoveLine;
    // Leaving before the overlay begins keeps its begin and end calls paired.
    if (!line.Shown || line.Alpha <= 0.001) return;
    beginPixelOverlayGL(frame.View.Width, frame.View.Height);
    drawTextLineQuadsGL(line);
    endPixelOverlayGL();
}
