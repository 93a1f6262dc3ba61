// The plain-text logs of a run:
//  - msg.log in the base folder: one line per status message, recreated by the
//    first message of a run;
//  - the batch error log (config [Casse] logerr): one fixed-column line per
//    failure of an unattended run, only ever appended to;
//  - the semaphore file (config [Casse] sem): created empty when a batch run ends;
//  - AppendTextFile: the lists of rejected records in the register folder.
// The serial trace is seriallog.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// The next status message recreates msg.log.
inline bool gbMsgLogNew = true;
// Batch error log and semaphore file, named by the batch configuration; empty
// while unknown (nothing is written then).
inline std::filesystem::path gLogErrFile;
inline std::filesystem::path gSemFile;
// The next AppendTextFile recreates its file (set by the callers at the start of
// an import or send, cleared after the first line).
inline bool gbNewErrFile = false;
// Set by every WriteLogErr call, whether or not a line could be written: a batch
// run that raised an error ends with a failure status.
inline bool gbBatchErrRaised = false;
// Lines asked of WriteLogErr in this run, and whether any of them could not be
// written (the run's end says so on standard error).
inline int gnBatchErrCount = 0;
inline bool gbLogErrUnwritten = false;
// The semaphore file could not be created: the caller waiting for it would wait
// for ever, so the run ends with a failure status and says why.
inline bool gbSemFileUnwritten = false;

// Start values of the block above.
void ResetLogs();

// Batch error codes.
enum BatchErrCode : int {
    kErrHelloFailed = 1,
    kErrProtoLevel = 2,
    kErrRequestRefused = 3,
    kErrCommandOrRunError = 4,  // an invalid command line, or a request that failed as it ran (a file not written)
    kErrNoIdentity = 5,
    kErrUserStop = 6,
    kErrRunTimeout = 7,
    kErrImportFailed = 8,
    kErrImportRejects = 9,
    kErrHistoryLimit = 10,
    kErrAnswerTimeout = 11,
    kErrIdentity = 255,
};

// One msg.log line: "dd/mm/yyyy - hh:mm:ss : text", whole or not at all.
// Failures are not reported.
void WriteMsgLog(std::string_view text);
// Begins the run's msg.log in the base folder, empty; the run's lines follow it.
void StartMsgLog();

// One batch error log line (code 1 to 255). False, and nothing written, while no
// log name is known or when the file cannot be written: a line that does not
// fit whole (a full disk, a file-size limit) is taken back, so the log holds
// whole lines only.
bool WriteLogErr(int code);
// The same line with the columns of register list entry `entry` in place of
// the link register's: a run that ends names each register it did not serve.
bool WriteLogErrFor(int code, int entry);

// The batch error log line WriteLogErr writes, without its CR LF:
// date and time, " [" code "]" (code 255 followed by "-" and the identity error
// number), the request part " <" request "|" request file ">" padded to 81
// characters (cut to 76 characters and "..." when longer than 80), then the
// current link register's identity 4 (10), P013 (3), release (10), port (3),
// RS-485 (3), number (3) and USB (3), right-aligned; a longer value is written whole.
std::string BatchErrLine(int code);
std::string BatchErrLine(int code, int entry);

// Creates the semaphore file empty; nothing in an interactive run or while no
// name is known. A file that cannot be created sets gbSemFileUnwritten.
void CreateSemFile();

// Removes the semaphore file an earlier run left, as a batch run starts: a
// caller waiting for it would otherwise take it for this run's end at once.
// An empty string when it is gone (or no name is known), else why it stays.
std::string RemoveSemFile();

// Appends `line` and CR LF to gCassaDir/name (recreating the file while
// gbNewErrFile is set). False, and the file as it was, when it cannot be
// written whole.
[[nodiscard]] bool AppendTextFile(std::string_view name, std::string_view line);

}  // namespace corvadet
