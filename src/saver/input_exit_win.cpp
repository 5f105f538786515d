/*
 * Decides when mouse movement ends the saver and acts on only the first close request.
 */
#include "saver/input_exit.h"

#include <cstdlib>

#include "host/win_api.h"
#include "saver/saver_state.h"

void requestSaverClose(HWND window) {
    if (saver.Closing) return;
    // Set before DestroyWindow, which sends WM_DESTROY before it returns.
    saver.Closing = true;
    win.DestroyWindow(window);
}

bool mouseMovedEnough() {
    if (saver.IsPreview) return false;
    if (SaverClock::now() - saver.StartTime < kMouseGracePeriod) return false;
    POINT p{};
    if (!win.GetCursorPos(&p)) return false;  // no position, no movement
    // The first position read after the grace period becomes the reference: from X 100, 105 stays
    // and 106 exits.
    if (!saver.Cursor.Captured) {
        saver.Cursor = {p.x, p.y, true};
        return false;
    }
    const int64_t dx = std::llabs(int64_t{p.x} - saver.Cursor.X);
    const int64_t dy = std::llabs(int64_t{p.y} - saver.Cursor.Y);
    return dx > kMouseDeadZonePixels || dy > kMouseDeadZonePixels;
}
