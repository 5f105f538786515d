#pragma once
// Where the scene is drawn inside the saver window. A full-screen window spans
// every monitor; each monitor shows the scene in its own rectangle, with its
// own viewport and aspect ratio.
#include <span>
#include <vector>

// A rectangle on the screen in pixels, y growing downwards (a Windows RECT):
// Left and Top inside, Right and Bottom just outside.
struct ScreenRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A rectangle of the window in GL pixel coordinates: X and Y are its
// bottom-left corner, counted from the window's bottom-left corner.
struct FrameView {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const FrameView&) const = default;
};

// The views of a client area of width x height pixels whose top-left corner
// lies at (originX, originY) on the screen: every monitor rectangle clipped to
// the client area, in the order given. Rectangles that miss the client area or
// repeat an earlier one are left out. With none left, the whole client area
// is the one view.
std::vector<FrameView> viewsForMonitors(int width, int height, int originX, int originY,
                                        std::span<const ScreenRect> monitors);

// True when `views` is the single view covering the whole width x height window.
bool coversWholeWindow(std::span<const FrameView> views, int width, int height);
