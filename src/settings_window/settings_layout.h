#pragma once
// Where the settings window's controls sit: every child window with its kind,
// text, identifier and rectangle in 96-DPI pixels, in creation order, and the
// scaling of that layout to the display's DPI.
#include <string>
#include <string_view>
#include <vector>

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
inline constexpr int kRestoreDefaultsButton = 1201;
inline constexpr int kOkButton = 1202;
inline constexpr int kCancelButton = 1203;
inline constexpr int kWebsiteLink = 1204;

enum class ControlKind {
    Text,           // heading, row label, value label or the donation line
    Link,           // static text that reports clicks
    EditBox,
    DropDownList,
    CheckBox,
    Slider,         // 0 to 100, a tick every 10
    Button,
    DefaultButton,  // OK
};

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

// The window's outer size and its link font's height (negative: a character
// height) at 96 DPI; the other controls use the system's dialog font, whose
// 96-DPI height is kControlFontHeight.
inline constexpr int kSettingsWindowWidth = 860;
inline constexpr int kSettingsWindowHeight = 675;
inline constexpr int kLinkFontHeight = -15;
inline constexpr int kControlFontHeight = -11;

// Every child window of the settings window in creation order (65 windows
// making up 38 rows), at 96 DPI. linkText is the link's text.
std::vector<ControlPlacement> settingsWindowLayout(std::string_view linkText);

// A 96-DPI length at the given DPI, rounded to the nearest pixel (halves
// away from zero). At 96 DPI every length is its own.
int scaleForDpi(int length, int dpi);

// The placement's rectangle at the given DPI.
ControlPlacement scaledPlacement(ControlPlacement placement, int dpi);

// The host name of a web address ("https://www.example.org:8080/a" gives
// "www.example.org"); empty when the address has none.
std::string hostNameOf(std::string_view address);

// The author's web site, which the link opens (set when the program is built).
std::string_view authorWebsiteAddress();
