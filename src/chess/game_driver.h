#pragma once
// Plays the historical games one after another on the board.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chess/chess_state.h"
#include "chess/game_library.h"

void initChessGame(double now);
void updateChessGame(double now);
double nextMoveGapSec();
// How long a move's animation lasts: longer while the hand carries the piece.
double moveDurationSec();
std::pair<int64_t, bool> nextHistoricalGameIndex();
std::pair<ChessMove, bool> historicalMove(const std::string& moveText);
void animatePendingMove(double now);
void finishPendingMove(double now);

// The game and event tables the driver plays from.
struct HistoricalLibrary {
    const HistoricalGame* Games = nullptr;
    size_t GameCount = 0;
    const HistoricalEventInfo* Events = nullptr;
    size_t EventCount = 0;
};
// The built-in tables unless chess.LibraryOverride points elsewhere.
HistoricalLibrary historicalLibrary();

// True while the run's order of historical games is not used up.
bool historicalGameLeft();
