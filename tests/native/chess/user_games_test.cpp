// The user's own games: read on a worker thread, played by the driver from
// their set-up positions with their titles, in an order that repeats only
// after every game, and the famous games whenever the file gives none.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "chess/user_games.h"
#include "chess_test_support.h"
#include "temp_path.h"

using namespace chess_test;

namespace {
// GoogleTest builds a new fixture for each test, so File is initialised afresh each time. Tests
// call play to load games, initChessGame to start one, then playToEnd to run it.
struct UserGamesTest : ::testing::Test {
    std::filesystem::path File = uniqueTempPath("tarrowind_user_games", ".pgn");

    void SetUp() override {
        useDriverSettings();
        installPlainScene();
    }
    void TearDown() override {
        resetRunState();
        std::filesystem::remove(File);
    }
    // Reads text as the user's file with the given source and waits for it.
    void play(const std::string& text, GamesSource source) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the worker thread opens it. Binary mode keeps the line ends as written.
        std::ofstream(File, std::ios::binary) << text;
        startReadingUserGames({source, File.string()});
        while (userGamesLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Plays the current game to its end on a fixed frame clock; returns the
    // phase that ended it.
    GamePhase playToEnd(double& now) {
        // Remembered so that a following game is noticed even if no ending phase was seen on a
        // frame.
        const int64_t serial = chess.Game.Serial;
        // The clock belongs to the caller and is left at the ending frame, so a later call carries
        // on from there. Reaching 2000 gives up and returns Waiting, which no test expects as an
        // ending.
        for (; now < 2000; now += 0.05) {
            updateChessGame(now);
            EXPECT_TRUE(boardAgreesWithScene());
            if (chess.Game.Phase == GamePhase::MateFade || chess.Game.Phase == GamePhase::GameOver) return chess.Game.Phase;
            if (chess.Game.Serial != serial) return GamePhase::NewGame;
        }
        return GamePhase::Waiting;
    }
};

struct NameCase {
    const char* Tag;
    const char* Shown;
};
}  // namespace

TEST(UserGameNames, LastFirstShownAsFirstLast) {
    // The comma decides the swap: "Carlsen,M" becomes "M Carlsen", while "Deep Blue" has none and
    // stays. Spaces around both parts are trimmed, an empty first name leaves no stray space, and
    // the unknown mark "?" gives an empty name.
    const NameCase cases[] = {{"Kasparov, Garry", "Garry Kasparov"}, {"Carlsen,M", "M Carlsen"},
                              {"Deep Blue", "Deep Blue"},            {"?", ""},
                              {"", ""},                              {" Polgar , Judit ", "Judit Polgar"},
                              {"Anand,", "Anand"}};
    for (const NameCase& c : cases) EXPECT_EQ(displayPlayerName(c.Tag), c.Shown) << c.Tag;
}

TEST_F(UserGamesTest, ASetUpGamePlaysFromItsPositionWithItsTitleAndMates) {
    // White: king, two queens (one a promoted piece), a pawn; Black: king,
    // rook, three pawns.
    play("[Event \"?\"]\n[Site \"Club, Town\"]\n[Date \"2019.03.??\"]\n[White \"Doe, Jane\"]\n[Black \"?\"]\n"
         "[SetUp \"1\"]\n[FEN \"7k/1p4pp/8/8/8/2r5/Q4P2/QK6 w - - 0 40\"]\n\n40. Qxc3 b6 41. Qa8# 1-0\n",
         GamesSource::Mine);
    ASSERT_EQ(playableGameCount(), 1u);
    initChessGame(0);
    // With Black given as "?", the title is the one known name, without " v ".
    EXPECT_EQ(chess.Game.Title, "Jane Doe");
    EXPECT_EQ(chess.Game.Event, "");
    EXPECT_EQ(chess.Game.Location, "Club, Town");
    EXPECT_EQ(chess.Game.Year, "2019");
    EXPECT_TRUE(chess.Game.Position.WhiteToMove);
    // Pieces absent from the set-up position must not count as captured, so both rows start empty.
    EXPECT_TRUE(chess.CapturedPieces[0].empty() && chess.CapturedPieces[1].empty());
    int alive = 0, queens = 0;
    for (const PieceInstance& p : chess.Game.Pieces) {
        alive += p.Alive ? 1 : 0;
        queens += p.Alive && p.Kind == PieceKind::Queen && p.White ? 1 : 0;
    }
    // The FEN holds four white pieces (king, two queens, pawn) and five black ones (king, rook,
    // three pawns).
    EXPECT_EQ(alive, 9);
    EXPECT_EQ(queens, 2);
    EXPECT_TRUE(boardAgreesWithScene());
    double now = 0;
    EXPECT_EQ(playToEnd(now), GamePhase::MateFade) << "the last move mates: Black's king falls";
    EXPECT_FALSE(chess.Game.MateLosingWhite);
    // Row 0 holds what White captured.
    EXPECT_EQ(chess.CapturedPieces[0].size(), 1u) << "the rook taken on c3";
}

TEST_F(UserGamesTest, AGameStartsWithItsMoveLineAndEvaluations) {
    play("[White \"A\"]\n[Black \"B\"]\n[SetUp \"1\"]\n[FEN \"7k/1p4pp/8/8/8/2r5/Q4P2/QK6 w - - 0 40\"]\n\n"
         "40. Qxc3 { [%eval 12.5] } b6 { [%eval #1] } 41. Qa8# 1-0\n\n"
         "[White \"E\"]\n[Black \"F\"]\n[Result \"1/2-1/2\"]\n\n1. e4 { [%eval 0.2] } e5 { [%eval 0.3] } 1/2-1/2\n",
         GamesSource::Mine);
    ASSERT_EQ(playableGameCount(), 2u);
    // Fixes the order after loading and before the first start, so the two initChessGame calls
    // take game 0 and then game 1.
    chess.GameOrder = {0, 1};
    chess.GameOrderPos = 0;
    initChessGame(0);
    EXPECT_EQ(chess.Game.MoveTexts, (std::vector<std::string>{"40. Qxc3", "40... b6", "41. Qa8#"}));
    // Evaluations are in hundredths of a pawn, so 12.5 becomes 1250. The last move has no eval
    // comment, but it mates and so gets a mate in 0 for White.
    EXPECT_EQ(chess.Game.Evaluations, (std::vector<Evaluation>{1250, mateEvaluation(true, 1), mateEvaluation(true, 0)}));
    EXPECT_EQ(chess.Game.ResultText, "1-0");
    initChessGame(100);
    EXPECT_EQ(chess.Game.MoveTexts, (std::vector<std::string>{"1. e4", "1... e5"}));
    EXPECT_EQ(chess.Game.Evaluations, (std::vector<Evaluation>{20, 30}));
    // The bytes are the UTF-8 form of the one-half sign.
    EXPECT_EQ(chess.Game.ResultText, "\xC2\xBD-\xC2\xBD") << "shown as played, though no king falls";
    EXPECT_EQ(chess.Game.Result, "*");
}

TEST_F(UserGamesTest, AGameWithoutMateEndsWithoutTheExplosionWhateverItsResult) {
    play("[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n", GamesSource::Mine);
    initChessGame(0);
    EXPECT_EQ(chess.Game.Title, "A v B");
    double now = 0;
    // The header says 1-0, but 2. Nf3 mates nobody, so the ending follows the position on the
    // board and not the tag.
    EXPECT_EQ(playToEnd(now), GamePhase::GameOver);
}

TEST_F(UserGamesTest, EachGameOnceBeforeAnyRepeats) {
    play("[White \"A\"]\n\n1. e4 *\n\n[White \"B\"]\n\n1. d4 *\n\n[White \"C\"]\n\n1. c4 *\n", GamesSource::Mine);
    std::vector<std::string> seen;
    initChessGame(0);
    double now = 0;
    // Six games make two full rounds of three.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(chess.Game.Title);
        // This stops at the ending phase; the loop below runs the same clock on until the next
        // game's NewGame phase, so the next pass records a new title.
        playToEnd(now);
        while (chess.Game.Phase != GamePhase::NewGame && now < 5000) updateChessGame(now += 0.05);
    }
    // A set drops duplicates, so a size of 3 means three different titles. The rounds are checked
    // apart because their orders may differ.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<std::string>(seen.begin() + 3, seen.end()).size(), 3u);
}

