#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/text_utf.h"
#include "settings_window/settings_layout.h"
#include "settings_window/settings_texts.h"

namespace {

// The right and bottom edges are exclusive: a control at X 10 that is 20 wide has right 30, and
// pixel 30 is already outside it.
struct Box {
    int left, top, right, bottom;
};

// What a control covers when the window is shown: a drop-down list's height
// includes its open list, but closed it is one field high.
Box visibleBox(const ControlPlacement& p, int fieldHeight = 22) {
    const int height = p.Kind == ControlKind::DropDownList ? fieldHeight : p.Height;
    return {p.X, p.Y, p.X + p.Width, p.Y + height};
}

// The strict comparisons let boxes touch without overlapping: one ending at right 10 and another
// starting at left 10 are neighbours. With <= instead, controls placed edge to edge would be
// reported.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The kinds that may follow a row's label. Check boxes and buttons carry their own text and value
// labels follow a slider, so none of these count as fields here.
bool isField(ControlKind kind) {
    return kind == ControlKind::EditBox || kind == ControlKind::DropDownList || kind == ControlKind::Slider;
}

TEST(SettingsLayout, FortySevenControlsOfSeventyFourWindowsInEveryLanguage) {
    for (const SettingsTexts* texts : allSettingsTexts()) {
        SCOPED_TRACE(std::string(texts->Language));
        const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example", *texts);
        ASSERT_EQ(layout.size(), 74u);

        // A row's label comes right before its field, on the same row; a slider
        // row ends with its value label.
        size_t rowLabels = 0;
        size_t valueLabels = 0;
        std::set<int> ids;
        for (size_t i = 0; i < layout.size(); ++i) {
            const ControlPlacement& p = layout[i];
            if (p.Kind == ControlKind::Label) {
                ++rowLabels;
                ASSERT_LT(i + 1, layout.size());
                EXPECT_TRUE(isField(layout[i + 1].Kind)) << p.Text;
                EXPECT_EQ(layout[i + 1].Y, p.Y) << p.Text;
            }
            if (p.Kind == ControlKind::ValueLabel) {
                ++valueLabels;
                EXPECT_EQ(layout[i - 1].Kind, ControlKind::Slider);
            }
            if (p.Id != 0) {
                EXPECT_TRUE(ids.insert(p.Id).second) << "identifier " << p.Id << " twice";
            }
            const bool setByTheProgram = p.Kind == ControlKind::ValueLabel || p.Kind == ControlKind::Status ||
                                         p.Kind == ControlKind::EditBox || p.Kind == ControlKind::DropDownList ||
                                         p.Kind == ControlKind::Slider;
            EXPECT_EQ(p.Text.empty(), setByTheProgram) << i << " '" << p.Text << "'";
        }
        const size_t rows = layout.size() - rowLabels - valueLabels;
        EXPECT_EQ(rows, 47u);
        EXPECT_EQ(ids.size(), 43u);

        EXPECT_EQ(layout.front().Text, texts->CameraHeading);
        EXPECT_EQ(layout[layout.size() - 5].Text, "varnek.example");
        EXPECT_EQ(layout[layout.size() - 5].Kind, ControlKind::Link);
        EXPECT_EQ(layout[layout.size() - 3].Text, fillIn(texts->Version, {programVersion()}));
        EXPECT_EQ(layout.back().Text, texts->Cancel);
    }
}

TEST(SettingsLayout, EnglishWordsAndLimits) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    const auto textOf = [&](int fieldId) {
        for (size_t i = 1; i < layout.size(); ++i) {
            if (layout[i].Id == fieldId) return shownText(layout[i - 1].Text);
        }
        return std::string();
    };
    EXPECT_EQ(layout[0].Text, "Camera and board");
    EXPECT_EQ(textOf(kCameraTiltBox), "Camera tilt (-30 to 30\u00B0)");
    EXPECT_EQ(textOf(kOrbitSpeedBox), "Orbit speed (0 to 4; 0 = fixed)");
    EXPECT_EQ(textOf(kShadingContrastBox), "Shading contrast (0.1 to 2.5)");
    EXPECT_EQ(textOf(kFrameRateBox), "Maximum frame rate (10 to 60 FPS)");
    EXPECT_EQ(textOf(kFixedGapBox), "Fixed gap (0 to 20 s)");
    EXPECT_EQ(programVersion().substr(0, 2), "1.");
    EXPECT_EQ(layout[layout.size() - 3].Text, "Version " + std::string(programVersion()));
    // With a decimal comma the limits are written with it.
    const std::vector<ControlPlacement> german =
        settingsWindowLayout("varnek.example", settingsTextsFor(0x0407), ",");
    bool found = false;
    for (const ControlPlacement& p : german) found = found || shownText(p.Text) == "Schattierungskontrast (0,1 bis 2,5)";
    EXPECT_TRUE(found);
}

