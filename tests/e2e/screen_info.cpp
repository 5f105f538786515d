// Prints what Windows reports about the monitors, for the end-to-end checks:
//   monitors <count> virtual <x> <y> <width> <height>
//   monitor <left> <top> <right> <bottom>     (one line per monitor)
#include <windows.h>

#include <cstdio>

namespace {
BOOL CALLBACK printMonitor(HMONITOR, HDC, LPRECT r, LPARAM) {
    std::printf("monitor %ld %ld %ld %ld\n", r->left, r->top, r->right, r->bottom);
    return TRUE;
}
}  // namespace

int main() {
    std::printf("monitors %d virtual %d %d %d %d\n", GetSystemMetrics(SM_CMONITORS),
                GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EnumDisplayMonitors(nullptr, nullptr, printMonitor, 0);
    return 0;
}
