#pragma once
// The one light of the lit passes, the board pieces' materials and the
// blending switch shared by every pass that fades.
#include <array>

#include "app/display_choices.h"
#include "app/settings.h"
#include "geometry/mesh.h"

// The glowing piece's red: its material (lit, with a red emission) and its
// lines (unlit), each as red, green and blue. Red-hot, yet lit like a
// solid: its own light keeps the side turned from the lamp a deep red, the
// lit side a bright one below full red, so the piece keeps its form.
constexpr float kGlowMaterialColour[3] = {0.62f, 0.05f, 0.03f};
constexpr float kGlowEmission[3] = {0.2f, 0.01f, 0.0f};
constexpr double kGlowLineColour[3] = {1, 0.03, 0.02};

// Where the pieces' light stands at `now`, in the world (the board turns
// beneath it): fixed, or circling when the settings move it. The values are
// those GL is given (floats).
Vec3 pieceLightPosition(const Settings& s, double now);
// Turns the light on, placed and coloured from the settings; call it with
// the camera's view alone on the model-view stack, so the light stays fixed
// in the world.
void setupLightingGL(const Settings& s, double now);
// The board pieces' colours in each board set, White's then Black's, as
// red, green and blue: Classic's near white and dark grey; ivory and ebony
// tones with the wood and marble squares, and with the green and cream of
// the tournament board. Each keeps a piece's lit outline apart from both
// square colours of its set.
struct PieceTones {
    std::array<float, 3> White;
    std::array<float, 3> Black;
};
PieceTones pieceTones(BoardSetChoice set);
void setPieceMaterialGL(const Settings& s, BoardSetChoice set, bool white, bool glow, double alpha);
void setBlendForAlpha(double alpha);
// A translucent solid shows only its front surface: it is sent twice, first
// between beginDepthOnlyGL and endDepthOnlyGL (depth alone: colour writes
// off, and lighting too for a lit pass), then in colour, which the depth
// test (GL_LEQUAL) lets through only where the first sending left the
// nearest surface: its inner and back faces do not show through it.
void beginDepthOnlyGL(bool lit);
void endDepthOnlyGL(bool lit);  // colour writes (and lighting) on again
// True when a solid of that opacity is drawn in two sendings.
bool needsDepthFirst(double alpha);

// What a board piece's material and blending follow from.
struct PieceMaterial {
    bool White = false;
    bool Glow = false;
    double Alpha = 1;
    bool operator==(const PieceMaterial&) const = default;
};

// Back faces culled while `closed` meshes are drawn (Mesh::Closed), drawn
// otherwise; `culling` holds the state set last, false before the first
// piece. A pass that culled ends with endCullingGL. In a lit pass (`lit`),
// where setupLightingGL lights both sides, only the front sides are lit
// while culling: no back face is left to light.
void cullBackFacesOfGL(bool closed, bool& culling, bool lit);
void endCullingGL(bool culling, bool lit);
