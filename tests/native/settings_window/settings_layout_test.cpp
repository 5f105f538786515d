#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings_window/settings_layout.h"

namespace {

struct Box {
    int left, top, right, bottom;
};

// What a control covers when the window is shown: a drop-down list's height
// includes its open list, but closed it is one field high.
Box visibleBox(const ControlPlacement& p, int fieldHeight = 22) {
    const int height = p.Kind == ControlKind::DropDownList ? fieldHeight : p.Height;
    return {p.X, p.Y, p.X + p.Width, p.Y + height};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool isField(ControlKind kind) {
    return kind == ControlKind::EditBox || kind == ControlKind::DropDownList || kind == ControlKind::Slider;
}

TEST(SettingsLayout, FortyRowsOfSixtySixWindows) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    ASSERT_EQ(layout.size(), 66u);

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
    }
    const size_t rows = layout.size() - rowLabels - valueLabels;
    EXPECT_EQ(rows, 40u);
    EXPECT_EQ(ids.size(), 36u);

    EXPECT_EQ(layout.front().Text, "Camera & board");
    EXPECT_EQ(layout[layout.size() - 4].Text, "varnek.example");
    EXPECT_EQ(layout[layout.size() - 4].Kind, ControlKind::Link);
    EXPECT_EQ(layout.back().Text, "&Cancel");
}

TEST(SettingsLayout, NothingOverlapsAndEverythingFitsTheClientArea) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    const PixelSize client = layoutClientSize(layout);
    for (size_t i = 0; i < layout.size(); ++i) {
        const Box a = visibleBox(layout[i]);
        EXPECT_GE(a.left, kSettingsMarginX) << layout[i].Text;
        EXPECT_LE(a.right, client.Width - kSettingsMarginX) << layout[i].Text << " " << layout[i].Id;
        EXPECT_LE(a.bottom, client.Height - kSettingsMarginY) << layout[i].Text << " " << layout[i].Id;
        for (size_t j = i + 1; j < layout.size(); ++j) {
            EXPECT_FALSE(overlap(a, visibleBox(layout[j])))
                << "'" << layout[i].Text << "' (" << layout[i].Id << ") and '" << layout[j].Text << "' ("
                << layout[j].Id << ")";
        }
    }
}

// The columns line up: every field of a column starts at one x, edit boxes
// and lists share one width, and a slider row ends where they do, as do the
// check boxes and the buttons on the right.
TEST(SettingsLayout, ColumnsAreAligned) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    std::set<int> fieldLefts, fieldRights, labelLefts;
    for (const ControlPlacement& p : layout) {
        if (isField(p.Kind)) fieldLefts.insert(p.X);
        if (p.Kind == ControlKind::EditBox || p.Kind == ControlKind::DropDownList || p.Kind == ControlKind::ValueLabel ||
            p.Kind == ControlKind::CheckBox) {
            fieldRights.insert(p.X + p.Width);
        }
        if (p.Kind == ControlKind::Label || p.Kind == ControlKind::CheckBox) labelLefts.insert(p.X);
    }
    EXPECT_EQ(fieldLefts.size(), 2u);
    EXPECT_EQ(fieldRights.size(), 2u);
    EXPECT_EQ(labelLefts.size(), 2u);
    EXPECT_EQ(layout.back().X + layout.back().Width, *fieldRights.rbegin()) << "Cancel ends with the right column";
}

// Every label, check box and button has a keyboard shortcut. Buttons and
// check boxes act on theirs, so no other control may share it; labels only
// move the focus, and a shared letter moves on to the next.
TEST(SettingsLayout, EveryLabelAndButtonHasAShortcut) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    std::map<char, std::vector<const ControlPlacement*>> byLetter;
    for (const ControlPlacement& p : layout) {
        const bool needs = p.Kind == ControlKind::Label || p.Kind == ControlKind::CheckBox ||
                           p.Kind == ControlKind::Button || p.Kind == ControlKind::DefaultButton;
        if (!needs) continue;  // shown as written
        const char letter = mnemonicOf(p.Text);
        EXPECT_NE(letter, 0) << p.Text;
        EXPECT_EQ(std::count(p.Text.begin(), p.Text.end(), '&'), 1) << p.Text;
        byLetter[letter].push_back(&p);
    }
    for (const auto& [letter, controls] : byLetter) {
        if (controls.size() < 2) continue;
        for (const ControlPlacement* p : controls) {
            EXPECT_EQ(p->Kind, ControlKind::Label) << "'" << letter << "' is shared by " << p->Text;
        }
    }
}

