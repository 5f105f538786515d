// Figures of what the camera shows, for the camera path alone ("path") and
// for the pose each view is drawn with ("view"): how far inside the view the
// mated king lies in every library game that ends in mate, and the share of
// frames of a 3-minute run in which the board and its pieces leave the
// picture, at several aspects; the board's place across the preview and
// between games, and where mated kings lie down.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "camera/camera.h"
#include "chess/chess_state.h"
#include "chess/game_driver.h"
#include "frame/view_camera.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"
#include "frame_at.h"
#include "mate_play.h"
#include "saver/run.h"

namespace {
// The shape of a view as width over height; Name is only the label printed with its figures.
struct Aspect {
    const char* Name;
    double Value;
};
// The king and board reports run once for each of these, so a new row adds a full replay of every
// mated game to the run time.
const Aspect kAspects[] = {{"16:9", 16.0 / 9}, {"16:10", 1.6}, {"5:4", 1.25}, {"4:3", 4.0 / 3}, {"9:16", 9.0 / 16}};

// The path is followed at CameraSpeed times the run's seconds and read from the settings in force
// at the call, so set those up first.
CameraPose pathPose(double t) { return cameraForTime(currentSettings.CameraSpeed * t, currentSettings); }

// 1 at the view's centre, 0 on its edge, negative outside (or behind).
double margin(const CameraPose& pose, double aspect, Vec3 p) {
    // X and Y run from -1 to 1 across the view whatever its aspect, so the larger of the two
    // decides: X 0.7 and Y -0.9 give 0.1.
    const Vec3 v = projectToView(pose, aspect, p);
    // A point behind the camera can still project to X and Y within range, so depth has to be
    // tested first.
    if (v.Z <= 0) return -1;
    return 1 - std::max(std::fabs(v.X), std::fabs(v.Y));
}

// Takes its own copy because it sorts. The list must not be empty; for an even count the median is
// the upper middle value, the third of four.
void printSummary(const char* what, std::vector<double> m) {
    std::sort(m.begin(), m.end());
    // With a share of 0.8, a margin under 0.2 lies outside the middle box. Games outside the whole
    // view are counted here as well.
    const auto outside80 = std::count_if(m.begin(), m.end(), [](double v) { return v < 1 - kMateViewShare; });
    const auto outside = std::count_if(m.begin(), m.end(), [](double v) { return v < 0; });
    std::printf("  %-5s min %.3f median %.3f; outside the middle 80%%: %td of %zu games; outside the view: %td\n", what,
                m.front(), m[m.size() / 2], outside80, m.size(), outside);
}

// A first pass finds the games that reach mate; each of them is then replayed for every aspect and
// sampled until the burst is over.
void kingFigures() {
    std::printf("The mated king (margin: 1 at the centre, 0 at the edge, 0.2 at the middle 80%% box), "
                "its least from the glow to the burst's end, one figure per game:\n");
    std::vector<std::pair<size_t, double>> mates;  // game, time of the glow
    for (size_t i = 0; i < historicalLibrary().GameCount; ++i) {
        double now = 0;
        resetRunState();
        useQuickGameSettings();
        startRun();
        if (playGameToMate(i, 0, now)) mates.emplace_back(i, now);
    }
    std::printf(" %zu games end in mate\n", mates.size());
    for (const Aspect& a : kAspects) {
        std::vector<double> before, after;
        // No margin exceeds 1, so 2 is beaten by the first game measured.
        double worst = 2;
        size_t worstGame = 0;
        for (auto [index, glow] : mates) {
            // The game lives in shared state that the sampling below moves on past the mate, so
            // each aspect has to play it again from a fresh run.
            resetRunState();
            useQuickGameSettings();
            startRun();
            double now = 0;
            playGameToMate(index, 0, now);
            // Through the glow and the burst the king lies still; the game's
            // figure is its least margin.
            double leastBefore = 2, leastAfter = 2;
            // Samples every 0.05 s. Both poses and the king's place are read for the same moment,
            // and only then is the game moved on.
            while (chess.Game.Phase == GamePhase::MateHold || chess.Game.Phase == GamePhase::MateBurst) {
                const Vec3 king = chess.Game.Pieces[size_t(chess.Game.MateKingID)].Pos;
                const Vec3 p{king.X, king.Y, king.Z + 0.25};
                leastBefore = std::min(leastBefore, margin(pathPose(now), a.Value, p));
                leastAfter = std::min(leastAfter, margin(viewPoseNow(now, a.Value), a.Value, p));
                now += 0.05;
                updateChessGame(now);
            }
            before.push_back(leastBefore);
            after.push_back(leastAfter);
            // Chosen by the path's margin alone, so the game named need not be the worst one for
            // the fitted view. On a tie the earlier game stays.
            if (leastBefore < worst) {
                worst = leastBefore;
                worstGame = index;
            }
        }
        std::printf(" %s (nearest the edge on the path: game %zu)\n", a.Name, worstGame);
        printSummary("path", before);
        printSummary("view", after);
    }
}

// Replays the same three minutes for each aspect, about 5400 frames, moving the game on before the
// poses are taken.
void boardFigures() {
    std::printf("Frames of a 3-minute run (30 per second) in which the board and its pieces leave the picture:\n");
    for (const Aspect& a : kAspects) {
        resetRunState();
        startRun();
        const std::array<Vec3, 8> box = boardOutlinePoints();
        int frames = 0, outBefore = 0, outAfter = 0, squaresBefore = 0, squaresAfter = 0;
        for (double t = 0; t < 180; t += 1.0 / 30) {
            updateChessGame(t);
            const CameraPose before = pathPose(t), after = viewPoseNow(t, a.Value);
            // One flag per frame for each pose and point set, so a frame with three corners
            // outside still counts once.
            bool ob = false, oa = false, sb = false, sa = false;
            for (const Vec3& p : box) {
                ob |= margin(before, a.Value, p) < 0;
                // A fitted pose may put a point exactly on the edge; the small tolerance keeps
                // rounding from counting it as outside. The path is not fitted and is held to
                // zero.
                oa |= margin(after, a.Value, p) < -1e-9;
            }
            // The corners of the 8 by 8 field at height 0, without the pieces: a looser test than
            // the outline above.
            for (double x : {-4.0, 4.0})
                for (double y : {-4.0, 4.0}) {
                    sb |= margin(before, a.Value, {x, y, 0}) < 0;
                    sa |= margin(after, a.Value, {x, y, 0}) < -1e-9;
                }
            ++frames;
            outBefore += ob;
            outAfter += oa;
            squaresBefore += sb;
            squaresAfter += sa;
        }
        std::printf(" %-5s board and pieces: path %5.1f%% view %5.1f%%; the squares' corners: path %5.1f%% view %5.1f%% "
                    "(%d frames)\n",
                    a.Name, 100.0 * outBefore / frames, 100.0 * outAfter / frames, 100.0 * squaresBefore / frames,
                    100.0 * squaresAfter / frames, frames);
    }
}
// Where the board lies across a view of `width` pixels: its leftmost and
// rightmost pixel columns.
std::pair<double, double> boardColumns(const CameraPose& pose, double aspect, double width) {
    // Both start beyond any real column, so the first point sets them.
    double left = 1e300, right = -1e300;
    for (const Vec3& p : boardOutlinePoints()) {
        // Maps -1..1 to 0..width: X -0.5 in a 152-pixel view is column 38. Depth is not looked at,
        // so the board must lie in front of the camera.
        const double x = (projectToView(pose, aspect, p).X + 1) / 2 * width;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

// The pose of the camera path fitted to the board alone, moved back as
// needed but never sideways: how the views were fitted before they kept the
// captured rows and centred the board.
CameraPose boardOnlyFit(double t, double aspect) {
    const std::array<Vec3, 8> box = boardOutlinePoints();
    return fitPoseToView(pathPose(t), aspect, {box, 1});
}

// Compares the two fits first at three fixed times in the small preview, then after every mate in
// a 5:4 view.
void centringFigures() {
    std::printf("The board across the 152 x 112 preview at each game's start (margins left and right, pixels), "
                "board-only fit / the view's pose:\n");
    resetRunState();
    startRun();
    const double aspect = 152.0 / 112;
    for (double t : {0.0, 60.0, 200.0}) {
        const auto [l0, r0] = boardColumns(boardOnlyFit(t, aspect), aspect, 152);
        const auto [l1, r1] = boardColumns(viewCameraPath(currentSettings, t, aspect), aspect, 152);
        // Equal left and right margins mean a centred board; a negative one means it runs over
        // that edge.
        std::printf("  t %5.0f s: %5.1f / %5.1f  |  %5.1f / %5.1f\n", t, l0, 152 - r0, l1, 152 - r1);
    }
    std::printf("The board's centre (pixels from the middle of a 1280-pixel wide 5:4 view) as the next game has "
                "faded in after each mate, board-only fit / the view's pose; and the captured rows at their full "
                "length leaving the picture:\n");
    std::vector<double> before, after;
    int rowsOutBefore = 0, rowsOutAfter = 0, mates = 0;
    for (size_t i = 0; i < historicalLibrary().GameCount; ++i) {
        resetRunState();
        useQuickGameSettings();
        startRun();
        double now = 0;
        // The start value differs per game, 73 for game 10, so the hand-overs meet the camera at
        // different places on its path. Play stops at the new game's phase, not at the mate.
        if (!playGameToMate(i, 7.3 * double(i), now, GamePhase::NewGame)) continue;
        ++mates;
        const double mid = now;  // half way through the hand-over the camera is still coming back
        // Counts points, not games, so one game can add several.
        for (const Vec3& p : viewKeptPoints(mid)) {
            rowsOutBefore += margin(boardOnlyFit(mid, 1.25), 1.25, p) < 0;
            rowsOutAfter += margin(viewPoseNow(mid, 1.25), 1.25, p) < -1e-9;
        }
        while (chess.Game.Phase == GamePhase::NewGame) updateChessGame(now += 0.05);
        const auto [l0, r0] = boardColumns(boardOnlyFit(now, 1.25), 1.25, 1280);
        const auto [l1, r1] = boardColumns(viewPoseNow(now, 1.25), 1.25, 1280);
        // Columns 300 and 1000 have their middle at 650, which is 10 pixels off. The sign is
        // dropped so that drifts to either side do not cancel out.
        before.push_back(std::fabs((l0 + r0) / 2 - 640));
        after.push_back(std::fabs((l1 + r1) / 2 - 640));
    }
    // Sorted so that the middle element gives the median and the last the greatest.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::printf("  %d games: off centre median %.1f, most %.1f px  |  median %.1f, most %.1f px\n", mates,
                before[before.size() / 2], before.back(), after[after.size() / 2], after.back());
    std::printf("  corners of the full rows outside the picture at the start of the hand-over: %d  |  %d\n",
                rowsOutBefore, rowsOutAfter);
}

// Treats the lying king as a flat rectangle and tests its corners against the board for both
// directions of fall, at the moment playGameToMate returns.
void fallenKingFigures() {
    std::printf("The mated king lying down: games in which it crosses the board's edge, falling backwards / "
                "falling the driver's way:\n");
    int mates = 0, offBefore = 0, offAfter = 0;
    for (size_t i = 0; i < historicalLibrary().GameCount; ++i) {
        resetRunState();
        useQuickGameSettings();
        startRun();
        double now = 0;
        if (!playGameToMate(i, 0, now)) continue;
        ++mates;
        const PieceInstance& king = chess.Game.Pieces[size_t(chess.Game.MateKingID)];
        // Rot 0 gives (0, -1) and a quarter turn gives (1, 0).
        const Vec3 backwards{std::sin(king.Rot), -std::cos(king.Rot), 0};
        // Each direction is paired with the counter it adds to, so both go through the same test.
        for (auto [fall, count] : {std::pair{backwards, &offBefore}, std::pair{chess.Game.MateFall, &offAfter}}) {
            // The fall turned by a quarter in the board's plane: (0, -1) becomes (1, 0). It keeps
            // the fall's length, so the width scales with it.
            const Vec3 side{-fall.Y, fall.X, 0};
            bool off = false;
            // From the king's foot to its top along the fall, and kFallenKingLift to either side.
            for (double along : {0.0, kKingTopZ})
                for (double across : {-kFallenKingLift, kFallenKingLift}) {
                    const Vec3 p = king.Pos + fall * along + side * across;
                    // One corner past the edge in X or Y is enough; a corner exactly on the edge
                    // still counts as on the board.
                    off |= std::max(std::fabs(p.X), std::fabs(p.Y)) > kBoardHalfSide;
                }
            *count += off;
        }
    }
    std::printf("  %d of %d  |  %d of %d\n", offBefore, mates, offAfter, mates);
}
}  // namespace

// Each report resets the run state before it plays, so none needs the game another left behind.
// The figures are for reading: the exit code is 0 whatever they show.
int main() {
    kingFigures();
    boardFigures();
    centringFigures();
    fallenKingFigures();
    return 0;
}
