// Starting games, the order of the library, move gaps and how games end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/random.h"
#include "chess_test_support.h"
#include "geometry/pieces.h"

using namespace chess_test;

namespace {

// Runs the game driver on a simulated clock and checks which game comes next, how long it waits
// between moves and how a game ends. The state under test is the global chess object, with a
// TestLibrary lending it records for as long as the library lives. Control goes through
// updateChessGame: it starts a game when none is active, then moves through the phases as the time
// passed in grows. A decisive game goes through the mate phases only if another game follows; a
// last one freezes with NextAction at infinity.
constexpr double kFrame = 0.01;

class GameFlow : public ::testing::Test {
protected:
    // Gives each test the same fixed gap of 0.5 s and a run in which no game has started, so the
    // first game gets Serial 1.
    void SetUp() override {
        useDriverSettings();
        installPlainScene();  // a game that has not started, on the standard pieces
    }
};

TEST_F(GameFlow, MoveGaps) {
    struct Case {
        int64_t Mode;
        double Fixed, Min, Max, Expected;
    };
    const Case cases[] = {
        {1, 0.5, 3, 3, 3},      // an empty range gives its minimum
        {1, 0.5, 5, 2, 5},      // so does a reversed one
        {0, 0.8, 3, 5, 0.8},    // any other mode uses the fixed gap
        {2, 1.25, 3, 5, 1.25},
        {-1, 0.0, 3, 5, 0.0},
    };
    for (const Case& c : cases) {
        // The enum can hold numbers such as 2 and -1, so they can reach the driver and must give
        // the fixed gap.
        currentSettings.MoveGapMode = MoveGapModeChoice{c.Mode};
        currentSettings.MoveGapSec = c.Fixed;
        currentSettings.MoveGapMinSec = c.Min;
        currentSettings.MoveGapMaxSec = c.Max;
        chess.Options = gameOptions(currentSettings);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(nextMoveGapSec(), c.Expected) << "mode " << c.Mode;
    }
}

TEST_F(GameFlow, RandomGapStaysInItsRange) {
    currentSettings.MoveGapMode = MoveGapModeChoice::Random;
    currentSettings.MoveGapMinSec = 0.4;
    currentSettings.MoveGapMaxSec = 1.0;
    chess.Options = gameOptions(currentSettings);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 2000; ++i) {
        double gap = nextMoveGapSec();
        lo = std::min(lo, gap);
        hi = std::max(hi, gap);
    }
    EXPECT_GE(lo, 0.4);
    EXPECT_LT(hi, 1.0);
    // The range is 0.6 s wide, so 2000 draws spanning 0.5 s or less would point to a part of it
    // that is not reached.
    EXPECT_GT(hi - lo, 0.5) << "draws spread over the range";
}

TEST_F(GameFlow, EachGameOnceInOneOrderDrawnPerRun) {
    TestLibrary library({{}, {}, {}, {}, {}, {}, {}});
    chess.GameOrder.clear();  // as at the start of a run
    std::vector<int64_t> played;
    for (int i = 0; i < 7; ++i) {
        // The library's constructor set the order to 0, 1, 2, ...; with it cleared above, the
        // first call draws an order of its own.
        auto [index, found] = nextGameIndex();
        ASSERT_TRUE(found);
        played.push_back(index);
    }
    std::vector<int64_t> order = chess.GameOrder;
    EXPECT_EQ(played, order);
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6}));
    // With all seven games handed out, further calls report no game instead of starting over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nextGameIndex(), (std::pair<int64_t, bool>{-1, false}));
    EXPECT_EQ(chess.GameOrder, order) << "the order is never drawn again";
}

