/*
 * Draws the picture for the time elapsed since the run's start, split into views by monitor.
 */
#include "saver/frame.h"

#include "frame/frame.h"
#include "host/gl_context.h"
#include "host/pacing.h"
#include "saver/saver_state.h"
#include "host/win_api.h"

void renderGLFrame(HWND window) {
    if (!glContext.DeviceContext || !glContext.RenderContext) return;
    RECT r{};
    win.GetClientRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const double t = animationSeconds(SaverClock::now() - saver.StartTime);
    const std::vector<FrameView> views =
        viewsForMonitors(w, h, saver.ClientOrigin.x, saver.ClientOrigin.y, saver.Monitors);
    // The buffers are swapped only when drawing returns true; otherwise the window keeps what it
    // last showed.
    if (drawFrameViewsGL(currentSettings, w, h, views, t)) win.SwapBuffers(glContext.DeviceContext);
}
