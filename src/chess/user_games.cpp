/*
 * Starts a background read of the user's PGN games, takes the result over when it is ready, and
 * offers library and user games under one run of indices. The global userGames holds the source,
 * the pending future and the finished games. userGamesLoading must be polled, since it alone moves
 * a finished read into Read; until then the counts see no user games. Library games come first in
 * the numbering and the user's follow.
 */
#include "chess/user_games.h"

#include <chrono>

#include "app/text_utf.h"
#include "chess/game_library.h"
#include "chess/move_notation.h"

UserGamesState userGames;

namespace {
bool includesMine(GamesSource s) { return s == GamesSource::Mine || s == GamesSource::Both; }
// With Mine chosen, the famous games stand in for as long as Read holds no games, which includes
// the time before the read is taken over.
bool includesFamous(GamesSource s) { return s != GamesSource::Mine || userGames.Read.Games.empty(); }
size_t userGameCount() { return includesMine(userGames.Source) ? userGames.Read.Games.size() : 0; }

}  // namespace

void startReadingUserGames(const GamesChoice& choice) {
    // Resetting first waits for an earlier read, so two reads never run at once.
    resetUserGamesState();
    userGames.Source = choice.Source;
    if (!includesMine(choice.Source)) return;
    userGames.Reading = std::async(std::launch::async, readPgnPath, choice.Path);
}

bool userGamesLoading() {
    if (!userGames.Reading.valid()) return false;
    if (userGames.Reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    // get() empties the future, so later calls return false at the first test and leave Read
    // alone.
    userGames.Read = userGames.Reading.get();
    return false;
}

void resetUserGamesState() {
    if (userGames.Reading.valid()) userGames.Reading.wait();
    userGames = UserGamesState{};
}

size_t playableGameCount() {
    return (includesFamous(userGames.Source) ? historicalLibrary().GameCount : 0) + userGameCount();
}

bool playableGamesRepeat() { return userGameCount() > 0; }

// The index must be below playableGameCount(), as nothing here checks it. With 100 famous games,
// index 103 is the user's game 3.
PlayableGame playableGame(size_t index) {
    PlayableGame p;
    const HistoricalLibrary library = historicalLibrary();
    const size_t famous = includesFamous(userGames.Source) ? library.GameCount : 0;
    if (index < famous) {
        const HistoricalGame& record = library.Games[index];
        p.Title = std::string(record.White) + " v " + record.Black;
        p.Year = record.Year;
        // Events covers only the first EventCount library games; later ones keep an empty event
        // and location.
        if (index < library.EventCount) {
            p.Event = library.Events[index].Event;
            p.Location = library.Events[index].Location;
        }
        p.Result = record.Result;
        p.Mate = record.Mate;
        p.Script = libraryGameMoves(record.Moves);
        p.MoveTexts = numberedMoveTexts(sanTexts(standardStartPosition(), p.Script), 1, true);
        p.Evaluations = historicalGameEvaluations(library, index);
        p.ResultText = resultText(record.Result);
        return p;
    }
    const PgnGame& g = userGames.Read.Games[index - famous];
    const std::string white = displayPlayerName(g.White), black = displayPlayerName(g.Black);
    // When a name is missing at least one side is empty, so joining them gives the one name there
    // is, or nothing.
    p.Title = !white.empty() && !black.empty() ? white + " v " + black : white + black;
    p.Year = g.Year;
    p.Event = displayTag(g.Event);
    p.Location = displayTag(g.Site);
    // The decisive ending plays exactly when the last move mates.
    ChessPosition position = pgnStartPosition(g);
    p.Mate = g.Mate;
    // An odd number of plies ends with the side that began. White starting with 5 plies, or Black
    // starting with 4, both give White the last move.
    const bool whiteMovedLast = (g.Moves.size() % 2 == 1) == position.WhiteToMove;
    p.Result = g.Mate ? (whiteMovedLast ? "1-0" : "0-1") : "*";
    p.Script.reserve(g.Moves.size());
    for (PgnMove m : g.Moves) p.Script.push_back(unpackPgnMove(m));
    p.MoveTexts = numberedMoveTexts(sanTexts(position, p.Script), g.FirstMoveNumber, position.WhiteToMove);
    p.Evaluations = g.Evaluations;
    p.ResultText = resultText(g.Result);
    if (!g.Fen.empty() || g.Chess960) p.SetUp = position;  // a Chess960 game keeps its castling rules
    return p;
}

std::string displayTag(const std::string& tag) {
    const std::string t(trimmedText(tag));
    return t == "?" ? std::string() : t;
}

std::string displayPlayerName(const std::string& tag) {
    const std::string name = displayTag(tag);
    // Only the first comma splits the name: "Last, First, Jr" becomes "First, Jr Last".
    const size_t comma = name.find(',');
    if (comma == std::string::npos) return name;
    const std::string last(trimmedText(name.substr(0, comma)));
    const std::string first(trimmedText(name.substr(comma + 1)));
    if (first.empty()) return last;
    if (last.empty()) return first;
    return first + " " + last;
}
