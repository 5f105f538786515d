#pragma once
// Moves as chess players write them: standard algebraic notation from the
// rules (piece letters K Q R B N, the least disambiguation that names the
// piece, "x" for a capture, "=Q" for a promotion, "+" for check and "#" for
// mate, "O-O" and "O-O-O" for castling), numbered as a move list writes
// them, and a game's result as shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/chess_rules.h"

// The SAN of a legal move in its position: "Nbd7", "exd6", "O-O-O", "e8=Q#".
std::string sanText(const ChessPosition& position, RuleMove move);

// The SAN of each move of a game played from start, in order. Stops at the
// first move that is not legal in its position (the list is then shorter).
std::vector<std::string> sanTexts(ChessPosition start, const std::vector<RuleMove>& moves);

// The move line of one ply: "23. Rxe7+" for White's move 23, "23... Kf8"
// for Black's.
std::string numberedMoveText(int64_t moveNumber, bool white, std::string_view san);
// The move lines of a game's plies, numbered from firstMoveNumber (the
// full-move number of its start) with the side that starts.
std::vector<std::string> numberedMoveTexts(const std::vector<std::string>& san, int64_t firstMoveNumber, bool whiteStarts);

// A PGN result as shown: "1-0", "0-1", "½-½" for "1/2-1/2"; empty for an
// unfinished game ("*") or anything else.
std::string resultText(std::string_view result);
