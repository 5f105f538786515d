#include "chess/game_driver.h"

std::vector<int64_t> historicalOrder;
int64_t historicalOrderPos = 0;

void initChessGame(double) {}
void updateChessGame(double) {}
double nextMoveGapSec() { return 0; }
std::pair<int64_t, bool> nextHistoricalGameIndex() { return {-1, false}; }
std::pair<ChessMove, bool> historicalMove(const std::string&) { return {ChessMove{}, false}; }
void animatePendingMove(double) {}
void finishPendingMove(double) {}
