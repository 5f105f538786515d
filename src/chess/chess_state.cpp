#include "chess/chess_state.h"

ChessGameState game;

int64_t squareFromText(const char*) { return -1; }
