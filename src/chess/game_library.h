#pragma once
// The built-in library of famous games: players, year, result and moves of
// each game, and a parallel table of the event and place where it was played.
// All texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chess/chess_rules.h"
#include "chess/evaluation.h"

struct HistoricalGame {
    const char* White;   // player of the white pieces
    const char* Black;   // player of the black pieces
    const char* Year;    // four digits
    const char* Result;  // "1-0", "0-1" or "*"
    bool Mate;           // the final position is checkmate
    const char* Moves;   // coordinate moves ("e2e4 e7e5 g1f3 ..."), one space between moves
};

struct HistoricalEventInfo {
    const char* Event;     // tournament or match; empty for a casual game
    const char* Location;  // "City, Country" or as recorded; never empty
};

// An engine's evaluation of the position after each ply of one game
// (src/chess/game_library_evaluations.cpp, made by the library's tool),
// parallel by index to the games. MovesFingerprint is movesFingerprint of
// the game's Moves text the evaluations were made for.
struct HistoricalEvaluations {
    const Evaluation* Values;
    size_t Count;
    uint32_t MovesFingerprint;
};

extern const HistoricalGame historicalGames[];
extern const size_t historicalGameCount;
extern const HistoricalEventInfo historicalEvents[];
extern const size_t historicalEventCount;
extern const HistoricalEvaluations historicalEvaluations[];
extern const size_t historicalEvaluationCount;

// The game and event tables the driver plays from.
struct HistoricalLibrary {
    const HistoricalGame* Games = nullptr;
    size_t GameCount = 0;
    const HistoricalEventInfo* Events = nullptr;
    size_t EventCount = 0;
    const HistoricalEvaluations* Evaluations = nullptr;  // may be shorter than the games, or absent
    size_t EvaluationCount = 0;
};
// The built-in tables unless chess.LibraryOverride points elsewhere.
HistoricalLibrary historicalLibrary();

// The evaluations of game index, one per ply; empty when the library has
// none for it or they were made for other moves.
std::vector<Evaluation> historicalGameEvaluations(const HistoricalLibrary& library, size_t index);
// FNV-1a (32 bits) of a text's bytes.
uint32_t movesFingerprint(const char* moves);

// The move texts of a game's Moves, in order, without empty entries; empty
// for a null text.
std::vector<std::string> splitMoves(const char* moves);
// The moves of a game's Moves, in order; a text that is no coordinate move
// gives a move without squares (From and To -1).
std::vector<RuleMove> libraryGameMoves(const char* moves);
