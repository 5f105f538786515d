#pragma once
// Plays the historical games one after another on the board.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chess/chess_state.h"

void initChessGame(double now);
void updateChessGame(double now);
double nextMoveGapSec();
std::pair<int64_t, bool> nextHistoricalGameIndex();
std::pair<ChessMove, bool> historicalMove(const std::string& moveText);
void animatePendingMove(double now);
void finishPendingMove(double now);

// The order in which the historical games are played in this run.
extern std::vector<int64_t> historicalOrder;
extern int64_t historicalOrderPos;
