// The one way the engine reports that something asked for did not happen.
//
// A batch run has no one to read a window: its failures go to the batch error
// log (and make the run end with a failure status). An interactive run has no
// error log: the same failure goes to the progress window's errors, with the
// register. Every caller goes through ReportFailure, so no failure is shown in
// one mode and lost in the other.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/logs.h"

namespace corvadet {

// `text` (when not empty) in the progress window's errors, with the register
// label; in a batch run also one line of the batch error log with `code`.
// `note`, when given, is one line that says what failed and why where the
// code alone does not tell a shop what to mend (which device, what the modem
// answered): it goes to msg.log, and in a batch run to standard error too.
void ReportFailure(BatchErrCode code, std::string_view text, std::string_view note = {});

// As ReportFailure, for register list entry `entry` rather than the register
// the link works with: the batch error log line carries that entry's columns.
void ReportFailureOf(int entry, BatchErrCode code, std::string_view text, std::string_view note);

// As ReportFailure, but the batch error log gets one line per `what` (a table,
// a file) until ClearFailureLatches: a table whose 200 records cannot be
// stored is one failure of the run, not 200. The window still lists each; the
// note goes with the log line, once.
void ReportFailureOnce(std::string_view what, BatchErrCode code, std::string_view text, std::string_view note = {});

// A file that could not be written (a report, a list, a copy): "Errori"
// "filewrite" and the name given; batch error 004, once per file, with the
// note "register N: <the file's whole path> could not be written", so that
// each failure's line names its own file where the shop can find it. A name
// without a folder is a file of the register's data folder (gCassaDir).
void ReportUnwrittenFile(const std::filesystem::path& file);

// Every `what` may be logged again (a new command starts), and the command
// under way has no failure yet.
void ClearFailureLatches();

// True when a batch error was raised since ClearFailureLatches: the command
// under way failed, so what it read is not what the register holds.
bool CommandHasFailed();

// Batch error log lines asked for so far in this run (written or not): a caller
// that must not log twice for one failure compares it before and after.
int BatchErrorsRaised();

}  // namespace corvadet
