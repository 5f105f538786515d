#pragma once
// What state each board piece is shown in, and where it stands, including
// the mated king's fall: worked out once per frame into the frame's
// description, which the passes draw from.
#include <cstdint>
#include <vector>

#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/pieces.h"
#include "geometry/scene.h"

// The state of the game's piece `index` at game time `now`.
PieceVisualState pieceVisualState(const ChessGameState& game, int64_t index, double now);
// The pose of that piece: its square and turn, and for the mated king its fall.
PiecePose piecePose(const ChessGameState& game, int64_t index, const PieceInstance& piece, double now);
// Every piece of the game with its mesh (the one of its kind), pose and
// state, in the order of the game's pieces.
std::vector<DrawnPiece> describeBoardPieces(const ChessGameState& game, const SceneState& geometry, double now);

// Multiplies the pose onto the current model-view matrix.
void applyPiecePoseGL(const PiecePose& pose);
// A point of the board's frame in the frame of a piece with that pose (the
// mesh's coordinates): what applyPiecePoseGL maps onto the point.
Vec3 pointInPieceFrame(const PiecePose& pose, Vec3 boardPoint);
// A point of the world in the board's frame, the board turned by
// `boardAngleDeg` about the vertical axis.
Vec3 pointInBoardFrame(double boardAngleDeg, Vec3 worldPoint);
