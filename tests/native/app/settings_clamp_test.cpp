/*
 * Checks clampSettings by editing a copy of the default settings, clamping it and comparing the
 * result with what is expected. Most rules are rows of kClampCases, where a pair of edits gives
 * the input and the expected record, and both are compared as encoded text. NaN and infinity have
 * tests of their own that look at single fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "app/settings.h"
#include "app/settings_json.h"

namespace {
using Edit = std::function<void(Settings&)>;

// Records are compared through their stored text, which names every field.
std::string text(const Settings& s) { return encodeSettingsJson(s).value_or("<not encodable>"); }

// One row of the table. Both edits start from their own fresh defaults, so a row names just the
// fields it is about and the others are expected to keep their default values.
struct ClampCase {
    // Shown when the row fails, as the compared texts alone do not tell which rule was being
    // tried.
    const char* name;
    Edit input;     // applied to the defaults before clamping
    Edit expected;  // applied to the defaults to give the clamped record
};

// Numbers outside their range move to the nearest limit: FPS 5 becomes 10 and 500 becomes 60.
// Choices outside their list do not: PolygonDetail -1 and 3 both become Medium, not the nearest
// entry. The two gap limits also depend on each other: a minimum of 5 with a maximum of 2 gives 5
// and 5, so the maximum gives way, and 25 with 30 gives 20 and 20. Rows whose names end in "stay"
// or "stays" guard against valid values being replaced.
const ClampCase kClampCases[] = {
    {"fps below range", [](Settings& s) { s.FPS = 5; }, [](Settings& s) { s.FPS = 10; }},
    {"fps above range", [](Settings& s) { s.FPS = 500; }, [](Settings& s) { s.FPS = 60; }},
    {"fps at limits stay", [](Settings& s) { s.FPS = 10; }, [](Settings& s) { s.FPS = 10; }},
    {"render mode negative", [](Settings& s) { s.RenderMode = RenderModeChoice{-1}; }, [](Settings& s) { s.RenderMode = RenderModeChoice::Wireframe; }},
    {"render mode too large", [](Settings& s) { s.RenderMode = RenderModeChoice{7}; }, [](Settings& s) { s.RenderMode = RenderModeChoice::Wireframe; }},
    {"render mode listed stays", [](Settings& s) { s.RenderMode = RenderModeChoice::Solid; }, [](Settings& s) { s.RenderMode = RenderModeChoice::Solid; }},
    {"polygon detail negative", [](Settings& s) { s.PolygonDetail = PolygonDetailChoice{-1}; }, [](Settings& s) { s.PolygonDetail = PolygonDetailChoice::Medium; }},
    {"polygon detail too large", [](Settings& s) { s.PolygonDetail = PolygonDetailChoice{3}; }, [](Settings& s) { s.PolygonDetail = PolygonDetailChoice::Medium; }},
    {"polygon detail low stays", [](Settings& s) { s.PolygonDetail = PolygonDetailChoice::Low; }, [](Settings& s) { s.PolygonDetail = PolygonDetailChoice::Low; }},
    {"initial view too large", [](Settings& s) { s.InitialView = InitialViewChoice{4}; }, [](Settings& s) { s.InitialView = InitialViewChoice::WhiteBlack; }},
    {"initial view last stays", [](Settings& s) { s.InitialView = InitialViewChoice::BehindBlack; }, [](Settings& s) { s.InitialView = InitialViewChoice::BehindBlack; }},
    {"move gap mode too large", [](Settings& s) { s.MoveGapMode = MoveGapModeChoice{2}; }, [](Settings& s) { s.MoveGapMode = MoveGapModeChoice::Random; }},
    {"move gap mode fixed stays", [](Settings& s) { s.MoveGapMode = MoveGapModeChoice::Fixed; }, [](Settings& s) { s.MoveGapMode = MoveGapModeChoice::Fixed; }},
    {"shading style too large", [](Settings& s) { s.ShadingStyle = ShadingStyleChoice{2}; }, [](Settings& s) { s.ShadingStyle = ShadingStyleChoice::Faceted; }},
    {"shading style most negative",
     [](Settings& s) { s.ShadingStyle = ShadingStyleChoice{std::numeric_limits<int64_t>::min()}; },
     [](Settings& s) { s.ShadingStyle = ShadingStyleChoice::Faceted; }},
    {"gap minimum above maximum raises maximum",
     [](Settings& s) { s.MoveGapMinSec = 5; s.MoveGapMaxSec = 2; },
     [](Settings& s) { s.MoveGapMinSec = 5; s.MoveGapMaxSec = 5; }},
    {"gap limits clamp before comparing",
     [](Settings& s) { s.MoveGapMinSec = 25; s.MoveGapMaxSec = 30; },
     [](Settings& s) { s.MoveGapMinSec = 20; s.MoveGapMaxSec = 20; }},
    {"negative gap maximum rises to minimum",
     [](Settings& s) { s.MoveGapMinSec = 0.4; s.MoveGapMaxSec = -3; },
     [](Settings& s) { s.MoveGapMinSec = 0.4; s.MoveGapMaxSec = 0.4; }},
    {"fixed gap clamps", [](Settings& s) { s.MoveGapSec = 21; }, [](Settings& s) { s.MoveGapSec = 20; }},
    {"tilt below range", [](Settings& s) { s.CameraTiltDeg = -45; }, [](Settings& s) { s.CameraTiltDeg = -30; }},
    {"tilt above range", [](Settings& s) { s.CameraTiltDeg = 31; }, [](Settings& s) { s.CameraTiltDeg = 30; }},
    {"orbit speed negative", [](Settings& s) { s.OrbitSpeed = -1; }, [](Settings& s) { s.OrbitSpeed = 0; }},
    {"orbit speed above", [](Settings& s) { s.OrbitSpeed = 4.5; }, [](Settings& s) { s.OrbitSpeed = 4; }},
    {"wire thickness zero", [](Settings& s) { s.WireframeThickness = 0; }, [](Settings& s) { s.WireframeThickness = 1; }},
    {"wire thickness above", [](Settings& s) { s.WireframeThickness = 7; }, [](Settings& s) { s.WireframeThickness = 6; }},
    {"captured scale below", [](Settings& s) { s.CapturedPieceScale = 5; }, [](Settings& s) { s.CapturedPieceScale = 10; }},
    {"percentages",
     [](Settings& s) { s.WireOverlayOpacity = -4; s.HandOpacity = 101; s.SmoothingAmount = 1000; },
     [](Settings& s) { s.WireOverlayOpacity = 0; s.HandOpacity = 100; s.SmoothingAmount = 100; }},
    {"lighting ranges",
     [](Settings& s) { s.LightStrength = 3; s.AmbientLight = -0.5; s.ShadingContrast = 0; s.SpecularStrength = 9; },
     [](Settings& s) { s.LightStrength = 2; s.AmbientLight = 0; s.ShadingContrast = 0.1; s.SpecularStrength = 1.5; }},
    {"distance and unused fly fields",
     [](Settings& s) { s.CameraDistance = 1; s.FlySpeed = 5; s.DiveEverySec = 1; s.FlyDurationSec = 99; s.FlyHeight = 0; },
     [](Settings& s) { s.CameraDistance = 5.5; s.FlySpeed = 3; s.DiveEverySec = 16; s.FlyDurationSec = 40; s.FlyHeight = 0.35; }},
    {"free flags pass through",
     [](Settings& s) { s.MovingLight = true; s.ShowMovingHand = true; s.DisplayCapturedPieces = false; },
     [](Settings& s) { s.MovingLight = true; s.ShowMovingHand = true; s.DisplayCapturedPieces = false; }},
    {"fixed fields return to their values",
     [](Settings& s) {
         // These fields accept no other value, even a plausible one. The expected edit is empty,
         // so the clamped record must equal the defaults in full: CameraSpeed 2, for example, goes
         // back to 0.7.
         s.CameraSpeed = 2; s.FieldOfView = 70; s.GameMode = GameModeChoice::NoGame;
         s.CaptureGlowSec = 3; s.CapturedPieceDimness = 1; s.CapturedSpotlightIntensity = 0;
     },
     [](Settings&) {}},
};

// The table test relies on this: its expected records are built from defaults that were never
// clamped, so a default outside its own range would make rows fail that have nothing to do with
// that field.
TEST(ClampSettings, DefaultsComeBackUnchanged) {
    EXPECT_EQ(text(clampSettings(defaultSettings())), text(defaultSettings()));
}

TEST(ClampSettings, AppliesEachRule) {
    for (const ClampCase& c : kClampCases) {
        // Made anew for each row, so that no edit carries over into the next one.
        Settings input = defaultSettings();
        c.input(input);
        // This record is not passed through clampSettings, so the row's edit must spell out the
        // final values, including a field that changes because of another, such as a raised
        // MoveGapMaxSec.
        Settings expected = defaultSettings();
        c.expected(expected);
        // Comparing whole records also catches a clamp that changes a field the row does not
        // mention.
        EXPECT_EQ(text(clampSettings(input)), text(expected)) << c.name;
    }
}

// Every ordered comparison with NaN is false, so a NaN is neither below the lower limit nor above
// the upper one and stays in a ranged field. A fixed field gets its value back whatever it held. A
// change to how the limits are compared can alter the first result without affecting any row of
// the table.
TEST(ClampSettings, LeavesNotANumberInRangedRealsButFixesFixedOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Settings s = defaultSettings();
    s.MoveGapSec = nan;
    s.MoveGapMinSec = nan;
    s.CameraTiltDeg = nan;
    s.CameraSpeed = nan;
    s.FieldOfView = nan;
    const Settings c = clampSettings(s);
    // NaN is not equal even to itself, so EXPECT_EQ would fail here on the right result; isnan is
    // needed.
    EXPECT_TRUE(std::isnan(c.MoveGapSec));
    EXPECT_TRUE(std::isnan(c.MoveGapMinSec));
    EXPECT_TRUE(std::isnan(c.CameraTiltDeg));
    EXPECT_EQ(c.MoveGapMaxSec, 1.0);  // a NaN minimum is not greater than the maximum
    // Unlike the ranged fields above, these two lose their NaN and return to their fixed values.
    EXPECT_EQ(c.CameraSpeed, 0.7);
    EXPECT_EQ(c.FieldOfView, 52.0);
}

// Infinities, unlike NaN, are ordered against ordinary numbers, so the limits apply to them:
// positive infinity is above 4 and becomes 4, negative infinity is below -30 and becomes -30.
TEST(ClampSettings, InfinitiesReachTheLimits) {
    Settings s = defaultSettings();
    s.OrbitSpeed = std::numeric_limits<double>::infinity();
    s.CameraTiltDeg = -std::numeric_limits<double>::infinity();
    const Settings c = clampSettings(s);
    EXPECT_EQ(c.OrbitSpeed, 4.0);
    EXPECT_EQ(c.CameraTiltDeg, -30.0);
}
}  // namespace
