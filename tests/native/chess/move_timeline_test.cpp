// The phases of one move on the game clock, and where the pieces travel.
#include <gtest/gtest.h>

#include <cmath>

#include "chess_test_support.h"

using namespace chess_test;

namespace {

// One update step. A phase change is noticed at the first update after it is due, so measured
// spans run up to 0.01 s long, and the tolerance in the span test is built from this value.
constexpr double kFrame = 0.01;

class MoveTimeline : public ::testing::Test {
protected:
    // Runs once before each test, not before each case of a loop, so the loops below set their own
    // hand setting and game state.
    void SetUp() override {
        useDriverSettings();
        installPlainScene();
    }
};

// The third move of the game is the capture e4xd5. A game opens with its
// title before the first move gap; each move waits one gap; a capture glows
// and bursts before the capturing piece moves, and with the hand shown the
// hand first reaches in. The gap is set apart from the glow, so that one
// standing in for the other shows.
TEST_F(MoveTimeline, PhasesOfQuietMovesAndACapture) {
    currentSettings.MoveGapSec = 0.8;
    chess.Options = gameOptions(currentSettings);
    const double gap = currentSettings.MoveGapSec, glow = currentSettings.CaptureGlowSec;
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with the hand" : "without the hand");
        currentSettings.ShowMovingHand = hand;
        chess.Options.ShowMovingHand = hand;
        const double move = hand ? kMoveSecWithHand : kMoveSecWithoutHand;
        std::vector<PhaseSpan> spans = {{GamePhase::Waiting, kTitleLeadSec + gap}, {GamePhase::Move, move},
                                        {GamePhase::Waiting, gap},                 {GamePhase::Move, move},
                                        {GamePhase::Waiting, gap}};
        if (hand) spans.push_back({GamePhase::HandReach, kHandReachSec});
        spans.insert(spans.end(), {{GamePhase::CaptureGlow, glow},
                                   {GamePhase::CaptureBurst, kCaptureBurstSec},
                                   {GamePhase::Move, move},
                                   {GamePhase::Waiting, gap}});
        TestLibrary library({{.Moves = "e2e4 d7d5 e4d5 d8d5 a2a3"}, {}});
        chess.Game = ChessGameState{};
        std::vector<PhaseChange> changes = stepDriver(0, 16, kFrame);
        ASSERT_GT(changes.size(), spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(changes[i].Phase, spans[i].Phase) << "span " << i;
            double seconds = changes[i + 1].At - changes[i].At;
            EXPECT_NEAR(seconds, spans[i].Seconds + kFrame / 2, kFrame / 2 + 1e-9) << "span " << i;
        }
    }
}

TEST_F(MoveTimeline, CapturedPieceJoinsTheRowWhenItsBurstEnds) {
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "with the hand" : "without the hand");
        currentSettings.ShowMovingHand = hand;
        chess.Options.ShowMovingHand = hand;
        TestLibrary library({{.Moves = "e2e4 d7d5 e4d5 d8d5 a2a3"}, {}});
        chess.Game = ChessGameState{};
        double now = 0;
        auto step = [&] { updateChessGame(now += kFrame); };
        updateChessGame(now);
        while (chess.Game.Phase != GamePhase::CaptureBurst && now < 20) step();
        ASSERT_EQ(chess.Game.Pending.CaptureID, 19);
        while (chess.Game.Phase == GamePhase::CaptureBurst) {
            ASSERT_TRUE(chess.Game.Pieces[19].Alive);
            ASSERT_TRUE(chess.CapturedPieces[0].empty());
            step();
        }
        ASSERT_EQ(chess.Game.Phase, GamePhase::Move);
        EXPECT_FALSE(chess.Game.Pieces[19].Alive);
        ASSERT_EQ(chess.CapturedPieces[0].size(), 1u);
        EXPECT_EQ(chess.CapturedPieces[0][0].Kind, PieceKind::Pawn);
        EXPECT_FALSE(chess.CapturedPieces[0][0].White);
        EXPECT_TRUE(chess.CapturedPieces[0][0].CapturedByWhite);
        EXPECT_DOUBLE_EQ(chess.CapturedPieces[0][0].FadeInStart, now);
        EXPECT_TRUE(chess.CapturedPieces[1].empty());
        EXPECT_EQ(chess.Game.Board[35], 19) << "the entry stays until the move completes";
        EXPECT_DOUBLE_EQ(chess.Game.Pieces[12].Pos.Y, squarePosition(28).Y) << "the capturing piece has not left yet";
        EXPECT_TRUE(boardAgreesWithScene());

        while (chess.Game.Phase == GamePhase::Move) {
            ASSERT_TRUE(boardAgreesWithScene());
            step();
        }
        EXPECT_EQ(chess.Game.Board[35], 12);
        EXPECT_EQ(chess.Game.Board[28], -1);
        EXPECT_TRUE(boardAgreesWithScene());
    }
}

