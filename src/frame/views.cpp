#include "frame/views.h"

#include <algorithm>

std::vector<FrameView> viewsForMonitors(int width, int height, int originX, int originY,
                                        std::span<const ScreenRect> monitors) {
    std::vector<FrameView> views;
    for (const ScreenRect& m : monitors) {
        // Client coordinates, y downwards, clipped to the client area. The
        // differences are taken in 64 bits: monitor rectangles come from the
        // system and may lie far from the window.
        const long long left = std::max(0LL, static_cast<long long>(m.Left) - originX);
        const long long top = std::max(0LL, static_cast<long long>(m.Top) - originY);
        const long long right = std::min<long long>(width, static_cast<long long>(m.Right) - originX);
        const long long bottom = std::min<long long>(height, static_cast<long long>(m.Bottom) - originY);
        if (right <= left || bottom <= top) continue;
        const FrameView view{static_cast<int>(left), static_cast<int>(height - bottom),
                             static_cast<int>(right - left), static_cast<int>(bottom - top)};
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    }
    if (views.empty()) views.push_back(FrameView{0, 0, width, height});
    return views;
}

bool coversWholeWindow(std::span<const FrameView> views, int width, int height) {
    return views.size() == 1 && views[0] == FrameView{0, 0, width, height};
}
