/*
 * Drives the settings form through a fake window. open loads a Settings record and fills the
 * controls, a test edits them through at(), and the form's functions then read, check, save or
 * close while the fake records warnings, errors, focus moves, saves and closes. OK checks the
 * number boxes first, then saves, and only after a successful save replaces currentSettings and
 * closes the window. currentSettings and currentDisplayChoices are shared with the form, so tests
 * both set them and compare them afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "app/settings_json.h"
#include "fake_form.h"
#include "settings_window/settings_form.h"
#include "settings_window/settings_layout.h"

namespace form_test {
namespace {

// Every one of the 24 shown fields away from its default (and in range), and
// two fields the window does not show.
Settings allShownFieldsChanged() {
    Settings s = defaultSettings();
    s.OrbitSpeed = 1.5;
    s.CameraDistance = 12.25;
    s.CameraTiltDeg = -12.5;
    s.InitialView = InitialViewChoice::BehindBlack;
    s.MoveGapMode = MoveGapModeChoice::Fixed;
    s.MoveGapSec = 2.5;
    s.MoveGapMinSec = 1.5;
    // The maximum has to stay at or above the minimum of 1.5. Opening a record with the two the
    // wrong way round raises the maximum, and the box would then not show the value set here.
    s.MoveGapMaxSec = 7;
    s.DisplayCapturedPieces = false;
    s.CapturedPieceScale = 80;
    s.ShowMovingHand = true;
    s.HandOpacity = 45;
    s.WireframeThickness = 5;
    s.FPS = 30;
    s.RenderMode = RenderModeChoice::Solid;
    s.ShadingStyle = ShadingStyleChoice::Smoothed;
    s.SmoothingAmount = 33;
    s.WireOverlayOpacity = 71;
    s.PolygonDetail = PolygonDetailChoice::Low;
    s.LightStrength = 1.25;
    s.AmbientLight = 0.05;
    s.ShadingContrast = 2;
    s.SpecularStrength = 0.9;
    s.MovingLight = true;
    // No control shows these last two fields. They reveal whether reading the controls started
    // from the loaded record or from a fresh default one.
    s.FlySpeed = 2.75;
    s.DiveEverySec = 99;
    return s;
}

// The fields the window shows, taken from `shown`; the rest from `rest`.
Settings withShownFieldsOf(const Settings& shown, Settings rest) {
    // `rest` is a copy, so the caller's record stays as it was. With the defaults as `shown` and
    // the changed record as `rest`, FPS becomes 60 while FlySpeed stays 2.75. A field that gains a
    // control belongs here and in allShownFieldsChanged, or the tests of Restore Defaults expect
    // its stored value.
    rest.OrbitSpeed = shown.OrbitSpeed;
    rest.CameraDistance = shown.CameraDistance;
    rest.CameraTiltDeg = shown.CameraTiltDeg;
    rest.InitialView = shown.InitialView;
    rest.MoveGapMode = shown.MoveGapMode;
    rest.MoveGapSec = shown.MoveGapSec;
    rest.MoveGapMinSec = shown.MoveGapMinSec;
    rest.MoveGapMaxSec = shown.MoveGapMaxSec;
    rest.DisplayCapturedPieces = shown.DisplayCapturedPieces;
    rest.CapturedPieceScale = shown.CapturedPieceScale;
    rest.ShowMovingHand = shown.ShowMovingHand;
    rest.HandOpacity = shown.HandOpacity;
    rest.WireframeThickness = shown.WireframeThickness;
    rest.FPS = shown.FPS;
    rest.RenderMode = shown.RenderMode;
    rest.ShadingStyle = shown.ShadingStyle;
    rest.SmoothingAmount = shown.SmoothingAmount;
    rest.WireOverlayOpacity = shown.WireOverlayOpacity;
    rest.PolygonDetail = shown.PolygonDetail;
    rest.LightStrength = shown.LightStrength;
    rest.AmbientLight = shown.AmbientLight;
    rest.ShadingContrast = shown.ShadingContrast;
    rest.SpecularStrength = shown.SpecularStrength;
    rest.MovingLight = shown.MovingLight;
    return rest;
}

// Comparing the encoded text covers many fields with one check and prints both records when they
// differ. The placeholder makes a failed encoding visible in that output.
std::string json(const Settings& s) { return encodeSettingsJson(s).value_or("<not encodable>"); }

using SettingsForm = FormFixture;

TEST_F(SettingsForm, ShowsEveryFieldInItsControl) {
    open(allShownFieldsChanged());
    EXPECT_EQ(at(kOrbitSpeedBox).Text, "1.5");
    EXPECT_EQ(at(kCameraDistanceBox).Text, "12.25");
    EXPECT_EQ(at(kCameraTiltBox).Text, "-12.5");
    EXPECT_EQ(at(kInitialViewList).Selection, 3);
    // Position 0 is the fixed gap and position 1 the random one. Later tests write these positions
    // into the list directly, so reordering its entries changes which mode they exercise.
    EXPECT_EQ(at(kGapModeList).Selection, 0);
    EXPECT_EQ(at(kFixedGapBox).Text, "2.5");
    EXPECT_EQ(at(kRandomMinimumBox).Text, "1.5");
    EXPECT_EQ(at(kRandomMaximumBox).Text, "7");
    EXPECT_FALSE(at(kShowCapturedCheck).Checked);
    EXPECT_EQ(at(kCapturedScaleBox).Text, "80");
    EXPECT_TRUE(at(kShowHandCheck).Checked);
    EXPECT_EQ(at(kHandOpacitySlider).SliderPosition, 45);
    EXPECT_EQ(at(kWireThicknessBox).Text, "5");
    EXPECT_EQ(at(kFrameRateBox).Text, "30");
    EXPECT_EQ(at(kRenderModeList).Selection, 1);
    EXPECT_EQ(at(kShadingStyleList).Selection, 1);
    EXPECT_EQ(at(kSmoothingSlider).SliderPosition, 33);
    EXPECT_EQ(at(kWireOpacitySlider).SliderPosition, 71);
    EXPECT_EQ(at(kPolygonDetailList).Selection, 0);
    EXPECT_EQ(at(kLightStrengthBox).Text, "1.25");
    EXPECT_EQ(at(kAmbientLightBox).Text, "0.05");
    EXPECT_EQ(at(kShadingContrastBox).Text, "2");
    EXPECT_EQ(at(kSpecularStrengthBox).Text, "0.9");
    EXPECT_TRUE(at(kMovingLightCheck).Checked);
}

TEST_F(SettingsForm, ShowsStoredValuesClampedAndWithoutExponents) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can alter
        // a different field of a record that otherwise holds the defaults.
        void (*edit)(Settings&);
        int id;
        const char* shown;
    };
    // Clamping happens on the way into the box: a stored 500 is shown as 60 and a tilt of -45 as
    // -30. A minimum of 5 above a maximum of 2 is settled by raising the maximum to 5, not by
    // lowering the minimum.
    const Case cases[] = {
        {"FPS 10", [](Settings& s) { s.FPS = 10; }, kFrameRateBox, "10"},
        {"FPS 500", [](Settings& s) { s.FPS = 500; }, kFrameRateBox, "60"},
        {"orbit 0", [](Settings& s) { s.OrbitSpeed = 0; }, kOrbitSpeedBox, "0"},
        {"orbit 0.7", [](Settings& s) { s.OrbitSpeed = 0.7; }, kOrbitSpeedBox, "0.7"},
        {"orbit 1e-7", [](Settings& s) { s.OrbitSpeed = 1e-7; }, kOrbitSpeedBox, "0.0000001"},
        {"orbit -1", [](Settings& s) { s.OrbitSpeed = -1; }, kOrbitSpeedBox, "0"},
        {"tilt 5.0", [](Settings& s) { s.CameraTiltDeg = 5.0; }, kCameraTiltBox, "5"},
        {"tilt -45", [](Settings& s) { s.CameraTiltDeg = -45; }, kCameraTiltBox, "-30"},
        {"thickness 0", [](Settings& s) { s.WireframeThickness = 0; }, kWireThicknessBox, "1"},
        {"gap minimum above maximum", [](Settings& s) { s.MoveGapMinSec = 5, s.MoveGapMaxSec = 2; },
         kRandomMaximumBox, "5"},
    };
    for (const Case& c : cases) {
        Settings s = defaultSettings();
        c.edit(s);
        open(s);
        EXPECT_EQ(at(c.id).Text, c.shown) << c.what;
    }

    Settings s = defaultSettings();
    // Neither number names an entry of its list. The render mode falls back to entry 0 but the
    // polygon detail to entry 1, so the fallback belongs to the field and is not simply the first
    // entry. The label next to the slider has to show the clamped 100, not the stored 140.
    s.RenderMode = RenderModeChoice{7};
    s.PolygonDetail = PolygonDetailChoice{-1};
    s.HandOpacity = 140;
    open(s);
    EXPECT_EQ(at(kRenderModeList).Selection, 0);
    EXPECT_EQ(at(kPolygonDetailList).Selection, 1);
    EXPECT_EQ(at(kHandOpacitySlider).SliderPosition, 100);
    EXPECT_EQ(at(kHandOpacityLabel).Text, "100%");
}

TEST_F(SettingsForm, ReadingBackWhatWasShownGivesTheRecord) {
    const Settings stored = allShownFieldsChanged();
    open(stored);
    // The controls were filled with clamped values, so the clamped record is what reading them can
    // give back.
    EXPECT_EQ(json(readSettingsControls(window())), json(clampSettings(stored)));
}

TEST_F(SettingsForm, ReadingKeepsTheLoadedValueForTextThatIsNoNumberAndClamps) {
    Settings stored = defaultSettings();
    stored.WireframeThickness = 4;
    stored.OrbitSpeed = 1.25;
    stored.FPS = 30;
    open(stored);

    at(kWireThicknessBox).Text = "2.5";  // not an integer
    at(kFrameRateBox).Text = "75";
    at(kOrbitSpeedBox).Text = "fast";
    at(kCameraDistanceBox).Text = " 7.5 ";
    at(kCapturedScaleBox).Text = "5";
    at(kLightStrengthBox).Text = "";
    // Reading refuses nothing. Numbers outside the limits are clamped, 75 to 60 and 5 to 10, while
    // "2.5" in a whole number box, "fast" and the empty text give the loaded 4, 1.25 and 0.75.
    // Refusing such input is left to the checks that OK runs first.
    Settings read = readSettingsControls(window());
    EXPECT_EQ(read.WireframeThickness, 4);
    EXPECT_EQ(read.FPS, 60);
    EXPECT_EQ(read.OrbitSpeed, 1.25);
    EXPECT_EQ(read.CameraDistance, 7.5);
    EXPECT_EQ(read.CapturedPieceScale, 10);
    EXPECT_EQ(read.LightStrength, 0.75);

    // The fallback is the loaded value, not the text that was shown.
    at(kFrameRateBox).Text = "45";
    // Changing the loaded record behind the form tells the possible sources apart: the box showed
    // 30 at first and 45 later, so a result of 20 can come from currentSettings alone.
    currentSettings.FPS = 20;
    at(kFrameRateBox).Text = "x";
    EXPECT_EQ(readSettingsControls(window()).FPS, 20);

    // A list with nothing selected reads as its first entry.
    at(kRenderModeList).Selection = -1;
    EXPECT_EQ(readSettingsControls(window()).RenderMode, RenderModeChoice::Wireframe);
}

TEST_F(SettingsForm, ReadingKeepsTheFieldsTheWindowDoesNotShow) {
    Settings stored = allShownFieldsChanged();
    open(stored);
    // After this the shown fields hold defaults while the loaded record still holds the changed
    // values. The right result is a mix of both, so a read that took everything from one side
    // would fail.
    restoreDefaultControls(window());
    const Settings read = readSettingsControls(window());
    EXPECT_EQ(read.FlySpeed, 2.75);
    EXPECT_EQ(read.DiveEverySec, 99);
    EXPECT_EQ(json(read), json(withShownFieldsOf(defaultSettings(), stored)));
}

TEST_F(SettingsForm, ValidatesTheMoveGapBoxesOfTheSelectedMode) {
    struct Case {
        int64_t mode;  // 0 fixed, 1 random
        const char* fixed;
        const char* minimum;
        const char* maximum;
        std::string_view message;  // empty: accepted
        int focus = 0;             // the box in error
    };
    // The limits are 0 to 20, both included, and an equal minimum and maximum pass. The range is
    // checked before the order: 25 and 30 are in order but out of range, and the minimum box, the
    // first in error, gets the focus. With 3 and 2 both are in range, so the order is reported, at
    // the maximum box.
    const Case cases[] = {
        {1, "0.5", "3", "2", kRandomGapOrderText, kRandomMaximumBox},
        {1, "0.5", "25", "30", kRandomGapRangeText, kRandomMinimumBox},
        {1, "0.5", "1", "21", kRandomGapRangeText, kRandomMaximumBox},
        {1, "0.5", "-0.1", "2", kRandomGapRangeText, kRandomMinimumBox},
        {1, "0.5", "abc", "2", kRandomGapRangeText, kRandomMinimumBox},
        {1, "0.5", "1", "", kRandomGapRangeText, kRandomMaximumBox},
        {1, "0.5", "0", "20", {}},
        {1, "0.5", "4", "4", {}},
        {1, "0.5", " 1.5 ", "2e0", {}},
        {1, "junk", "1", "2", {}},  // the fixed box is not checked in random mode
        {0, "", "1", "2", kFixedGapRangeText, kFixedGapBox},
        {0, "abc", "1", "2", kFixedGapRangeText, kFixedGapBox},
        {0, "20.5", "1", "2", kFixedGapRangeText, kFixedGapBox},
        {0, "-1", "1", "2", kFixedGapRangeText, kFixedGapBox},
        {0, "0", "1", "2", {}},
        {0, "20", "1", "2", {}},
        {0, "1", "not a number", "2", {}},  // nor the random boxes in fixed mode
        {0, "1", "3", "2", {}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("mode ") + std::to_string(c.mode) + " fixed '" + c.fixed +
                                 "' min '" + c.minimum + "' max '" + c.maximum + "'";
        // The fake adds to these lists with every call. Without clearing them, the count of one
        // below would fail from the second refused row on.
        fake.Warnings.clear();
        fake.Focused.clear();
        // All four controls are set for each row, so nothing typed for an earlier row can decide
        // the result of this one.
        at(kGapModeList).Selection = c.mode;
        at(kFixedGapBox).Text = c.fixed;
        at(kRandomMinimumBox).Text = c.minimum;
        at(kRandomMaximumBox).Text = c.maximum;
        const bool accepted = validateMoveGapControls(window());
        EXPECT_EQ(accepted, c.message.empty()) << what;
        if (c.message.empty()) {
            EXPECT_TRUE(fake.Warnings.empty()) << what;
            EXPECT_TRUE(fake.Focused.empty()) << what;
        } else {
            // This has to be an ASSERT, because the next line reads the first warning and there
            // may be none.
            ASSERT_EQ(fake.Warnings.size(), 1u) << what;
            EXPECT_EQ(fake.Warnings[0], c.message) << what;
            EXPECT_EQ(fake.Focused, std::vector<int>{c.focus}) << what;
        }
    }
}

TEST_F(SettingsForm, RejectedGapsAreNotSavedAndTheWindowStaysOpen) {
    open(defaultSettings());
    at(kGapModeList).Selection = 1;
    at(kRandomMinimumBox).Text = "3";
    at(kRandomMaximumBox).Text = "2";
    confirmSettings(window());
    EXPECT_EQ(fake.Warnings, std::vector<std::string>{std::string(kRandomGapOrderText)});
    // The check must come before both the save and the close. A record with its gaps the wrong way
    // round would otherwise be stored, or the user would lose the chance to correct it.
    EXPECT_TRUE(fake.Saves.empty());
    EXPECT_EQ(fake.Closes, 0);
    EXPECT_EQ(at(kRandomMinimumBox).Text, "3");
}

// OK checks every number box of the window: a text that does not read, or a
// number outside the field's limits, is reported once, naming the box and
// its limits, with the focus moved to the box; nothing is saved.
TEST_F(SettingsForm, OkReportsTheFirstNumberThatDoesNotReadOrLiesOutsideItsLimits) {
    struct Case {
        int id;
        const char* text;
        const char* message;  // null: accepted
    };
    // OK is stricter than reading: "-999" would be clamped to -30 by a read, but here it is
    // refused. "inf" does not read as a number and "1e9" reads but lies above 1.5, and both get
    // the same kind of message. The limits themselves, such as -30, 5.5 and 6, are accepted.
    const Case cases[] = {
        {kCameraTiltBox, "-999", "Camera tilt must be a number from -30 to 30."},
        {kCameraTiltBox, "30.5", "Camera tilt must be a number from -30 to 30."},
        {kCameraTiltBox, "-30", nullptr},
        {kCameraDistanceBox, "abc", "Camera distance must be a number from 5.5 to 18."},
        {kCameraDistanceBox, " 5.5 ", nullptr},
        {kOrbitSpeedBox, "", "Orbit speed must be a number from 0 to 4."},
        {kWireThicknessBox, "1,5", "Wireframe thickness must be a whole number from 1 to 6."},
        {kWireThicknessBox, "2.5", "Wireframe thickness must be a whole number from 1 to 6."},
        {kWireThicknessBox, "6", nullptr},
        {kFrameRateBox, "1000", "Maximum frame rate must be a whole number from 10 to 60."},
        {kCapturedScaleBox, "5", "Captured piece size must be a whole number from 10 to 100."},
        {kShadingContrastBox, "0.05", "Shading contrast must be a number from 0.1 to 2.5."},
        {kSpecularStrengthBox, "1e9", "Highlight lustre must be a number from 0 to 1.5."},
        {kLightStrengthBox, "inf", "Lighting strength must be a number from 0 to 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " '" + c.text + "'");
        fake.Warnings.clear();
        fake.Focused.clear();
        fake.Saves.clear();
        fake.Closes = 0;
        // Opening again refills the boxes from the defaults, so the text of the previous row is
        // gone and the box changed next is the one that can be wrong.
        open(defaultSettings());
        at(c.id).Text = c.text;
        confirmSettings(window());
        // A bad number is reported as a warning. Errors are kept for other failures, such as a
        // save that did not succeed.
        EXPECT_TRUE(fake.Errors.empty());
        if (!c.message) {
            EXPECT_TRUE(fake.Warnings.empty());
            EXPECT_EQ(fake.Saves.size(), 1u);
            EXPECT_EQ(fake.Closes, 1);
            continue;
        }
        EXPECT_EQ(fake.Warnings, std::vector<std::string>{c.message});
        EXPECT_EQ(fake.Focused, std::vector<int>{c.id});
        EXPECT_TRUE(fake.Saves.empty());
        EXPECT_EQ(fake.Closes, 0);
        EXPECT_EQ(at(c.id).Text, c.text) << "the typed text stays";
    }
}

TEST_F(SettingsForm, OnlyTheFirstBoxInErrorIsReportedInReadingOrder) {
    open(defaultSettings());
    // The three boxes are filled in the opposite order to the one in which they must be reported,
    // so the order of the messages can only come from the form.
    at(kFrameRateBox).Text = "0";          // right column
    at(kRandomMaximumBox).Text = "x";      // left column, below the distance
    at(kCameraDistanceBox).Text = "99";    // left column, top
    confirmSettings(window());
    EXPECT_EQ(fake.Warnings, std::vector<std::string>{"Camera distance must be a number from 5.5 to 18."});
    EXPECT_EQ(fake.Focused, std::vector<int>{kCameraDistanceBox});

    at(kCameraDistanceBox).Text = "9";
    confirmSettings(window());
    // This message appears because the default gap mode is random; in fixed mode the text "x" in
    // this box would be ignored.
    EXPECT_EQ(fake.Warnings.back(), kRandomGapRangeText);
    EXPECT_EQ(fake.Focused.back(), kRandomMaximumBox);

    at(kRandomMaximumBox).Text = "2";
    confirmSettings(window());
    EXPECT_EQ(fake.Warnings.back(), "Maximum frame rate must be a whole number from 10 to 60.");
    EXPECT_EQ(fake.Focused.back(), kFrameRateBox);
    // Three attempts gave three warnings, one for each, although the first attempt met three wrong
    // boxes and the second met two.
    EXPECT_EQ(fake.Warnings.size(), 3u);
    EXPECT_TRUE(fake.Saves.empty());
}

// With the user's decimal comma the boxes show it, read it as well as ".",
// and the messages write the limits with it, in the user's language.
TEST_F(SettingsForm, TheUsersDecimalSeparatorAndLanguage) {
    // The separator has to be set before open, which writes it into the boxes: the default
    // distance of 9.5 becomes "9,5". Whole numbers such as the frame rate look the same either
    // way.
    fake.DecimalSeparator = ",";
    Settings stored = defaultSettings();
    stored.ShadingContrast = 1.25;
    open(stored);
    EXPECT_EQ(at(kCameraDistanceBox).Text, "9,5");
    EXPECT_EQ(at(kShadingContrastBox).Text, "1,25");
    EXPECT_EQ(at(kFrameRateBox).Text, "60");

    at(kOrbitSpeedBox).Text = "1,5";
    at(kCameraDistanceBox).Text = "12.5";
    const Settings read = readSettingsControls(window());
    EXPECT_EQ(read.OrbitSpeed, 1.5);
    EXPECT_EQ(read.CameraDistance, 12.5);
    EXPECT_EQ(read.ShadingContrast, 1.25);

    // Language and separator are set independently. The German sentence comes from these texts,
    // while the limits 0.1 and 2.5 turn into "0,1" and "2,5" through the separator set above.
    fake.Texts = &settingsTextsFor(0x0407);  // German
    at(kShadingContrastBox).Text = "3,5";
    confirmSettings(window());
    EXPECT_EQ(fake.Warnings,
              std::vector<std::string>{"\u201ESchattierungskontrast\u201C muss eine Zahl von 0,1 bis 2,5 sein."});
    at(kShadingContrastBox).Text = "1,1";
    // Two separators make the text unreadable, so it is refused and not cut down to 1.5. The
    // contrast was corrected just before, which leaves this box as the one to report.
    at(kOrbitSpeedBox).Text = "1,5,1";
    confirmSettings(window());
    EXPECT_EQ(fake.Warnings.back(), "\u201EUmlaufgeschwindigkeit\u201C muss eine Zahl von 0 bis 4 sein.");
    at(kOrbitSpeedBox).Text = "1,5";
    confirmSettings(window());
    // A single save after three attempts shows that the two refused ones stored nothing.
    ASSERT_EQ(fake.Saves.size(), 1u);
    EXPECT_EQ(fake.Saves[0].OrbitSpeed, 1.5);
    EXPECT_EQ(fake.Saves[0].ShadingContrast, 1.1);
}

TEST_F(SettingsForm, FixedModeAcceptsJunkInTheRandomBoxesWhichKeepTheirLoadedValues) {
    Settings stored = defaultSettings();
    stored.MoveGapMinSec = 0.75;
    open(stored);
    at(kGapModeList).Selection = 0;
    at(kFixedGapBox).Text = "3";
    // In fixed mode this text is not checked, so OK goes through. The read that follows cannot use
    // it either and keeps the loaded 0.75.
    at(kRandomMinimumBox).Text = "soon";
    confirmSettings(window());
    ASSERT_EQ(fake.Saves.size(), 1u);
    EXPECT_EQ(fake.Saves[0].MoveGapMode, MoveGapModeChoice::Fixed);
    EXPECT_EQ(fake.Saves[0].MoveGapSec, 3);
    EXPECT_EQ(fake.Saves[0].MoveGapMinSec, 0.75);
    EXPECT_TRUE(fake.Errors.empty());
}

TEST_F(SettingsForm, GapModeEnablesItsBoxes) {
    Settings s = defaultSettings();
    s.MoveGapMode = MoveGapModeChoice::Random;
    open(s);
    // open applies the enabled state itself; no update call has been made yet.
    EXPECT_FALSE(at(kFixedGapBox).Enabled);
    EXPECT_TRUE(at(kRandomMinimumBox).Enabled);
    EXPECT_TRUE(at(kRandomMaximumBox).Enabled);

    at(kGapModeList).Selection = 0;
    updateMoveGapControlsEnabled(window());
    EXPECT_TRUE(at(kFixedGapBox).Enabled);
    EXPECT_FALSE(at(kRandomMinimumBox).Enabled);
    EXPECT_FALSE(at(kRandomMaximumBox).Enabled);

    // Going back to random shows that the update also enables boxes it had disabled before, and
    // does not merely disable the ones out of use.
    at(kGapModeList).Selection = 1;
    updateMoveGapControlsEnabled(window());
    EXPECT_FALSE(at(kFixedGapBox).Enabled);
    EXPECT_TRUE(at(kRandomMinimumBox).Enabled);
    EXPECT_TRUE(at(kRandomMaximumBox).Enabled);
}

TEST_F(SettingsForm, ShadingStyleEnablesTheSmoothingSliderAndItsLabel) {
    Settings s = defaultSettings();  // faceted
    open(s);
    // Opening already sets the state from the stored style. The label is switched together with
    // the slider, so that the percentage does not look active beside a disabled slider.
    EXPECT_FALSE(at(kSmoothingSlider).Enabled);
    EXPECT_FALSE(at(kSmoothingLabel).Enabled);

    at(kShadingStyleList).Selection = 1;
    updateSmoothingControlsEnabled(window());
    EXPECT_TRUE(at(kSmoothingSlider).Enabled);
    EXPECT_TRUE(at(kSmoothingLabel).Enabled);

    at(kShadingStyleList).Selection = 0;
    updateSmoothingControlsEnabled(window());
    EXPECT_FALSE(at(kSmoothingSlider).Enabled);
    EXPECT_FALSE(at(kSmoothingLabel).Enabled);
}

TEST_F(SettingsForm, PercentageLabelsFollowTheirSliders) {
    open(defaultSettings());
    EXPECT_EQ(at(kWireOpacityLabel).Text, "16%");
    EXPECT_EQ(at(kHandOpacityLabel).Text, "100%");
    EXPECT_EQ(at(kSmoothingLabel).Text, "100%");

    struct Case {
        int slider;
        int label;
    };
    const Case cases[] = {{kWireOpacitySlider, kWireOpacityLabel},
                          {kHandOpacitySlider, kHandOpacityLabel},
                          {kSmoothingSlider, kSmoothingLabel}};
    for (const Case& c : cases) {
        // Moving the slider in the fake does not touch the label; the update call copies the
        // position into it. 0 is tried as well, since it must read "0%" and not come out empty.
        at(c.slider).SliderPosition = 37;
        EXPECT_TRUE(updateSliderLabel(window(), c.slider));
        EXPECT_EQ(at(c.label).Text, "37%");
        at(c.slider).SliderPosition = 0;
        updateSliderLabel(window(), c.slider);
        EXPECT_EQ(at(c.label).Text, "0%");
    }
    // The result tells the caller whether the id was a slider with a label. An edit box is none,
    // so the answer is false.
    EXPECT_FALSE(updateSliderLabel(window(), kFrameRateBox));
}

TEST_F(SettingsForm, RestoreDefaultsThenCancelSavesNothing) {
    const Settings stored = allShownFieldsChanged();
    open(stored);
    restoreDefaultControls(window());
    EXPECT_EQ(at(kFrameRateBox).Text, "60");
    EXPECT_EQ(at(kWireOpacityLabel).Text, "16%");
    cancelSettings(window());
    EXPECT_EQ(fake.Closes, 1);
    EXPECT_TRUE(fake.Saves.empty());
    // Restore Defaults changes the controls and not the loaded record. That is why Cancel needs no
    // undo step.
    EXPECT_EQ(json(currentSettings), json(stored));
}

TEST_F(SettingsForm, RestoreDefaultsThenOkSavesTheDefaultsOfTheShownFields) {
    const Settings stored = allShownFieldsChanged();
    open(stored);
    restoreDefaultControls(window());
    EXPECT_TRUE(fake.Saves.empty());
    confirmSettings(window());
    ASSERT_EQ(fake.Saves.size(), 1u);
    // The expected record takes the defaults for what the window shows and keeps the two fields it
    // does not show as stored, so OK after a restore must not reset those.
    const Settings expected = withShownFieldsOf(defaultSettings(), stored);
    EXPECT_EQ(json(fake.Saves[0]), json(expected));
    EXPECT_EQ(json(currentSettings), json(expected));
    EXPECT_EQ(fake.Closes, 1);
    EXPECT_TRUE(fake.Errors.empty());
}

TEST_F(SettingsForm, AFailedSaveSaysSoAndKeepsTheWindowAndTheSettings) {
    const Settings stored = allShownFieldsChanged();
    open(stored);
    at(kFrameRateBox).Text = "12";
    fake.SaveSucceeds = false;
    confirmSettings(window());
    // The fake records the attempt even though it is told to fail, so one entry here means that
    // the save was tried, not that it worked.
    EXPECT_EQ(fake.Saves.size(), 1u);
    EXPECT_EQ(fake.Errors, std::vector<std::string>{std::string(kSaveFailedText)});
    EXPECT_EQ(fake.Closes, 0);
    // currentSettings may change only once the save has succeeded. It supplies the fallback for
    // unreadable boxes, and taking it over too early would make the form treat values as stored
    // that are not.
    EXPECT_EQ(json(currentSettings), json(stored));
    EXPECT_EQ(at(kFrameRateBox).Text, "12");

    fake.SaveSucceeds = true;
    // The second OK works without reopening the window, because the typed 12 is still in its box.
    confirmSettings(window());
    EXPECT_EQ(fake.Closes, 1);
    EXPECT_EQ(currentSettings.FPS, 12);
}

TEST_F(SettingsForm, TheLinkOpensTheWebSiteOrNamesItsHostOnFailure) {
    openAuthorWebsite(window());
    EXPECT_EQ(fake.Opened, std::vector<std::string>{std::string(authorWebsiteAddress())});
    EXPECT_TRUE(fake.Errors.empty());

    // Only the second attempt fails, so the single error counted below belongs to it. The message
    // names just the host, taken from the same address that was to be opened.
    fake.OpenSucceeds = false;
    openAuthorWebsite(window());
    ASSERT_EQ(fake.Errors.size(), 1u);
    EXPECT_EQ(fake.Errors[0],
              "Windows could not open " + hostNameOf(authorWebsiteAddress()) + " in your default browser.");
}

// Every display choice away from its default, the board set Marble.
DisplayChoices allDisplayChoicesChanged() {
    DisplayChoices c;
    // Negating each flag keeps it away from its default even if that default is changed later. The
    // board set is not a flag, so a value has to be named.
    c.SmoothEdges = !c.SmoothEdges;
    c.Shadows = !c.Shadows;
    c.Reflections = !c.Reflections;
    c.BoardSet = BoardSetChoice::Marble;
    c.ShowMoves = !c.ShowMoves;
    c.MarkLastMove = !c.MarkLastMove;
    c.EvaluationBar = !c.EvaluationBar;
    return c;
}

void expectSameChoices(const DisplayChoices& actual, const DisplayChoices& expected) {
    // Going through the field table means that a choice added to it is compared here without
    // further work, and the field's name tells which one differs.
    for (const DisplayChoiceField& field : displayChoiceFields)
        EXPECT_EQ(field.Read(actual), field.Read(expected)) << field.Name;
}

// Each display check box shows its stored choice; OK saves it beside the
// settings with the other stored choices kept; Restore Defaults puts every
// one back to its default. Each box reads and writes its own choice: the
// other choices stand away from their defaults meanwhile.
TEST_F(SettingsForm, DisplayCheckBoxesShowTheStoredChoiceAndOkSavesItBesideTheSettings) {
    struct Box {
        const char* name;
        int id;
        // A pointer to member lets the same loop set, read and compare a different choice for each
        // row.
        bool DisplayChoices::*member;
        bool byDefault;
    };
    const Box boxes[] = {
        {"smooth edges", kSmoothEdgesCheck, &DisplayChoices::SmoothEdges, true},
        {"mark the last move", kMarkLastMoveCheck, &DisplayChoices::MarkLastMove, true},
        {"shadows", kShadowsCheck, &DisplayChoices::Shadows, true},
        {"reflections", kReflectionsCheck, &DisplayChoices::Reflections, false},
        {"show the moves", kShowMovesCheck, &DisplayChoices::ShowMoves, true},
        {"evaluation bar", kEvaluationBarCheck, &DisplayChoices::EvaluationBar, false},
    };
    enum class Action { None, Toggle, RestoreDefaults };
    struct Case {
        const char* what;
        bool stored;
        Action action;
    };
    // Restore Defaults is run from both stored states, so whatever the default of a box is, one of
    // the two runs starts away from it and shows a real change.
    const Case cases[] = {
        {"kept on", true, Action::None},
        {"kept off", false, Action::None},
        {"turned off", true, Action::Toggle},
        {"turned on", false, Action::Toggle},
        {"restored from on", true, Action::RestoreDefaults},
        {"restored from off", false, Action::RestoreDefaults},
    };
    for (const Box& box : boxes) {
        EXPECT_EQ(DisplayChoices{}.*box.member, box.byDefault) << box.name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(box.name) + ": " + c.what);
            // A new fake drops the saves, closes and controls of the previous run, so the controls
            // must be put back before open can fill them. Layout entries with id 0 cannot be
            // looked up by id and are left out.
            fake = FakeForm{};
            for (const ControlPlacement& p : settingsWindowLayout("varnek.example"))
                if (p.Id != 0) fake.Controls[p.Id] = FakeControl{};
            // The choices must be in place before open, which takes the state of the check boxes
            // from them.
            currentDisplayChoices = allDisplayChoicesChanged();
            currentDisplayChoices.*box.member = c.stored;
            open(defaultSettings());
            EXPECT_EQ(at(box.id).Checked, c.stored);
            // Copied before OK replaces the current choices, so the comparison below is with what
            // was stored and not with the result itself.
            DisplayChoices expected = currentDisplayChoices;
            if (c.action == Action::Toggle) {
                at(box.id).Checked = !c.stored;
                expected.*box.member = !c.stored;
            }
            if (c.action == Action::RestoreDefaults) {
                restoreDefaultControls(window());
                expected = DisplayChoices{};
                EXPECT_TRUE(fake.DisplaySaves.empty()) << "Restore Defaults saves nothing";
            }
            confirmSettings(window());
            ASSERT_EQ(fake.DisplaySaves.size(), 1u);
            expectSameChoices(fake.DisplaySaves[0], expected);
            // The choices in memory must match the saved ones; a later open would otherwise show
            // the old state.
            expectSameChoices(currentDisplayChoices, expected);
            EXPECT_EQ(fake.Saves.size(), 1u);
            EXPECT_EQ(fake.Closes, 1);
        }
    }
}

// The board sets' list shows the stored set (a number past the last set,
// which no list position has, as Classic) and OK saves the chosen one;
// Restore Defaults chooses Classic; Cancel saves nothing.
TEST_F(SettingsForm, BoardSetListShowsTheStoredSetAndOkSavesTheChosenOne) {
    // The item texts are indexed by the number of the set, so their order has to follow the enum.
    EXPECT_EQ(englishSettingsTexts().BoardSetItems[static_cast<size_t>(BoardSetChoice::Walnut)], "Walnut");
    struct Case {
        const char* what;
        // Kept as a plain number so that a row can store 9, which stands for no set in the list.
        int64_t stored;
        int64_t shown;
        int64_t chosen;  // negative: left as shown
        bool restore;
        bool cancel;
        int64_t saved;
    };
    // For the stored 9, OK saves the 0 that the list shows and does not carry the unknown number
    // along. The -1 in the Cancel row is never compared, because that row ends before the save is
    // checked.
    const Case cases[] = {
        {"Classic kept", 0, 0, -1, false, false, 0},
        {"Walnut kept", 1, 1, -1, false, false, 1},
        {"Marble kept", 2, 2, -1, false, false, 2},
        {"Tournament kept", 3, 3, -1, false, false, 3},
        {"Tournament chosen over Classic", 0, 0, 3, false, false, 3},
        {"Walnut chosen over Marble", 2, 2, 1, false, false, 1},
        {"a set past the list shows and saves Classic", 9, 0, -1, false, false, 0},
        {"Restore Defaults over Tournament", 3, 3, -1, true, false, 0},
        {"Restore Defaults after choosing Marble", 0, 0, 2, true, false, 0},
        {"Cancel after choosing Marble", 1, 1, 2, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake = FakeForm{};
        for (const ControlPlacement& p : settingsWindowLayout("varnek.example"))
            if (p.Id != 0) fake.Controls[p.Id] = FakeControl{};
        currentDisplayChoices = allDisplayChoicesChanged();
        currentDisplayChoices.BoardSet = static_cast<BoardSetChoice>(c.stored);
        const DisplayChoices stored = currentDisplayChoices;
        open(defaultSettings());
        EXPECT_EQ(at(kBoardSetList).Selection, c.shown);
        // The choice is made before the restore, so the row that picks Marble and then restores
        // must end with 0, not 2.
        if (c.chosen >= 0) at(kBoardSetList).Selection = c.chosen;
        if (c.restore) restoreDefaultControls(window());
        if (c.cancel) {
            cancelSettings(window());
            EXPECT_TRUE(fake.DisplaySaves.empty());
            expectSameChoices(currentDisplayChoices, stored);
            continue;
        }
        confirmSettings(window());
        ASSERT_EQ(fake.DisplaySaves.size(), 1u);
        EXPECT_EQ(static_cast<int64_t>(fake.DisplaySaves[0].BoardSet), c.saved);
        // Restore Defaults resets the shadows as well, so this check holds only for the rows
        // without it.
        if (!c.restore) EXPECT_EQ(fake.DisplaySaves[0].Shadows, stored.Shadows) << "the other choices kept";
    }
}

}  // namespace
}  // namespace form_test