TEST_F(UserGamesTest, BothPlaysTheFamousAndTheUsersGames) {
    play("[White \"A\"]\n\n1. e4 *\n", GamesSource::Both);
    EXPECT_EQ(playableGameCount(), historicalGameCount + 1);
    // The user's games follow the famous ones, so the first has the index historicalGameCount.
    EXPECT_EQ(playableGame(historicalGameCount).Title, "A");
}

TEST_F(UserGamesTest, NothingReadablePlaysTheFamousGames) {
    for (const std::string& text : {std::string("not a chess game"), std::string()}) {
        play(text, GamesSource::Mine);
        EXPECT_EQ(playableGameCount(), historicalGameCount);
        initChessGame(0);
        // Only the famous games can supply a title with two names here.
        EXPECT_NE(chess.Game.Title.find(" v "), std::string::npos);
    }
    // The third case is a missing file. It starts the read directly, since play would create the
    // file again.
    std::filesystem::remove(File);
    startReadingUserGames({GamesSource::Mine, File.string()});
    while (userGamesLoading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(playableGameCount(), historicalGameCount);
}

TEST_F(UserGamesTest, NoGameStartsWhileTheFileIsRead) {
    std::ofstream(File) << "[White \"A\"]\n\n1. e4 *\n";
    startReadingUserGames({GamesSource::Mine, File.string()});
    // Called without waiting for the read, unlike in play.
    initChessGame(0);
    // Either the read was already done, or the board waits in the start
    // position and a later frame starts the game.
    double now = 0;
    while (!chess.Game.Active && now < 10) {
        // The frame clock is synthetic, so a real pause is needed to give the worker time to
        // finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        updateChessGame(now += 0.01);
        EXPECT_TRUE(boardAgreesWithScene());
    }
    EXPECT_EQ(chess.Game.Title, "A");
}
