#pragma once
// The start of a run, shared by the saver, the tests and the benchmarks.

// Builds the scene for currentSettings, and the hand's grip poses when the
// hand is shown, and starts the first game at time 0
// (which empties the captured rows and sets the 32 pieces on their squares).
void startRun();

// Returns every portable state record to its initial value: default
// settings, an empty scene, no game, no title placement, no hand poses. Test fixtures call
// this before and after each test.
void resetRunState();
