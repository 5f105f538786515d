#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings_window/settings_layout.h"

namespace {

// The client area the controls must fit into at 96 DPI: the 860 x 675
// window less a sizing frame and a caption.
constexpr int kClientRight = 844;
constexpr int kClientBottom = 636;

struct Box {
    int left, top, right, bottom;
};

// What a control covers when the window is shown: a drop-down list's height
// includes its open list, but closed it is one edit-box row high.
Box visibleBox(const ControlPlacement& p) {
    const int height = p.Kind == ControlKind::DropDownList ? 24 : p.Height;
    return {p.X, p.Y, p.X + p.Width, p.Y + height};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(SettingsLayout, ThirtyEightRowsOfSixtyFiveWindows) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    ASSERT_EQ(layout.size(), 65u);

    // A row's label (identifier 0) comes right before its control, 4 pixels
    // lower; a slider row ends with its value label (a text with an identifier).
    size_t rowLabels = 0;
    size_t valueLabels = 0;
    std::set<int> ids;
    for (size_t i = 0; i < layout.size(); ++i) {
        const ControlPlacement& p = layout[i];
        if (p.Kind == ControlKind::Text && p.Id == 0 && i + 1 < layout.size() && layout[i + 1].Id != 0 &&
            layout[i + 1].Y == p.Y - 4) {
            ++rowLabels;
        }
        if (p.Kind == ControlKind::Text && p.Id != 0) ++valueLabels;
        if (p.Id != 0) {
            EXPECT_TRUE(ids.insert(p.Id).second) << "identifier " << p.Id << " twice";
        }
    }
    const size_t rows = layout.size() - rowLabels - valueLabels;
    EXPECT_EQ(rows, 38u);
    EXPECT_EQ(ids.size(), 35u);

    EXPECT_EQ(layout.front().Text, "Camera & board");
    EXPECT_EQ(layout[layout.size() - 4].Text, "varnek.example");
    EXPECT_EQ(layout[layout.size() - 4].Kind, ControlKind::Link);
    EXPECT_EQ(layout.back().Text, "Cancel");
}

TEST(SettingsLayout, NothingOverlapsAndEverythingFitsTheWindow) {
    const std::vector<ControlPlacement> layout = settingsWindowLayout("varnek.example");
    for (size_t i = 0; i < layout.size(); ++i) {
        const Box a = visibleBox(layout[i]);
        EXPECT_LE(a.right, kClientRight) << layout[i].Text << " " << layout[i].Id;
        EXPECT_LE(a.bottom, kClientBottom) << layout[i].Text << " " << layout[i].Id;
        for (size_t j = i + 1; j < layout.size(); ++j) {
            EXPECT_FALSE(overlap(a, visibleBox(layout[j])))
                << "'" << layout[i].Text << "' (" << layout[i].Id << ") and '" << layout[j].Text << "' ("
                << layout[j].Id << ")";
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
