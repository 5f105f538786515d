#pragma once
// Where the settings window's controls sit: every child window with its kind,
// text, identifier and rectangle in 96-DPI pixels, in creation order, and the
// scaling of that layout to the display's DPI.
#include <string>
#include <string_view>
#include <vector>

#include "settings_window/settings_texts.h"

// Control identifiers; 0 marks the static texts that are never addressed.
inline constexpr int kOrbitSpeedBox = 1102;
inline constexpr int kCameraDistanceBox = 1107;
inline constexpr int kWireThicknessBox = 1111;
inline constexpr int kFrameRateBox = 1112;
inline constexpr int kRenderModeList = 1115;
inline constexpr int kLightStrengthBox = 1116;
inline constexpr int kAmbientLightBox = 1117;
inline constexpr int kShadingContrastBox = 1118;
inline constexpr int kSpecularStrengthBox = 1119;
inline constexpr int kMovingLightCheck = 1120;
inline constexpr int kPolygonDetailList = 1121;
inline constexpr int kFixedGapBox = 1123;
inline constexpr int kShowHandCheck = 1126;
inline constexpr int kWireOpacitySlider = 1127;
inline constexpr int kWireOpacityLabel = 1128;
inline constexpr int kHandOpacitySlider = 1129;
inline constexpr int kHandOpacityLabel = 1130;
inline constexpr int kShowCapturedCheck = 1131;
inline constexpr int kCapturedScaleBox = 1132;
inline constexpr int kInitialViewList = 1135;
inline constexpr int kCameraTiltBox = 1136;
inline constexpr int kShadingStyleList = 1137;
inline constexpr int kSmoothingSlider = 1138;
inline constexpr int kSmoothingLabel = 1139;
inline constexpr int kGapModeList = 1140;
inline constexpr int kRandomMinimumBox = 1141;
inline constexpr int kRandomMaximumBox = 1142;
inline constexpr int kGamesSourceList = 1150;
inline constexpr int kGamesPathBox = 1151;
inline constexpr int kGamesBrowseButton = 1152;
inline constexpr int kGamesStatusText = 1153;
inline constexpr int kSmoothEdgesCheck = 1160;
inline constexpr int kMarkLastMoveCheck = 1161;
inline constexpr int kShadowsCheck = 1162;
inline constexpr int kReflectionsCheck = 1163;
inline constexpr int kBoardSetList = 1164;
inline constexpr int kShowMovesCheck = 1165;
inline constexpr int kEvaluationBarCheck = 1166;
inline constexpr int kRestoreDefaultsButton = 1201;
inline constexpr int kOkButton = 1202;
inline constexpr int kCancelButton = 1203;
inline constexpr int kWebsiteLink = 1204;
inline constexpr int kVersionText = 1205;

enum class ControlKind {
    Text,           // a heading, the donation line or the version, shown as written
    Label,          // a row's label; its "&" marks the keyboard shortcut of the control after it
    ValueLabel,     // a slider's percentage
    Link,           // the web site's host name, a link of its own (Tab, Enter, Space)
    Status,         // up to two lines of text set by the program, shown as written
    EditBox,
    DropDownList,
    CheckBox,
    Slider,         // 0 to 100, a tick every 10
    Button,
    DefaultButton,  // OK
};

// A control in layout units (96-DPI pixels). A row's label, field and value
// label share the row's Y; arranging the layout centres each on the row's
// field. Creation order is the keyboard's order: left column, right column,
// then the buttons.
struct ControlPlacement {
    ControlKind Kind = ControlKind::Text;
    std::string Text;
    int Id = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::string> Items;  // a drop-down list's entries, in order
};

// The margins around the controls, in layout units.
inline constexpr int kSettingsMarginX = 22;
// Where the right column starts, in layout units.
inline constexpr int kRightColumnX = 460;
inline constexpr int kSettingsMarginY = 15;
// The smallest scale the window is ever laid out at: the 96-DPI layout,
// whose texts use the system's own message font.
inline constexpr int kMinimumLayoutDpi = 96;

// Every child window of the settings window in creation order (74 windows:
// 47 controls and the labels of their rows), at 96 DPI, in the words of
// `texts`, the number boxes' limits written with `decimalSeparator`.
// linkText is the link's text.
std::vector<ControlPlacement> settingsWindowLayout(std::string_view linkText,
                                                   const SettingsTexts& texts = englishSettingsTexts(),
                                                   std::string_view decimalSeparator = ".");

struct PixelSize {
    int Width = 0;
    int Height = 0;
};

struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// The client area a layout needs at 96 DPI: its controls' extent (a
// drop-down list counted closed, one row high) and the margins.
PixelSize layoutClientSize(const std::vector<ControlPlacement>& layout);

// The DPI to lay the window out at on a monitor of `dpi` whose work area is
// `work`: the monitor's own DPI when the window fits, otherwise the largest
// smaller one at which the scaled client area plus `frame` (caption and
// borders) fits, but never below kMinimumLayoutDpi (or the monitor's DPI,
// when that is lower still).
int fittingLayoutDpi(int dpi, PixelSize client96, PixelSize frame, PixelSize work);

// A window of `size` centred in the work area `work`; when it is larger, its
// top-left corner stays inside so that the caption can be reached.
PixelRect centredInWorkArea(PixelSize size, PixelRect work);

// A window of `size` placed at `wanted`'s corner and moved, as little as it
// takes, into the work area `work` (when it fits).
PixelRect keptInWorkArea(PixelSize size, PixelRect wanted, PixelRect work);

// What the font gives, at the layout DPI: the height of a closed drop-down
// list (edit boxes and check boxes are made as high), the height of a line of
// text and the width of a text.
struct TextMeasure {
    int FieldHeight = 0;
    int LineHeight = 0;
    int (*TextWidth)(void* context, std::string_view text) = nullptr;
    void* Context = nullptr;
};

// The layout at `dpi` for a font measured by `measure`: positions scaled;
// a column widened where its labels, check boxes or headings need more room
// (in a longer language), everything right of them moved over (the second
// check box of a row as wide as its words need); buttons as
// wide as their words need, OK, Cancel and Browse ending with the right
// column; edit boxes, closed lists and check boxes one field high; labels,
// value labels and sliders centred on their row's field; the donation line
// as wide as its text with the link directly after it on the same line, and
// the version beside Restore defaults.
std::vector<ControlPlacement> arrangeSettingsLayout(const std::vector<ControlPlacement>& layout, int dpi,
                                                    const TextMeasure& measure);

// The client area an arranged layout needs: its extent and the margins at `dpi`.
PixelSize arrangedClientSize(const std::vector<ControlPlacement>& arranged, int dpi, int fieldHeight);

// A 96-DPI length at the given DPI, rounded to the nearest pixel (halves
// away from zero). At 96 DPI every length is its own.
int scaleForDpi(int length, int dpi);

// The placement's rectangle at the given DPI.
ControlPlacement scaledPlacement(ControlPlacement placement, int dpi);

// The access key of a text: the character after its single "&"
// (upper-cased), 0 when it has none ("&&" is a plain ampersand).
char32_t mnemonicOf(std::string_view text);

// The text as shown: single ampersands removed, "&&" shown as "&".
std::string shownText(std::string_view text);

// The host name of a web address ("https://www.example.org:8080/a" gives
// "www.example.org"); empty when the address has none.
std::string hostNameOf(std::string_view address);

// The author's web site, which the link opens (set when the program is built).
std::string_view authorWebsiteAddress();

// The program's version, "1.x.y", from the build's project version.
std::string_view programVersion();
