#pragma once
// Reads chess games from PGN text, files and folders (the import format of
// the PGN standard). Every move is resolved against the legal moves of its
// position, so an accepted game always replays legally; a game with a move
// that cannot be resolved is skipped as a whole, with its number and the move
// in the reason.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "chess/chess_rules.h"
#include "chess/evaluation.h"

constexpr size_t kPgnMaxFileBytes = 64u * 1024u * 1024u;
constexpr size_t kPgnMaxGames = 100000;
constexpr size_t kPgnMaxPlies = 1000;
// Tag texts longer than this many bytes are cut (at a character boundary):
// the title shows two names and one line of event, place and year.
constexpr size_t kPgnMaxTagBytes = 80;

// One move packed into 16 bits: from | to << 6 | promotion << 12.
using PgnMove = uint16_t;

struct PgnGame {
    int64_t Number = 0;  // the game's position in its file, from 1
    std::string White, Black, Event, Site;
    std::string Year;    // the four digits of the Date tag, or empty
    std::string Result;  // "1-0", "0-1", "1/2-1/2" or "*"
    std::string Fen;     // the set-up position, empty for the standard start
    int64_t FirstMoveNumber = 1;  // the full-move number of the start (the FEN's, or 1)
    std::vector<PgnMove> Moves;
    bool Mate = false;  // the final position is checkmate
    // One per move, from the "[%eval ...]" comments, when every move has one
    // (settleGameEvaluations); otherwise empty.
    std::vector<Evaluation> Evaluations;
};

struct PgnReadResult {
    bool Read = false;  // at least one file could be read
    std::deque<PgnGame> Games;  // a deque: a large file never needs two copies while it grows
    // Why games were skipped, in file order ("game 17: illegal move 23...Nf3"),
    // and notes on files that could not be read or limits that were reached.
    std::vector<std::string> Problems;
    // Per game in file order: the index in Games, or -1 - the index in
    // Problems of the reason it was skipped.
    std::vector<int64_t> Order;
};

// Reads the games of a PGN text onto result. label, when not empty, starts
// each reason ("club.pgn, game 3: ...").
void readPgnText(std::string_view text, PgnReadResult& result, std::string_view label = {});
// Reads a PGN file, or every *.pgn file of a folder in name order. The path
// is UTF-8.
PgnReadResult readPgnPath(const std::string& path);

PgnMove packPgnMove(RuleMove move);
RuleMove unpackPgnMove(PgnMove move);
// The moves in coordinate notation, separated by single spaces.
std::string pgnMovesText(const PgnGame& game);
// The position a game starts from (its FEN, or the standard start).
ChessPosition pgnStartPosition(const PgnGame& game);
// "312 games read, 4 skipped (game 17: illegal move 23...Nf3)", or the reason
// nothing was read.
std::string pgnReadSummary(const PgnReadResult& result);
