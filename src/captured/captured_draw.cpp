#include "captured/captured_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/settings.h"
#include "app/clamp.h"
#include "chess/captured_rows.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/wire_pass.h"

namespace {
const double kCosCone = std::cos(0.7155849933176751);  // half-angle 41 degrees

// How much darker than the board's pieces the captured ones are drawn
// (0.79 with the fixed dimness of 70).
double capturedDimness(const Settings& s) { return limit(1 - 0.3 * double(s.CapturedPieceDimness) / 100.0, 0.2, 1.0); }
// The wire passes keep their own, stronger dimming of the lines.
double capturedLineDimness(const Settings& s) { return limit(1 - 0.8 * double(s.CapturedPieceDimness) / 100.0, 0.2, 1.0); }
double spotlightIntensity(const Settings& s) { return clamp01(double(s.CapturedSpotlightIntensity) / 100.0); }

void pushPlacement(const DrawnCapturedPiece& e) {
    gl.PushMatrix();
    gl.Translated(e.X, e.Y, e.Z);
    gl.Rotated(e.Angle * 180 / std::numbers::pi, 0, 0, 1);
    gl.Scaled(e.Scale, e.Scale, e.Scale);
}

// A point of the board's frame in the mesh's coordinates of a placed entry:
// what pushPlacement maps onto it.
Vec3 pointInPlacement(const DrawnCapturedPiece& e, Vec3 board) {
    const Vec3 d = board - Vec3{e.X, e.Y, e.Z};
    const double c = std::cos(e.Angle), s = std::sin(e.Angle);
    return Vec3{c * d.X + s * d.Y, -s * d.X + c * d.Y, d.Z} * (1 / e.Scale);
}

// Mesh coordinates to the board frame of one placed entry; ToEye: the unit
// direction from the piece to the camera's eye, in the board frame (one for
// the whole piece: the eye is far from it compared with its size).
struct BoardFrameMap {
    double Scale, Cos, Sin, X, Y, Z;
    Vec3 ToEye;
    Vec3 point(Vec3 v) const {
        return {Scale * v.X * Cos - Scale * v.Y * Sin + X, Scale * v.X * Sin + Scale * v.Y * Cos + Y, Scale * v.Z + Z};
    }
    Vec3 normal(Vec3 n) const { return {n.X * Cos - n.Y * Sin, n.X * Sin + n.Y * Cos, n.Z}; }
};

// The corners and their colours of one captured piece, drawn with one
// glDrawArrays: the colours follow the eye, so they are worked out anew
// every frame.
struct ShadedCorners {
    std::vector<double> Corners;  // x, y, z of each corner
    std::vector<float> Colours;   // r, g, b, a of each corner
    void add(const Vec3& v, float grey, float alpha) {
        Corners.push_back(v.X);
        Corners.push_back(v.Y);
        Corners.push_back(v.Z);
        for (float c : {grey, grey, grey, alpha}) Colours.push_back(c);
    }
};

void shadeTriangles(const Settings& s, const DrawnCapturedPiece& e, const BoardFrameMap& map, double fade,
                    ShadedCorners& out) {
    out.Corners.clear();
    out.Colours.clear();
    const std::vector<Triangle>& faces = e.Mesh->Faces;
    out.Corners.reserve(9 * faces.size());
    out.Colours.reserve(12 * faces.size());
    const float alpha = float(fade);
    if (s.ShadingStyle == ShadingStyleChoice::Smoothed) {
        const std::vector<Vec3>& normals = e.Mesh->ShadingNormals;  // three per face
        for (size_t j = 0; j < faces.size() && 3 * j + 2 < normals.size(); ++j) {
            const Triangle& t = faces[j];
            const Vec3 corners[3] = {t.A, t.B, t.C};
            for (size_t k = 0; k < 3; ++k) {
                const Vec3& nc = normals[3 * j + k];
                const float g = float(capturedFaceGray(s, e.White, e.CapturedByWhite, map.point(corners[k]), map.normal(nc), map.ToEye));
                out.add(corners[k], g, alpha);
            }
        }
        return;
    }
    for (const Triangle& t : faces) {
        const Vec3 fn = faceNormal(t);
        if (dot(fn, fn) < 1e-12) continue;
        const Vec3 centroid = (t.A + t.B + t.C) * (1.0 / 3.0);
        const float g = float(capturedFaceGray(s, e.White, e.CapturedByWhite, map.point(centroid), map.normal(fn), map.ToEye));
        out.add(t.A, g, alpha);
        out.add(t.B, g, alpha);
        out.add(t.C, g, alpha);
    }
}
}  // namespace

