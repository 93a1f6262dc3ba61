// Whether a run lasts, as the windows must know it: from the moment a command
// is queued for a register until the engine is idle again with nothing queued.
// While it lasts the folder and settings in use may be another register's
// than the one the user selected, and the line is busy, so nothing a user
// does may reach either. The windows learn of the change through the window
// host (RunStarted, RunEnded), told in one place: FollowRun, which the queue
// calls when it takes a command and the main timer after every tick.
#pragma once

namespace corvadet {

// Commands waiting in the queue.
int QueuedCommands();

// The engine works: it is not idle, a command is queued or running, or a bulk
// send is asked for.
bool RunLasts();

// Tells the window host when RunLasts() has changed since it was last told.
void FollowRun();

// Runs told started since the program started: a notice meant once a run
// compares it.
int RunsStarted();

// The engine's own question or notice was open for `seconds` during a run:
// the ticks stood still meanwhile, so that time is taken off the command's
// and the run's time-outs. It is the program's wait, not the register's
// silence.
void LeaveOutOfRunTime(double seconds);

// Start value: no run told (tests, a new program start).
void ResetRunSwitch();

}  // namespace corvadet
