// The main timer: every 10 ms one tick, which counts the status message down
// and runs one step of the link engine (GestTimerMain). The headless main loop
// of a batch run and the main window's timer both call MainTimerTick.
//
// The link's waits inside a tick let events run, and among those events the
// timer may come due again: a tick never runs inside another (the nested call
// returns at once). A wait outside a tick (the connection test's) lets the
// engine move by running each tick as it comes due (RunDueTick).
#pragma once

namespace corvadet {

inline constexpr int kMainTimerMs = 10;

// What the main window's load sets for the engine: idle, no bulk send
// requested, no close or stop pending, the first tick to come.
void PrepareMainLoop();

// One tick. True once the main loop has ended (gbMainLoopEnd): the caller
// stops its timer and closes. A call while a tick runs does nothing.
bool MainTimerTick();

// True while a tick runs.
bool TickRunning();

// Seconds of the monotonic clock when the next tick is due.
double NextTickDue();

// Without windows, "let pending events run": the tick, when it is due and none
// is running. True when one ran.
bool RunDueTick();

// One turn of a wait outside a tick: sleeps until the next tick is due (at
// most one interval, so a host's own events are not held up), then lets
// events run.
void LetEventsRun();

// Start values of the timer's own words.
void ResetMainTimer();

}  // namespace corvadet
