/*
 * Works out where a slim bar of White's share stands in a view, how full it is and which mate text
 * goes beside it, then draws it. describeEvaluationBar joins these steps into a
 * DrawnEvaluationBar, and drawEvaluationBarGL later reads that from the frame alone. The
 * description keeps clear of the title, the captured pieces and the move line as the frame holds
 * them, so those must be filled in first. The mate text's texture lives in titleState.MateTexture
 * and is shared from frame to frame.
 */
#include "title/evaluation_bar.h"

#include <algorithm>
#include <cmath>

#include "app/clamp.h"
#include "chess/game_driver.h"
#include "draw/gl_draw.h"
#include "host/gl_api.h"
#include "title/line_texture.h"
#include "title/title_fonts.h"
#include "title/title_state.h"

namespace {
// The evaluation standing after `made` moves (none before the first).
std::optional<Evaluation> evaluationAfter(const ChessGameState& game, int64_t made) {
    // `made` is a count, not an index: after 3 moves the entry at index 2 stands. A count past the
    // list gives nothing, so callers may pass k + 1 unchecked.
    if (made <= 0 || made > int64_t(game.Evaluations.size())) return std::nullopt;
    return game.Evaluations[size_t(made - 1)];
}

// The moves whose evaluation the bar shows or eases to.
int64_t movesCounted(const ChessGameState& game) {
    const int64_t k = std::min<int64_t>(game.ScriptIndex, int64_t(game.Evaluations.size()));
    // A move counts as soon as its piece sets off: with ScriptIndex 5 in the Move phase this is 6,
    // so the mate text already belongs to the move under way.
    return game.Phase == GamePhase::Move ? k + 1 : k;
}

double shareAfter(const ChessGameState& game, int64_t made) {
    const std::optional<Evaluation> e = evaluationAfter(game, made);
    return e ? evaluationShare(*e) : 0.5;
}
}  // namespace

double evaluationShare(Evaluation value) {
    // Mates come first because they need the exact ends; the curve below only approaches them.
    if (evaluationIsMate(value)) return evaluationWhiteMates(value) ? 1.0 : 0.0;
    // A logistic curve centred on 0.5: 0 gives 0.5, 100 centipawns give about 0.60 and -100 about
    // 0.40.
    return 0.5 + 0.5 * (2 / (1 + std::exp(-0.004 * value)) - 1);
}

bool gameHasEvaluations(const ChessGameState& game) {
    // Equal lengths let one index serve both lists; the first test keeps a game with no moves from
    // passing as 0 == 0.
    return !game.Evaluations.empty() && game.Evaluations.size() == game.Script.size();
}

double evaluationBarShare(const ChessGameState& game, double now) {
    const int64_t k = game.ScriptIndex;
    // Between moves k moves are made and the share rests; the minimum holds the last evaluation
    // should k run past the list.
    if (game.Phase != GamePhase::Move) return shareAfter(game, std::min<int64_t>(k, int64_t(game.Evaluations.size())));
    // The clamp holds the bar at either end when `now` lies outside the travel. Halfway from 0.5
    // to 0.6 it stands at 0.55.
    const double t = smootherstep(clamp01((now - game.PhaseStart) / moveDurationSec()));
    const double from = shareAfter(game, k), to = shareAfter(game, k + 1);
    return from + (to - from) * t;
}

std::string evaluationMateText(const ChessGameState& game, bool* whiteMates) {
    const std::optional<Evaluation> e = evaluationAfter(game, movesCounted(game));
    // *whiteMates is left untouched on this path, so it means something only when the text is not
    // empty.
    if (!e || !evaluationIsMate(*e)) return {};
    if (whiteMates) *whiteMates = evaluationWhiteMates(*e);
    const int n = evaluationMateMoves(*e);
    if (n == 0) return "#";
    std::string text = "M";
    text += std::to_string(n);
    return text;
}

std::optional<EvaluationBarPlacement> placeEvaluationBar(int w, int h, const ViewExtents& e, const ViewBox& moveLine,
                                                         double textRoom) {
    if (w <= 0 || h <= 0 || e.Scene.Empty || e.Board.Empty) return std::nullopt;
    // Whole-number division, with floors for small views: a height of 1080 gives margin 12, gap 18
    // and width 12, a height of 300 gives 6, 8 and 6.
    const double margin = std::max(6, h / 90);
    const double gap = std::max(8, h / 60);
    const double barW = std::max(6, h / 90);
    const auto clear = [&](const ViewBox& bar, bool textOnLeft) {
        const ViewBox reach{textOnLeft ? bar.Left - textRoom : bar.Left, bar.Bottom,
                            textOnLeft ? bar.Right : bar.Right + textRoom, bar.Top, false};
        // Candidates may come in upside down when a band has no room; the height test rejects
        // those too. The tests use `reach`, so the text's room must be free as well as the bar's.
        return bar.Top - bar.Bottom >= 6 * barW && reach.Left >= margin && reach.Right <= w - margin &&
               bar.Bottom >= margin && bar.Top <= h - margin && !boxesOverlap(reach, e.Scene) &&
               !boxesOverlap(reach, moveLine) && !boxesOverlap(reach, e.Title);
    };
    // Beside the scene: as tall as the board shows, less a tenth at each end.
    const double low = std::max(margin, e.Board.Bottom), high = std::min(h - margin, e.Board.Top);
    // A board from 100 to 900 gives an inset of 80 and a bar from 180 to 820.
    const double inset = (high - low) * 0.1;
    // The sides come from the scene, which includes the captured pieces, but the height from the
    // board alone.
    const ViewBox right{e.Scene.Right + gap, low + inset, e.Scene.Right + gap + barW, high - inset, false};
    if (clear(right, false)) return EvaluationBarPlacement{right, false};
    const ViewBox left{e.Scene.Left - gap - barW, low + inset, e.Scene.Left - gap, high - inset, false};
    if (clear(left, true)) return EvaluationBarPlacement{left, true};
    // At the right edge, in the band below the scene or above it.
    const double x1 = w - margin - textRoom;
    const double titleBottom = e.Title.Empty ? h - margin : e.Title.Bottom - gap;
    for (const auto& [from, to] : {std::pair{margin, e.Scene.Bottom - gap}, std::pair{e.Scene.Top + gap, titleBottom}}) {
        // The text's room lies between the bar and the margin: with w 1920, margin 12 and textRoom
        // 40 the bar spans 1856 to 1868 and its text may reach 1908.
        const ViewBox edge{x1 - barW, from, x1, to, false};
        if (clear(edge, false)) return EvaluationBarPlacement{edge, false};
    }
    return std::nullopt;
}

