#pragma once
// The render loop's turns, apart from the system calls they make: the saver
// hands in its Windows calls through RenderLoopPorts, tests hand in fakes.
#include <cstdint>

// What the loop needs from the system, one entry per kind of work; each
// entry is handed Context, the caller's own record.
struct RenderLoopPorts {
    void* Context = nullptr;
    // Handles every pending message; false once the quit message was taken.
    bool (*PumpMessages)(void* context) = nullptr;
    // Applies the mouse exit rule; true when it closed the window this turn.
    bool (*MouseClosed)(void* context) = nullptr;
    // The run's monotonic clock, in nanoseconds.
    int64_t (*ClockNs)(void* context) = nullptr;
    // False while the display is switched off.
    bool (*DisplayOn)(void* context) = nullptr;
    // Draws and shows one frame.
    void (*DrawFrame)(void* context) = nullptr;
    void (*SleepNs)(void* context, int64_t ns) = nullptr;
    // Gives up the rest of the time slice once.
    void (*YieldSlice)(void* context) = nullptr;
    // Blocks until a message arrives, with no timeout.
    void (*WaitForMessage)(void* context) = nullptr;
};

// Runs turns until the quit message arrives: each turn handles the messages,
// then the mouse exit rule, then draws a frame when one is due, waits a
// little before the next one, or, while the display is off, waits for a
// message. The first turn draws at once.
void runRenderLoopWith(const RenderLoopPorts& ports, int64_t periodNs);
