#pragma once
// What one view of a frame shows, worked out before anything is drawn: the
// frame's front end (frame/frame.cpp with the describing functions of each
// subsystem) reads the game, the scene, the hand and the title and fills
// this record once per view; every drawing pass then reads only the record.
// A pass that is added (a shadow, a reflection, a line along the last move)
// is one more reader of the same record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/display_choices.h"
#include "app/settings.h"
#include "camera/camera.h"
#include "geometry/mesh.h"
#include "host/gl_api.h"

// How a board piece is shown: hidden, glowing red, and its opacity.
struct PieceVisualState {
    bool Hidden = false;
    bool Glow = false;
    double Alpha = 1;
};

// Where a piece stands (board frame) and its turn about its vertical axis
// (radians); the mated king also tips over by TipDeg about the horizontal
// axis TipAxis of its own turned frame, its origin raised as it falls
// (kFallenKingLift at 90 degrees).
struct PiecePose {
    Vec3 Pos;
    double Rot = 0;
    bool Toppling = false;
    double TipDeg = 0;
    Vec3 TipAxis{1, 0, 0};
};



// One piece of the board, in the order of the game's piece list.
struct DrawnPiece {
    int64_t Index = 0;  // its index in the game's piece list
    const ::Mesh* Mesh = nullptr;
    bool White = false;
    PiecePose Pose;
    PieceVisualState Visual;
    const ::Mesh* ShadowMesh = nullptr;  // what its shadow is cast from (Mesh when none)
};

// One entry of the captured rows, placed: board-frame position, turn about
// +z (radians), uniform scale, and how far it has faded in.
struct DrawnCapturedPiece {
    const ::Mesh* Mesh = nullptr;
    bool White = false;
    bool CapturedByWhite = false;
    double X = 0, Y = 0, Z = 0;
    double Angle = 0;
    double Scale = 1;
    double Fade = 1;
    const ::Mesh* ShadowMesh = nullptr;  // what its shadow is cast from (Mesh when none)
};

// One triangle of a bursting piece: moved out by Offset, then turned by
// AngleDeg about Axis, in the piece's frame.
struct DrawnFragment {
    Vec3 Offset;
    double AngleDeg = 0;
    Vec3 Axis;
    Triangle Face;
};

// The piece bursting this frame (a capture's or the mated king's), if any.
struct DrawnBurst {
    bool Shown = false;
    PiecePose Pose;                             // the burst piece's frame
    std::array<double, 4> Colour{};             // one colour for every fragment
    std::vector<DrawnFragment> Fragments;       // empty for a piece without a mesh
};

// The hand carrying the moving piece, if it shows: its pose (the posed point
// of every hand vertex) and where that pose stands.
struct DrawnHand {
    bool Shown = false;
    double Alpha = 0;
    double Approach = 1;  // 1 = far back and up, 0 = at the grip
    double Closure = 0;   // 0 = open, 1 = gripping
    bool White = false;   // the colour of the piece it carries
    Vec3 At;              // the hand frame's origin, board frame
    double TurnDeg = 0;   // about +z: 0 for White's hand, 180 for Black's
    const std::vector<Vec3>* Pose = nullptr;
    const std::vector<std::array<int64_t, 3>>* Triangles = nullptr;
    const std::vector<std::array<int64_t, 2>>* WristRim = nullptr;
    // The arm behind the hand, in the hand frame: its points and triangles,
    // the first ArmSkinTriangles of them the bare forearm, the rest the sleeve.
    const std::vector<Vec3>* ArmPoints = nullptr;
    const std::vector<std::array<int64_t, 3>>* ArmTriangles = nullptr;
    size_t ArmSkinTriangles = 0;
};

// The squares tinted on the board (0..63, -1 for none): the last move's
// from- and to-squares and the square of a king standing in check.
struct DrawnSquareMarks {
    int64_t LastMoveFrom = -1;
    int64_t LastMoveTo = -1;
    int64_t CheckedKing = -1;
    bool operator==(const DrawnSquareMarks&) const = default;
};

// A part of a raster or texture in texels: columns X0 to X1 - 1 and rows Y0
// to Y1 - 1, rows counted upwards from the bottom.
struct TitleTexelRect {
    int X0 = 0;
    int Y0 = 0;
    int X1 = 0;
    int Y1 = 0;
    bool operator==(const TitleTexelRect&) const = default;
};

// The current game's title in this view, if it shows: its texts, the
// texture that holds them, its centre (view pixels from the bottom-left
// corner), scale and opacity.
struct DrawnTitle {
    bool Shown = false;
    std::string WhiteName, BlackName, MetaLine;
    double X = 0, Y = 0;
    double Scale = 1;
    double Alpha = 0;
    GLuint Texture = 0;
    int TextureWidth = 0;
    int TextureHeight = 0;
    const std::vector<TitleTexelRect>* Ink = nullptr;  // the parts of the texture drawn
};

// A line of text drawn from a texture of its own, if it shows: the move
// line ("23. Rxe7+") or the evaluation bar's mate text ("M3"). Centre in
// view pixels from the bottom-left corner, scale on the texture's size,
// opacity.
struct DrawnTextLine {
    bool Shown = false;
    std::string Text;
    double X = 0, Y = 0;
    double Scale = 1;
    double Alpha = 0;
    GLuint Texture = 0;
    int TextureWidth = 0;
    int TextureHeight = 0;
    const std::vector<TitleTexelRect>* Ink = nullptr;
};

// The evaluation bar beside the board, if it shows: its rectangle in view
// pixels (from the bottom-left corner), the share of its height that is
// White's (from the bottom), its opacity and, for a forced mate, its text.
struct DrawnEvaluationBar {
    bool Shown = false;
    double Left = 0, Bottom = 0, Right = 0, Top = 0;
    double WhiteShare = 0.5;
    double Alpha = 0;
    DrawnTextLine Mate;
};

// The view's rectangle of the window (GL pixels from the bottom-left
// corner) and its perspective projection (glFrustum's bounds).
struct ViewProjection {
    int X = 0, Y = 0, Width = 0, Height = 0;
    double Right = 0, Top = 0;  // the near plane's half-width and half-height
    double Near = 0, Far = 0;
};

struct FrameDescription {
    const ::Settings& Settings;
    double Now = 0;         // animation time, seconds since the saver started
    double BoardAngle = 0;  // the board's turn about +z, degrees
    CameraPose Camera;
    ViewProjection View;
    const std::vector<Segment>* BoardFrame = nullptr;  // the outline of the board's slab and frame
    const Mesh* BoardSlab = nullptr;                   // the slab as a solid, lit
    DrawnSquareMarks Marks;
    BoardSetChoice BoardSet = BoardSetChoice::Classic;  // the squares' and pieces' colours (frame/board_sets.h)
    uint64_t SceneSerial = 0;  // the scene the meshes belong to (their display lists, src/draw/mesh_lists.h)
    std::vector<DrawnPiece> Pieces;
    std::vector<DrawnCapturedPiece> Captured;  // White's captures, then Black's, each in row order
    DrawnBurst Burst;
    DrawnHand Hand;
    DrawnTitle Title;
    DrawnTextLine MoveLine;
    DrawnEvaluationBar EvaluationBar;
    // The pieces' shadows on the board and their reflections in it: shown
    // in the solid styles as the display choices ask, where the context has
    // a stencil buffer to keep them to the board's squares.
    bool Shadows = false;
    bool Reflections = false;
};
