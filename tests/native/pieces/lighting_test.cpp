// The one light of the lit passes and the pieces' materials: what each
// setting does to them, where they stop, how the moving light travels, and
// when a fading piece blends.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "pieces/lighting.h"
#include "frame_at.h"
#include "pieces_fixture.h"

namespace {

// The light as the lighting setup leaves it: its position and its three
// grey intensities.
struct Light {
    std::vector<double> Position;
    double Ambient = 0, Diffuse = 0, Specular = 0;
};

// One grey of the recorded state: the three colour components agree and
// alpha is 1.
double grey(const std::vector<double>& rgba) {
    EXPECT_EQ(rgba.size(), 4u);
    if (rgba.size() != 4) return 0;
    EXPECT_FLOAT_EQ(float(rgba[0]), float(rgba[1]));
    EXPECT_FLOAT_EQ(float(rgba[0]), float(rgba[2]));
    EXPECT_EQ(rgba[3], 1);
    return rgba[0];
}

class LightingTest : public PiecesTest {
protected:
    Light lightAt(double now) {
        installGlRecorder();
        setupLightingGL(currentSettings, now);
        const GlState state = glStateAfterCalls();
        const auto value = [&](GLenum pname) {
            auto it = state.Lights.find({GL_LIGHT0, pname});
            if (it != state.Lights.end()) return it->second;
            ADD_FAILURE() << "light parameter " << pname << " not set\n" << glCallSummary();
            return std::vector<double>(4, 0);
        };
        return {value(GL_POSITION), grey(value(GL_AMBIENT)), grey(value(GL_DIFFUSE)), grey(value(GL_SPECULAR))};
    }

    Light lightFor(double strength, double ambient, double contrast, double specular) {
        currentSettings.LightStrength = strength;
        currentSettings.AmbientLight = ambient;
        currentSettings.ShadingContrast = contrast;
        currentSettings.SpecularStrength = specular;
        return lightAt(0);
    }
};

void expectSameLight(const Light& a, const Light& b) {
    EXPECT_FLOAT_EQ(float(a.Ambient), float(b.Ambient));
    EXPECT_FLOAT_EQ(float(a.Diffuse), float(b.Diffuse));
    EXPECT_FLOAT_EQ(float(a.Specular), float(b.Specular));
}

double horizontalRadius(const Light& l) { return std::hypot(l.Position[0], l.Position[1]); }

}  // namespace

// Contrast moves light from the ambient to the diffuse part and keeps their
// product; at contrast 1 both are the settings themselves.
TEST_F(LightingTest, ContrastTradesAmbientForDiffuse) {
    const double strength = 0.6, ambient = 0.3;
    const Light neutral = lightFor(strength, ambient, 1, 0.2);
    EXPECT_FLOAT_EQ(float(neutral.Ambient), float(ambient));
    EXPECT_FLOAT_EQ(float(neutral.Diffuse), float(strength));
    EXPECT_FLOAT_EQ(float(neutral.Specular), 0.2f);

    double lastRatio = 0;
    for (double contrast : {0.5, 0.8, 1.0, 1.5, 2.0}) {
        SCOPED_TRACE(contrast);
        const Light l = lightFor(strength, ambient, contrast, 0.2);
        EXPECT_NEAR(l.Ambient * l.Diffuse, ambient * strength, 1e-6);
        const double ratio = l.Diffuse / l.Ambient;
        EXPECT_GT(ratio, lastRatio) << "more contrast, more diffuse against ambient";
        lastRatio = ratio;
        EXPECT_FLOAT_EQ(float(l.Specular), float(neutral.Specular)) << "contrast leaves the highlights";
    }
}

