#include "settings_window/settings_layout.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

using Layout = std::vector<ControlPlacement>;

// Row shapes, in layout units: a label, then the field at kFieldOffset; edit
// boxes and lists share one width, and a slider with its value label ends
// where they do.
constexpr int kLabelWidth = 218;
constexpr int kFieldOffset = 222;
constexpr int kFieldWidth = 180;
constexpr int kColumnWidth = kFieldOffset + kFieldWidth;
constexpr int kSliderWidth = 92;
constexpr int kValueLabelOffset = kFieldOffset + kSliderWidth + 4;
constexpr int kRowHeight = 22;
constexpr int kSliderHeight = 26;
constexpr int kButtonHeight = 26;
constexpr int kListHeightOpen = 180;

void add(Layout& layout, ControlKind kind, std::string text, int id, int x, int y, int width, int height) {
    layout.push_back({kind, std::move(text), id, x, y, width, height, {}});
}

void addHeading(Layout& layout, std::string text, int x, int y) {
    add(layout, ControlKind::Text, std::move(text), 0, x, y, kColumnWidth, kRowHeight);
}

void addEditRow(Layout& layout, std::string label, int id, int x, int y) {
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::EditBox, "", id, x + kFieldOffset, y, kFieldWidth, kRowHeight);
}

// The list's height includes its open drop-down part.
void addComboRow(Layout& layout, std::string label, int id, int x, int y, std::vector<std::string> items) {
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::DropDownList, "", id, x + kFieldOffset, y, kFieldWidth, kListHeightOpen);
    layout.back().Items = std::move(items);
}

void addSliderRow(Layout& layout, std::string label, int id, int valueLabelId, int x, int y) {
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::Slider, "", id, x + kFieldOffset, y, kSliderWidth, kSliderHeight);
    add(layout, ControlKind::ValueLabel, "", valueLabelId, x + kValueLabelOffset, y,
        kColumnWidth - kValueLabelOffset, kRowHeight);
}

void addCheckRow(Layout& layout, std::string text, int id, int x, int y) {
    add(layout, ControlKind::CheckBox, std::move(text), id, x, y, kColumnWidth, kRowHeight);
}

bool isDonationLine(const Layout& layout, size_t i) {
    return layout[i].Kind == ControlKind::Text && i + 1 < layout.size() && layout[i + 1].Kind == ControlKind::Link;
}

}  // namespace

std::vector<ControlPlacement> settingsWindowLayout(std::string_view linkText) {
    Layout l;
    constexpr int left = kSettingsMarginX;
    constexpr int right = 460;

    // An "&" in a label or button marks its keyboard shortcut (Alt and the
    // letter). Buttons and check boxes act on their shortcut, so theirs are
    // unique; a few labels share a letter, and pressing it again moves on.
    addHeading(l, "Camera & board", left, kSettingsMarginY);
    addEditRow(l, "Overhead orbit s&peed (0 = fixed)", kOrbitSpeedBox, left, 44);
    addEditRow(l, "Overhead camera &distance", kCameraDistanceBox, left, 74);
    addEditRow(l, "Camera &tilt (degrees)", kCameraTiltBox, left, 104);
    addComboRow(l, "&Initial view", kInitialViewList, left, 134, {"White - Black", "Black - White", "White", "Black"});

    addHeading(l, "Chess game", left, 180);
    addComboRow(l, "&Gap between moves mode", kGapModeList, left, 209, {"Fixed", "Random"});
    addEditRow(l, "&Fixed gap (seconds)", kFixedGapBox, left, 239);
    addEditRow(l, "Random mi&nimum (seconds)", kRandomMinimumBox, left, 269);
    addEditRow(l, "Random ma&ximum (seconds)", kRandomMaximumBox, left, 299);

    addHeading(l, "Captured pieces", left, 345);
    addCheckRow(l, "Display Capt&ured Pieces", kShowCapturedCheck, left, 374);
    addEditRow(l, "Captured piece sc&ale (%)", kCapturedScaleBox, left, 404);

    addHeading(l, "Moving hand", left, 450);
    addCheckRow(l, "Show &hand moving pieces", kShowHandCheck, left, 479);
    addSliderRow(l, "Hand opacit&y", kHandOpacitySlider, kHandOpacityLabel, left, 509);

    addHeading(l, "Scene & rendering", right, kSettingsMarginY);
    addEditRow(l, "Wireframe thic&kness (1-6)", kWireThicknessBox, right, 44);
    addEditRow(l, "Frame-rate &limit (10-60 FPS)", kFrameRateBox, right, 74);
    addComboRow(l, "&Piece rendering", kRenderModeList, right, 104, {"Wireframe", "Solid 3D", "Solid + Wireframe"});
    addComboRow(l, "&Shading style", kShadingStyleList, right, 134, {"Faceted", "Smoothed"});
    addSliderRow(l, "S&moothing amount", kSmoothingSlider, kSmoothingLabel, right, 164);
    addSliderRow(l, "Wire o&verlay opacity", kWireOpacitySlider, kWireOpacityLabel, right, 194);
    addComboRow(l, "Polygon detai&l", kPolygonDetailList, right, 224, {"Low", "Medium", "High"});
    addEditRow(l, "&Lighting strength", kLightStrengthBox, right, 254);
    addEditRow(l, "&Ambient light", kAmbientLightBox, right, 284);
    addEditRow(l, "Shading co&ntrast", kShadingContrastBox, right, 314);
    addEditRow(l, "S&pecular highlight strength", kSpecularStrengthBox, right, 344);
    addCheckRow(l, "Slo&wly move the light source", kMovingLightCheck, right, 374);
    // A display choice, stored beside the settings' text.
    addCheckRow(l, "Smooth &edges", kSmoothEdgesCheck, right, 404);

    // The games to play, in the right column's space below the light: the
    // source, the PGN file or folder with its Browse button, and a status
    // line of up to two lines beside the button.
    constexpr int columnEnd = right + kColumnWidth;
    addHeading(l, "Games", right, 440);
    addComboRow(l, "Pla&y", kGamesSourceList, right, 469, {"The 200 famous games", "My games", "Both"});
    addEditRow(l, "P&GN file or folder", kGamesPathBox, right, 499);
    add(l, ControlKind::Status, "", kGamesStatusText, right, 529, kColumnWidth - 100, 2 * kRowHeight);
    add(l, ControlKind::Button, "&Browse...", kGamesBrowseButton, columnEnd - 90, 529, 90, kButtonHeight);

    // The link sits directly right of the donation line, which ends with a space.
    add(l, ControlKind::Text, "If you enjoy using this screen saver, please make a donation to the author at ", 0, left,
        595, 525, kRowHeight);
    add(l, ControlKind::Link, std::string(linkText), kWebsiteLink, left + 525, 595, 125, kRowHeight);

    // The buttons end where the right column does.
    add(l, ControlKind::Button, "&Restore Defaults", kRestoreDefaultsButton, left, 630, 120, kButtonHeight);
    add(l, ControlKind::DefaultButton, "&OK", kOkButton, columnEnd - 188, 630, 90, kButtonHeight);
    add(l, ControlKind::Button, "&Cancel", kCancelButton, columnEnd - 90, 630, 90, kButtonHeight);
    return l;
}

