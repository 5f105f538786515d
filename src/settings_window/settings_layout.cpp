#include "settings_window/settings_layout.h"

#include <utility>

namespace {

using Layout = std::vector<ControlPlacement>;

void addText(Layout& layout, std::string text, int x, int y, int width, int height) {
    layout.push_back({ControlKind::Text, std::move(text), 0, x, y, width, height, {}});
}

void addHeading(Layout& layout, std::string text, int x, int y) { addText(layout, std::move(text), x, y, 360, 22); }

void addEditRow(Layout& layout, std::string label, int id, int x, int y) {
    addText(layout, std::move(label), x, y + 4, 218, 22);
    layout.push_back({ControlKind::EditBox, "", id, x + 222, y, 118, 24, {}});
}

// The list's height includes its open drop-down part.
void addComboRow(Layout& layout, std::string label, int id, int x, int y, std::vector<std::string> items) {
    addText(layout, std::move(label), x, y + 4, 218, 22);
    layout.push_back({ControlKind::DropDownList, "", id, x + 222, y, 130, 180, std::move(items)});
}

void addSliderRow(Layout& layout, std::string label, int id, int valueLabelId, int x, int y) {
    addText(layout, std::move(label), x, y + 4, 164, 22);
    layout.push_back({ControlKind::Slider, "", id, x + 168, y, 128, 24, {}});
    layout.push_back({ControlKind::Text, "", valueLabelId, x + 300, y + 4, 48, 22, {}});
}

void addCheckRow(Layout& layout, std::string text, int id, int x, int y) {
    layout.push_back({ControlKind::CheckBox, std::move(text), id, x, y, 340, 24, {}});
}

}  // namespace

std::vector<ControlPlacement> settingsWindowLayout(std::string_view linkText) {
    Layout l;
    constexpr int left = 22;
    constexpr int right = 430;

    addHeading(l, "Camera & board", left, 15);
    addEditRow(l, "Overhead orbit speed (0 = fixed)", kOrbitSpeedBox, left, 44);
    addEditRow(l, "Overhead camera distance", kCameraDistanceBox, left, 74);
    addEditRow(l, "Camera tilt (degrees)", kCameraTiltBox, left, 104);
    addComboRow(l, "Initial view", kInitialViewList, left, 134, {"White - Black", "Black - White", "White", "Black"});

    addHeading(l, "Chess game", left, 180);
    addComboRow(l, "Gap between moves mode", kGapModeList, left, 209, {"Fixed", "Random"});
    addEditRow(l, "Fixed gap (seconds)", kFixedGapBox, left, 239);
    addEditRow(l, "Random minimum (seconds)", kRandomMinimumBox, left, 269);
    addEditRow(l, "Random maximum (seconds)", kRandomMaximumBox, left, 299);

    addHeading(l, "Captured pieces", left, 345);
    addCheckRow(l, "Display Captured Pieces", kShowCapturedCheck, left, 374);
    addEditRow(l, "Captured piece scale (%)", kCapturedScaleBox, left, 404);

    addHeading(l, "Moving hand", left, 450);
    addCheckRow(l, "Show hand moving pieces", kShowHandCheck, left, 479);
    addSliderRow(l, "Hand opacity", kHandOpacitySlider, kHandOpacityLabel, left, 509);

    addHeading(l, "Scene & rendering", right, 15);
    addEditRow(l, "Wireframe thickness (1-6)", kWireThicknessBox, right, 44);
    addEditRow(l, "Frame-rate limit (10-60 FPS)", kFrameRateBox, right, 74);
    addComboRow(l, "Piece rendering", kRenderModeList, right, 104, {"Wireframe", "Solid 3D", "Solid + Wireframe"});
    addComboRow(l, "Shading style", kShadingStyleList, right, 134, {"Faceted", "Smoothed"});
    addSliderRow(l, "Smoothing amount", kSmoothingSlider, kSmoothingLabel, right, 164);
    addSliderRow(l, "Wire overlay opacity", kWireOpacitySlider, kWireOpacityLabel, right, 194);
    addComboRow(l, "Polygon detail", kPolygonDetailList, right, 224, {"Low", "Medium", "High"});
    addEditRow(l, "Lighting strength", kLightStrengthBox, right, 254);
    addEditRow(l, "Ambient light", kAmbientLightBox, right, 284);
    addEditRow(l, "Shading contrast", kShadingContrastBox, right, 314);
    addEditRow(l, "Specular highlight strength", kSpecularStrengthBox, right, 344);
    addCheckRow(l, "Slowly move the light source", kMovingLightCheck, right, 374);

    // The games to play, in the right column's space below the light; the
    // list is wider than the other rows' for its longer entries, and the
    // status line has room for two lines of reasons.
    addHeading(l, "Games", right, 410);
    addText(l, "Play", right, 443, 218, 22);
    l.push_back({ControlKind::DropDownList, "", kGamesSourceList, right + 222, 439, 180, 180,
                 {"The 200 famous games", "My games", "Both"}});
    addText(l, "PGN file or folder", right, 473, 118, 22);
    l.push_back({ControlKind::EditBox, "", kGamesPathBox, right + 122, 469, 190, 24, {}});
    l.push_back({ControlKind::Button, "Browse...", kGamesBrowseButton, right + 318, 469, 84, 24, {}});
    addText(l, "", right, 501, 402, 44);
    l.back().Id = kGamesStatusText;

    // The link sits directly right of the donation line, which ends with a space.
    addText(l, "If you enjoy using this screen saver, please make a donation to the author at ", left, 565, 525, 22);
    l.push_back({ControlKind::Link, std::string(linkText), kWebsiteLink, 547, 565, 125, 22, {}});

    l.push_back({ControlKind::Button, "Restore Defaults", kRestoreDefaultsButton, left, 600, 120, 30, {}});
    l.push_back({ControlKind::DefaultButton, "OK", kOkButton, 650, 600, 90, 30, {}});
    l.push_back({ControlKind::Button, "Cancel", kCancelButton, 750, 600, 90, 30, {}});
    return l;
}

int scaleForDpi(int length, int dpi) {
    const long long scaled = static_cast<long long>(length) * dpi;
    const long long rounded = scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96;
    return static_cast<int>(rounded);
}

ControlPlacement scaledPlacement(ControlPlacement placement, int dpi) {
    placement.X = scaleForDpi(placement.X, dpi);
    placement.Y = scaleForDpi(placement.Y, dpi);
    placement.Width = scaleForDpi(placement.Width, dpi);
    placement.Height = scaleForDpi(placement.Height, dpi);
    return placement;
}

std::string hostNameOf(std::string_view address) {
    const size_t scheme = address.find("://");
    std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    return std::string(rest.substr(0, rest.find(':')));
}
