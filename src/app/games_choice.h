#pragma once
// Which games the saver plays: the built-in famous games, the games of a PGN
// file or folder of the user's, or both. Stored beside the settings' JSON
// text as two registry values of their own (see settings_store.h).
#include <cstdint>
#include <string>

enum class GamesSource : int64_t { Famous = 0, Mine = 1, Both = 2 };

struct GamesChoice {
    GamesSource Source = GamesSource::Famous;
    std::string Path;  // a PGN file or a folder of them, UTF-8
};

// A stored number as a source; anything unknown plays the famous games.
GamesSource gamesSourceFromNumber(int64_t value);

// The process-wide choice, loaded once at start-up.
extern GamesChoice currentGamesChoice;
