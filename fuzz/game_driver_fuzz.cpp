// The game driver playing arbitrary games on a synthetic frame clock.
//
// The input is text, one game per line (at most four):
//     White|Black|Year|Result|moves        or just        moves
// Settings that change the driver's path (the hand, random gaps, the frame
// step) follow from a checksum of the input, so mutations reach them too.
// On every frame the board and the pieces must agree and every piece must be
// either alive or in its captor's row; the run must come to rest (the last
// game frozen, nothing left to play) within a time that the moves bound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/random.h"
#include "chess/captured_rows.h"
#include "chess_test_support.h"
#include "fuzz_check.h"

using namespace chess_test;

namespace {
constexpr size_t kMaxGames = 4;
constexpr size_t kMaxMovesText = 600;

struct FuzzGame {
    std::string White = "White Player", Black = "Black Player", Year = "1900", Result = "1-0", Moves;
};

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::vector<FuzzGame> readGames(std::string_view text) {
    std::vector<FuzzGame> games;
    for (std::string_view line : split(text, '\n')) {
        if (games.size() == kMaxGames) break;
        FuzzGame g;
        std::vector<std::string_view> fields = split(line, '|');
        if (fields.size() >= 5) {
            g.White = fields[0];
            g.Black = fields[1];
            g.Year = fields[2];
            g.Result = fields[3];
            g.Moves = fields[4];
        } else {
            g.Moves = line;
        }
        // Texts are C strings in the library: they end at a zero byte.
        for (std::string* s : {&g.White, &g.Black, &g.Year, &g.Result, &g.Moves}) s->resize(std::strlen(s->c_str()));
        if (g.Moves.size() > kMaxMovesText) g.Moves.resize(kMaxMovesText);
        games.push_back(std::move(g));
    }
    return games;
}

size_t tokenCount(const std::string& moves) {
    size_t n = 0;
    for (std::string_view token : split(moves, ' ')) n += token.empty() ? 0 : 1;
    return n;
}

::testing::AssertionResult everyPieceAliveOrInItsCaptorsRow() {
    size_t alive = 0;
    for (const PieceInstance& p : chess.Game.Pieces) alive += p.Alive ? 1 : 0;
    size_t rows = chess.CapturedPieces[0].size() + chess.CapturedPieces[1].size();
    if (alive + rows != chess.Game.Pieces.size())
        return ::testing::AssertionFailure() << alive << " alive and " << rows << " captured of "
                                             << chess.Game.Pieces.size();
    for (size_t row = 0; row < 2; ++row)
        for (const CapturedPieceDisplay& e : chess.CapturedPieces[row])
            if (e.CapturedByWhite != (row == 0))
                return ::testing::AssertionFailure() << "a capture by the other side in row " << row;
    return ::testing::AssertionSuccess();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<FuzzGame> games = readGames(text);
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum = sum * 31 + data[i];

    resetRunState();
    currentSettings.ShowMovingHand = (sum & 1) != 0;
    currentSettings.MoveGapMode = MoveGapModeChoice((sum >> 1) & 1);
    currentSettings.MoveGapSec = 0.5;
    chess.Options = gameOptions(currentSettings);
    randomState.Generator.seed(sum);
    const double steps[] = {1.0 / 30, 0.25, 0.7};
    const double dt = steps[(sum >> 2) % 3];

    std::vector<GameRecord> records;
    size_t moveTokens = 0;
    for (const FuzzGame& g : games) {
        records.push_back({g.White.c_str(), g.Black.c_str(), g.Year.c_str(), g.Result.c_str(), false, g.Moves.c_str()});
        moveTokens += tokenCount(g.Moves);
    }
    // Events for the first game only: the others lie beyond the event table.
    TestLibrary library(records, {{"Event", "Place"}});

    installPlainScene();
    // A game lasts at most its title, each move (gap, hand, glow, burst,
    // travel) and its ending; the run ends after the last one.
    const double limit = static_cast<double>(games.size()) * 12 + static_cast<double>(moveTokens) * 5 + 10;
    double now = 0;
    for (int64_t k = 0;; ++k) {
        now = static_cast<double>(k) * dt;
        FUZZ_CHECK(now <= limit, "the run has not come to rest after %.1f s (phase %lld)", now,
                   static_cast<long long>(chess.Game.Phase));
        updateChessGame(now);
        const ::testing::AssertionResult board = boardAgreesWithScene();
        FUZZ_CHECK(board, "%s", board.message());
        const ::testing::AssertionResult rows = everyPieceAliveOrInItsCaptorsRow();
        FUZZ_CHECK(rows, "%s", rows.message());
        if (chess.Game.Phase == GamePhase::Waiting && std::isinf(chess.Game.NextAction)) break;
    }
    FUZZ_CHECK(!anotherGameLeft(), "the run froze with games left");
    return 0;
}
