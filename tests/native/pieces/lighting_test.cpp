#include "pieces/lighting.h"
#include "pieces/piece_pose.h"
#include "pieces/solid_pass.h"
#include "pieces/wire_pass.h"
#include "frame_at.h"
#include "pieces_fixture.h"

namespace {
class LightingTest : public PiecesTest {
protected:
    // The four floats recorded for one glLightfv / glMaterialfv parameter.
    std::vector<double> values(const std::string& call, GLenum pname) {
        for (const GlCall& c : glCalls())
            if (c.name == call && c.args.size() == 6 && c.args[1] == pname) return {c.args.begin() + 2, c.args.end()};
        ADD_FAILURE() << call << " " << pname << " not recorded\n" << glCallSummary();
        return {0, 0, 0, 0};
    }
};

void expectFloats(const std::vector<double>& got, std::vector<double> want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(float(got[i]), float(want[i])) << "component " << i;
}
}  // namespace

TEST_F(LightingTest, LightIntensitiesAndPositionFromSettings) {
    struct Case {
        const char* name;
        double strength, ambient, contrast, specular;
        bool moving;
        double now;
        std::vector<double> position;
        double wantAmbient, wantDiffuse, wantSpecular;
    } cases[] = {
        {"defaults", 0.75, 0.2, 1.1, 0.2, false, 3, {5.5, -3.5, 7, 1}, 0.2 / 1.1, 0.825, 0.2},
        {"strong contrast limits diffuse", 2, 1, 2.5, 0.2, false, 0, {5.5, -3.5, 7, 1}, 0.4, 1.6, 0.2},
        {"contrast below 0.1 counts as 0.1", 0.75, 0.05, 0.05, 0.2, false, 0, {5.5, -3.5, 7, 1}, 0.5, 0.075, 0.2},
        {"ambient over contrast limited to 1", 0.75, 0.2, 0.05, 0.2, false, 0, {5.5, -3.5, 7, 1}, 1, 0.075, 0.2},
        {"specular above 1 limited", 0.75, 0.2, 1.1, 1.5, false, 0, {5.5, -3.5, 7, 1}, 0.2 / 1.1, 0.825, 1},
        {"moving light at start", 0.75, 0.2, 1.1, 0.2, true, 0, {5.7, 0, 6.5, 1}, 0.2 / 1.1, 0.825, 0.2},
        {"moving light a quarter turn on", 0.75, 0.2, 1.1, 0.2, true, std::numbers::pi / 2 / 0.18,
         {0, 5.7, 6.5 + 1.2 * std::sin(0.53 * std::numbers::pi / 2), 1}, 0.2 / 1.1, 0.825, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        currentSettings.LightStrength = c.strength;
        currentSettings.AmbientLight = c.ambient;
        currentSettings.ShadingContrast = c.contrast;
        currentSettings.SpecularStrength = c.specular;
        currentSettings.MovingLight = c.moving;
        installGlRecorder();
        setupLightingGL(currentSettings, c.now);
        std::vector<double> pos = values("Lightfv", GL_POSITION);
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(pos[i], c.position[i], 1e-5) << i;
        expectFloats(values("Lightfv", GL_AMBIENT), {c.wantAmbient, c.wantAmbient, c.wantAmbient, 1});
        expectFloats(values("Lightfv", GL_DIFFUSE), {c.wantDiffuse, c.wantDiffuse, c.wantDiffuse, 1});
        expectFloats(values("Lightfv", GL_SPECULAR), {c.wantSpecular, c.wantSpecular, c.wantSpecular, 1});
        EXPECT_EQ(countGlCalls("Lightfv"), 4);
    }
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

TEST_F(LightingTest, PieceMaterials) {
    const double red[] = {1.0, 0.035, 0.02};
    struct Case {
        bool white, glow;
        double alpha, specularSetting;
        double base, storedAlpha;  // base < 0 means the glowing red
        double emission, specular, shininess;
    } cases[] = {
        {true, false, 1, 0.2, 0.92, 1, 0, 0.2, 51.6},
        {false, false, 1, 0.2, 0.18, 1, 0, 0.2, 51.6},
        {true, true, 1, 0.2, -1, 1, 0.58, 0.2, 51.6},
        {false, true, 0.5, 0.2, -1, 0.5, 0.58, 0.2, 51.6},
        {true, false, 1.7, 0.2, 0.92, 1, 0, 0.2, 51.6},    // alpha above 1 stored as 1
        {false, false, -0.3, 0.2, 0.18, 0, 0, 0.2, 51.6},  // below 0 stored as 0
        {true, false, 1, 1.5, 0.92, 1, 0, 1, 114},         // specular limited, shininess not
        {true, false, 1, 0, 0.92, 1, 0, 0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "white " << c.white << " glow " << c.glow << " alpha " << c.alpha);
        currentSettings.SpecularStrength = c.specularSetting;
        installGlRecorder();
        setPieceMaterialGL(currentSettings, c.white, c.glow, c.alpha);
        const GlState state = glStateAfterCalls();
        // Both faces, and nothing but the material.
        std::set<std::pair<GLenum, GLenum>> set;
        for (const auto& [key, v] : state.Materials) set.insert(key);
        EXPECT_EQ(set, (std::set<std::pair<GLenum, GLenum>>{{GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE},
                                                            {GL_FRONT_AND_BACK, GL_SPECULAR},
                                                            {GL_FRONT_AND_BACK, GL_EMISSION},
                                                            {GL_FRONT_AND_BACK, GL_SHININESS}}));
        EXPECT_EQ(glCalls().size(), 4u) << glCallSummary();
        const auto material = [&](GLenum pname) {
            auto it = state.Materials.find({GL_FRONT_AND_BACK, pname});
            return it == state.Materials.end() ? std::vector<double>{} : it->second;
        };
        if (c.base < 0)
            expectFloats(material(GL_AMBIENT_AND_DIFFUSE), {red[0], red[1], red[2], c.storedAlpha});
        else
            expectFloats(material(GL_AMBIENT_AND_DIFFUSE), {c.base, c.base, c.base, c.storedAlpha});
        expectFloats(material(GL_SPECULAR), {c.specular, c.specular, c.specular, c.storedAlpha});
        expectFloats(material(GL_EMISSION), {c.emission, 0, 0, c.storedAlpha});
        ASSERT_EQ(material(GL_SHININESS).size(), 1u);
        EXPECT_FLOAT_EQ(float(material(GL_SHININESS)[0]), float(c.shininess));
    }
}

TEST_F(LightingTest, BlendingSwitchesAtAlpha0999) {
    struct Case {
        double alpha;
        bool blend;
    } cases[] = {{0, true}, {0.5, true}, {0.9985, true}, {0.999, false}, {1, false}, {1.4, false}};
    for (const Case& c : cases) {
        installGlRecorder();
        setBlendForAlpha(c.alpha);
        if (c.blend) {
            ASSERT_EQ(glCallNames(), (std::vector<std::string>{"Enable", "BlendFunc"})) << c.alpha;
            EXPECT_EQ(glCalls()[0].args[0], GL_BLEND);
            EXPECT_EQ(glCalls()[1].args, (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        } else {
            ASSERT_EQ(glCallNames(), (std::vector<std::string>{"Disable"})) << c.alpha;
            EXPECT_EQ(glCalls()[0].args[0], GL_BLEND);
        }
    }
}