// Settings beyond the limits act as the limits, and no intensity goes out of
// range: a contrast too small or too large counts as the smallest or largest
// one, the diffuse part is capped, ambient and specular stay within 0 to 1.
TEST_F(LightingTest, SettingsBeyondTheLimitsActAsTheLimits) {
    struct Case {
        const char* name;
        double strength, ambient, contrast, specular;  // beyond a limit
        double sameStrength, sameAmbient, sameContrast, sameSpecular;  // further beyond
    } cases[] = {
        {"contrast below its floor", 0.75, 0.05, 0.05, 0.2, 0.75, 0.05, 0.001, 0.2},
        {"contrast above its ceiling", 0.5, 0.2, 3, 0.2, 0.5, 0.2, 50, 0.2},
        {"diffuse capped", 2, 0.2, 2.5, 0.2, 5, 0.2, 2.5, 0.2},
        {"ambient over contrast capped", 0.75, 0.3, 0.1, 0.2, 0.75, 3, 0.1, 0.2},
        {"specular above 1", 0.75, 0.2, 1.1, 1.5, 0.75, 0.2, 1.1, 9},
        {"specular below 0", 0.75, 0.2, 1.1, -0.5, 0.75, 0.2, 1.1, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Light beyond = lightFor(c.strength, c.ambient, c.contrast, c.specular);
        expectSameLight(beyond, lightFor(c.sameStrength, c.sameAmbient, c.sameContrast, c.sameSpecular));
        for (double v : {beyond.Ambient, beyond.Specular}) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1);
        }
        EXPECT_GE(beyond.Diffuse, 0);
        EXPECT_LE(beyond.Diffuse, 2);
    }
    // The cap on diffuse lies above full strength: a strong light is not dimmed.
    EXPECT_GT(lightFor(5, 0.2, 2.5, 0.2).Diffuse, 1);
}

// The fixed light stands still above the board, outside its edge; the moving
// light circles the board's axis at one radius, above the board, one way
// round and without jumps.
TEST_F(LightingTest, WhereTheLightStands) {
    currentSettings.MovingLight = false;
    const Light fixed = lightAt(0);
    EXPECT_EQ(fixed.Position[3], 1) << "a positional light";
    EXPECT_GT(fixed.Position[2], 2) << "above the pieces";
    EXPECT_GT(horizontalRadius(fixed), 4) << "beyond the board's edge";
    for (double now : {3.0, 1000.0}) EXPECT_EQ(lightAt(now).Position, fixed.Position) << now;

    currentSettings.MovingLight = true;
    const Light start = lightAt(0);
    double lastAngle = std::atan2(start.Position[1], start.Position[0]), turned = 0;
    double lowest = 1e9, highest = -1e9;
    std::vector<double> last = start.Position;
    for (double now = 0.05; now < 120; now += 0.05) {
        const Light l = lightAt(now);
        SCOPED_TRACE(now);
        EXPECT_EQ(l.Position[3], 1);
        EXPECT_NEAR(horizontalRadius(l), horizontalRadius(start), 1e-5);
        EXPECT_GT(horizontalRadius(l), 4);
        lowest = std::min(lowest, l.Position[2]);
        highest = std::max(highest, l.Position[2]);
        double step = std::atan2(l.Position[1], l.Position[0]) - lastAngle;
        step = std::remainder(step, 2 * std::numbers::pi);
        EXPECT_GT(step, 0) << "one way round";
        EXPECT_LT(std::hypot(l.Position[0] - last[0], l.Position[1] - last[1], l.Position[2] - last[2]), 0.1)
            << "no jump in 50 ms";
        turned += step;
        lastAngle += step;
        last = l.Position;
    }
    EXPECT_GT(turned, 2 * std::numbers::pi) << "all the way round in two minutes";
    EXPECT_GT(lowest, 2) << "always above the pieces";
    EXPECT_GT(highest - lowest, 0.5) << "the moving light rises and falls";
}