// One style of capitals: a text starts with a capital and its later words
// are lower case, except for abbreviations (PGN, FPS, 3D) and what follows a
// full stop.
TEST(SettingsLayout, EnglishTextsAreInSentenceCase) {
    for (const ControlPlacement& p : settingsWindowLayout("varnek.example")) {
        if (p.Kind == ControlKind::Link || p.Text.empty()) continue;
        const std::string text = shownText(p.Text);
        bool first = true;
        for (size_t i = 0; i < text.size(); ++i) {
            const bool wordStart = i == 0 || text[i - 1] == ' ';
            if (!wordStart || !std::isalpha(static_cast<unsigned char>(text[i]))) continue;
            size_t end = text.find_first_of(" ,;()", i);
            const std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            const bool abbreviation = word.size() > 1 && std::all_of(word.begin(), word.end(), [](char c) {
                                          return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(c);
                                      });
            const bool capital = std::isupper(static_cast<unsigned char>(text[i])) != 0;
            if (!abbreviation) { EXPECT_EQ(capital, first) << "'" << word << "' in '" << text << "'"; }
            first = false;
        }
        EXPECT_EQ(text.find("screensaver"), std::string::npos) << text;
    }
}

TEST(SettingsLayout, NothingOverlapsAndEverythingFitsTheClientArea) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    const PixelSize client = layoutClientSize(layout);
    for (size_t i = 0; i < layout.size(); ++i) {
        const Box a = visibleBox(layout[i]);
        EXPECT_GE(a.left, kSettingsMarginX) << layout[i].Text;
        EXPECT_LE(a.right, client.Width - kSettingsMarginX) << layout[i].Text << " " << layout[i].Id;
        EXPECT_LE(a.bottom, client.Height - kSettingsMarginY) << layout[i].Text << " " << layout[i].Id;
        // Starting at i + 1 compares each pair once and never a control with itself, which would
        // always overlap.
        for (size_t j = i + 1; j < layout.size(); ++j) {
            EXPECT_FALSE(overlap(a, visibleBox(layout[j])))
                << "'" << layout[i].Text << "' (" << layout[i].Id << ") and '" << layout[j].Text << "' ("
                << layout[j].Id << ")";
        }
    }
}

// The columns line up: every field of a column starts at one x, edit boxes
// and lists share one width, and a slider row ends where they do, as do the
// check boxes and the buttons on the right. Of two check boxes on a row the
// first stands where labels do and ends before the second, which stands
// where fields do.
TEST(SettingsLayout, ColumnsAreAligned) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    std::set<int> fieldLefts, fieldRights, labelLefts;
    std::vector<std::pair<ControlPlacement, ControlPlacement>> pairs;
    for (size_t i = 0; i < layout.size(); ++i) {
        const ControlPlacement& p = layout[i];
        const bool pairFirst = p.Kind == ControlKind::CheckBox && i + 1 < layout.size() &&
                               layout[i + 1].Kind == ControlKind::CheckBox && layout[i + 1].Y == p.Y;
        const bool pairSecond =
            p.Kind == ControlKind::CheckBox && i > 0 && layout[i - 1].Kind == ControlKind::CheckBox && layout[i - 1].Y == p.Y;
        if (pairFirst) pairs.emplace_back(p, layout[i + 1]);
        if (isField(p.Kind) || pairSecond) fieldLefts.insert(p.X);
        if (p.Kind == ControlKind::EditBox || p.Kind == ControlKind::DropDownList || p.Kind == ControlKind::ValueLabel ||
            (p.Kind == ControlKind::CheckBox && !pairFirst)) {
            fieldRights.insert(p.X + p.Width);
        }
        if (p.Kind == ControlKind::Label || (p.Kind == ControlKind::CheckBox && !pairSecond)) labelLefts.insert(p.X);
    }
    EXPECT_EQ(fieldLefts.size(), 2u);
    EXPECT_EQ(fieldRights.size(), 2u);
    EXPECT_EQ(labelLefts.size(), 2u);
    EXPECT_EQ(pairs.size(), 3u);
    for (const auto& [first, second] : pairs) EXPECT_LT(first.X + first.Width, second.X) << first.Text;
    EXPECT_EQ(layout.back().X + layout.back().Width, *fieldRights.rbegin()) << "Cancel ends with the right column";
}

