#pragma once
// The board state of the game being played, and one move.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ChessMove {
    int64_t From = 0;
    int64_t To = 0;
    int64_t PieceID = 0;
    int64_t CaptureID = -1;
    int64_t CaptureSquare = 0;
    std::string Promotion;
    bool EnPassant = false;
    bool Castle = false;
    int64_t RookID = -1;
    int64_t RookFrom = -1;
    int64_t RookTo = -1;
};

struct ChessGameState {
    bool Active = false;
    std::array<int64_t, 64> Board{};
    bool WhiteToMove = true;
    std::vector<std::string> Script;
    int64_t ScriptIndex = 0;
    int64_t Phase = 0;
    double PhaseStart = 0;
    double NextAction = 0;
    ChessMove Pending;
    int64_t MateKingID = -1;
    bool MateLosingWhite = false;
    bool Historical = false;
    std::string HistoricalTitle;
    std::string HistoricalYear;
    std::string HistoricalEvent;
    std::string HistoricalLocation;
    double HistoricalTitleStart = 0;
    std::string HistoricalResult;
    bool HistoricalMate = false;
    bool HistoricalFinished = false;
    int64_t HistoricalTitleX = 0;
    int64_t HistoricalTitleY = 0;
    int64_t HistoricalTitleLevel = 0;
    double HistoricalTitleScale = 0;
    bool HistoricalTitleInit = false;
};

// Phases of the move and game cycle.
enum : int64_t {
    PhaseWaiting = 0,
    PhaseHandReach = 1,
    PhaseCaptureGlow = 2,
    PhaseCaptureBurst = 3,
    PhaseMove = 4,
    PhaseMateFade = 5,
    PhaseMateHold = 6,
    PhaseMateBurst = 7,
    PhaseGameOver = 8,
    PhaseNewGame = 9,
};

extern ChessGameState game;

// "e2" -> 12; anything else -> -1.
int64_t squareFromText(const char* twoChars);
