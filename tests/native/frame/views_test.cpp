#include <gtest/gtest.h>

#include <vector>

#include "frame/views.h"

namespace {

TEST(MonitorViews, EachMonitorBecomesAViewInGlCoordinates) {
    struct Case {
        const char* layout;
        int width, height, originX, originY;
        std::vector<ScreenRect> monitors;
        std::vector<FrameView> views;
    };
    const Case cases[] = {
        {"one monitor", 1920, 1080, 0, 0, {{0, 0, 1920, 1080}}, {{0, 0, 1920, 1080}}},
        // Side by side, the right one smaller and aligned at the top: its GL
        // rectangle starts 168 rows above the window's bottom.
        {"side by side, different sizes", 1824, 768, 0, 0,
         {{0, 0, 1024, 768}, {1024, 0, 1824, 600}},
         {{0, 0, 1024, 768}, {1024, 168, 800, 600}}},
        // One above the other: the upper monitor is at the top of the window,
        // which is the higher GL rows.
        {"one above another", 1280, 1792, 0, -768, {{0, 0, 1280, 1024}, {0, -768, 1024, 0}},
         {{0, 0, 1280, 1024}, {0, 1024, 1024, 768}}},
        // A secondary monitor left of the primary: the virtual screen starts
        // at a negative x.
        {"secondary to the left", 3840, 1080, -1920, 0, {{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}},
         {{1920, 0, 1920, 1080}, {0, 0, 1920, 1080}}},
        // Mirrored monitors report the same rectangle: drawn once.
        {"mirrored", 1280, 1024, 0, 0, {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}, {{0, 0, 1280, 1024}}},
        // A rectangle reaching past the window is clipped; one wholly outside
        // is left out.
        {"clipped and outside", 1000, 800, 0, 0, {{-100, 700, 300, 900}, {2000, 0, 2400, 300}},
         {{0, 0, 300, 100}}},
        // No monitor inside the window: the whole client area.
        {"none", 640, 480, 0, 0, {}, {{0, 0, 640, 480}}},
        {"all outside", 640, 480, 0, 0, {{640, 0, 1280, 480}, {0, 0, 0, 0}}, {{0, 0, 640, 480}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewsForMonitors(c.width, c.height, c.originX, c.originY, c.monitors), c.views) << c.layout;
    }
}

TEST(MonitorViews, OnlyOneViewOverTheWholeWindowCountsAsTheWholeWindow) {
    const std::vector<FrameView> whole{{0, 0, 800, 600}};
    EXPECT_TRUE(coversWholeWindow(whole, 800, 600));
    EXPECT_FALSE(coversWholeWindow(whole, 800, 601));
    EXPECT_FALSE(coversWholeWindow(std::vector<FrameView>{{0, 0, 800, 600}, {0, 0, 800, 600}}, 800, 600));
    EXPECT_FALSE(coversWholeWindow(std::vector<FrameView>{{0, 1, 800, 599}}, 800, 600));
    EXPECT_FALSE(coversWholeWindow({}, 800, 600));
}

}  // namespace