// What the lighting setup leaves switched on and set, in whatever order.
TEST_F(LightingTest, SetupStateAndShadeModel) {
    struct Case {
        int64_t style, amount;
        GLenum model;
    } cases[] = {{0, 100, GL_FLAT}, {1, 0, GL_FLAT}, {1, 1, GL_SMOOTH}, {1, 100, GL_SMOOTH}};
    const std::set<std::pair<GLenum, GLenum>> lightParameters = {
        {GL_LIGHT0, GL_POSITION}, {GL_LIGHT0, GL_AMBIENT}, {GL_LIGHT0, GL_DIFFUSE}, {GL_LIGHT0, GL_SPECULAR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " amount " << c.amount);
        currentSettings.ShadingStyle = ShadingStyleChoice{c.style};
        currentSettings.SmoothingAmount = c.amount;
        installGlRecorder();
        setupLightingGL(currentSettings, 0);
        const GlState state = glStateAfterCalls();
        EXPECT_EQ(state.Enabled, (std::set<GLenum>{GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE})) << glCallSummary();
        EXPECT_EQ(state.ShadeModel, c.model);
        EXPECT_EQ(state.LightModel, (std::map<GLenum, double>{{GL_LIGHT_MODEL_TWO_SIDE, 1}}));
        std::set<std::pair<GLenum, GLenum>> set;
        for (const auto& [key, v] : state.Lights) set.insert(key);
        EXPECT_EQ(set, lightParameters);
        EXPECT_TRUE(state.Materials.empty());
        EXPECT_EQ(glCalls().size(), 9u) << "each state set once\n" << glCallSummary();
    }
}

namespace {
// The material one setPieceMaterialGL call leaves for both faces.
struct Material {
    std::vector<double> Base, Specular, Emission;
    double Shininess = 0;
};

Material materialFor(const Settings& s, bool white, bool glow, double alpha) {
    installGlRecorder();
    setPieceMaterialGL(s, BoardSetChoice::Classic, white, glow, alpha);
    const GlState state = glStateAfterCalls();
    std::set<std::pair<GLenum, GLenum>> set;
    for (const auto& [key, v] : state.Materials) set.insert(key);
    EXPECT_EQ(set, (std::set<std::pair<GLenum, GLenum>>{{GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE},
                                                        {GL_FRONT_AND_BACK, GL_SPECULAR},
                                                        {GL_FRONT_AND_BACK, GL_EMISSION},
                                                        {GL_FRONT_AND_BACK, GL_SHININESS}}))
        << "both faces, and nothing but the material";
    EXPECT_EQ(glCalls().size(), 4u) << glCallSummary();
    const auto value = [&](GLenum pname) {
        auto it = state.Materials.find({GL_FRONT_AND_BACK, pname});
        return it == state.Materials.end() ? std::vector<double>(4, 0) : it->second;
    };
    const std::vector<double> shininess = value(GL_SHININESS);
    return {value(GL_AMBIENT_AND_DIFFUSE), value(GL_SPECULAR), value(GL_EMISSION), shininess.empty() ? 0 : shininess[0]};
}
}  // namespace

// White pieces are a light grey, black ones a dark grey, and a glowing piece
// of either side the same red, partly lit from within; the alpha reaches every part
// of the material, limited to 0 to 1.
TEST_F(LightingTest, PieceMaterials) {
    const Settings s = currentSettings;
    const Material white = materialFor(s, true, false, 1), black = materialFor(s, false, false, 1);
    EXPECT_EQ(white.Base[0], white.Base[1]);
    EXPECT_EQ(white.Base[0], white.Base[2]);
    EXPECT_EQ(black.Base[0], black.Base[1]);
    EXPECT_EQ(black.Base[0], black.Base[2]);
    EXPECT_GT(white.Base[0], 0.5);
    EXPECT_LT(black.Base[0], 0.5);
    for (const Material& m : {white, black}) EXPECT_EQ(m.Emission, (std::vector<double>{0, 0, 0, 1})) << "no glow";

    const Material glowWhite = materialFor(s, true, true, 1), glowBlack = materialFor(s, false, true, 1);
    EXPECT_EQ(glowWhite.Base, glowBlack.Base);
    EXPECT_EQ(glowWhite.Emission, glowBlack.Emission);
    // Under the default light (ambient 0.2 / 1.1 plus the model's 0.2,
    // diffuse 0.825), as the fixed-function pipeline sums it: the side
    // turned from the lamp stays a deep red, the side facing it a bright red
    // below full, so the glow is shaded like a solid, not a flat red shape.
    const double ambient = 0.2 / 1.1 + 0.2, diffuse = 0.825;
    const auto lit = [&](size_t channel, double facing) {
        return glowWhite.Emission[channel] + glowWhite.Base[channel] * (ambient + diffuse * facing);
    };
    EXPECT_GT(lit(0, 0), 0.35) << "the dark side glows";
    EXPECT_LT(lit(0, 1), 1.0) << "the lit side keeps its form";
    EXPECT_GT(lit(0, 1) - lit(0, 0), 0.3);
    for (size_t channel : {1, 2})
        for (double facing : {0.0, 1.0}) EXPECT_LT(lit(channel, facing), 0.12 * lit(0, facing)) << "red";

    struct AlphaCase {
        double alpha, stored;
    } alphas[] = {{1, 1}, {0.5, 0.5}, {0, 0}, {1.7, 1}, {-0.3, 0}};
    for (const AlphaCase& c : alphas) {
        for (bool glow : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "alpha " << c.alpha << " glow " << glow);
            const Material m = materialFor(s, false, glow, c.alpha);
            for (const auto* part : {&m.Base, &m.Specular, &m.Emission}) EXPECT_FLOAT_EQ(float((*part)[3]), float(c.stored));
        }
    }
}

