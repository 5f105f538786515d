/*
 * Maps a stored number to a source; 3 or -1, for example, gives Famous.
 */
#include "app/games_choice.h"

GamesChoice currentGamesChoice;

GamesSource gamesSourceFromNumber(int64_t value) {
    switch (value) {
        case 1: return GamesSource::Mine;
        case 2: return GamesSource::Both;
        default: return GamesSource::Famous;
    }
}
