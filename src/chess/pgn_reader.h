#pragma once
// Reads chess games from PGN text, files and folders (the import format of
// the PGN standard). Every move is resolved against the legal moves of its
// position, so an accepted game always replays legally; a game with a move
// that cannot be resolved is skipped as a whole, with its number and the move
// in the reason.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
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
    std::vector<PgnMove> Moves;
    bool Mate = false;  // the final position is checkmate
    bool Chess960 = false;  // played by the Chess960 castling rules
    int32_t FirstMoveNumber = 1;  // the full-move number of the start (the FEN's, or 1)
    // One per move, from the "[%eval ...]" comments, when every move has one
    // (settleGameEvaluations); otherwise empty.
    std::vector<Evaluation> Evaluations;
};

struct PgnReadResult {
    bool Read = false;  // at least one file could be read
    std::deque<PgnGame> Games;  // a deque: a large file never needs two copies while it grows
    // Why games were skipped, in file order ("game 17: illegal move 23...Nf3"),
    // notes on what was dropped from a game that is played ("game 4: castling
    // rights q dropped ..."), and notes on files that could not be read or
    // limits that were reached.
    std::vector<std::string> Problems;
    // Per game in file order: the index in Games, or -1 - the index in
    // Problems of the reason it was skipped.
    std::vector<int64_t> Order;
};

// Reads the games of a PGN file's bytes onto result: UTF-8 (Windows-1252
// where a text is not UTF-8), or UTF-16 LE or BE with its byte-order mark.
// label, when not empty, names the file in each reason ("club.pgn, game 3:
// ..."). False, with the reason in result.Problems, for bytes that are not
// text (NUL bytes outside UTF-16).
bool readPgnText(std::string_view bytes, PgnReadResult& result, std::string_view label = {});
// Reads a PGN file, or every *.pgn file of a folder in the order Explorer
// lists them (compareFileNames). The path is UTF-8. A file whose name is not
// valid Unicode, or that is not a regular file, is left out with a reason.
PgnReadResult readPgnPath(const std::string& path);
// File names (UTF-8) in the order of Windows' StrCmpLogicalW, as Explorer
// sorts them: case ignored, digits read as numbers ("9" before "10"),
// punctuation before digits before letters. Negative, zero or positive.
int compareFileNames(std::string_view a, std::string_view b);
// A file name as UTF-8, without std::filesystem's conversions (which throw):
// false when it is not valid Unicode (an unpaired surrogate on Windows, bytes
// that are not UTF-8 elsewhere); shown then has U+FFFD for what cannot be
// converted.
bool fileNameAsUtf8(const std::filesystem::path& name, std::string& shown);

PgnMove packPgnMove(RuleMove move);
RuleMove unpackPgnMove(PgnMove move);
// The moves in coordinate notation, separated by single spaces.
std::string pgnMovesText(const PgnGame& game);
// The position a game starts from (its FEN, or the standard start).
ChessPosition pgnStartPosition(const PgnGame& game);
// "312 games read, 4 skipped (game 17: illegal move 23...Nf3)" with the
// first skipped game's reason (or the first note), or the reason nothing was
// read.
std::string pgnReadSummary(const PgnReadResult& result);