PixelSize layoutClientSize(const std::vector<ControlPlacement>& layout) {
    return arrangedClientSize(layout, 96, kRowHeight);
}

PixelSize arrangedClientSize(const std::vector<ControlPlacement>& arranged, int dpi, int fieldHeight) {
    PixelSize extent;
    for (const ControlPlacement& p : arranged) {
        const int height = p.Kind == ControlKind::DropDownList ? fieldHeight : p.Height;
        extent.Width = std::max(extent.Width, p.X + p.Width);
        extent.Height = std::max(extent.Height, p.Y + height);
    }
    return {extent.Width + scaleForDpi(kSettingsMarginX, dpi), extent.Height + scaleForDpi(kSettingsMarginY, dpi)};
}

int fittingLayoutDpi(int dpi, PixelSize client96, PixelSize frame, PixelSize work) {
    const auto fits = [&](int d) {
        return scaleForDpi(client96.Width, d) + frame.Width <= work.Width &&
               scaleForDpi(client96.Height, d) + frame.Height <= work.Height;
    };
    const int lowest = std::min(dpi, kMinimumLayoutDpi);
    int d = dpi;
    while (d > lowest && !fits(d)) --d;
    return d;
}

PixelRect centredInWorkArea(PixelSize size, PixelRect work) {
    const int x = work.X + std::max(0, (work.Width - size.Width) / 2);
    const int y = work.Y + std::max(0, (work.Height - size.Height) / 2);
    return {x, y, size.Width, size.Height};
}

PixelRect keptInWorkArea(PixelSize size, PixelRect wanted, PixelRect work) {
    const auto keep = [](int at, int length, int start, int room) {
        return std::max(start, std::min(at, start + room - length));
    };
    return {keep(wanted.X, size.Width, work.X, work.Width), keep(wanted.Y, size.Height, work.Y, work.Height),
            size.Width, size.Height};
}

std::vector<ControlPlacement> arrangeSettingsLayout(const std::vector<ControlPlacement>& layout, int dpi,
                                                    const TextMeasure& measure) {
    std::vector<ControlPlacement> out;
    out.reserve(layout.size());
    const int field = measure.FieldHeight;
    const int line = measure.LineHeight;
    // The donation line and the link show their texts as written.
    const auto width = [&](std::string_view text) { return measure.TextWidth(measure.Context, text); };
    for (size_t i = 0; i < layout.size(); ++i) {
        ControlPlacement p = scaledPlacement(layout[i], dpi);
        const int rowY = p.Y;
        switch (p.Kind) {
        case ControlKind::EditBox:
        case ControlKind::CheckBox:
            p.Height = field;
            break;
        case ControlKind::Label:
        case ControlKind::ValueLabel:
            p.Y = rowY + (field - line) / 2;
            p.Height = line;
            break;
        case ControlKind::Slider:
            p.Y = rowY + (field - p.Height) / 2;
            break;
        case ControlKind::Status:
            p.Height = 2 * line;
            break;
        case ControlKind::Text:
            p.Height = line;
            if (isDonationLine(layout, i) && measure.TextWidth) p.Width = width(p.Text);
            break;
        case ControlKind::Link:
            p.Height = line;
            if (!out.empty()) {
                p.X = out.back().X + out.back().Width;
                p.Y = out.back().Y;
                if (measure.TextWidth) p.Width = width(p.Text) + 1;
            }
            break;
        case ControlKind::DropDownList:
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            break;
        }
        out.push_back(std::move(p));
    }
    return out;
}

char mnemonicOf(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

std::string shownText(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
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
