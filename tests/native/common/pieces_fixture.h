#pragma once
// Small scenes for the piece-drawing tests: every process-wide input of the
// passes is reset before each test and filled with tiny meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/settings.h"
#include "chess/chess_state.h"
#include "geometry/scene.h"
#include "geometry/smooth_normals.h"
#include "gl_recorder.h"
#include "saver/run.h"
#include "state_printers.h"

// One upward-facing triangle and one line.
inline Mesh tinyMesh() {
    Mesh m;
    m.Faces = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    m.Segments = {{{0, 0, 0}, {0, 0, 1}}};
    return m;
}

// The kind drawn with a mesh: the kind whose entry of scene.MeshByKind is
// *mesh; for another mesh, a kind without one, which gets a copy of it; for
// no mesh, the last kind without one.
inline PieceKind kindForMesh(const Mesh* mesh) {
    for (PieceKind kind : kAllPieceKinds)
        if (mesh == &byKind(scene.MeshByKind, kind)) return kind;
    for (PieceKind kind : kAllPieceKinds) {
        if (mesh && !pieceMesh(scene, kind)) {
            byKind(scene.MeshByKind, kind) = *mesh;
            return kind;
        }
    }
    PieceKind unmeshed = PieceKind::King;
    for (PieceKind kind : kAllPieceKinds)
        if (!pieceMesh(scene, kind)) unmeshed = kind;
    return unmeshed;
}

// The tests' meshes that pieces share: entries of the scene's table.
inline Mesh& sceneMesh(PieceKind kind, Mesh mesh) { return byKind(scene.MeshByKind, kind) = std::move(mesh); }

inline PieceInstance makePiece(const Mesh* mesh, bool white, Vec3 pos = {0.5, -3.5, 0.02}) {
    PieceInstance p;
    p.Kind = kindForMesh(mesh);
    p.White = white;
    p.Pos = pos;
    p.Rot = white ? 0 : std::numbers::pi;
    return p;
}

// For each glBegin of the recorded calls, whether line dotting
// (GL_LINE_STIPPLE) was on, and last whether it is on after the last call.
inline std::vector<bool> linesDottedAtEachBegin() {
    std::vector<bool> out;
    bool on = false;
    for (const GlCall& c : glCalls()) {
        if (c.name == "Enable" && c.args[0] == GL_LINE_STIPPLE) on = true;
        if (c.name == "Disable" && c.args[0] == GL_LINE_STIPPLE) on = false;
        if (c.name == "Begin") out.push_back(on);
    }
    out.push_back(on);
    return out;
}

// Indices of the recorded calls with the given name.
inline std::vector<size_t> callIndices(const std::string& name) {
    std::vector<size_t> out;
    const auto& calls = glCalls();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].name == name) out.push_back(i);
    return out;
}

inline std::vector<GlCall> callsNamed(const std::string& name) {
    std::vector<GlCall> out;
    for (const GlCall& c : glCalls())
        if (c.name == name) out.push_back(c);
    return out;
}

class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRunState();
        installGlRecorder();
    }
    void TearDown() override { resetRunState(); }

    // A running game in the given phase, which began at time 10.
    void startPhase(GamePhase phase, int64_t captureId = -1, int64_t mateKing = -1, bool losingWhite = false) {
        chess.Game.Active = true;
        chess.Game.Phase = phase;
        chess.Game.PhaseStart = 10;
        chess.Game.Pending.CaptureID = captureId;
        chess.Game.MateKingID = mateKing;
        chess.Game.MateLosingWhite = losingWhite;
    }
};
