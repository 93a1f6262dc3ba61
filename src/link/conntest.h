// The connection test of the main window's menu: every enabled register is
// greeted, with no command, again and again until the test's time is up; the
// trace shows how the line behaves.
#pragma once

namespace corvadet {

// Only while the engine is idle. The link record is kept and put in
// connection-test mode (no frame repeated, 0.1 s for the identity, every hello
// drops its command, errors traced to the progress window too); the run starts
// with the empty command. Events run (the engine's ticks included) until the
// engine has left idle, then until it is idle again or gsngConnTestTime has
// passed since the start; then, out of test mode, until the engine is idle.
// Last the progress window gets "Msg" conntestend, the link record is put
// back and the wait display ends.
void ConnTest();

}  // namespace corvadet
