#pragma once
// The games the saver plays: the famous games of the built-in library, the
// user's own games read from a PGN file or folder, or both. The user's file
// is read on a worker thread, so the first frame never waits for it; until
// it has been read no game starts (the board stands in the start position).
// A file that cannot be read, or holds no playable game, plays the famous
// games.
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/games_choice.h"
#include "chess/chess_rules.h"
#include "chess/evaluation.h"
#include "chess/pgn_reader.h"

struct UserGamesState {
    GamesSource Source = GamesSource::Famous;
    std::future<PgnReadResult> Reading;  // valid while the worker reads
    PgnReadResult Read;                  // the games, once read
};

extern UserGamesState userGames;

// Starts reading the chosen file (nothing for the famous games).
void startReadingUserGames(const GamesChoice& choice);
// True while the file is still being read; takes the games once it is done.
bool userGamesLoading();
// Waits for a running read and forgets the games.
void resetUserGamesState();

// One game ready to start: the title texts, the result that decides its
// ending, the moves and, for a set-up, its position; for the move line each
// ply in SAN with its number, and the evaluation after each ply when the game
// has them.
struct PlayableGame {
    std::string Title;  // "White v Black", one name alone, or empty
    std::string Year, Event, Location, Result;
    bool Mate = false;
    std::vector<RuleMove> Script;
    std::optional<ChessPosition> SetUp;
    std::vector<std::string> MoveTexts;  // "1. e4", "1... c5", ...; one per move of Script
    std::vector<Evaluation> Evaluations;  // one per move of Script, or empty
    std::string ResultText;  // the recorded result as shown at the end: "1-0", "0-1", "½-½" or empty
};

// How many games the chosen source offers now (the famous games when the
// user's file gave none).
size_t playableGameCount();
PlayableGame playableGame(size_t index);
// The user's games start over in a new order once all have been played;
// the famous games alone are each played once per run.
bool playableGamesRepeat();

// A PGN name as shown: "Last, First" becomes "First Last"; "?" and empty
// give an empty text.
std::string displayPlayerName(const std::string& tag);
// A PGN tag as shown: "?" becomes empty.
std::string displayTag(const std::string& tag);