// The moving piece's path over its move phase, sampled finely: how far it
// has come from its square towards the target (0 to 1), and whether it kept
// to the straight line between them on the board.
struct Travel {
    std::vector<double> Fraction, Progress, Z;
    bool OnTheLine = true;
    // The first fraction at which the piece has left, and the first at which
    // it has arrived.
    double Leaves() const { return firstWhere([](double p) { return p > 1e-12; }); }
    double Arrives() const { return firstWhere([](double p) { return p > 1 - 1e-12; }); }
    double firstWhere(auto when) const {
        for (size_t i = 0; i < Progress.size(); ++i)
            if (when(Progress[i])) return Fraction[i];
        return 2;
    }
    // The sample nearest a fraction, and the progress and lift there.
    size_t nearest(double fraction) const {
        size_t best = 0;
        for (size_t i = 0; i < Fraction.size(); ++i)
            if (std::fabs(Fraction[i] - fraction) < std::fabs(Fraction[best] - fraction)) best = i;
        return best;
    }
    double at(double fraction) const { return Progress[nearest(fraction)]; }
    double liftAt(double fraction) const { return Z[nearest(fraction)] - kPieceZ; }
};

constexpr double kSample = 1.0 / 400;

Travel travelOf(const char* move, const std::vector<std::string>& before) {
    startPosition();
    EXPECT_TRUE(playMoves(before));
    const std::optional<ChessMove> read = readMoveText(move);
    EXPECT_TRUE(read);
    const ChessMove pending = read.value_or(ChessMove{});
    chess.Game.Pending = pending;
    chess.Game.Phase = GamePhase::Move;
    chess.Game.PhaseStart = 10;
    const Vec3 from = squarePosition(pending.From), to = squarePosition(pending.To);
    Travel travel;
    for (double f = 0; f <= 1.2 + 1e-9; f += kSample) {
        animatePendingMove(10 + f * moveDurationSec());
        const Vec3& pos = chess.Game.Pieces[static_cast<size_t>(pending.PieceID)].Pos;
        const double progress = (pos.Y - from.Y) / (to.Y - from.Y);
        travel.OnTheLine = travel.OnTheLine && std::fabs(pos.X - (from.X + (to.X - from.X) * progress)) < 1e-9;
        travel.Fraction.push_back(f);
        travel.Progress.push_back(progress);
        travel.Z.push_back(pos.Z);
    }
    return travel;
}

// Without the hand a piece slides the whole phase, eased: it leaves at once,
// arrives at the end, half way at the middle. With the hand a quiet move
// waits for the grip and lands before the release; a capture moves at once,
// the hand having reached in before, and lands before the end. A piece only
// ever moves forward, without jumps, on the board, and stays once there.
TEST_F(MoveTimeline, TravelOverThePhase) {
    struct Case {
        bool Hand;
        bool Capture;
        bool WaitsForTheGrip, LandsBeforeTheEnd;
    } cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, true},
        {true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Hand ? "hand " : "no hand ") << (c.Capture ? "capture" : "quiet"));
        currentSettings.ShowMovingHand = c.Hand;
        chess.Options.ShowMovingHand = c.Hand;
        const Travel t = c.Capture ? travelOf("e4d5", {"e2e4", "d7d5"}) : travelOf("e2e4", {});
        EXPECT_TRUE(t.OnTheLine);
        for (double z : t.Z) EXPECT_DOUBLE_EQ(z, kPieceZ);
        for (size_t i = 1; i < t.Progress.size(); ++i) {
            ASSERT_GE(t.Progress[i], t.Progress[i - 1] - 1e-12) << "at " << t.Fraction[i];
            ASSERT_LT(t.Progress[i] - t.Progress[i - 1], 0.05) << "at " << t.Fraction[i];
        }
        EXPECT_EQ(t.Progress.front(), 0);
        EXPECT_NEAR(t.Progress.back(), 1, 1e-12);
        const double leaves = t.Leaves(), arrives = t.Arrives();
        if (c.WaitsForTheGrip) {
            EXPECT_GT(leaves, 0.1);
        } else {
            EXPECT_LE(leaves, kSample + 1e-9);
        }
        if (c.LandsBeforeTheEnd) {
            EXPECT_LT(arrives, 0.95);
        } else {
            EXPECT_NEAR(arrives, 1, kSample + 1e-9);
        }
        // Eased: slow at both ends, half way at the middle of the travel.
        const double middle = (leaves + arrives) / 2, span = arrives - leaves;
        EXPECT_NEAR(t.at(middle), 0.5, 0.01);
        EXPECT_LT(t.at(leaves + 0.1 * span), 0.1);
        EXPECT_GT(t.at(arrives - 0.1 * span), 0.9);
    }
}

