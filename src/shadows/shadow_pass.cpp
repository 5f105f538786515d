#include "shadows/shadow_pass.h"

#include <numbers>

#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "shadows/board_stencil.h"

namespace {
// The sending of the hand's and arm's shadow lists: their corners alone.
constexpr uint32_t kShadowCorners = 16;

bool opaque(double alpha) { return !needsDepthFirst(alpha); }

void tintGL(double alpha) { glColorRGBA(0, 0, 0, kShadowDarkness * alpha); }

void boardPieceShadowsGL(const FrameDescription& frame, bool opaquePass, bool& culling) {
    for (const DrawnPiece& piece : frame.Pieces) {
        const PieceVisualState& vs = piece.Visual;
        if (vs.Hidden || vs.Alpha <= 0.001 || !piece.Mesh || opaque(vs.Alpha) != opaquePass) continue;
        tintGL(vs.Alpha);
        const Mesh& caster = piece.ShadowMesh ? *piece.ShadowMesh : *piece.Mesh;
        cullBackFacesOfGL(caster.Closed, culling, false);
        gl.PushMatrix();
        applyPiecePoseGL(piece.Pose);
        callMeshListGL(frame.SceneSerial, caster, MeshSending::Corners);
        gl.PopMatrix();
    }
}

void capturedShadowsGL(const FrameDescription& frame, bool& culling) {
    for (const DrawnCapturedPiece& e : frame.Captured) {
        if (!e.Mesh || e.Fade <= 0.001) continue;
        tintGL(e.Fade);
        const Mesh& caster = e.ShadowMesh ? *e.ShadowMesh : *e.Mesh;
        cullBackFacesOfGL(caster.Closed, culling, false);
        gl.PushMatrix();
        gl.Translated(e.X, e.Y, e.Z);
        gl.Rotated(e.Angle * 180 / std::numbers::pi, 0, 0, 1);
        gl.Scaled(e.Scale, e.Scale, e.Scale);
        callMeshListGL(frame.SceneSerial, caster, MeshSending::Corners);
        gl.PopMatrix();
    }
}

// The hand in its pose and its arm, placed as the hand pass places them.
void handShadowGL(const FrameDescription& frame) {
    const DrawnHand& hand = frame.Hand;
    if (!hand.Shown || !hand.Pose || !hand.Triangles || hand.Alpha <= 0.001) return;
    tintGL(hand.Alpha);
    gl.PushMatrix();
    gl.Translated(hand.At.X, hand.At.Y, hand.At.Z);
    gl.Rotated(hand.TurnDeg, 0, 0, 1);
    gl.Rotated(-45, 1, 0, 0);
    const auto sendCorners = [](const std::vector<Vec3>& points, const std::vector<std::array<int64_t, 3>>& triangles) {
        const auto in = [&points](int64_t k) { return k >= 0 && uint64_t(k) < points.size(); };
        gl.Begin(GL_TRIANGLES);
        for (const auto& tri : triangles) {
            if (!in(tri[0]) || !in(tri[1]) || !in(tri[2])) continue;
            for (int64_t k : tri) glVertex(points[size_t(k)].X, points[size_t(k)].Y, points[size_t(k)].Z);
        }
        gl.End();
    };
    const std::vector<Vec3>& pose = *hand.Pose;
    callCachedListGL(frame.SceneSerial, &pose, kShadowCorners, [&] { sendCorners(pose, *hand.Triangles); });
    if (hand.ArmPoints && hand.ArmTriangles) {
        const std::vector<Vec3>& arm = *hand.ArmPoints;
        callCachedListGL(frame.SceneSerial, &arm, kShadowCorners, [&] { sendCorners(arm, *hand.ArmTriangles); });
    }
    gl.PopMatrix();
}
}  // namespace

std::array<double, 16> planarShadowMatrix(Vec3 light) {
    const double lx = light.X, ly = light.Y, lz = light.Z;
    // x' = lz x - lx z, y' = lz y - ly z, z' = 0, w' = lz - z.
    return {lz, 0, 0, 0, 0, lz, 0, 0, -lx, -ly, 0, -1, 0, 0, 0, lz};
}

void drawShadowsGL(const FrameDescription& frame, bool boardMarked) {
    if (!frame.Shadows) return;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    // Flat on the board's top, under everything that stands on it: no depth
    // test (the board's own depth would fight the shadow's), the stencil
    // keeping each to the pixels not yet shadowed, which it then marks. On
    // a marked board only its squares take a shadow, and one more takes the
    // board's bit (odd marks: the board, a reflecting square) off; on an
    // unmarked one (the stencil cleared) four clip planes keep the shadows
    // to the squares.
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_STENCIL_TEST);
    gl.StencilFunc(GL_EQUAL, boardMarked ? kStencilBoard : 0, kStencilBoard);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (!boardMarked) {
        gl.PushMatrix();
        gl.Rotated(frame.BoardAngle, 0, 0, 1);
        const double h = kBoardHalfSide;
        const GLdouble planes[4][4] = {{1, 0, 0, h}, {-1, 0, 0, h}, {0, 1, 0, h}, {0, -1, 0, h}};
        for (GLenum k = 0; k < 4; ++k) {
            gl.ClipPlane(GL_CLIP_PLANE0 + k, planes[k]);
            gl.Enable(GL_CLIP_PLANE0 + k);
        }
        gl.PopMatrix();
    }
    gl.PushMatrix();
    const std::array<double, 16> shadow = planarShadowMatrix(pieceLightPosition(frame.Settings, frame.Now));
    gl.MultMatrixd(shadow.data());
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    // A shadow seen from above keeps the winding of the faces turned to
    // the light, which cover its whole outline: the others are left out.
    bool culling = false;
    // The darkest first: where a fading shadow overlaps a full one, the full one shows.
    boardPieceShadowsGL(frame, true, culling);
    capturedShadowsGL(frame, culling);
    boardPieceShadowsGL(frame, false, culling);
    endCullingGL(culling, false);
    handShadowGL(frame);
    gl.PopMatrix();
    if (!boardMarked)
        for (GLenum k = 0; k < 4; ++k) gl.Disable(GL_CLIP_PLANE0 + k);

    gl.Disable(GL_BLEND);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.Disable(GL_STENCIL_TEST);
    gl.Enable(GL_DEPTH_TEST);
}
