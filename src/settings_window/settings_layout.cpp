/*
 * Describes the settings window as a list of placements and fits that list to a screen.
 * settingsWindowLayout sets positions and sizes in units of 96 DPI; arrangeSettingsLayout scales
 * them and widens columns and buttons to the measured words; arrangedClientSize measures the
 * result. The order of the list carries meaning, since the version text and the link are placed
 * from the entry arranged just before them. Other functions choose a DPI at which the window fits,
 * position it in the work area and interpret the "&" marks of captions. The code keeps no state
 * and gets text widths through TextMeasure.
 */
#include "settings_window/settings_layout.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/settings.h"
#include "app/text_utf.h"

namespace {

using Layout = std::vector<ControlPlacement>;

// Row shapes, in layout units: a label, then the field at kFieldOffset; edit
// boxes and lists share one width, and a slider with its value label ends
// where they do.
constexpr int kLabelWidth = 218;
// Must stay above kLabelWidth: rightOfLabels tells a field from a label by its starting past the
// label's width, here by 4 units.
constexpr int kFieldOffset = 222;
constexpr int kFieldWidth = 180;
constexpr int kColumnWidth = kFieldOffset + kFieldWidth;
constexpr int kSliderWidth = 92;
// 222 + 92 + 4 = 318 units from the column's start, which leaves the value label 84 of the
// column's 402.
constexpr int kValueLabelOffset = kFieldOffset + kSliderWidth + 4;
constexpr int kRowHeight = 22;
constexpr int kSliderHeight = 26;
constexpr int kButtonHeight = 26;
// Height of a list with its drop-down part open. It overlaps the rows below, so arrangedClientSize
// counts the closed field instead.
constexpr int kListHeightOpen = 180;

// Room a label keeps after its text, a check box for its box, a button
// around its text; the gaps beside the version and between OK and Cancel.
constexpr int kLabelGap = 10;
constexpr int kCheckBoxRoom = 24;
constexpr int kButtonPadding = 24;
constexpr int kButtonGap = 12;
constexpr int kOkCancelGap = 8;
// The rows of the window's foot.
constexpr int kDonationY = 595;
// Rows from kDonationY down, this one included, belong to neither column: arrangeSettingsLayout
// neither counts their words towards a column's width nor shifts them with it.
constexpr int kButtonRowY = 630;

// 0 for the left column, 1 for the right one.
int columnOf(const ControlPlacement& p) { return p.X >= kRightColumnX ? 1 : 0; }

// True for what stands right of its column's labels (fields, value labels,
// the second check box of a row), above the window's foot.
bool rightOfLabels(const ControlPlacement& p) {
    // Compares with constants in layout units, so it needs the placement as it was before scaling.
    // A field, at 222 from its column's start, counts as right of the labels; the label at the
    // column's start does not.
    return p.Y < kDonationY && p.X > (columnOf(p) == 0 ? kSettingsMarginX : kRightColumnX) + kLabelWidth;
}

// Upper case of the letters an access key can be: Latin, Latin-1 and Cyrillic.
char32_t upperCaseLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    // These letters stand 0x20 above their capitals: 0xE9 (é) becomes 0xC9 (É). 0xF7 is the
    // division sign, which has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // The basic Cyrillic small letters also stand 0x20 above their capitals.
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    // The further Cyrillic letters are 0x50 apart: 0x451 (ё) becomes 0x401 (Ё).
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

void add(Layout& layout, ControlKind kind, std::string text, int id, int x, int y, int width, int height) {
    // The last member, the list items, starts empty; addComboRow fills it in afterwards.
    layout.push_back({kind, std::move(text), id, x, y, width, height, {}});
}

void addHeading(Layout& layout, std::string text, int x, int y) {
    add(layout, ControlKind::Text, std::move(text), 0, x, y, kColumnWidth, kRowHeight);
}

void addEditRow(Layout& layout, std::string label, int id, int x, int y) {
    // The label goes directly before its field. Windows hands a label's access key to the next
    // control that can take the focus, so controls created in this order get the key meant for
    // them.
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::EditBox, "", id, x + kFieldOffset, y, kFieldWidth, kRowHeight);
}

