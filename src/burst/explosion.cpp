#include "burst/explosion.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/clamp.h"
#include "draw/gl_draw.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"

Vec3 fragmentDirection(int64_t pieceIndex, int64_t triangleIndex) {
    const int64_t a = pieceIndex, b = triangleIndex;
    const double x = std::sin(1.731 * double(131 * a + 47 * b + 272));
    const double y = std::sin(2.113 * double(83 * a + 61 * b + 1252));
    // Between 0.35 and 1.10 before scaling, so every fragment rises.
    const double z = 0.35 + 0.75 * std::abs(std::sin(0.913 * double(59 * a + 97 * b + 392)));
    const double n = std::sqrt(x * x + y * y + z * z);
    if (n < 1e-9) return {0, 0, 0};
    return {x / n, y / n, z / n};
}

namespace {
// The fragments' material: their colour lit by the scene's light, plus a
// share of it as their own glow, so the side turned from the light stays red.
void setFragmentMaterialGL(const std::array<double, 4>& c) {
    const GLfloat base[4] = {float(0.7 * c[0]), float(0.7 * c[1]), float(0.7 * c[2]), float(c[3])};
    const GLfloat emission[4] = {float(0.28 * c[0]), float(0.28 * c[1]), float(0.28 * c[2]), float(c[3])};
    const GLfloat specular[4] = {0.25f, 0.25f, 0.25f, float(c[3])};
    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, base);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, 40.0f);
}
}  // namespace

// Both curves start at 0 and end at 3.02 for a mate and 2.48 for a capture. The linear term gives
// the fragments some speed from the start.
double burstSpread(bool mate, double p) { return mate ? 2.8 * p * p + 0.22 * p : 2.3 * p * p + 0.18 * p; }

DrawnBurst describeBurst(const ChessGameState& game, const SceneState& geometry, double now) {
    const std::vector<PieceInstance>& pieces = game.Pieces;
    DrawnBurst burst;
    if (!game.Active) return burst;
    const bool mate = game.Phase == GamePhase::MateBurst;
    if (game.Phase != GamePhase::CaptureBurst && !mate) return burst;
    const int64_t index = mate ? game.MateKingID : game.Pending.CaptureID;
    if (index < 0 || index >= int64_t(pieces.size())) return burst;
    const double duration = mate ? kMateBurstSec : kCaptureBurstSec;
    const double p = clamp01((now - game.PhaseStart) / duration);

    burst.Shown = true;
    // Deep red turning orange while fading.
    if (mate)
        burst.Colour = {1.0, 0.015 + 0.08 * p, 0.005, 1 - 0.5 * p};
    else
        burst.Colour = {1.0, 0.04 + 0.18 * p, 0.01, 1 - 0.35 * p};
    const PieceInstance& piece = pieces[size_t(index)];
    // The captured piece bursts where it stands; the mated king as it lies.
    burst.Pose = mate ? piecePose(game, index, piece, now) : PiecePose{piece.Pos, piece.Rot};
    const Mesh* mesh = pieceMesh(geometry, piece.Kind);
    if (!mesh) return burst;

    // Fragments fly outwards and upwards, accelerating, each spinning about
    // its own tilted axis.
    const double s = burstSpread(mate, p);
    const std::vector<Triangle>& tris = fragmentFaces(*mesh);
    burst.Fragments.reserve(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        const Vec3 d = fragmentDirection(index, int64_t(i));
        burst.Fragments.push_back({{d.X * s, d.Y * s, d.Z * s},
                                   double(i % 7) * 11 + 280 * p,
                                   {d.Y + 0.2, 0.15 - d.X, d.Z + 0.5},
                                   tris[i]});
    }
    return burst;
}

void drawGameExplosionGL(const FrameDescription& frame) {
    const DrawnBurst& burst = frame.Burst;
    if (!burst.Shown) return;
    gl.Disable(GL_COLOR_LOGIC_OP);
    // Lit fragments, each shaded by its own face: the view alone is loaded,
    // so the light stays fixed in the world while they spin.
    setupLightingGL(frame.Settings, frame.Now);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setFragmentMaterialGL(burst.Colour);

    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    applyPiecePoseGL(burst.Pose);
    for (const DrawnFragment& f : burst.Fragments) {
        const Triangle& t = f.Face;
        gl.PushMatrix();
        gl.Translated(f.Offset.X, f.Offset.Y, f.Offset.Z);
        gl.Rotated(f.AngleDeg, f.Axis.X, f.Axis.Y, f.Axis.Z);
        gl.Begin(GL_TRIANGLES);
        glFacetedTriangle(t);
        gl.End();
        gl.PopMatrix();
    }

    gl.PopMatrix();
    gl.Disable(GL_BLEND);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
