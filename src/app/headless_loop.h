// The main loop of a run without windows: the main timer's tick every 10 ms
// until the run ends, sleeping between ticks.
#pragma once

#include "core/uihost.h"

namespace corvadet {

// Runs the ticks until the main loop has ended (the main window's load,
// LoadMainWindowState, prepared it); the program's exit status.
int RunHeadlessLoop();

// Gives `host` the loop above and, as its "let pending events run", the tick
// when it is due.
void UseHeadlessLoop(HeadlessHost& host);

}  // namespace corvadet
