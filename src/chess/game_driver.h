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


// True while the run's order of historical games is not used up.
bool historicalGameLeft();