// In every language each label, check box and button has an access key of
// its own, none shared, except for the rows whose field can be disabled on
// its own (the move gaps, the smoothing amount: the key would lead nowhere),
// OK and Cancel (Enter and Esc). The seven display rows take the digits 1 to
// 7 in their Tab order. Texts shown as written have no "&" at all, so that
// none of them takes a key (such as Space) for itself.
TEST(SettingsLayout, EveryLanguageGivesEachControlItsOwnAccessKey) {
    const std::set<int> withoutKey = {kFixedGapBox, kRandomMinimumBox, kRandomMaximumBox, kSmoothingSlider,
                                      kOkButton, kCancelButton};
    const std::set<int> displayRows = {kBoardSetList, kShowMovesCheck,  kEvaluationBarCheck, kShadowsCheck,
                                       kReflectionsCheck, kMarkLastMoveCheck, kSmoothEdgesCheck};
    for (const SettingsTexts* texts : allSettingsTexts()) {
        SCOPED_TRACE(std::string(texts->Language));
        const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example", *texts);
        std::map<char32_t, std::string> byKey;
        size_t keys = 0;
        char32_t nextDigit = U'1';
        for (size_t i = 0; i < layout.size(); ++i) {
            const ControlPlacement& p = layout[i];
            const bool takesKey = p.Kind == ControlKind::Label || p.Kind == ControlKind::CheckBox ||
                                  p.Kind == ControlKind::Button || p.Kind == ControlKind::DefaultButton;
            if (!takesKey) {
                EXPECT_EQ(p.Text.find('&'), std::string::npos) << p.Text;
                continue;
            }
            const int reached = p.Kind == ControlKind::Label ? layout[i + 1].Id : p.Id;
            const char32_t key = mnemonicOf(p.Text);
            EXPECT_LE(std::count(p.Text.begin(), p.Text.end(), '&'), 1) << p.Text;
            if (withoutKey.count(reached)) {
                EXPECT_EQ(key, 0u) << p.Text;
                continue;
            }
            EXPECT_NE(key, 0u) << p.Text;
            EXPECT_NE(key, U' ') << p.Text;
            if (displayRows.count(reached)) {
                EXPECT_EQ(key, nextDigit) << p.Text;
                ++nextDigit;
            } else {
                EXPECT_FALSE(key >= U'0' && key <= U'9') << p.Text;
            }
            const auto [at, unique] = byKey.emplace(key, p.Text);
            EXPECT_TRUE(unique) << "'" << p.Text << "' and '" << at->second << "' share a key";
            ++keys;
        }
        EXPECT_EQ(keys, 31u);
        EXPECT_EQ(nextDigit, U'8');
    }
}

TEST(SettingsLayout, MnemonicsAndShownTexts) {
    struct Case {
        const char* text;
        char32_t letter;
        const char* shown;
    };
    const Case cases[] = {
        {"&OK", 'O', "OK"},
        {"Wireframe thic&kness (1-6)", 'K', "Wireframe thickness (1-6)"},
        {"Camera && board", 0, "Camera & board"},
        {"A && &b", 'B', "A & b"},
        {"trailing &", 0, "trailing &"},
        {"", 0, ""},
        {"Gr&\u00F6\u00DFe", 0xD6, "Gr\u00F6\u00DFe"},
        {"&\u00C9paisseur", 0xC9, "\u00C9paisseur"},
        {"\u041D&\u0430\u043A\u043B\u043E\u043D", 0x410, "\u041D\u0430\u043A\u043B\u043E\u043D"},
        {"\u041F\u043E \u0443\u043C\u043E\u043B&\u0447", 0x427, "\u041F\u043E \u0443\u043C\u043E\u043B\u0447"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mnemonicOf(c.text), c.letter) << c.text;
        EXPECT_EQ(shownText(c.text), c.shown) << c.text;
    }
}

