// Runs over several registers: a command queued once is carried out on every
// enabled register in turn. The builder queues its commands for the first
// enabled register and takes a snapshot; whenever the queue has run out for one
// register the main timer marks it done, makes the next enabled register current
// and replays the snapshot. A register that refused the command for its
// protocol level is run once more at the end of the run.
#pragma once

namespace corvadet {

// The step of a run. `first` starts a new run: every register not done, the
// run starts now. Otherwise a run that has lasted longer than gsngCmdTimeout is
// aborted (batch error 7), and an abort (gLink.bAbort) ends the run: every
// register done, the queue emptied, the progress window's errors get "Msg" 87,
// a blank and "Msg1" 23, the selected register current again, the wait
// display ended; false.
// Then the first configured, enabled register not done becomes current; true.
// None left: the registers the greeting marked are re-armed once (in the
// connection test every time, so the line is tried again until the test's
// time is up) and searched again; otherwise the selected register becomes
// current again and the result is false.
bool GestNextCassa(bool first);

// The run over the registers has lasted longer than gsngCmdTimeout.
bool RunTimedOut();

// The abort path, run by the main timer at the start of every tick while
// gLink.bAbort is set: every entry after the running one is freed and, once the
// engine is idle, the run ends (GestNextCassa).
void TakeAbortStep();

// The user's abort of a transfer (the navigator's abort, the progress window's
// Cancel): gLink.bAbort set and batch error 6 logged, once until the engine has
// taken the abort up.
void AbortOper();

}  // namespace corvadet
