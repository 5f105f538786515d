#pragma once
// Drawing of the captured-piece rows under their own spotlight.
#include <array>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "draw/frame_description.h"
#include "geometry/mesh.h"

// The light every captured piece gets besides its row's spotlight.
constexpr double kCapturedAmbient = 0.24;

// The light at a surface point p with unit normal n (board frame) of a piece
// in the given row: kCapturedAmbient plus the spotlight over the board edge,
// which lights the side facing the board most (up to about 1.2 at the
// fixed intensity).
double capturedSpotlightShade(const Settings& s, bool capturedByWhite, Vec3 p, Vec3 n);
// 1 where the surface (unit normal n) faces the eye (unit direction toEye),
// easing to 0.35 where it turns away, so each piece of a row seen end-on
// keeps a dark outline against the pieces behind it.
double capturedOutlineShade(Vec3 n, Vec3 toEye);
// The most light a captured piece gets from the viewer's side, on the
// surface facing the eye, and the sheen that light leaves there: whatever
// side of the row the camera looks from, the pieces show lit, rounded sides
// with a bright spot where they face the eye (the black ones up to about
// half of full brightness, the white ones about 0.85), their edges turning
// dark, while a black piece's body stays dark.
constexpr double kCapturedViewerLight = 0.55;
constexpr double kCapturedHighlight = 0.4;
// That light, and the sheen, on a surface of unit normal n seen along toEye.
double capturedViewerLight(Vec3 n, Vec3 toEye);
double capturedHighlight(Vec3 n, Vec3 toEye);
// The grey a surface of a captured piece is drawn with: the piece's colour,
// dimmed, under the row's light and the viewer's, and the outline shade.
double capturedFaceGray(const Settings& s, bool white, bool capturedByWhite, Vec3 p, Vec3 n, Vec3 toEye);

// Every entry of the rows (White's captures, then Black's) placed at game
// time `now`, with the mesh of its kind and how far it has faded in; entries
// whose kind has no mesh are left out.
std::vector<DrawnCapturedPiece> describeCapturedPieces(const std::array<std::vector<CapturedPieceDisplay>, 2>& rows,
                                                       const SceneState& geometry, double now);

// The solid pass shades each piece's outline from the frame's camera eye.
void drawCapturedSolidPiecesGL(const FrameDescription& frame);
void drawCapturedPieceWireOverlayGL(const FrameDescription& frame);
void drawCapturedWirePiecesInverseGL(const FrameDescription& frame);
