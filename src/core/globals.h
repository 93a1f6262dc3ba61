// Run state of the core services: one block for the whole run.
//
// Every other part of the program reads these; ResetCoreGlobals() puts back
// the values the program starts with, so each test starts from the same state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvadet {

// True in an interactive run (no command line), false in a batch run.
inline bool gbInteractive = false;
// Working folder: the current directory in batch mode, the chosen data folder otherwise.
inline std::filesystem::path gCassaDir;
// Base folder under which the register folders lie (config.ini lives here).
inline std::filesystem::path gstrBaseDir;
// setup.ini of the run.
inline std::filesystem::path gSetupIni;
// The start dialog's sample-data box: new PLU, offer and customer files get sample records.
inline bool gbFillSample = false;
// One PLU file shared by every register (config.ini [Globali] globplu), kept in
// gstrGlobPLUDir: the first register's folder, the base folder's "Cassa1".
inline bool gbGlobPLU = false;
inline std::filesystem::path gstrGlobPLUDir;
// History size limit (config.ini [Generiche] hstlimit) in units of 1,024,000
// bytes: once Storico.txt is longer, history lines are no longer appended. 0,
// or a negative value, means no limit.
inline std::int32_t glHstLimit = 0;

// The fast PLU send: the file of PLU records it streams (set with the PLU send
// range by the PLU window or the batch runner) and the acknowledged-send choice
// (false: the PLU window's check box as designed, which a batch run keeps).
inline std::filesystem::path gstrFastPLUFile;
inline bool gbPLUAckRequired = false;
// The logo: the bitmap the user chose in the icon window and the register's
// slot for it (1 to 6), and the converted file the icon send streams
// (the register folder's Bitmap.bin, set by the converter).
inline std::filesystem::path gstrIconBmpFile;
inline std::int16_t gnIconIndex = 0;
inline std::filesystem::path gstrLogoBinFile;

void ResetCoreGlobals();

// config.ini in the base folder.
std::filesystem::path BaseConfigIni();

}  // namespace corvadet