// The scale a monitor gets: its own DPI when the window fits, otherwise the
// largest that fits, never below 96.
TEST(FittingLayoutDpi, ShrinksToTheWorkAreaButNotBelowLegible) {
    // The client size is at 96 DPI and grows with the scale, while the frame is added unscaled: at
    // 120 DPI the width is 800 * 120 / 96 + 16 = 1016.
    const PixelSize client{800, 640};
    const PixelSize frame{16, 39};
    struct Case {
        int dpi;
        PixelSize work;
        int expected;
    };
    const Case cases[] = {
        {96, {1366, 728}, 96},    // fits as it is
        {120, {1920, 1040}, 120}, // 1000 + 16 wide, 800 + 39 high: fits
        {144, {1920, 1040}, 144}, // 1216 x 999
        {192, {1920, 1040}, 150}, // (1040 - 39) * 96 / 640 = 150.15
        {192, {1366, 728}, 103},  // (728 - 39) * 96 / 640 = 103.35
        {168, {1366, 728}, 103},
        {192, {1024, 600}, 96},   // too small even at 96: stays legible
        {72, {640, 480}, 72},     // a monitor below 96 DPI keeps its own
    };
    for (const Case& c : cases) {
        // The tighter direction decides and the result is rounded down. For 192 DPI on 1366 x 728
        // the width would allow (1366 - 16) * 96 / 800 = 162, but the height allows only 103. The
        // 72 DPI case stays at 72 although 480 + 39 rows exceed its 480.
        const int d = fittingLayoutDpi(c.dpi, client, frame, c.work);
        SCOPED_TRACE(std::to_string(c.dpi) + " DPI on " + std::to_string(c.work.Width) + "x" +
                     std::to_string(c.work.Height));
        EXPECT_EQ(d, c.expected);
    }
}

TEST(WindowPlacement, CentredInTheWorkAreaAndKeptInsideIt) {
    const PixelRect work{1920, 0, 1366, 728};  // a second monitor to the right
    const PixelRect centred = centredInWorkArea({800, 600}, work);
    // Half the spare room is added to the work area's own origin: (1366 - 800) / 2 = 283 across
    // and (728 - 600) / 2 = 64 down.
    EXPECT_EQ(centred.X, 1920 + 283);
    EXPECT_EQ(centred.Y, 64);
    // Larger than the work area: the caption stays reachable at its top-left.
    const PixelRect big = centredInWorkArea({1500, 800}, work);
    EXPECT_EQ(big.X, 1920);
    EXPECT_EQ(big.Y, 0);

    struct Case {
        PixelRect wanted;
        int x, y;
    };
    // Only the position of the wanted rectangle counts; its zero size is ignored in favour of the
    // first argument. The furthest allowed corner is 1920 + 1366 - 800 = 2486 and 728 - 600 = 128.
    const Case cases[] = {
        {{2000, 50, 0, 0}, 2000, 50},     // inside: kept
        {{3000, 400, 0, 0}, 2486, 128},   // past the right and bottom edges: moved back
        {{100, -50, 0, 0}, 1920, 0},      // left of the monitor and above it
    };
    for (const Case& c : cases) {
        const PixelRect r = keptInWorkArea({800, 600}, c.wanted, work);
        EXPECT_EQ(r.X, c.x);
        EXPECT_EQ(r.Y, c.y);
        EXPECT_EQ(r.Width, 800);
    }
}

// A rough font: every character (code point) 6 pixels at 96 DPI, scaled.
struct RoughFont {
    int Dpi;
};
int roughWidth(void* context, std::string_view text) {
    return static_cast<int>(utf8ToUtf32(text).size()) * scaleForDpi(6, static_cast<RoughFont*>(context)->Dpi);
}