// The list's height includes its open drop-down part.
void addComboRow(Layout& layout, std::string label, int id, int x, int y, std::vector<std::string> items) {
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::DropDownList, "", id, x + kFieldOffset, y, kFieldWidth, kListHeightOpen);
    // The list was added by the line above, so it is the last entry.
    layout.back().Items = std::move(items);
}

void addSliderRow(Layout& layout, std::string label, int id, int valueLabelId, int x, int y) {
    add(layout, ControlKind::Label, std::move(label), 0, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::Slider, "", id, x + kFieldOffset, y, kSliderWidth, kSliderHeight);
    add(layout, ControlKind::ValueLabel, "", valueLabelId, x + kValueLabelOffset, y,
        kColumnWidth - kValueLabelOffset, kRowHeight);
}

void addCheckRow(Layout& layout, std::string text, int id, int x, int y) {
    // A lone check box starts at the column's edge and spans the column, so arrangeSettingsLayout
    // lets its words widen the column.
    add(layout, ControlKind::CheckBox, std::move(text), id, x, y, kColumnWidth, kRowHeight);
}

// Two check boxes on one row: the first as wide as a label, the second
// where the row's field would be.
void addCheckPair(Layout& layout, std::string first, int firstId, std::string second, int secondId, int x, int y) {
    // The first box starts where labels do and can widen the column like one. The second starts
    // past the labels, so rightOfLabels holds for it and it is widened by itself.
    add(layout, ControlKind::CheckBox, std::move(first), firstId, x, y, kLabelWidth, kRowHeight);
    add(layout, ControlKind::CheckBox, std::move(second), secondId, x + kFieldOffset, y, kFieldWidth, kRowHeight);
}

bool isDonationLine(const Layout& layout, size_t i) {
    // The donation line is known by its neighbour, a text directly followed by a link, and not by
    // an identifier. An entry put between the two would break this.
    return layout[i].Kind == ControlKind::Text && i + 1 < layout.size() && layout[i + 1].Kind == ControlKind::Link;
}

}  // namespace

