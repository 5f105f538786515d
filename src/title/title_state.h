#pragma once
// The title's state record: where the current game's title is placed and
// which game that placement belongs to.
#include <cstdint>

struct TitleState {
    int64_t HistoricalTitleX = 0;
    int64_t HistoricalTitleY = 0;
    int64_t HistoricalTitleLevel = 0;
    double HistoricalTitleScale = 0;
    bool HistoricalTitleInit = false;
    // The game.Serial this placement was made for; a different serial means
    // a new game has started since.
    int64_t GameSerial = 0;
};

extern TitleState titleState;

void resetTitleState();
