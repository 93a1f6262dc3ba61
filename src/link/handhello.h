// A greeting the user asked for: the navigator's hello button, or the
// communication window after its register's link settings changed.
#pragma once

namespace corvadet {

// The link is busy: the engine is not idle, a tick runs (its waits let window
// events run), or a greeting by hand waits for its register. A greeting by
// hand (the button, ReInitComm) starts only while it is not; a tick runs no
// step of the engine while a greeting by hand waits, so no queued command
// starts under it.
bool LinkBusy();
bool HandGreetingRuns();

// Empties the queue, starts the wait display, drops any pending command and
// greets the current register once, never retried; then the link is idle and
// the wait display ends with the transfer window hidden. The caller has
// checked that the line is ready. GestHelloReq's result: 0 when the register
// answered; -1 at once, nothing done, while the link is busy.
int GreetByHand();

}  // namespace corvadet