std::vector<ControlPlacement> settingsWindowLayout(std::string_view linkText, const SettingsTexts& t,
                                                   std::string_view decimalSeparator) {
    Layout l;
    constexpr int left = kSettingsMarginX;
    constexpr int right = kRightColumnX;
    // The range in a caption comes from the field table and is not written out here, so a change
    // of limits there reaches the caption.
    const auto number = [&](const NumberText& text, const char* key) {
        return rangeLabel(t, text, settingsFieldWithKey(key)->Limits, decimalSeparator);
    };
    // Copies the words into strings of the layout's own, so the list does not depend on the
    // lifetime of the texts.
    const auto items = [](const auto& list) { return std::vector<std::string>(list.begin(), list.end()); };

    addHeading(l, std::string(t.CameraHeading), left, kSettingsMarginY);
    // Rows of fields stand 30 units apart, 8 more than their height of 22.
    addEditRow(l, number(t.OrbitSpeed, "orbit_speed"), kOrbitSpeedBox, left, 44);
    addEditRow(l, number(t.CameraDistance, "camera_distance"), kCameraDistanceBox, left, 74);
    addEditRow(l, number(t.CameraTilt, "camera_tilt_deg"), kCameraTiltBox, left, 104);
    addComboRow(l, std::string(t.InitialView), kInitialViewList, left, 134, items(t.InitialViewItems));
    addComboRow(l, std::string(t.BoardSet), kBoardSetList, left, 164, items(t.BoardSetItems));

    addHeading(l, std::string(t.GameHeading), left, 206);
    // An item's position is its value: the form code casts the selected index to
    // MoveGapModeChoice, so the items must keep the order of that enum. The same goes for the
    // shading styles below.
    addComboRow(l, std::string(t.GapMode), kGapModeList, left, 235, items(t.GapModeItems));
    addEditRow(l, number(t.FixedGap, "move_gap_sec"), kFixedGapBox, left, 265);
    addEditRow(l, number(t.RandomMinimum, "move_gap_min_sec"), kRandomMinimumBox, left, 295);
    addEditRow(l, number(t.RandomMaximum, "move_gap_max_sec"), kRandomMaximumBox, left, 325);
    addCheckPair(l, std::string(t.ShowMoves), kShowMovesCheck, std::string(t.EvaluationBar), kEvaluationBarCheck, left,
                 355);

    addHeading(l, std::string(t.CapturedHeading), left, 397);
    addCheckRow(l, std::string(t.ShowCaptured), kShowCapturedCheck, left, 426);
    addEditRow(l, number(t.CapturedScale, "captured_piece_scale"), kCapturedScaleBox, left, 456);

    addHeading(l, std::string(t.HandHeading), left, 498);
    addCheckRow(l, std::string(t.ShowHand), kShowHandCheck, left, 527);
    addSliderRow(l, std::string(t.HandOpacity), kHandOpacitySlider, kHandOpacityLabel, left, 557);

    addHeading(l, std::string(t.SceneHeading), right, kSettingsMarginY);
    addEditRow(l, number(t.WireThickness, "wireframe_thickness"), kWireThicknessBox, right, 44);
    addEditRow(l, number(t.FrameRate, "fps"), kFrameRateBox, right, 74);
    addComboRow(l, std::string(t.RenderMode), kRenderModeList, right, 104, items(t.RenderModeItems));
    addComboRow(l, std::string(t.ShadingStyle), kShadingStyleList, right, 134, items(t.ShadingStyleItems));
    addSliderRow(l, std::string(t.SmoothingAmount), kSmoothingSlider, kSmoothingLabel, right, 164);
    addSliderRow(l, std::string(t.WireOpacity), kWireOpacitySlider, kWireOpacityLabel, right, 194);
    addComboRow(l, std::string(t.PolygonDetail), kPolygonDetailList, right, 224, items(t.PolygonDetailItems));
    addEditRow(l, number(t.LightStrength, "light_strength"), kLightStrengthBox, right, 254);
    addEditRow(l, number(t.AmbientLight, "ambient_light"), kAmbientLightBox, right, 284);
    addEditRow(l, number(t.ShadingContrast, "shading_contrast"), kShadingContrastBox, right, 314);
    addEditRow(l, number(t.SpecularStrength, "specular_strength"), kSpecularStrengthBox, right, 344);
    addCheckRow(l, std::string(t.MovingLight), kMovingLightCheck, right, 372);
    addCheckPair(l, std::string(t.Shadows), kShadowsCheck, std::string(t.Reflections), kReflectionsCheck, right, 398);
    addCheckPair(l, std::string(t.MarkLastMove), kMarkLastMoveCheck, std::string(t.SmoothEdges), kSmoothEdgesCheck,
                 right, 424);

    // The games to play, in the right column's space below the light: the
    // source, the PGN file or folder with its Browse button, and a status
    // line of up to two lines beside the button.
    constexpr int columnEnd = right + kColumnWidth;
    addHeading(l, std::string(t.GamesHeading), right, 460);
    addComboRow(l, std::string(t.GamesSource), kGamesSourceList, right, 489, items(t.GamesSourceItems));
    addEditRow(l, std::string(t.GamesPath), kGamesPathBox, right, 519);
    // The 100 units left free are the Browse button's 90 and a gap of 10. arrangeSettingsLayout
    // sets this width again once the button's final width is known.
    add(l, ControlKind::Status, "", kGamesStatusText, right, 549, kColumnWidth - 100, 2 * kRowHeight);
    add(l, ControlKind::Button, std::string(t.Browse), kGamesBrowseButton, columnEnd - 90, 549, 90, kButtonHeight);

    // The link sits directly right of the donation line, which ends with a space.
    add(l, ControlKind::Text, std::string(t.Donation), 0, left, kDonationY, 525, kRowHeight);
    // Must come directly after the donation line: isDonationLine recognises that line by this
    // entry, and the link is later placed at the right edge of the entry before it.
    add(l, ControlKind::Link, std::string(linkText), kWebsiteLink, left + 525, kDonationY, 125, kRowHeight);

    // The buttons end where the right column does; the version stands
    // beside Restore defaults.
    add(l, ControlKind::Button, std::string(t.RestoreDefaults), kRestoreDefaultsButton, left, kButtonRowY, 120,
        kButtonHeight);
    // Must come directly after Restore defaults, from which arrangeSettingsLayout positions it.
    // The offset of 132 is the button's 120 plus a gap of 12.
    add(l, ControlKind::Text, fillIn(t.Version, {programVersion()}), kVersionText, left + 132, kButtonRowY + 4, 150,
        kRowHeight);
    // 188 is two buttons of 90 and the 8 between them, so OK ends 8 units before Cancel begins.
    add(l, ControlKind::DefaultButton, std::string(t.Ok), kOkButton, columnEnd - 188, kButtonRowY, 90, kButtonHeight);
    add(l, ControlKind::Button, std::string(t.Cancel), kCancelButton, columnEnd - 90, kButtonRowY, 90, kButtonHeight);
    return l;
}