// Laid out in every language at three scales with a font of the window's
// proportions: nothing overlaps, every text has the room it needs, a
// column's fields start at one x, Cancel and Browse end with the right
// column's fields, labels sit on their field's middle, the link on the
// donation line and the version beside Restore defaults.
TEST(ArrangeSettingsLayout, EveryLanguageFitsAtEveryScale) {
    for (const SettingsTexts* texts : allSettingsTexts()) {
        const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example", *texts, ",");
        for (const int dpi : {96, 144, 192}) {
            SCOPED_TRACE(std::string(texts->Language) + " at " + std::to_string(dpi));
            RoughFont font{dpi};
            TextMeasure measure;
            measure.FieldHeight = scaleForDpi(23, dpi);
            measure.LineHeight = scaleForDpi(15, dpi);
            measure.TextWidth = roughWidth;
            measure.Context = &font;
            const auto width = [&](std::string_view text) { return roughWidth(&font, shownText(text)); };
            const std::vector<ControlPlacement> arranged = arrangeSettingsLayout(layout, dpi, measure);
            ASSERT_EQ(arranged.size(), layout.size());
            std::map<int, std::set<int>> fieldLefts, fieldRights;  // by column
            std::set<int> rightEdges;
            for (size_t i = 0; i < arranged.size(); ++i) {
                const ControlPlacement& p = arranged[i];
                const int column = layout[i].X >= kRightColumnX ? 1 : 0;
                switch (p.Kind) {
                case ControlKind::Label: {
                    EXPECT_GE(p.Width, width(p.Text)) << p.Text;
                    const ControlPlacement& field = arranged[i + 1];
                    EXPECT_GT(field.X, p.X + p.Width - 1) << p.Text;
                    const int fieldHeight = field.Kind == ControlKind::Slider ? field.Height : measure.FieldHeight;
                    EXPECT_NEAR(p.Y + p.Height / 2.0, field.Y + fieldHeight / 2.0, 1.0) << p.Text;
                    break;
                }
                case ControlKind::CheckBox:
                    EXPECT_GE(p.Width, width(p.Text) + scaleForDpi(20, dpi)) << p.Text;
                    EXPECT_EQ(p.Height, measure.FieldHeight);
                    // The second check box of a row ends with the column's fields.
                    if (layout[i - 1].Kind == ControlKind::CheckBox && layout[i - 1].Y == layout[i].Y)
                        fieldRights[column].insert(p.X + p.Width);
                    break;
                case ControlKind::Button:
                case ControlKind::DefaultButton:
                    EXPECT_GE(p.Width, width(p.Text) + scaleForDpi(16, dpi)) << p.Text;
                    if (p.Id == kCancelButton || p.Id == kGamesBrowseButton) rightEdges.insert(p.X + p.Width);
                    break;
                case ControlKind::Text:
                    EXPECT_GE(p.Width, width(p.Text)) << p.Text;
                    if (p.Id == kVersionText) {
                        const ControlPlacement& restore = arranged[i - 1];
                        EXPECT_GE(p.X, restore.X + restore.Width) << p.Text;
                        EXPECT_NEAR(p.Y + p.Height / 2.0, restore.Y + restore.Height / 2.0, 1.0);
                    }
                    break;
                case ControlKind::Link: {
                    const ControlPlacement& line = arranged[i - 1];
                    EXPECT_EQ(line.Width, roughWidth(&font, line.Text));
                    EXPECT_EQ(p.X, line.X + line.Width);
                    EXPECT_EQ(p.Y, line.Y);
                    EXPECT_GE(p.Width, roughWidth(&font, p.Text));
                    break;
                }
                case ControlKind::EditBox:
                case ControlKind::DropDownList:
                    fieldLefts[column].insert(p.X);
                    fieldRights[column].insert(p.X + p.Width);
                    rightEdges.insert(p.X + p.Width * (column == 1));
                    for (const std::string& item : p.Items) {
                        EXPECT_LE(roughWidth(&font, item) + scaleForDpi(20, dpi), p.Width) << item;
                    }
                    break;
                default:
                    break;
                }
            }
            EXPECT_EQ(fieldLefts[0].size(), 1u);
            EXPECT_EQ(fieldLefts[1].size(), 1u);
            EXPECT_EQ(fieldRights[0].size(), 1u);
            EXPECT_EQ(fieldRights[1].size(), 1u);
            rightEdges.erase(0);
            for (int x : std::set<int>(rightEdges)) {
                if (x < *fieldLefts[1].begin()) rightEdges.erase(x);  // the left column's edges
            }
            EXPECT_EQ(rightEdges.size(), 1u) << "Cancel, Browse and the right column's fields end together";

            const PixelSize client = arrangedClientSize(arranged, dpi, measure.FieldHeight);
            for (size_t i = 0; i < arranged.size(); ++i) {
                const Box a = visibleBox(arranged[i], measure.FieldHeight);
                EXPECT_LE(a.right + scaleForDpi(kSettingsMarginX, dpi), client.Width) << arranged[i].Text;
                EXPECT_LE(a.bottom + scaleForDpi(kSettingsMarginY, dpi), client.Height) << arranged[i].Text;
                for (size_t j = i + 1; j < arranged.size(); ++j) {
                    EXPECT_FALSE(overlap(a, visibleBox(arranged[j], measure.FieldHeight)))
                        << "'" << arranged[i].Text << "' (" << arranged[i].Id << ") and '" << arranged[j].Text
                        << "' (" << arranged[j].Id << ")";
                }
            }
        }
    }
}

