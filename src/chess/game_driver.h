#pragma once
// Plays the chosen games (the famous games, the user's or both) one after
// another on the board.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chess/chess_state.h"
#include "chess/game_library.h"

void initChessGame(double now);
void updateChessGame(double now);
double nextMoveGapSec();
// How long a move's animation lasts: longer while the hand carries the piece.
double moveDurationSec();
std::pair<int64_t, bool> nextGameIndex();
// The pending move for a move of the game's script: the pieces it moves and
// takes, found on the board; nothing when the move is not legal in the
// game's position or the board has no piece where the move needs one.
std::optional<ChessMove> readMove(RuleMove move);
void animatePendingMove(double now);
// The way a king standing at `foot`, turned by `rot` about the vertical,
// falls when mated (a unit direction in the board frame): onto the board,
// never across its edge, and over as few of the winner's pieces as it can;
// of those ways, the nearest to falling backwards (its own -y).
Vec3 mateFallDirection(const ChessGameState& game, Vec3 foot, double rot);
// Where the middle of the mated king lies once it has fallen.
Vec3 fallenKingMiddle(const ChessGameState& game);
void finishPendingMove(double now);


// True while the run's order of games is not used up (the user's games start
// over).
bool anotherGameLeft();
