// The phases of one move on the game clock, and where the pieces travel.
#include <gtest/gtest.h>

#include <cmath>

#include "chess_test_support.h"

using namespace chess_test;

namespace {

constexpr double kFrame = 0.01;

class MoveTimeline : public ::testing::Test {
protected:
    void SetUp() override {
        useDriverSettings();
        installPlainScene();
    }
};

// Third move of the game is the capture e4xd5; the first game starts at 0
// and its first move waits for the title (2.75 s) and one gap (0.5 s).
TEST_F(MoveTimeline, PhasesOfQuietMovesAndACapture) {
    struct Case {
        bool Hand;
        std::vector<PhaseSpan> Spans;
    };
    const Case cases[] = {
        {false, {{GamePhase::Waiting, 3.25}, {GamePhase::Move, 0.72}, {GamePhase::Waiting, 0.5}, {GamePhase::Move, 0.72}, {GamePhase::Waiting, 0.5}, {GamePhase::CaptureGlow, 0.5}, {GamePhase::CaptureBurst, 0.72}, {GamePhase::Move, 0.72}, {GamePhase::Waiting, 0.5}}},
        {true,
         {{GamePhase::Waiting, 3.25}, {GamePhase::Move, 1.32}, {GamePhase::Waiting, 0.5}, {GamePhase::Move, 1.32}, {GamePhase::Waiting, 0.5}, {GamePhase::HandReach, 0.58}, {GamePhase::CaptureGlow, 0.5}, {GamePhase::CaptureBurst, 0.72}, {GamePhase::Move, 1.32}, {GamePhase::Waiting, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hand ? "with the hand" : "without the hand");
        currentSettings.ShowMovingHand = c.Hand;
        chess.Options.ShowMovingHand = c.Hand;
        TestLibrary library({{.Moves = "e2e4 d7d5 e4d5 d8d5 a2a3"}, {}});
        chess.Game = ChessGameState{};
        std::vector<PhaseChange> changes = stepDriver(0, 14, kFrame);
        ASSERT_GT(changes.size(), c.Spans.size());
        for (size_t i = 0; i < c.Spans.size(); ++i) {
            EXPECT_EQ(changes[i].Phase, c.Spans[i].Phase) << "span " << i;
            double seconds = changes[i + 1].At - changes[i].At;
            EXPECT_NEAR(seconds, c.Spans[i].Seconds + kFrame / 2, kFrame / 2 + 1e-9) << "span " << i;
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

// How far the moving piece has come along its path at a fraction of the
// move phase: a quiet move with the hand waits for the grip and lands before
// the release; a capture with the hand moves at once and lands at 84 %.
TEST_F(MoveTimeline, TravelProgressOverThePhase) {
    struct Case {
        bool Hand;
        bool Capture;
        double Fraction;
        double Progress;
    };
    const Case cases[] = {
        {false, false, 0.0, 0.0}, {false, false, 0.5, 0.5},  {false, false, 1.0, 1.0}, {false, false, 1.3, 1.0},
        {true, false, 0.2, 0.0},  {true, false, 0.38, 0.0},  {true, false, 0.625, 0.5}, {true, false, 0.87, 1.0},
        {true, false, 0.95, 1.0}, {true, true, 0.0, 0.0},    {true, true, 0.42, 0.5},   {true, true, 0.84, 1.0},
        {false, true, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Hand ? "hand " : "no hand ") << (c.Capture ? "capture " : "quiet ")
                                          << c.Fraction);
        currentSettings.ShowMovingHand = c.Hand;
        chess.Options.ShowMovingHand = c.Hand;
        startPosition();
        if (c.Capture) {
            ASSERT_TRUE(playMoves({"e2e4", "d7d5"}));
        }
        const std::optional<ChessMove> read = readMoveText(c.Capture ? "e4d5" : "e2e4");
        ASSERT_TRUE(read);
        const ChessMove& move = *read;
        chess.Game.Pending = move;
        chess.Game.Phase = GamePhase::Move;
        chess.Game.PhaseStart = 10;
        double duration = c.Hand ? 1.32 : 0.72;
        animatePendingMove(10 + c.Fraction * duration);
        Vec3 from = squarePosition(move.From), to = squarePosition(move.To);
        const Vec3& pos = chess.Game.Pieces[static_cast<size_t>(move.PieceID)].Pos;
        EXPECT_NEAR(pos.Y, from.Y + (to.Y - from.Y) * c.Progress, 1e-9);
        EXPECT_NEAR(pos.X, from.X + (to.X - from.X) * c.Progress, 1e-9);
        EXPECT_DOUBLE_EQ(pos.Z, 0.02);
    }
}

TEST_F(MoveTimeline, KnightHopsOnTheLinearClockAndSlidesEased) {
    struct Case {
        bool Hand;
        double Fraction;
        double Y;  // g1 (-3.5) to f3 (-1.5)
        double Z;
    };
    const Case cases[] = {
        {false, 0.0, -3.5, 0.02},
        {false, 0.25, -3.5 + 2 * 0.103515625, 0.02 + 0.75 * 5.4 * 0.25},
        {false, 0.5, -2.5, 1.37},
        {false, 1.0, -1.5, 0.02},
        {true, 0.2, -3.5, 0.02},
        {true, 0.625, -2.5, 1.37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.Hand ? "hand " : "no hand ") << c.Fraction);
        currentSettings.ShowMovingHand = c.Hand;
        chess.Options.ShowMovingHand = c.Hand;
        startPosition();
        chess.Game.Pending = readMoveText("g1f3").value();
        chess.Game.PhaseStart = 0;
        animatePendingMove(c.Fraction * (c.Hand ? 1.32 : 0.72));
        EXPECT_NEAR(chess.Game.Pieces[6].Pos.Y, c.Y, 1e-9);
        EXPECT_NEAR(chess.Game.Pieces[6].Pos.Z, c.Z, 1e-9);
    }
}

TEST_F(MoveTimeline, CastlingRookTravelsWithTheKing) {
    startPosition();
    for (int64_t id : {5, 6}) removePiece(id);
    chess.Game.Script.assign(10, RuleMove{});
    chess.Game.Pending = readMoveText("e1g1").value();
    ASSERT_TRUE(chess.Game.Pending.Castle);
    chess.Game.PhaseStart = 0;

    animatePendingMove(0.36);  // half way: s = 0.5
    EXPECT_NEAR(chess.Game.Pieces[4].Pos.X, 1.5, 1e-9);
    EXPECT_NEAR(chess.Game.Pieces[7].Pos.X, 2.5, 1e-9);
    EXPECT_NEAR(chess.Game.Pieces[7].Pos.Y, -3.5, 1e-9);
    EXPECT_DOUBLE_EQ(chess.Game.Pieces[7].Pos.Z, 0.02);
    EXPECT_EQ(chess.Game.Pieces[7].File, 7) << "the rook's square changes only when the move completes";

    animatePendingMove(0.72);
    EXPECT_NEAR(chess.Game.Pieces[7].Pos.X, 1.5, 1e-9);
    finishPendingMove(0.72);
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
