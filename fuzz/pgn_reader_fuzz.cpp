// The PGN reader on arbitrary bytes (UTF-8, Windows-1252 or UTF-16 text,
// broken games, Chess960 set-ups). Every game it accepts must replay
// legally: each move is legal in its position by the rules, the driver
// starts it as one of the user's games (from its set-up position, if any) and
// reads and plays each move on the 3D board to the same position, and the
// mate flag is the final position's. Reasons and tags show no control
// character. The game's move line has a text per move, the last marked "#"
// exactly when it mates; its evaluations, if any, are one per move.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/text_utf.h"
#include "chess/pgn_reader.h"
#include "chess/user_games.h"
#include "chess_test_support.h"
#include "fuzz_check.h"

using namespace chess_test;

namespace {
// The driver's board and pieces show the rules' position.
bool boardShows(const ChessPosition& pos) {
    for (size_t sq = 0; sq < 64; ++sq) {
        const int64_t index = chess.Game.Board[sq];
        const int8_t want = pos.Squares[sq];
        const bool occupied = index >= 0 && chess.Game.Pieces[static_cast<size_t>(index)].Alive;
        if (want == RuleEmpty) {
            if (occupied) return false;
            continue;
        }
        if (!occupied) return false;
        const PieceInstance& p = chess.Game.Pieces[static_cast<size_t>(index)];
        if (p.White != (want > 0) || p.Kind != pieceKindOfRule(want)) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PgnReadResult result;
    result.Read = true;
    readPgnText(std::string_view(reinterpret_cast<const char*>(data), size), result);
    size_t skipped = 0;
    for (int64_t entry : result.Order) {
        FUZZ_CHECK(entry < 0 ? static_cast<size_t>(-1 - entry) < result.Problems.size()
                             : static_cast<size_t>(entry) < result.Games.size(),
                   "an order entry %lld points nowhere", static_cast<long long>(entry));
        if (entry < 0) ++skipped;
    }
    FUZZ_CHECK(result.Order.size() == result.Games.size() + skipped, "games and reasons do not add up");
    // Nothing shown (reasons and tags) holds a control character or text that is not UTF-8.
    auto shownClean = [](const std::string& text) {
        const std::u32string cps = utf8ToUtf32(text);
        if (utf32ToUtf8(cps) != text) return false;
        for (char32_t c : cps)
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
        return true;
    };
    for (const std::string& p : result.Problems) FUZZ_CHECK(shownClean(p), "a reason shows a control character");
    for (const PgnGame& g : result.Games) {
        FUZZ_CHECK(!g.Moves.empty() && g.Moves.size() <= kPgnMaxPlies, "game %lld has %zu moves",
                   static_cast<long long>(g.Number), g.Moves.size());
        for (const std::string* tag : {&g.White, &g.Black, &g.Event, &g.Site}) {
            FUZZ_CHECK(tag->size() <= kPgnMaxTagBytes, "a tag of %zu bytes", tag->size());
            FUZZ_CHECK(shownClean(*tag), "a tag shows a control character");
        }
        ChessPosition pos = pgnStartPosition(g);
        resetRunState();
        installPlainScene();
        userGames.Source = GamesSource::Mine;
        userGames.Read.Games = {g};
        initChessGame(0);
        FUZZ_CHECK(boardShows(pos), "game %lld: the board differs from its start", static_cast<long long>(g.Number));
        FUZZ_CHECK(chess.Game.Script.size() == g.Moves.size(), "game %lld: the driver has %zu moves",
                   static_cast<long long>(g.Number), chess.Game.Script.size());
        FUZZ_CHECK(chess.Game.MoveTexts.size() == g.Moves.size(), "game %lld: %zu move texts",
                   static_cast<long long>(g.Number), chess.Game.MoveTexts.size());
        FUZZ_CHECK((chess.Game.MoveTexts.back().back() == '#') == g.Mate, "game %lld: last move %s",
                   static_cast<long long>(g.Number), chess.Game.MoveTexts.back().c_str());
        FUZZ_CHECK(g.Evaluations.empty() || g.Evaluations.size() == g.Moves.size(), "game %lld: %zu evaluations",
                   static_cast<long long>(g.Number), g.Evaluations.size());
        for (PgnMove packed : g.Moves) {
            const RuleMove m = unpackPgnMove(packed);
            FUZZ_CHECK(moveIsLegal(pos, m), "game %lld: %s is not legal", static_cast<long long>(g.Number),
                       moveCoordinateText(m).c_str());
            applyMove(pos, m);
            const RuleMove scripted = chess.Game.Script[static_cast<size_t>(chess.Game.ScriptIndex)];
            const std::string text = moveCoordinateText(scripted);
            const std::optional<ChessMove> move = readMove(scripted);
            FUZZ_CHECK(move.has_value(), "game %lld: the driver cannot read %s", static_cast<long long>(g.Number),
                       text.c_str());
            chess.Game.Pending = *move;
            finishPendingMove(0);
            FUZZ_CHECK(boardShows(pos), "game %lld: the board differs after %s", static_cast<long long>(g.Number),
                       text.c_str());
        }
        FUZZ_CHECK(g.Mate == isCheckmate(pos), "game %lld: wrong mate flag", static_cast<long long>(g.Number));
    }
    return 0;
}
