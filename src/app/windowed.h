// An interactive run: the windows on the display, the engine behind them.
#pragma once

namespace corvadet {

// Without a display: one line on standard error and kExitNoDisplay, before
// anything of the windows starts. Then the program's folder is chosen and
// becomes the current folder (program_folder.h; none: one line and
// kExitNoProgramFolder). Then the start dialog, then the main window until it
// closes; the program's exit status.
int RunWindowed(int argc, char** argv);

}  // namespace corvadet