// The pieces' highlights are as strong as the light's, and sharper the
// stronger they are, within what GL accepts for shininess.
TEST_F(LightingTest, HighlightsFollowTheSpecularSetting) {
    double lastShininess = -1;
    for (double specular : {0.0, 0.2, 0.5, 1.0, 1.5}) {
        SCOPED_TRACE(specular);
        currentSettings.SpecularStrength = specular;
        const Light light = lightAt(0);
        const Material m = materialFor(currentSettings, true, false, 1);
        EXPECT_EQ(m.Specular, (std::vector<double>{light.Specular, light.Specular, light.Specular, 1}));
        EXPECT_GT(m.Shininess, lastShininess);
        EXPECT_GE(m.Shininess, 0);
        EXPECT_LE(m.Shininess, 128);
        lastShininess = m.Shininess;
    }
}

// A piece that is at all see-through is blended over what lies behind it;
// an opaque one switches blending off. Nearly opaque counts as opaque, and
// the switch agrees with needsDepthFirst, which the passes ask first.
TEST_F(LightingTest, BlendingFollowsTheAlpha) {
    bool blendedBefore = true;
    for (double alpha : {0.0, 0.3, 0.5, 0.9, 0.99, 0.9985, 0.999, 0.9999, 1.0, 1.4}) {
        SCOPED_TRACE(alpha);
        installGlRecorder();
        setBlendForAlpha(alpha);
        const GlState state = glStateAfterCalls();
        const bool blended = state.isEnabled(GL_BLEND);
        EXPECT_EQ(blended, needsDepthFirst(alpha));
        EXPECT_FALSE(blended && !blendedBefore) << "once opaque, more alpha stays opaque";
        blendedBefore = blended;
        if (blended) {
            const std::vector<GlCall> funcs = callsNamed("BlendFunc");
            ASSERT_EQ(funcs.size(), 1u);
            EXPECT_EQ(funcs[0].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        } else {
            EXPECT_EQ(countGlCalls("Disable", GL_BLEND), 1) << "blending is switched off, not left as it was";
        }
    }
    EXPECT_TRUE(needsDepthFirst(0.99));
    EXPECT_FALSE(needsDepthFirst(1));
}

TEST(PieceLight, StandsWhereTheLitPassesPutIt) {
    Settings s;
    for (bool moving : {false, true}) {
        s.MovingLight = moving;
        installGlRecorder();
        setupLightingGL(s, 12.5);
        const Vec3 at = pieceLightPosition(s, 12.5);
        const auto state = glStateAfterCalls();
        const std::vector<double>& p = state.Lights.at({GL_LIGHT0, GL_POSITION});
        EXPECT_EQ(p[0], float(at.X));
        EXPECT_EQ(p[1], float(at.Y));
        EXPECT_EQ(p[2], float(at.Z));
        EXPECT_GT(at.Z, 5) << "high above the board";
    }
}
