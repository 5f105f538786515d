// The one light of the lit passes, the board pieces' materials and the
// blending switch shared by every pass that fades.
#include <cmath>

#include "app/clamp.h"
#include "app/settings.h"
#include "host/gl_api.h"
#include "pieces/lighting.h"

namespace {
void lightGrey(GLenum pname, double v) {
    const GLfloat c[4] = {float(v), float(v), float(v), 1.0f};
    gl.Lightfv(GL_LIGHT0, pname, c);
}
}  // namespace

Vec3 pieceLightPosition(const Settings& s, double now) {
    if (!s.MovingLight) return {5.5f, -3.5f, 7.0f};
    // The light circles at radius 5.7, one turn in about 35 units of `now`, while its height
    // swings between 5.3 and 7.7. At `now` 0 it stands at (5.7, 0, 6.5).
    const double t = 0.18 * now;
    return {float(5.7 * std::cos(t)), float(5.7 * std::sin(t)), float(6.5 + 1.2 * std::sin(0.53 * t))};
}

void setupLightingGL(const Settings& s, double now) {
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_LIGHT0);
    gl.Enable(GL_NORMALIZE);
    gl.ShadeModel(s.ShadingStyle == ShadingStyleChoice::Smoothed && s.SmoothingAmount > 0 ? GL_SMOOTH : GL_FLAT);
    gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);

    const Vec3 at = pieceLightPosition(s, now);
    // The fourth component, 1, makes this a point light at a place; 0 would make it a direction.
    const GLfloat position[4] = {float(at.X), float(at.Y), float(at.Z), 1.0f};

    // Contrast moves light from ambient to diffuse: at contrast 2, an ambient setting of 0.4
    // becomes 0.2 and a strength of 0.7 becomes 1.4. The lower bound 0.1 keeps the division below
    // from meeting zero.
    double contrast = limit(s.ShadingContrast, 0.1, 2.5);
    double ambient = limit(s.AmbientLight / contrast, 0.0, 1.0);
    double diffuse = limit(s.LightStrength * contrast, 0.0, 1.6);
    double specular = limit(s.SpecularStrength, 0.0, 1.0);

    gl.Lightfv(GL_LIGHT0, GL_POSITION, position);
    lightGrey(GL_AMBIENT, ambient);
    lightGrey(GL_DIFFUSE, diffuse);
    lightGrey(GL_SPECULAR, specular);
}

PieceTones pieceTones(BoardSetChoice set) {
    switch (set) {
        // Classic leaves the switch for the return below, which also serves a value outside the
        // listed sets.
        case BoardSetChoice::Classic: break;
        case BoardSetChoice::Walnut: return {{0.95f, 0.89f, 0.76f}, {0.19f, 0.14f, 0.11f}};
        case BoardSetChoice::Marble: return {{0.94f, 0.91f, 0.84f}, {0.15f, 0.15f, 0.17f}};
        case BoardSetChoice::Tournament: return {{0.95f, 0.92f, 0.84f}, {0.17f, 0.16f, 0.15f}};
    }
    return {{0.92f, 0.92f, 0.92f}, {0.18f, 0.18f, 0.18f}};
}

void setPieceMaterialGL(const Settings& s, BoardSetChoice set, bool white, bool glow, double alpha) {
    const float a = float(clamp01(alpha));
    const float sp = float(limit(s.SpecularStrength, 0.0, 1.0));

    const PieceTones tones = pieceTones(set);
    // Glow wins over the side's tone. One arm is a temporary, so the choice yields a copy that the
    // reference keeps alive until the function ends.
    const std::array<float, 3>& tone = glow ? std::array<float, 3>{kGlowMaterialColour[0], kGlowMaterialColour[1],
                                                                    kGlowMaterialColour[2]}
                                            : white ? tones.White : tones.Black;
    // With lighting on, GL takes a vertex's alpha from the diffuse material, so this `a` is what
    // blending sees.
    GLfloat base[4] = {tone[0], tone[1], tone[2], a};
    const GLfloat specular[4] = {sp, sp, sp, a};
    const GLfloat emission[4] = {glow ? kGlowEmission[0] : 0.0f, glow ? kGlowEmission[1] : 0.0f,
                                 glow ? kGlowEmission[2] : 0.0f, a};

    gl.Materialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, base);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    // A stronger highlight is also tighter: strength 0 gives 42 and 1 gives 90, within the 0 to
    // 128 GL accepts.
    gl.Materialf(GL_FRONT_AND_BACK, GL_SHININESS, float(42 + 48 * s.SpecularStrength));
}

void setBlendForAlpha(double alpha) {
    // Sharing the depth-first test keeps the two in step: a solid sent twice is also blended.
    if (needsDepthFirst(alpha)) {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl.Disable(GL_BLEND);
    }
}

void beginDepthOnlyGL(bool lit) {
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (lit) gl.Disable(GL_LIGHTING);
}

void endDepthOnlyGL(bool lit) {
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (lit) gl.Enable(GL_LIGHTING);
}

void cullBackFacesOfGL(bool closed, bool& culling, bool lit) {
    // GL is called only at a change, so `culling` must match GL's real state.
    if (closed == culling) return;
    culling = closed;
    if (culling)
        gl.Enable(GL_CULL_FACE);
    else
        gl.Disable(GL_CULL_FACE);
    if (lit) gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, culling ? 0 : 1);
}

void endCullingGL(bool culling, bool lit) {
    if (!culling) return;
    gl.Disable(GL_CULL_FACE);
    if (lit) gl.LightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

// An alpha within a thousandth of 1 counts as opaque: 0.9995 is sent once, 0.99 twice.
bool needsDepthFirst(double alpha) { return alpha < 0.999; }
