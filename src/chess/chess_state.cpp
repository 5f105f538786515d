/*
 * Holds the chess record shared by the game code, its reset, and the copying of settings into
 * GameOptions.
 */
#include "chess/chess_state.h"

ChessState chess;

void resetChessState() { chess = ChessState{}; }

GameOptions gameOptions(const Settings& settings) {
    return {settings.MoveGapMode,    settings.MoveGapSec,     settings.MoveGapMinSec,     settings.MoveGapMaxSec,
            settings.CaptureGlowSec, settings.ShowMovingHand, settings.CapturedPieceScale};
}

