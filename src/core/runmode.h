// Run state the entry routine sets up: the command line, the setup files of the
// run, the start dialog's answer and the main window's start-up words.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvadet {

// The whole command line as the program was given it (arguments joined by single blanks).
inline std::string gCommandLine;
// modem.ini and PhoneBook.ini of the run (setup.ini is gSetupIni, core/globals.h).
inline std::filesystem::path gModemIni;
inline std::filesystem::path gPhoneBookIni;
// True when the start dialog was confirmed.
inline bool gbSplashOk = false;
// The main window's caption after the company name: the current directory,
// the model's name and the data folder chosen in the start dialog.
inline std::string gstrCassaFolderTitle;
// The first close request of the main window is still to come.
inline bool gbFirstUnload = true;
// The main window may unload: the run has ended and its windows are closed.
inline bool gbAllowExit = false;
// The greeting (register status) window is open.
inline bool gbHelloShown = false;
// Main window state: 0 normal, 1 minimized, 2 maximized (switch "w").
inline std::int16_t gnWindowState = 0;
// Imported PLU files are sorted (switch "s").
inline bool gbSortPLU = true;

// The main loop's run flags. The main window's load sets the first-tick flag;
// the first close request of the main window sets gbCloseReq; the engine turns
// it into a stop (gbStopReq, also read by long loops such as the importers),
// the stop into the shutdown (semaphore file, windows closed), and ends the
// main loop (gbMainLoopEnd), after which the main timer is no longer called.
inline bool gbFirstTick = false;
inline bool gbCloseReq = false;
inline bool gbStopReq = false;
inline bool gbShutdown = false;
inline bool gbMainLoopEnd = false;

// Start values of the block above.
void ResetRunMode();

// A request to close the main window (the engine's own at the end of a batch
// run, or the window's after its questions): the first one of the run only
// asks the engine to stop (gbCloseReq) and the close waits for the run to end;
// later requests change nothing.
void RequestMainClose();

}  // namespace corvadet