TEST(SettingsLayout, ScalesByDpiOverNinetySixRoundingHalvesAway) {
    struct Case {
        int length, dpi, expected;
    };
    // Halves go away from zero on both sides: 525 at 144 DPI is 787.5 and gives 788, -15 is -22.5
    // and gives -23. Other fractions go to the nearest: -11 at 120 DPI is -13.75 and gives -14, 15
    // at 168 is 26.25 and gives 26.
    const Case cases[] = {
        {22, 96, 22},    {860, 96, 860},  {-15, 96, -15}, {22, 144, 33},   {525, 144, 788},
        {547, 144, 821}, {675, 144, 1013}, {-15, 144, -23}, {-11, 144, -17}, {860, 120, 1075},
        {675, 120, 844}, {0, 192, 0},     {600, 192, 1200}, {-11, 120, -14}, {15, 168, 26},
    };
    for (const Case& c : cases) EXPECT_EQ(scaleForDpi(c.length, c.dpi), c.expected) << c.length << " at " << c.dpi;
}

TEST(SettingsLayout, ScaledPlacementsKeepTheirTextsAndScaleTheirRectangles) {
    for (const ControlPlacement& p : settingsWindowLayout("varnek.example")) {
        EXPECT_EQ(scaledPlacement(p, 96).X, p.X);
        const ControlPlacement big = scaledPlacement(p, 144);
        EXPECT_EQ(big.Text, p.Text);
        EXPECT_EQ(big.Id, p.Id);
        EXPECT_EQ(big.Items, p.Items);
        EXPECT_EQ(big.X, scaleForDpi(p.X, 144));
        EXPECT_EQ(big.Y, scaleForDpi(p.Y, 144));
        EXPECT_EQ(big.Width, scaleForDpi(p.Width, 144));
        EXPECT_EQ(big.Height, scaleForDpi(p.Height, 144));
    }
}

TEST(HostNameOf, TakesTheHostOfAnAddress) {
    struct Case {
        const char* address;
        const char* host;
    };
    // Scheme, user name, port, path, query and fragment are all dropped, an address without a
    // scheme still yields its host, and an empty one yields an empty host.
    const Case cases[] = {
        {"https://varnek.example/", "varnek.example"},
        {"https://varnek.example", "varnek.example"},
        {"http://www.example.org:8080/a/b?c#d", "www.example.org"},
        {"https://user@site.example/path", "site.example"},
        {"https://site.example?x=1", "site.example"},
        {"site.example/page", "site.example"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hostNameOf(c.address), c.host) << c.address;
}

TEST(AuthorWebsite, IsAWebAddressWithAHost) {
    const std::string_view address = authorWebsiteAddress();
    EXPECT_TRUE(address.starts_with("https://") || address.starts_with("http://")) << address;
    EXPECT_FALSE(hostNameOf(address).empty()) << address;
}

}  // namespace