DrawnEvaluationBar describeEvaluationBar(const ChessGameState& game, bool evaluationBar, const FrameDescription& frame,
                                         double now) {
    if (!evaluationBar || !game.Active || !game.HasRecord || !gameHasEvaluations(game)) return {};
    const int w = frame.View.Width, h = frame.View.Height;
    // Room for "M12" at the move line's height; the font itself is made
    // when a mate is first shown.
    const double textRoom =
        titleState.FontPacks.empty() ? 0 : moveLineFontHeight(titleState.FontPacks.front().MainHeight) * 1.4 * kMateTextScale;
    const ViewBox line = frame.MoveLine.Shown ? textLineBox(frame.MoveLine.X, frame.MoveLine.Y, frame.MoveLine.Scale,
                                                            frame.MoveLine.TextureWidth, frame.MoveLine.TextureHeight)
                                              : ViewBox{};
    // The text's room is asked for even when no mate stands, so the bar does not jump aside when
    // one appears.
    const std::optional<EvaluationBarPlacement> place = placeEvaluationBar(w, h, viewExtents(frame), line, textRoom);
    if (!place) return {};
    DrawnEvaluationBar bar;
    bar.Shown = true;
    bar.Left = place->Bar.Left;
    bar.Bottom = place->Bar.Bottom;
    bar.Right = place->Bar.Right;
    bar.Top = place->Bar.Top;
    bar.WhiteShare = evaluationBarShare(game, now);
    bar.Alpha = smootherstep(clamp01((now - game.TitleStart) / kTitleFadeInSec)) * gameEndFade(game, now);

    bool whiteMates = true;
    const std::string mate = evaluationMateText(game, &whiteMates);
    TitleLineTexture& texture = titleState.MateTexture;
    // The order matters: without a mate text neither font nor texture is made. If either fails,
    // the bar still shows, without text.
    if (!mate.empty() && ensureMoveFont() && ensureLineTexture(texture, mate, titleState.FontPacks.front().MoveFont)) {
        DrawnTextLine& text = bar.Mate;
        text.Shown = true;
        text.Text = mate;
        text.Scale = kMateTextScale;
        const double tw = texture.Width * text.Scale, th = texture.Height * text.Scale;
        // X and Y are the text's centre, so half its drawn size sets it flush against the bar.
        text.X = place->TextOnLeft ? bar.Left - tw / 2 : bar.Right + tw / 2;
        // Beside the mating side's end of the bar.
        text.Y = whiteMates ? bar.Bottom + th / 2 : bar.Top - th / 2;
        text.Alpha = bar.Alpha;
        text.Texture = texture.Texture;
        text.TextureWidth = texture.Width;
        text.TextureHeight = texture.Height;
        // Points into titleState.MateTexture, so the description must be drawn before that texture
        // is rebuilt or cleared.
        text.Ink = &texture.Ink;
    }
    return bar;
}

void drawEvaluationBarGL(const FrameDescription& frame) {
    const DrawnEvaluationBar& bar = frame.EvaluationBar;
    if (!bar.Shown || bar.Alpha <= 0.001) return;
    beginPixelOverlayGL(frame.View.Width, frame.View.Height);
    // With the bar from 100 to 300 and a share of 0.75 the split is at 250.
    const double split = bar.Bottom + (bar.Top - bar.Bottom) * clamp01(bar.WhiteShare);
    const double middle = std::round((bar.Bottom + bar.Top) / 2);
    const auto quad = [](double x0, double y0, double x1, double y1) {
        glVertex(x0, y0, 0);
        glVertex(x1, y0, 0);
        glVertex(x1, y1, 0);
        glVertex(x0, y1, 0);
    };
    // Later quads cover earlier ones: the rim is a full rectangle of which the two shares leave
    // one pixel showing, and the even mark must come last to lie over them.
    gl.Begin(GL_QUADS);
    glColorRGBA(0.5, 0.5, 0.5, bar.Alpha);  // a rim of one pixel
    quad(bar.Left - 1, bar.Bottom - 1, bar.Right + 1, bar.Top + 1);
    glColorRGBA(0.93, 0.93, 0.93, bar.Alpha);  // White's share, from the bottom
    quad(bar.Left, bar.Bottom, bar.Right, split);
    glColorRGBA(0.25, 0.25, 0.25, bar.Alpha);  // Black's, a grey that reads on the black behind
    quad(bar.Left, split, bar.Right, bar.Top);
    glColorRGBA(0.5, 0.5, 0.5, bar.Alpha);  // the even mark
    quad(bar.Left, middle - 0.5, bar.Right, middle + 0.5);
    gl.End();
    // Has to follow gl.End, since it opens its own quads, and to stay inside the overlay, whose
    // pixel coordinates it uses.
    drawTextLineQuadsGL(bar.Mate);
    endPixelOverlayGL();
}
