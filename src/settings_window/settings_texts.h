#pragma once
// Every word of the settings window and its messages, one table per
// language: English, German, French, Spanish and Russian. The window takes
// the table of the user's interface language, English for any other.
//
// An "&" in a label, check box or button marks its access key (Alt and the
// letter); "{1}", "{2}"... in a pattern stand for the values fillIn puts in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"

// A number box's row: the name (with its access key, and as the messages
// quote it without one) and what follows the upper limit in the label (a
// unit, or a note on a special value).
struct NumberText {
    std::string_view Name;
    std::string_view Unit;
};

struct SettingsTexts {
    std::string_view Language;  // the language's own name, for the tests' messages
    std::string_view WindowTitle;

    std::string_view CameraHeading;
    NumberText OrbitSpeed;
    NumberText CameraDistance;
    NumberText CameraTilt;
    std::string_view InitialView;
    std::array<std::string_view, 4> InitialViewItems;
    std::string_view BoardSet;
    std::array<std::string_view, 4> BoardSetItems;  // in the order of BoardSetChoice

    std::string_view GameHeading;
    std::string_view GapMode;
    std::array<std::string_view, 2> GapModeItems;
    NumberText FixedGap;
    NumberText RandomMinimum;
    NumberText RandomMaximum;
    std::string_view ShowMoves;
    std::string_view EvaluationBar;

    std::string_view CapturedHeading;
    std::string_view ShowCaptured;
    NumberText CapturedScale;

    std::string_view HandHeading;
    std::string_view ShowHand;
    std::string_view HandOpacity;

    std::string_view SceneHeading;
    NumberText WireThickness;
    NumberText FrameRate;
    std::string_view RenderMode;
    std::array<std::string_view, 3> RenderModeItems;
    std::string_view ShadingStyle;
    std::array<std::string_view, 2> ShadingStyleItems;
    std::string_view SmoothingAmount;
    std::string_view WireOpacity;
    std::string_view PolygonDetail;
    std::array<std::string_view, 3> PolygonDetailItems;
    NumberText LightStrength;
    NumberText AmbientLight;
    NumberText ShadingContrast;
    NumberText SpecularStrength;
    std::string_view MovingLight;
    std::string_view Shadows;
    std::string_view Reflections;
    std::string_view SmoothEdges;
    std::string_view MarkLastMove;

    std::string_view GamesHeading;
    std::string_view GamesSource;
    std::array<std::string_view, 3> GamesSourceItems;
    std::string_view GamesPath;
    std::string_view Browse;
    std::string_view ChooseGames;      // the title inside Browse...'s dialog
    std::string_view ReadingGames;     // the status line while the path is read
    std::string_view GamesUnreadable;  // the status line when reading failed

    std::string_view Donation;  // ends with a space: the link follows on the same line
    std::string_view Version;   // {1}: the version number
    std::string_view RestoreDefaults;
    std::string_view Ok;
    std::string_view Cancel;

    std::string_view RangeLabel;  // {1} name, {2} lower limit, {3} upper limit, {4} unit
    std::string_view NumberRange;       // {1} name, {2} lower limit, {3} upper limit
    std::string_view WholeNumberRange;  // the same for whole numbers
    std::string_view RandomGapRange;
    std::string_view RandomGapOrder;
    std::string_view FixedGapRange;
    std::string_view NoGames;  // followed by the status line's text and "."
    std::string_view SaveFailed;
    std::string_view OpenFailed;  // {1}: the web site's host name
    std::string_view RegisterFailed;
    std::string_view CreateFailed;
};

inline constexpr size_t kSettingsLanguageCount = 5;

// The five tables; English first.
const std::array<const SettingsTexts*, kSettingsLanguageCount>& allSettingsTexts();
const SettingsTexts& englishSettingsTexts();

// The table for a Windows language identifier (LANGID): its primary
// language decides; English for any language without a table.
const SettingsTexts& settingsTextsFor(uint16_t languageId);

// The pattern with "{1}" replaced by the first value, "{2}" by the second
// and so on; a placeholder without a value is left as it is.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// A number box's label: its name and its field's limits (written with the
// decimal separator), as the language writes a range.
std::string rangeLabel(const SettingsTexts& texts, const NumberText& number, const FieldLimits& limits,
                       std::string_view decimalSeparator);
