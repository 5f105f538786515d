#include "host/render_loop.h"

#include "host/pacing.h"

void runRenderLoopWith(const RenderLoopPorts& ports, int64_t periodNs) {
    FrameSchedule schedule{periodNs, ports.clockNs(), false};
    for (;;) {
        if (!ports.pumpMessages()) return;
        // A closed window posts the quit message, which the next turn takes.
        if (ports.mouseClosed()) continue;

        const int64_t now = ports.clockNs();
        const PaceDecision pace = decideTurn(schedule, ports.displayOn(), now);
        switch (pace.Action) {
        case PaceAction::DrawFrame:
            ports.drawFrame();
            frameDrawn(schedule, now);
            break;
        case PaceAction::Sleep:
            ports.sleepNs(pace.SleepNs);
            break;
        case PaceAction::Yield:
            ports.yieldSlice();
            break;
        case PaceAction::WaitForMessage:
            ports.waitForMessage();
            break;
        }
    }
}
