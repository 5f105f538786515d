#include "shadows/reflection_pass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/clamp.h"
#include "draw/gl_draw.h"
#include "draw/mesh_lists.h"
#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "shadows/board_stencil.h"

namespace {
constexpr GLint kStencilReflecting = kStencilBoard | kStencilReflects;
// What names the reflecting squares' display list.
constexpr char kSquaresListSource = 0;

// The squares that reflect, as quads on the board's top.
void sendReflectingSquaresGL(bool wholeBoard) {
    gl.Begin(GL_QUADS);
    if (wholeBoard) {
        glVertex(-4, -4, 0);
        glVertex(4, -4, 0);
        glVertex(4, 4, 0);
        glVertex(-4, 4, 0);
    } else {
        for (int r = 0; r < 8; ++r) {
            for (int f = (r + 1) % 2; f < 8; f += 2) {  // the light squares: file + rank odd
                const double x = f - 4, y = r - 4;
                glVertex(x, y, 0);
                glVertex(x + 1, y, 0);
                glVertex(x + 1, y + 1, 0);
                glVertex(x, y + 1, 0);
            }
        }
    }
    gl.End();
}

// Writes the reflecting squares' depth (and nothing else), at the far
// plane or at their own depth, marking them in the stencil.
void squaresDepthGL(const FrameDescription& frame, bool far) {
    gl.PushMatrix();
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.DepthFunc(GL_ALWAYS);
    if (far) gl.DepthRange(1, 1);
    const bool whole = reflectsWholeBoard(frame.BoardSet);
    callCachedListGL(frame.SceneSerial, &kSquaresListSource, whole ? 1 : 0, [whole] { sendReflectingSquaresGL(whole); });
    if (far) gl.DepthRange(0, 1);
    gl.DepthFunc(GL_LEQUAL);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.PopMatrix();
}

// The fade with depth as a one-dimensional texture of opacities, which
// GL_EYE_LINEAR generation indexes by the depth below the board's top.
void beginDepthFadeGL() {
    static const std::array<unsigned char, kReflectionRampTexels> ramp = [] {
        std::array<unsigned char, kReflectionRampTexels> r{};
        for (int i = 0; i < kReflectionRampTexels; ++i) {
            const double depth = kReflectionFadeDepth * (i + 0.5) / kReflectionRampTexels;
            r[size_t(i)] = static_cast<unsigned char>(std::lround(255 * reflectionOpacity(depth)));
        }
        return r;
    }();
    gl.BindTexture(GL_TEXTURE_1D, 0);
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    gl.TexImage1D(GL_TEXTURE_1D, 0, GL_ALPHA, kReflectionRampTexels, 0, GL_ALPHA, GL_UNSIGNED_BYTE, ramp.data());
    // The lit colour kept, its opacity (the piece's own) times the ramp's.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Given with the view alone loaded: s = depth below the top / fade depth.
    const GLdouble plane[4] = {0, 0, -1 / kReflectionFadeDepth, 0};
    gl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    gl.TexGendv(GL_S, GL_EYE_PLANE, plane);
    gl.Enable(GL_TEXTURE_GEN_S);
    gl.Enable(GL_TEXTURE_1D);
}

void endDepthFadeGL() {
    gl.Disable(GL_TEXTURE_1D);
    gl.Disable(GL_TEXTURE_GEN_S);
}

// The pieces to mirror, nearest the eye's mirror image first, so that a
// nearer reflection hides a farther one instead of being blended over it.
std::vector<const DrawnPiece*> mirroredOrder(const FrameDescription& frame) {
    std::vector<std::pair<double, const DrawnPiece*>> byDistance;
    const double a = frame.BoardAngle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const Vec3 eye = frame.Camera.Eye;
    for (const DrawnPiece& piece : frame.Pieces) {
        if (piece.Visual.Hidden || piece.Visual.Alpha <= 0.001 || !piece.Mesh) continue;
        const Vec3 p = piece.Pose.Pos;
        const Vec3 at{c * p.X - s * p.Y, s * p.X + c * p.Y, -p.Z};
        byDistance.push_back({dot(at - eye, at - eye), &piece});
    }
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<const DrawnPiece*> order;
    order.reserve(byDistance.size());
    for (const auto& [d, piece] : byDistance) order.push_back(piece);
    return order;
}

void mirroredPiecesGL(const FrameDescription& frame) {
    gl.PushMatrix();
    gl.Scaled(1, 1, -1);  // the mirror: the board's top is z = 0
    setupLightingGL(frame.Settings, frame.Now);  // the light's position mirrored with the rest
    gl.FrontFace(GL_CW);                         // the mirror turns every face's winding
    gl.Rotated(frame.BoardAngle, 0, 0, 1);
    const MeshSending lit = litSending(frame.Settings);
    bool culling = false;
    PieceMaterial current;
    bool materialSet = false;
    for (const DrawnPiece* piece : mirroredOrder(frame)) {
        const PieceMaterial material{piece->White, piece->Visual.Glow, piece->Visual.Alpha};
        if (!materialSet || !(material == current)) {
            setPieceMaterialGL(frame.Settings, frame.BoardSet, piece->White, piece->Visual.Glow, piece->Visual.Alpha);
            current = material;
            materialSet = true;
        }
        cullBackFacesOfGL(piece->Mesh->Closed, culling, true);
        gl.PushMatrix();
        applyPiecePoseGL(piece->Pose);
        callMeshListGL(frame.SceneSerial, *piece->Mesh, lit);
        gl.PopMatrix();
    }
    endCullingGL(culling, true);
    gl.FrontFace(GL_CCW);
    gl.PopMatrix();
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_LIGHT0);
    gl.Disable(GL_NORMALIZE);
}
}  // namespace

bool reflectsWholeBoard(BoardSetChoice set) { return set != BoardSetChoice::Classic; }

double reflectionOpacity(double depth) {
    return kReflectionStrength * (1 - smoothstep(clamp01(depth / kReflectionFadeDepth)));
}

void drawReflectionsGL(const FrameDescription& frame) {
    if (!frame.Reflections) return;
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_COLOR_LOGIC_OP);
    gl.Enable(GL_STENCIL_TEST);
    // The reflecting squares among those the board drew and nothing covers:
    // marked, and their depth pushed back so that what lies below the top shows.
    gl.StencilFunc(GL_EQUAL, kStencilReflecting, kStencilBoard);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    squaresDepthGL(frame, true);
    gl.StencilFunc(GL_EQUAL, kStencilReflecting, kStencilReflecting);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    beginDepthFadeGL();
    mirroredPiecesGL(frame);
    endDepthFadeGL();
    gl.Disable(GL_BLEND);

    squaresDepthGL(frame, false);  // the board's top again, for what stands on it
    gl.Disable(GL_STENCIL_TEST);
}
