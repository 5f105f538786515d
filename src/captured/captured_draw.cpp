#include "captured/captured_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/settings.h"
#include "chess/captured_rows.h"
#include "chess/chess_state.h"
#include "draw/gl_draw.h"
#include "pieces/pieces_draw.h"

namespace {
const double cosCone = std::cos(0.7155849933176751);  // half-angle 41 degrees

// How much darker than the board's pieces the captured ones are drawn
// (0.79 with the fixed dimness of 70).
double capturedDimness(const Settings& s) { return limit(1 - 0.3 * double(s.CapturedPieceDimness) / 100.0, 0.2, 1.0); }
// The wire passes keep their own, stronger dimming of the lines.
double capturedLineDimness(const Settings& s) { return limit(1 - 0.8 * double(s.CapturedPieceDimness) / 100.0, 0.2, 1.0); }
double spotlightIntensity(const Settings& s) { return clamp01(double(s.CapturedSpotlightIntensity) / 100.0); }

double entryFade(const CapturedPieceDisplay& e, double now) {
    if (e.FadeInStart <= 0) return 1;
    return smootherstep(clamp01((now - e.FadeInStart) / kCapturedSlideSec));
}

struct Placement {
    double X, Y, Z, Angle, Scale;
};

Placement placementOf(const std::vector<CapturedPieceDisplay>& row, size_t j, double now) {
    CapturedTransform t = capturedPieceTransform(row, j, row[j].CapturedByWhite, now);
    return {t.X, t.Y, t.Z, t.Angle, capturedPieceScale()};
}

void pushPlacement(const Placement& pl) {
    gl.PushMatrix();
    gl.Translated(pl.X, pl.Y, pl.Z);
    gl.Rotated(pl.Angle * 180 / std::numbers::pi, 0, 0, 1);
    gl.Scaled(pl.Scale, pl.Scale, pl.Scale);
}

// Visits White's captures, then Black's, each in row order.
template <typename F>
void forEachCaptured(const FrameInput& frame, F&& f) {
    for (const std::vector<CapturedPieceDisplay>& row : frame.Chess.CapturedPieces) {
        for (size_t j = 0; j < row.size(); ++j) {
            if (pieceMesh(frame.Scene, row[j].Kind)) f(row, j);
        }
    }
}

// Mesh coordinates to the board frame of one placed entry; toEye: the unit
// direction from the piece to the camera's eye, in the board frame (one for
// the whole piece: the eye is far from it compared with its size).
struct BoardFrameMap {
    double s, c, sn, x, y, z;
    Vec3 toEye;
    Vec3 point(Vec3 v) const {
        return {s * v.X * c - s * v.Y * sn + x, s * v.X * sn + s * v.Y * c + y, s * v.Z + z};
    }
    Vec3 normal(Vec3 n) const { return {n.X * c - n.Y * sn, n.X * sn + n.Y * c, n.Z}; }
};

void sendShadedTriangles(const Settings& s, const CapturedPieceDisplay& e, const Mesh& mesh, const BoardFrameMap& map,
                         double fade) {
    const std::vector<Triangle>& faces = mesh.Faces;
    const float alpha = float(fade);
    if (s.ShadingStyle == ShadingStyleChoice::Smoothed) {
        const std::vector<Vec3>& normals = mesh.ShadingNormals;  // three per face
        for (size_t j = 0; j < faces.size() && 3 * j + 2 < normals.size(); ++j) {
            const Triangle& t = faces[j];
            const Vec3 corners[3] = {t.A, t.B, t.C};
            for (size_t k = 0; k < 3; ++k) {
                const Vec3& nc = normals[3 * j + k];
                const float g = float(capturedFaceGray(s, e.White, e.CapturedByWhite, map.point(corners[k]), map.normal(nc), map.toEye));
                gl.Color4f(g, g, g, alpha);
                glVertex(corners[k].X, corners[k].Y, corners[k].Z);
            }
        }
        return;
    }
    for (const Triangle& t : faces) {
        const Vec3 fn = faceNormal(t);
        if (dot(fn, fn) < 1e-12) continue;
        const Vec3 centroid = (t.A + t.B + t.C) * (1.0 / 3.0);
        const float g = float(capturedFaceGray(s, e.White, e.CapturedByWhite, map.point(centroid), map.normal(fn), map.toEye));
        gl.Color4f(g, g, g, alpha);
        glVertex(t.A.X, t.A.Y, t.A.Z);
        glVertex(t.B.X, t.B.Y, t.B.Z);
        glVertex(t.C.X, t.C.Y, t.C.Z);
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
    if (ca > cosCone) {
        const double v = clamp01((ca - cosCone) / (1 - cosCone));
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

void drawCapturedSolidPiecesGL(const FrameInput& frame) {
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const Settings& s = frame.Settings;
    const double now = frame.Now;
    // The eye in the board frame: turned back by the board's angle.
    const Vec3 eye = frame.Camera.Eye;
    const double a = -frame.BoardAngle * std::numbers::pi / 180;
    const Vec3 boardEye{eye.X * std::cos(a) - eye.Y * std::sin(a), eye.X * std::sin(a) + eye.Y * std::cos(a), eye.Z};
    forEachCaptured(frame, [&](const std::vector<CapturedPieceDisplay>& row, size_t j) {
        const CapturedPieceDisplay& e = row[j];
        const double fade = entryFade(e, now);
        if (fade <= 0.001) return;
        setBlendForAlpha(fade);
        const Placement pl = placementOf(row, j, now);
        pushPlacement(pl);
        gl.ShadeModel(s.ShadingStyle == ShadingStyleChoice::Smoothed && s.SmoothingAmount > 0 ? GL_SMOOTH : GL_FLAT);
        const Vec3 toEye = normalize(boardEye - Vec3{pl.X, pl.Y, pl.Z + 0.5 * pl.Scale});  // from the piece's middle
        const BoardFrameMap map{pl.Scale, std::cos(pl.Angle), std::sin(pl.Angle), pl.X, pl.Y, pl.Z, toEye};
        if (needsDepthFirst(fade)) {  // a piece fading in shows only its front
            beginDepthOnlyGL(false);
            glTriangleCorners(pieceMesh(frame.Scene, e.Kind)->Faces);
            endDepthOnlyGL(false);
        }
        gl.Begin(GL_TRIANGLES);
        sendShadedTriangles(s, e, *pieceMesh(frame.Scene, e.Kind), map, fade);
        gl.End();
        gl.PopMatrix();
    });

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void drawCapturedPieceWireOverlayGL(const FrameInput& frame) {
    const Settings& s = frame.Settings;
    const double now = frame.Now;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.LineWidth(float(s.WireframeThickness));
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);

    const double dim = capturedLineDimness(s);
    forEachCaptured(frame, [&](const std::vector<CapturedPieceDisplay>& row, size_t j) {
        const CapturedPieceDisplay& e = row[j];
        const double a = entryFade(e, now) * double(s.WireOverlayOpacity) * (dim * 0.18) / 100.0;
        setBlendForAlpha(a);
        const double grey = e.White ? 0.72 : 0.32;
        glColorRGBA(grey, grey, grey, a);
        pushPlacement(placementOf(row, j, now));
        glLineSegments(lineWork(*pieceMesh(frame.Scene, e.Kind)));
        gl.PopMatrix();
    });

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
}

void drawCapturedWirePiecesInverseGL(const FrameInput& frame) {
    beginInverseLinePassGL(frame);

    const double now = frame.Now;
    const double dim = capturedLineDimness(frame.Settings);
    forEachCaptured(frame, [&](const std::vector<CapturedPieceDisplay>& row, size_t j) {
        glColor(entryFade(row[j], now) * (dim * 0.35));
        setSideLinesGL(row[j].White);
        pushPlacement(placementOf(row, j, now));
        glLineSegments(lineWork(*pieceMesh(frame.Scene, row[j].Kind)));
        gl.PopMatrix();
    });

    endInverseLinePassGL();
    gl.PopMatrix();
}
