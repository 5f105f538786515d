#include "chess/chess_state.h"

ChessState chess;

void resetChessState() { chess = ChessState{}; }

GameOptions gameOptions(const Settings& settings) {
    return {settings.MoveGapMode,    settings.MoveGapSec,     settings.MoveGapMinSec,     settings.MoveGapMaxSec,
            settings.CaptureGlowSec, settings.ShowMovingHand, settings.CapturedPieceScale};
}

int64_t squareFromText(const char* twoChars) {
    if (twoChars == nullptr) return -1;
    char file = twoChars[0];
    if (file < 'a' || file > 'h') return -1;
    char rank = twoChars[1];  // a one-character text ends here with '\0'
    if (rank < '1' || rank > '8') return -1;
    return (rank - '1') * 8 + (file - 'a');
}