double capturedSpotlightShade(const Settings& s, bool capturedByWhite, Vec3 p, Vec3 n) {
    // Each row's light hangs over the board edge and aims down at its row.
    const Vec3 lp = capturedByWhite ? Vec3{0, -3.3, 2.35} : Vec3{0, 3.3, 2.35};
    const Vec3 axis = capturedByWhite ? Vec3{0, -1.95, -2.01} : Vec3{0, 1.95, -2.01};
    const double sign = capturedByWhite ? 1 : -1;

    const Vec3 l = normalize(lp - p);
    const double m = clamp01((dot(n, l) + 0.18) / 1.18);  // still lights surfaces turned slightly away

    const Vec3 d = normalize(p - lp);
    const double ca = std::max(0.0, dot(normalize(axis), d));
    double u = 0;
    if (ca > kCosCone) {
        const double v = clamp01((ca - kCosCone) / (1 - kCosCone));
        u = smoothstep(v);
    }

    const double f = std::max(0.0, sign * n.Y);  // how much the surface faces the board
    // A steady share of light everywhere, so the side turned away from the
    // board still shows its shape; the spotlight may light a surface beyond
    // 1, as a lamp close to it would.
    return kCapturedAmbient + 1.5 * spotlightIntensity(s) * u * (0.13 + 0.87 * f) * m;
}

double capturedOutlineShade(Vec3 n, Vec3 toEye) {
    const double facing = dot(n, toEye);
    const double v = clamp01((facing - 0.05) / 0.45);
    return 0.35 + 0.65 * smoothstep(v);
}

double capturedViewerLight(Vec3 n, Vec3 toEye) { return kCapturedViewerLight * smoothstep(clamp01(dot(n, toEye))); }

double capturedHighlight(Vec3 n, Vec3 toEye) { return kCapturedHighlight * std::pow(clamp01(dot(n, toEye)), 6); }

double capturedFaceGray(const Settings& s, bool white, bool capturedByWhite, Vec3 p, Vec3 n, Vec3 toEye) {
    const double base = (white ? 0.92 : 0.36) * capturedDimness(s);
    const double light = capturedSpotlightShade(s, capturedByWhite, p, n) + capturedViewerLight(n, toEye);
    return clamp01(base * light * capturedOutlineShade(n, toEye) + capturedHighlight(n, toEye));
}

std::vector<DrawnCapturedPiece> describeCapturedPieces(const std::array<std::vector<CapturedPieceDisplay>, 2>& rows,
                                                       const SceneState& geometry, double now) {
    std::vector<DrawnCapturedPiece> drawn;
    const double scale = capturedPieceScale();
    for (const std::vector<CapturedPieceDisplay>& row : rows) {
        for (size_t j = 0; j < row.size(); ++j) {
            const CapturedPieceDisplay& e = row[j];
            const Mesh* mesh = pieceMesh(geometry, e.Kind);
            if (!mesh) continue;
            const CapturedTransform t = capturedPieceTransform(row, j, e.CapturedByWhite, now);
            const double fade = e.FadeInStart <= 0 ? 1 : smootherstep(clamp01((now - e.FadeInStart) / kCapturedSlideSec));
            drawn.push_back(
                {mesh, e.White, e.CapturedByWhite, t.X, t.Y, t.Z, t.Angle, scale, fade, pieceShadowMesh(geometry, e.Kind)});
        }
    }
    return drawn;
}