TEST_F(GameFlow, OrdersDifferBetweenRuns) {
    std::vector<GameRecord> records(20);
    TestLibrary library(records);
    std::set<std::vector<int64_t>> orders;
    // Clearing the order stands for a new run. Twenty games can be ordered in 20! ways, so five
    // equal draws are practically ruled out, while a single repeat is still allowed.
    for (int run = 0; run < 5; ++run) {
        chess.GameOrder.clear();
        nextGameIndex();
        orders.insert(chess.GameOrder);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(GameFlow, EmptyLibraryHasNoGames) {
    TestLibrary library({});
    EXPECT_EQ(nextGameIndex(), (std::pair<int64_t, bool>{-1, false}));
}

TEST_F(GameFlow, NewGameTakesItsTitleAndMovesFromTheLibrary) {
    // The doubled and trailing spaces must not produce empty moves. There is one event for two
    // games, so the second game has no entry at its index.
    TestLibrary library({{"Anna Alder", "Bert Bloom", "1901", "0-1", true, "e2e4  e7e5 g1f3 "},
                         {"Carl", "Dora", "1950", "*", false, "d2d4"}},
                        {{"Spring Open", "Lisbon, Portugal"}});
    chess.Game.Pieces[3].Alive = false;  // leftovers of an earlier game
    chess.CapturedPieces[1].push_back({});

    initChessGame(7);
    EXPECT_EQ(chess.Game.Serial, 1) << "the first game of the run";
    EXPECT_TRUE(chess.Game.Active);
    EXPECT_TRUE(chess.Game.HasRecord);
    EXPECT_EQ(chess.Game.Title, "Anna Alder v Bert Bloom");
    EXPECT_EQ(chess.Game.Year, "1901");
    EXPECT_EQ(chess.Game.Event, "Spring Open");
    EXPECT_EQ(chess.Game.Location, "Lisbon, Portugal");
    EXPECT_EQ(chess.Game.Result, "0-1");
    EXPECT_TRUE(chess.Game.Mate);
    EXPECT_EQ(scriptText(), (std::vector<std::string>{"e2e4", "e7e5", "g1f3"}));
    EXPECT_EQ(chess.Game.MoveTexts, (std::vector<std::string>{"1. e4", "1... e5", "2. Nf3"}));
    EXPECT_TRUE(chess.Game.Evaluations.empty()) << "this library has none";
    EXPECT_EQ(chess.Game.ResultText, "0-1");
    EXPECT_DOUBLE_EQ(chess.Game.TitleStart, 7);
    EXPECT_DOUBLE_EQ(chess.Game.PhaseStart, 7);
    // The first move waits for the title, 2.3 + 0.45 s, and then for one fixed gap of 0.5 s: from
    // 7 that is 10.25.
    EXPECT_DOUBLE_EQ(chess.Game.NextAction, 7 + 2.3 + 0.45 + 0.5);
    EXPECT_EQ(chess.Game.Phase, GamePhase::Waiting);
    EXPECT_TRUE(chess.Game.Position.WhiteToMove);
    EXPECT_EQ(chess.Game.MateKingID, -1);
    EXPECT_TRUE(chess.Game.Pieces[3].Alive);
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
    for (int64_t square = 0; square < 64; ++square) {
        bool occupied = square < 16 || square >= 48;
        EXPECT_EQ(chess.Game.Board[static_cast<size_t>(square)] != -1, occupied) << square;
    }
    EXPECT_TRUE(boardAgreesWithScene());

    initChessGame(20);  // beyond the event table
    EXPECT_EQ(chess.Game.Serial, 2);
    EXPECT_EQ(chess.Game.Title, "Carl v Dora");
    EXPECT_EQ(chess.Game.Event, "");
    EXPECT_EQ(chess.Game.Location, "");
    EXPECT_EQ(chess.Game.Result, "*");
    // An undecided "*" is kept in Result but leaves ResultText empty.
    EXPECT_EQ(chess.Game.ResultText, "");

    initChessGame(30);  // nothing left: frozen on the start position
    EXPECT_EQ(chess.Game.Serial, 3) << "a frozen start is a new game too";
    EXPECT_TRUE(chess.Game.Active);
    EXPECT_FALSE(chess.Game.HasRecord);
    EXPECT_EQ(chess.Game.Title, "");
    EXPECT_TRUE(chess.Game.Script.empty());
    EXPECT_DOUBLE_EQ(chess.Game.PhaseStart, 30);
    // The infinite NextAction holds the game still: the updates below, up to a million seconds,
    // cannot reach it.
    EXPECT_TRUE(std::isinf(chess.Game.NextAction));
    EXPECT_TRUE(boardAgreesWithScene());
    for (double now : {30.0, 100.0, 1e6}) updateChessGame(now);
    EXPECT_EQ(chess.Game.Phase, GamePhase::Waiting);
    EXPECT_EQ(chess.Game.ScriptIndex, 0);
}

TEST_F(GameFlow, FirstUpdateStartsAGame) {
    TestLibrary library({{.Moves = "e2e4"}});
    updateChessGame(4);
    EXPECT_TRUE(chess.Game.Active);
    EXPECT_TRUE(chess.Game.HasRecord);
    EXPECT_DOUBLE_EQ(chess.Game.PhaseStart, 4);
    EXPECT_EQ(chess.Game.Phase, GamePhase::Waiting);
}

// How each game ends, by its result, by a move that cannot be read, and
// whether another game is left to play. A last game ends the run: its phases
// are listed in full and the driver is frozen afterwards.
TEST_F(GameFlow, Endings) {
    struct Case {
        const char* Name;
        std::vector<GameRecord> Games;
        std::vector<GamePhase> Phases;  // phases seen on the frame clock from 0 s to 30 s
        bool Last;
        bool EndedByFailure;
    };
    // Twelve moves, so that this game is still being played when the last compared phase is
    // reached.
    const GameRecord next{.Moves = "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7 a2a3 b7b5"};
    // In the unreadable games the second e2e4 finds e2 empty, which leads to GameOver despite the
    // default result "1-0". With no game to follow, a finished game stays in Waiting, but one that
    // broke off still passes through GameOver and NewGame before it freezes.
    const Case cases[] = {
        {"decisive, more to come", {{.Result = "1-0", .Moves = "e2e4 e7e5"}, next},
         {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move, GamePhase::MateFade, GamePhase::MateHold, GamePhase::MateBurst, GamePhase::NewGame, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move}, false, false},
        {"undecided, more to come", {{.Result = "*", .Moves = "e2e4 e7e5"}, next},
         {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::GameOver, GamePhase::NewGame, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move}, false, false},
        {"unreadable move, more to come", {{.Moves = "e2e4 e2e4 e7e5"}, next},
         {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::GameOver, GamePhase::NewGame, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move}, false, true},
        {"no moves at all, more to come", {{.Moves = ""}, next}, {GamePhase::Waiting, GamePhase::GameOver, GamePhase::NewGame, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move}, false, false},
        {"decisive, last", {{.Result = "0-1", .Moves = "e2e4 e7e5"}}, {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting}, true, false},
        {"undecided, last", {{.Result = "*", .Moves = "e2e4 e7e5"}}, {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting}, true, false},
        {"unreadable move, last", {{.Moves = "e2e4 e2e4"}}, {GamePhase::Waiting, GamePhase::Move, GamePhase::Waiting, GamePhase::GameOver, GamePhase::NewGame, GamePhase::Waiting}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestLibrary library(c.Games);
        // Drops the previous case's game, so the update at 0 s starts one from this library.
        chess.Game = ChessGameState{};
        bool failed = false;
        std::vector<GamePhase> phases;
        for (int64_t k = 0; k <= 3000; ++k) {
            // The phase before the update is kept so that the check below runs only on the frame
            // that enters GameOver, while Script and ScriptIndex still belong to the ended game.
            GamePhase before = chess.Game.Phase;
            updateChessGame(static_cast<double>(k) * kFrame);
            if (phases.empty() || chess.Game.Phase != phases.back()) phases.push_back(chess.Game.Phase);
            // Moves left over mark a failure: "e2e4 e2e4 e7e5" stops with its index below 3. A
            // game without moves compares 0 with 0 and does not count as one.
            if (chess.Game.Phase == GamePhase::GameOver && before != GamePhase::GameOver)
                failed = !chess.Game.Finished && chess.Game.ScriptIndex < static_cast<int64_t>(chess.Game.Script.size());
            ASSERT_TRUE(boardAgreesWithScene()) << "at " << static_cast<double>(k) * kFrame;
        }
        // The following game adds phases of its own, so the list is cut to the expected length.
        // Taking the minimum keeps a list that is too short from being padded.
        if (!c.Last) phases.resize(std::min(phases.size(), c.Phases.size()));
        EXPECT_EQ(phases, c.Phases);
        if (c.Last) {
            EXPECT_TRUE(std::isinf(chess.Game.NextAction));
            EXPECT_EQ(chess.Game.MateKingID, -1);
        }
        EXPECT_EQ(failed, c.EndedByFailure);
    }
}

TEST_F(GameFlow, LastGameKeepsItsFinalPosition) {
    TestLibrary library({{.Result = "1-0", .Moves = "e2e4 d7d5 e4d5"}});
    stepDriver(0, 20, kFrame);
    ASSERT_TRUE(chess.Game.Finished);
    ASSERT_TRUE(std::isinf(chess.Game.NextAction));
    auto board = chess.Game.Board;
    stepDriver(20, 200, 0.5);
    EXPECT_EQ(chess.Game.Phase, GamePhase::Waiting);
    EXPECT_EQ(chess.Game.Board, board);
    // Square 35 is d5 (4 * 8 + 3), where the pawn with ID 12, from e2, ended after its capture.
    // The black king, 28, stays alive below although Black lost.
    EXPECT_EQ(chess.Game.Board[35], 12);
    EXPECT_EQ(chess.CapturedPieces[0].size(), 1u);
    EXPECT_TRUE(chess.Game.Pieces[28].Alive);
    EXPECT_EQ(chess.Game.MateKingID, -1);
}

TEST_F(GameFlow, DecisiveResultExplodesTheLosersKing) {
    struct Case {
        const char* Result;
        const char* Moves;
        bool LosingWhite;
        int64_t King;
    };
    // Neither final position is mate: the result alone picks the king, 4 for White and 28 for
    // Black.
    const Case cases[] = {
        {"0-1", "e2e4 e7e5", true, 4},  // White only resigned in the record
        {"1-0", "e2e4 e7e5 d1h5", false, 28},
    };
    const std::vector<PhaseSpan> spans = {{GamePhase::MateFade, 1.55}, {GamePhase::MateHold, 0.65}, {GamePhase::MateBurst, 0.85}, {GamePhase::NewGame, 1.05}, {GamePhase::Waiting, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Moves);
        // The second record matters: without a game to follow, the driver would not enter the mate
        // phases.
        TestLibrary library({{.Result = c.Result, .Moves = c.Moves}, {.Moves = "d2d4"}});
        chess.Game = ChessGameState{};
        std::vector<PhaseChange> changes;
        for (int64_t k = 0; k <= 3000; ++k) {
            double now = static_cast<double>(k) * kFrame;
            updateChessGame(now);
            if (chess.Game.Phase == GamePhase::MateFade && (changes.empty() || changes.back().Phase != GamePhase::MateFade)) {
                EXPECT_EQ(chess.Game.MateLosingWhite, c.LosingWhite);
                EXPECT_EQ(chess.Game.MateKingID, c.King);
                EXPECT_EQ(chess.Game.ScriptIndex, static_cast<int64_t>(chess.Game.Script.size()));
            }
            // Recording starts with MateFade, so the first change lines up with the first span.
            if (!changes.empty() || chess.Game.Phase == GamePhase::MateFade) {
                if (changes.empty() || changes.back().Phase != chess.Game.Phase) changes.push_back({chess.Game.Phase, now});
            }
        }
        ASSERT_GE(changes.size(), spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(changes[i].Phase, spans[i].Phase) << i;
            if (i + 1 < spans.size()) {
                // A change is seen on the first frame at or after its time, so a span can measure
                // up to one frame too long. For 1.55 s the accepted range is 1.55 to 1.56 s,
                // widened by 1e-9 for rounding. The last span has no end and is not timed.
                EXPECT_NEAR(changes[i + 1].At - changes[i].At, spans[i].Seconds + kFrame / 2, kFrame / 2 + 1e-9);
            }
        }
    }
}

TEST_F(GameFlow, RestartClearsTheRowsAndResetsThePieces) {
    // White captures on d5, Black on d5 and a2, then White on a2, which puts two pieces in each
    // row.
    TestLibrary library({{.Result = "1-0", .Moves = "e2e4 d7d5 e4d5 d8d5 b1c3 d5a2 a1a2"}, {.Moves = "d2d4"}});
    double now = 0;
    while (chess.Game.Phase != GamePhase::MateBurst && now < 60) updateChessGame(now += kFrame);
    ASSERT_EQ(chess.Game.Phase, GamePhase::MateBurst);
    EXPECT_EQ(chess.CapturedPieces[0].size(), 2u);
    EXPECT_EQ(chess.CapturedPieces[1].size(), 2u);
    while (chess.Game.Phase == GamePhase::MateBurst) updateChessGame(now += kFrame);
    EXPECT_EQ(chess.Game.Phase, GamePhase::NewGame);
    EXPECT_EQ(scriptText(), (std::vector<std::string>{"d2d4"}));
    EXPECT_TRUE(chess.CapturedPieces[0].empty());
    EXPECT_TRUE(chess.CapturedPieces[1].empty());
    for (const PieceInstance& p : chess.Game.Pieces) EXPECT_TRUE(p.Alive) << p.ID;
    EXPECT_EQ(chess.Game.Board[8], 8) << "the a-pawn is back on a2";
    // 2.75 s is the title time, 2.3 + 0.45, without the move gap that follows it, so this is a
    // lower bound.
    EXPECT_GE(chess.Game.NextAction, now + 2.75) << "the first move waits for the title";
    EXPECT_TRUE(boardAgreesWithScene());
}

}  // namespace

// Which way a mated king falls: backwards (its own -y) where the board has
// room, towards the board's inside near an edge or in a corner, and past a
// piece of the winner's that stands where it would fall; lying down it
// stays on the squares.
TEST(MatedKingFall, OntoTheBoardAndPastTheWinnersPieces) {
    struct Case {
        const char* What;
        int64_t King, Square;        // the losing king and where it stands
        std::vector<int64_t> Winners;  // squares of the winner's pawns
        Vec3 Expected;                 // the fall, or (0, 0, 0): any way onto the board
    };
    const double h = std::sqrt(0.5);
    // Squares are rank * 8 + file: 27 is d4, 35 d5, 19 d3, 20 e3 and 63 h8. With d3 taken the king
    // turns an eighth towards e3; with e3 taken too, it turns the other way, towards c3.
    const Case cases[] = {
        {"White's king in the middle falls backwards", 4, 27, {}, {0, -1, 0}},
        {"Black's king in the middle falls backwards", 28, 35, {}, {0, 1, 0}},
        {"White's king on its first rank", 4, 4, {}, {}},
        {"Black's king in the corner", 28, 63, {}, {}},
        // On d4, a sixteenth of a turn aside still crosses d3: an eighth clears it.
        {"a winner's piece behind the king", 4, 27, {19}, {h, -h, 0}},
        {"winners' pieces behind and to one side", 4, 27, {19, 20}, {-h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        startPosition();
        const bool losingWhite = chess.Game.Pieces[size_t(c.King)].White;
        for (int64_t i = 0; i < 32; ++i)
            if (i != c.King) removePiece(i);
        placePiece(c.King, c.Square);
        // The winner's pawns: any of its pieces will do, they stand where placed.
        int64_t next = losingWhite ? 16 : 8;
        // The pawns were taken off above but kept their index, so placePiece can bring them back,
        // from 16 on for Black or from 8 on for White.
        for (int64_t square : c.Winners) placePiece(next++, square);
        chess.Game.MateLosingWhite = losingWhite;
        const PieceInstance& king = chess.Game.Pieces[size_t(c.King)];
        const Vec3 fall = mateFallDirection(chess.Game, king.Pos, king.Rot);
        EXPECT_NEAR(length(fall), 1, 1e-12);
        EXPECT_EQ(fall.Z, 0);
        // A zero Expected leaves the direction open; the board check below still applies.
        if (length(c.Expected) > 0) {
            EXPECT_NEAR(fall.X, c.Expected.X, 1e-9);
            EXPECT_NEAR(fall.Y, c.Expected.Y, 1e-9);
        }
        // Foot, crown and both sides of the lying king on the squares.
        const Vec3 side{-fall.Y, fall.X, 0};
        for (double along : {0.0, kKingTopZ})
            for (double across : {-kFallenKingLift, kFallenKingLift}) {
                // The side vector is the fall turned by a quarter, so the four points are the
                // corners of the lying king's outline.
                const Vec3 p = king.Pos + fall * along + side * across;
                // The larger of the two distances decides, as the board is a square centred on the
                // origin.
                EXPECT_LT(std::max(std::fabs(p.X), std::fabs(p.Y)), kBoardHalfSide) << along << " " << across;
            }
    }
}