TEST(SettingsLayout, MnemonicsAndShownTexts) {
    struct Case {
        const char* text;
        char letter;
        const char* shown;
    };
    const Case cases[] = {
        {"&OK", 'O', "OK"},          {"Wireframe thic&kness (1-6)", 'K', "Wireframe thickness (1-6)"},
        {"Camera && board", 0, "Camera & board"}, {"A && &b", 'B', "A & b"},
        {"trailing &", 0, "trailing &"}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mnemonicOf(c.text), c.letter) << c.text;
        EXPECT_EQ(shownText(c.text), c.shown) << c.text;
    }
}

// The scale a monitor gets: its own DPI when the window fits, otherwise the
// largest that fits, never below 96.
TEST(FittingLayoutDpi, ShrinksToTheWorkAreaButNotBelowLegible) {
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
        const int d = fittingLayoutDpi(c.dpi, client, frame, c.work);
        SCOPED_TRACE(std::to_string(c.dpi) + " DPI on " + std::to_string(c.work.Width) + "x" +
                     std::to_string(c.work.Height));
        EXPECT_EQ(d, c.expected);
    }
}

TEST(WindowPlacement, CentredInTheWorkAreaAndKeptInsideIt) {
    const PixelRect work{1920, 0, 1366, 728};  // a second monitor to the right
    const PixelRect centred = centredInWorkArea({800, 600}, work);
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

int fixedWidth(void*, std::string_view text) { return static_cast<int>(text.size()) * 6; }

TEST(ArrangeSettingsLayout, FieldsOneHighLabelsCentredAndTheLinkOnTheDonationLine) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    for (const int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TextMeasure measure;
        measure.FieldHeight = scaleForDpi(23, dpi);
        measure.LineHeight = scaleForDpi(15, dpi);
        measure.TextWidth = fixedWidth;
        const std::vector<ControlPlacement> arranged = arrangeSettingsLayout(layout, dpi, measure);
        ASSERT_EQ(arranged.size(), layout.size());
        for (size_t i = 0; i < arranged.size(); ++i) {
            const ControlPlacement& p = arranged[i];
            EXPECT_EQ(p.X, p.Kind == ControlKind::Link ? p.X : scaleForDpi(layout[i].X, dpi)) << p.Text;
            if (p.Kind == ControlKind::EditBox || p.Kind == ControlKind::CheckBox) {
                EXPECT_EQ(p.Height, measure.FieldHeight);
            }
            if (p.Kind == ControlKind::Label) {
                const ControlPlacement& field = arranged[i + 1];
                const int fieldHeight = field.Kind == ControlKind::Slider ? field.Height : measure.FieldHeight;
                EXPECT_NEAR(p.Y + p.Height / 2.0, field.Y + fieldHeight / 2.0, 1.0) << p.Text;
            }
            if (p.Kind == ControlKind::Link) {
                const ControlPlacement& line = arranged[i - 1];
                EXPECT_EQ(line.Width, fixedWidth(nullptr, line.Text));
                EXPECT_EQ(p.X, line.X + line.Width);
                EXPECT_EQ(p.Y, line.Y);
                EXPECT_EQ(p.Height, line.Height);
                EXPECT_GE(p.Width, fixedWidth(nullptr, p.Text));
            }
        }
        const PixelSize client = arrangedClientSize(arranged, dpi, measure.FieldHeight);
        for (const ControlPlacement& p : arranged) {
            const Box b = visibleBox(p, measure.FieldHeight);
            EXPECT_LE(b.right + scaleForDpi(kSettingsMarginX, dpi), client.Width) << p.Text;
            EXPECT_LE(b.bottom + scaleForDpi(kSettingsMarginY, dpi), client.Height) << p.Text;
        }
    }
}

TEST(SettingsLayout, ScalesByDpiOverNinetySixRoundingHalvesAway) {
    struct Case {
        int length, dpi, expected;
    };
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