PixelSize layoutClientSize(const std::vector<ControlPlacement>& layout) {
    // At 96 DPI scaling changes nothing, so the layout can be measured by the same function as an
    // arranged one.
    return arrangedClientSize(layout, 96, kRowHeight);
}

PixelSize arrangedClientSize(const std::vector<ControlPlacement>& arranged, int dpi, int fieldHeight) {
    PixelSize extent;
    for (const ControlPlacement& p : arranged) {
        const int height = p.Kind == ControlKind::DropDownList ? fieldHeight : p.Height;
        extent.Width = std::max(extent.Width, p.X + p.Width);
        extent.Height = std::max(extent.Height, p.Y + height);
    }
    // The placements already start inside the left and top margins, so only the right and bottom
    // ones are added.
    return {extent.Width + scaleForDpi(kSettingsMarginX, dpi), extent.Height + scaleForDpi(kSettingsMarginY, dpi)};
}

int fittingLayoutDpi(int dpi, PixelSize client96, PixelSize frame, PixelSize work) {
    // The frame is added as given and does not shrink with d; only the client area is scaled.
    const auto fits = [&](int d) {
        return scaleForDpi(client96.Width, d) + frame.Width <= work.Width &&
               scaleForDpi(client96.Height, d) + frame.Height <= work.Height;
    };
    // A DPI already below the minimum becomes its own lower bound, so the loop leaves it unchanged
    // and does not raise it.
    const int lowest = std::min(dpi, kMinimumLayoutDpi);
    int d = dpi;
    while (d > lowest && !fits(d)) --d;
    // The DPI comes down in steps of one, so this is the largest that fits. When none down to
    // lowest does, lowest itself is returned, and the window is then larger than the work area.
    return d;
}

PixelRect centredInWorkArea(PixelSize size, PixelRect work) {
    // A window wider than the work area gets an offset of 0: 1200 in a width of 1000 would
    // otherwise start 100 pixels to the left of it. The height is treated the same way.
    const int x = work.X + std::max(0, (work.Width - size.Width) / 2);
    const int y = work.Y + std::max(0, (work.Height - size.Height) / 2);
    return {x, y, size.Width, size.Height};
}

PixelRect keptInWorkArea(PixelSize size, PixelRect wanted, PixelRect work) {
    const auto keep = [](int at, int length, int start, int room) {
        // The start of the area is applied last and so wins when the window is too long. With a
        // start of 0, room for 1000 and a length of 1200, the inner part gives at most -200 and
        // the result is 0, which keeps the top left corner in view.
        return std::max(start, std::min(at, start + room - length));
    };
    return {keep(wanted.X, size.Width, work.X, work.Width), keep(wanted.Y, size.Height, work.Y, work.Height),
            size.Width, size.Height};
}