// A knight hops: its lift follows the plain clock of its travel, a parabola
// that is highest half way and gone at both ends, while it slides eased
// beneath. With the hand it hops as high, within the hand's carry.
TEST_F(MoveTimeline, KnightHopsOnTheLinearClockAndSlidesEased) {
    double peakWithoutHand = 0;
    for (bool hand : {false, true}) {
        SCOPED_TRACE(hand ? "hand" : "no hand");
        currentSettings.ShowMovingHand = hand;
        chess.Options.ShowMovingHand = hand;
        const Travel t = travelOf("g1f3", {});
        const double leaves = t.Leaves(), arrives = t.Arrives();
        const double span = arrives - leaves, peak = t.liftAt(leaves + span / 2);
        EXPECT_GT(peak, 1) << "clear of the pieces it jumps";
        EXPECT_NEAR(t.liftAt(leaves - kSample), 0, 1e-9);
        EXPECT_NEAR(t.liftAt(1.1), 0, 1e-9) << "down on its square after the move";
        for (double q : {0.1, 0.25, 0.4}) {
            SCOPED_TRACE(q);
            EXPECT_NEAR(t.liftAt(leaves + q * span), 4 * q * (1 - q) * peak, 0.02 * peak);
            EXPECT_NEAR(t.liftAt(leaves + q * span), t.liftAt(arrives - q * span), 0.02 * peak) << "symmetric";
            EXPECT_LT(t.at(leaves + q * span), q) << "the slide is eased, the hop is not";
        }
        EXPECT_NEAR(t.at(leaves + span / 2), 0.5, 0.01);
        if (!hand) peakWithoutHand = peak;
        else EXPECT_NEAR(peak, peakWithoutHand, 0.01 * peak);
    }
}

// Castling: the rook travels beside the king, the same share of its way at
// every moment, along the back rank; both squares change only when the move
// completes.
TEST_F(MoveTimeline, CastlingRookTravelsWithTheKing) {
    startPosition();
    for (int64_t id : {5, 6}) removePiece(id);
    chess.Game.Script.assign(10, RuleMove{});
    chess.Game.Pending = readMoveText("e1g1").value();
    ASSERT_TRUE(chess.Game.Pending.Castle);
    const ChessMove move = chess.Game.Pending;
    chess.Game.PhaseStart = 0;
    const Vec3 kingFrom = squarePosition(move.From), kingTo = squarePosition(move.To);
    const Vec3 rookFrom = squarePosition(move.RookFrom), rookTo = squarePosition(move.RookTo);
    for (int tenth = 1; tenth < 10; ++tenth) {
        const double f = tenth / 10.0;
        SCOPED_TRACE(f);
        animatePendingMove(f * moveDurationSec());
        const Vec3 king = chess.Game.Pieces[static_cast<size_t>(move.PieceID)].Pos;
        const Vec3 rook = chess.Game.Pieces[static_cast<size_t>(move.RookID)].Pos;
        const double kingShare = (king.X - kingFrom.X) / (kingTo.X - kingFrom.X);
        EXPECT_GT(kingShare, 0);
        EXPECT_LT(kingShare, 1);
        EXPECT_NEAR((rook.X - rookFrom.X) / (rookTo.X - rookFrom.X), kingShare, 1e-9);
        EXPECT_DOUBLE_EQ(rook.Y, rookFrom.Y);
        EXPECT_DOUBLE_EQ(rook.Z, kPieceZ);
        EXPECT_EQ(chess.Game.Pieces[static_cast<size_t>(move.RookID)].File, 7) << "the rook's square changes only when the move completes";
    }

    animatePendingMove(moveDurationSec());
    EXPECT_NEAR(chess.Game.Pieces[static_cast<size_t>(move.RookID)].Pos.X, rookTo.X, 1e-9);
    EXPECT_NEAR(chess.Game.Pieces[static_cast<size_t>(move.RookID)].Pos.Y, rookTo.Y, 1e-9);
    finishPendingMove(moveDurationSec());
    EXPECT_EQ(chess.Game.Pieces[7].File, 5);
    EXPECT_EQ(chess.Game.Board[5], 7);
    EXPECT_EQ(chess.Game.Board[6], 4);
    EXPECT_EQ(chess.Game.Board[7], -1);
    EXPECT_TRUE(boardAgreesWithScene());
}

TEST_F(MoveTimeline, PendingMoveWithoutAPieceIsIgnored) {
    startPosition();
    chess.Game.Script.assign(10, RuleMove{});
    auto board = chess.Game.Board;
    chess.Game.Pending = ChessMove{};
    chess.Game.Pending.PieceID = 32;
    chess.Game.Pending.From = 12;
    chess.Game.Pending.To = 28;
    animatePendingMove(5);
    finishPendingMove(5);
    EXPECT_EQ(chess.Game.Board, board);
    EXPECT_EQ(chess.Game.ScriptIndex, 0);
    EXPECT_TRUE(chess.Game.Position.WhiteToMove);
}

}  // namespace
