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
// The first close request of the main window is still to come.
inline bool gbFirstUnload = true;
// The greeting (register status) window is open.
inline bool gbHelloShown = false;
// Main window state: 0 normal, 1 minimized, 2 maximized (switch "w").
inline std::int16_t gnWindowState = 0;
// Imported PLU files are sorted (switch "s").
inline bool gbSortPLU = true;
// A stop of the running operation was asked for (the navigator's stop, or the
// program closing): long loops test it between records.
inline bool gbStopReq = false;

// Start values of the block above.
void ResetRunMode();

}  // namespace corvadet
