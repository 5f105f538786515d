#pragma once
// What state each board piece is shown in, and where it stands, including
// the mated king's fall: worked out once per frame into the frame's
// description, which the passes draw from.
#include <cstdint>
#include <vector>

#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/scene.h"

// How high the mated king's origin rises when it lies on its side.
constexpr double kFallenKingLift = 0.46;

// The state of piece `index` of `pieces` at game time `now`.
PieceVisualState pieceVisualState(const ChessGameState& game, const std::vector<PieceInstance>& pieces, int64_t index,
                                  double now);
// The pose of that piece: its square and turn, and for the mated king its fall.
PiecePose piecePose(const ChessGameState& game, int64_t index, const PieceInstance& piece, double now);
// Every piece of the list with its pose and state, in list order.
std::vector<DrawnPiece> describeBoardPieces(const ChessGameState& game, const std::vector<PieceInstance>& pieces,
                                            double now);

// Multiplies the pose onto the current model-view matrix.
void applyPiecePoseGL(const PiecePose& pose);