void drawCapturedSolidPiecesGL(const FrameDescription& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const Settings& s = frame.Settings;
    // The eye in the board frame: turned back by the board's angle.
    const Vec3 eye = frame.Camera.Eye;
    const double a = -frame.BoardAngle * std::numbers::pi / 180;
    const Vec3 boardEye{eye.X * std::cos(a) - eye.Y * std::sin(a), eye.X * std::sin(a) + eye.Y * std::cos(a), eye.Z};
    bool culling = false;  // back faces of closed pieces left out
    ShadedCorners shaded;
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.EnableClientState(GL_COLOR_ARRAY);
    gl.ShadeModel(s.ShadingStyle == ShadingStyleChoice::Smoothed && s.SmoothingAmount > 0 ? GL_SMOOTH : GL_FLAT);
    int blending = -1;  // whether blending is on, once set
    for (const DrawnCapturedPiece& e : frame.Captured) {
        if (e.Fade <= 0.001) continue;
        if (blending != int(needsDepthFirst(e.Fade))) {
            setBlendForAlpha(e.Fade);
            blending = int(needsDepthFirst(e.Fade));
        }
        cullBackFacesOfGL(e.Mesh->Closed, culling, false);
        pushPlacement(e);
        const Vec3 toEye = normalize(boardEye - Vec3{e.X, e.Y, e.Z + 0.5 * e.Scale});  // from the piece's middle
        const BoardFrameMap map{e.Scale, std::cos(e.Angle), std::sin(e.Angle), e.X, e.Y, e.Z, toEye};
        if (needsDepthFirst(e.Fade)) {  // a piece fading in shows only its front
            beginDepthOnlyGL(false);
            callMeshListGL(frame.SceneSerial, *e.Mesh, MeshSending::Corners);
            endDepthOnlyGL(false);
        }
        shadeTriangles(s, e, map, e.Fade, shaded);
        gl.VertexPointer(3, GL_DOUBLE, 0, shaded.Corners.data());
        gl.ColorPointer(4, GL_FLOAT, 0, shaded.Colours.data());
        gl.DrawArrays(GL_TRIANGLES, 0, GLsizei(shaded.Corners.size() / 3));
        gl.PopMatrix();
    }
    gl.DisableClientState(GL_COLOR_ARRAY);
    gl.DisableClientState(GL_VERTEX_ARRAY);

    endCullingGL(culling, false);
    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void drawCapturedPieceWireOverlayGL(const FrameDescription& frame) {
    const Settings& s = frame.Settings;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(float(s.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const double dim = capturedLineDimness(s);
    // As over the board's pieces, the lines a closed piece's front hides are
    // left out.
    const Vec3 boardEye = pointInBoardFrame(frame.BoardAngle, frame.Camera.Eye);
    std::vector<double> shown;
    gl.EnableClientState(GL_VERTEX_ARRAY);
    int blending = -1;  // whether blending is on, once set
    for (const DrawnCapturedPiece& e : frame.Captured) {
        const double a = e.Fade * double(s.WireOverlayOpacity) * (dim * 0.18) / 100.0;
        if (blending != int(needsDepthFirst(a))) {
            setBlendForAlpha(a);
            blending = int(needsDepthFirst(a));
        }
        const double grey = e.White ? 0.72 : 0.32;
        glColorRGBA(grey, grey, grey, a);
        pushPlacement(e);
        // A piece shrunk to nothing has no frame to put the eye in.
        const Vec3 eye = e.Scale > 0 ? pointInPlacement(e, boardEye) : Vec3{};
        drawLinesOverSolidGL(frame.SceneSerial, *e.Mesh, e.Scale > 0 ? &eye : nullptr, shown);
        gl.PopMatrix();
    }
    gl.DisableClientState(GL_VERTEX_ARRAY);

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void drawCapturedWirePiecesInverseGL(const FrameDescription& frame) {
    beginInverseLinePassGL(frame);

    const double dim = capturedLineDimness(frame.Settings);
    for (const DrawnCapturedPiece& e : frame.Captured) {
        glColor(e.Fade * (dim * 0.35));
        setSideLinesGL(e.White);
        pushPlacement(e);
        callMeshListGL(frame.SceneSerial, *e.Mesh, MeshSending::Lines);
        gl.PopMatrix();
    }

    endInverseLinePassGL();
    gl.PopMatrix();
}