std::vector<ControlPlacement> arrangeSettingsLayout(const std::vector<ControlPlacement>& layout, int dpi,
                                                    const TextMeasure& measure) {
    std::vector<ControlPlacement> out;
    out.reserve(layout.size());
    // The font's field and line heights are used as they come, as pixels, unlike the layout's
    // lengths, which go through scaleForDpi.
    const int field = measure.FieldHeight;
    const int line = measure.LineHeight;
    // Measures a caption without its access-key marks. With no TextWidth entry the result is 0,
    // and the comparisons below then keep the widths of the scaled layout.
    const auto width = [&](std::string_view text) {
        return measure.TextWidth ? measure.TextWidth(measure.Context, shownText(text)) : 0;
    };
    // Measures the text unchanged, for headings, the donation line, the version and the link.
    const auto shownWidth = [&](std::string_view text) {
        return measure.TextWidth ? measure.TextWidth(measure.Context, text) : 0;
    };

    // How much wider each column's labels, check boxes and headings need it
    // to be than the 96-DPI layout makes it, at this DPI and in this font.
    std::array<int, 2> extra{0, 0};
    for (const ControlPlacement& p : layout) {
        if (p.Y >= kDonationY) continue;
        const int column = columnOf(p);
        const int scaledWidth = scaleForDpi(p.Width, dpi);
        int need = 0;
        if (p.Kind == ControlKind::Label) need = width(p.Text) + scaleForDpi(kLabelGap, dpi);
        // The second check box of a pair is left out, because it takes the width it needs by
        // itself in the second pass.
        if (p.Kind == ControlKind::CheckBox && !rightOfLabels(p)) {
            need = width(p.Text) + scaleForDpi(kCheckBoxRoom, dpi);
        }
        if (p.Kind == ControlKind::Text) need = shownWidth(p.Text);
        // Starting from 0, a column can grow but not shrink. At 96 DPI a label whose words take
        // 230 pixels needs 240 with its gap, against a width of 218, so its column grows by at
        // least 22.
        extra[column] = std::max(extra[column], need - scaledWidth);
    }
    // The right column is pushed along by the growth of the left one and then grows itself, so its
    // end moves by both amounts.
    const int columnEnd = scaleForDpi(kRightColumnX + kColumnWidth, dpi) + extra[0] + extra[1];
    const int buttonPadding = scaleForDpi(kButtonPadding, dpi);
    const auto buttonWidth = [&](const ControlPlacement& p) {
        // Expects a placement that is already scaled, as its width is compared with pixels.
        return std::max(p.Width, width(p.Text) + buttonPadding);
    };

    for (size_t i = 0; i < layout.size(); ++i) {
        ControlPlacement p = scaledPlacement(layout[i], dpi);
        const int rowY = p.Y;
        // Both this and the next test use the unscaled entry, because they compare with constants
        // in layout units.
        const int column = columnOf(layout[i]);
        const bool besideLabels = rightOfLabels(layout[i]);
        if (layout[i].Y < kDonationY) {
            // Right of a column's labels everything moves over by the
            // column's extra width; what spans the column grows by it.
            if (column == 1) p.X += extra[0];
            if (besideLabels) {
                p.X += extra[column];
            } else {
                p.Width += extra[column];
            }
        }
        switch (p.Kind) {
        case ControlKind::CheckBox:
            // The second of a row's two check boxes takes the room its words need.
            if (besideLabels) p.Width = std::max(p.Width, width(p.Text) + scaleForDpi(kCheckBoxRoom, dpi));
            p.Height = field;
            break;
        case ControlKind::EditBox:
            p.Height = field;
            break;
        case ControlKind::Label:
        case ControlKind::ValueLabel:
            // Centres the line of text on the height of the field beside it: with a field of 24
            // and a line of 16 it moves down by 4.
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
            // The link takes its position from the right edge of this text, so the width must be
            // exactly that of the words for the two to read as one line.
            if (isDonationLine(layout, i) && measure.TextWidth) p.Width = shownWidth(p.Text);
            if (p.Id == kVersionText && !out.empty()) {
                // Beside the button before it, on its middle.
                const ControlPlacement& button = out.back();
                // The button before it has already been arranged, so its width includes what its
                // own words needed.
                p.X = button.X + button.Width + scaleForDpi(kButtonGap, dpi);
                p.Y = button.Y + (button.Height - line) / 2;
                if (measure.TextWidth) p.Width = shownWidth(p.Text) + 1;
            }
            break;
        case ControlKind::Link:
            p.Height = line;
            if (!out.empty()) {
                p.X = out.back().X + out.back().Width;
                p.Y = out.back().Y;
                if (measure.TextWidth) p.Width = shownWidth(p.Text) + 1;
            }
            break;
        case ControlKind::DropDownList:
            // Keeps the scaled height of the open list, which must not be cut to the field height
            // as an edit box's is.
            break;
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            // The button grows to the right here; those that must end at the column's edge are
            // moved back after the loop.
            p.Width = buttonWidth(p);
            break;
        }
        out.push_back(std::move(p));
    }

    // Browse and the status line beside it, and OK and Cancel, end where the
    // right column does, however wide their words have made them.
    const auto at = [&](int id) -> ControlPlacement* {
        // The pointer leads into out, so it holds only as long as nothing more is added; that is
        // why the lookups come after the loop. A layout without the control gives null, and the
        // steps below then leave it out.
        for (ControlPlacement& p : out) {
            if (p.Id == id) return &p;
        }
        return nullptr;
    };
    const int gap = scaleForDpi(kButtonGap, dpi);
    if (ControlPlacement* browse = at(kGamesBrowseButton)) {
        browse->X = columnEnd - browse->Width;
        // The status line has its final position by now, so it simply takes what lies between
        // there and the button, less the gap.
        if (ControlPlacement* status = at(kGamesStatusText)) status->Width = browse->X - gap - status->X;
    }
    ControlPlacement* cancel = at(kCancelButton);
    ControlPlacement* ok = at(kOkButton);
    if (cancel && ok) {
        // Cancel is placed first because OK is measured back from its new position.
        cancel->X = columnEnd - cancel->Width;
        ok->X = cancel->X - scaleForDpi(kOkCancelGap, dpi) - ok->Width;
    }
    return out;
}

