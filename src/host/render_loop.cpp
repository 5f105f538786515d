/*
 * Repeats turns that handle messages first and then carry out the single action decideTurn picks
 * from the schedule, the display state and the clock, so a quit or a closed window is noticed
 * before any drawing or waiting.
 */
#include "host/render_loop.h"

#include "host/pacing.h"

void runRenderLoopWith(const RenderLoopPorts& ports, int64_t periodNs) {
    FrameSchedule schedule{periodNs, ports.ClockNs(ports.Context), false};
    for (;;) {
        if (!ports.PumpMessages(ports.Context)) return;
        // A closed window posts the quit message, which the next turn takes.
        if (ports.MouseClosed(ports.Context)) continue;

        const int64_t now = ports.ClockNs(ports.Context);
        const PaceDecision pace = decideTurn(schedule, ports.DisplayOn(ports.Context), now);
        switch (pace.Action) {
        case PaceAction::DrawFrame:
            ports.DrawFrame(ports.Context);
            // The schedule gets the time read before the drawing, so the time spent in DrawFrame
            // is not hidden from it.
            frameDrawn(schedule, now);
            break;
        case PaceAction::Sleep:
            ports.SleepNs(ports.Context, pace.SleepNs);
            break;
        case PaceAction::Yield:
            ports.YieldSlice(ports.Context);
            break;
        case PaceAction::WaitForMessage:
            ports.WaitForMessage(ports.Context);
            break;
        }
    }
}
