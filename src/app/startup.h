// The entry routine: gives every piece of shared run state its start value,
// decides between the batch run (any command line) and the interactive run (none),
// and leads into the main window.
#pragma once

#include <string>
#include <vector>

namespace corvadet {

// Exit statuses of the program.
enum ExitStatus : int {
    kExitOk = 0,
    kExitBatchError = 1,       // a batch run raised at least one batch error
    kExitBadCommandLine = 2,   // the command line is not valid, or names no request list
    kExitNoProgramFolder = 3,  // an interactive run found no folder holding setup.ini and the language file
    kExitNoDisplay = 4,        // an interactive run found no display to open its windows on
};

// Every block of run state at the value the program starts with.
void ResetStartValues();

// A display is named for the windows (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set).
bool HasDisplay();

// The arguments after the program name joined by single blanks: the command line.
std::string JoinArguments(int argc, const char* const* argv);

// Lines for msg.log that the interactive run writes once the main window has
// loaded (msg.log lies in the data folder, chosen in the start dialog).
void SetStartNotice(std::vector<std::string> lines);

// The whole run. Returns the exit status.
int RunProgram(int argc, const char* const* argv);

}  // namespace corvadet
