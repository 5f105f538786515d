#pragma once
// The render loop's turns, apart from the system calls they make: the saver
// hands in its Windows calls through RenderLoopPorts, tests hand in fakes.
#include <cstdint>

// What the loop needs from the system, one entry per kind of work.
struct RenderLoopPorts {
    // Handles every pending message; false once the quit message was taken.
    bool (*pumpMessages)() = nullptr;
    // Applies the mouse exit rule; true when it closed the window this turn.
    bool (*mouseClosed)() = nullptr;
    // The run's monotonic clock, in nanoseconds.
    int64_t (*clockNs)() = nullptr;
    // False while the display is switched off.
    bool (*displayOn)() = nullptr;
    // Draws and shows one frame.
    void (*drawFrame)() = nullptr;
    void (*sleepNs)(int64_t ns) = nullptr;
    // Gives up the rest of the time slice once.
    void (*yieldSlice)() = nullptr;
    // Blocks until a message arrives, with no timeout.
    void (*waitForMessage)() = nullptr;
};

// Runs turns until the quit message arrives: each turn handles the messages,
// then the mouse exit rule, then draws a frame when one is due, waits a
// little before the next one, or, while the display is off, waits for a
// message. The first turn draws at once.
void runRenderLoopWith(const RenderLoopPorts& ports, int64_t periodNs);