char32_t mnemonicOf(std::string_view text) {
    // Stopping before the last character leaves out an "&" at the very end, which marks nothing.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled "&" stands for the character itself, and the step below skips its second half.
        // In "A && &B" the pair is passed over and the key is B.
        if (text[i + 1] != '&') {
            // Decoded from UTF-8 because the key may be a letter of several bytes, such as a
            // Cyrillic one.
            const std::u32string after = utf8ToUtf32(text.substr(i + 1));
            return after.empty() ? 0 : upperCaseLetter(after[0]);
        }
        ++i;
    }
    return 0;
}

std::string shownText(std::string_view text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Drops the "&" and keeps whatever follows it: "&File" gives "File", "A && B" gives "A &
        // B", and an "&" at the end stays. Going byte by byte suits UTF-8, where the value of "&"
        // does not occur inside a longer character.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

int scaleForDpi(int length, int dpi) {
    // The product is formed in long long, as a large length times the DPI could overflow an int.
    const long long scaled = static_cast<long long>(length) * dpi;
    // Half of 96 is added before dividing, to round to the nearest pixel; since division cuts
    // towards zero, it is subtracted for negative lengths. At 144 DPI, 3 gives 480 / 96 = 5 and -3
    // gives -5.
    const long long rounded = scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96;
    return static_cast<int>(rounded);
}

ControlPlacement scaledPlacement(ControlPlacement placement, int dpi) {
    // Position and size are rounded separately, so a right edge can lie a pixel off the scaled
    // sum: at 144 DPI an X of 1 and a width of 1 become 2 and 2, ending at 4, while 2 scales to 3.
    placement.X = scaleForDpi(placement.X, dpi);
    placement.Y = scaleForDpi(placement.Y, dpi);
    placement.Width = scaleForDpi(placement.Width, dpi);
    placement.Height = scaleForDpi(placement.Height, dpi);
    return placement;
}

std::string hostNameOf(std::string_view address) {
    const size_t scheme = address.find("://");
    std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
    // The path is cut off before the "@" is looked for, so one in the path is not taken for the
    // end of a user name. With none of these characters, the whole rest is kept.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // Leaves out a port, so "host:8080" gives "host".
    return std::string(rest.substr(0, rest.find(':')));
}
