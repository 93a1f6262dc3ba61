#include "core/failure.h"

#include <iostream>
#include <set>
#include <system_error>

#include "core/globals.h"
#include "core/linkrec.h"
#include "core/langtext.h"
#include "core/uihost.h"

namespace corvadet {

namespace {

std::set<std::string, std::less<>>& Latches() {
    static std::set<std::string, std::less<>> latches;
    return latches;
}

// The batch errors raised when the command under way started.
int gErrorsAtCommandStart = 0;

}  // namespace

void ReportFailure(BatchErrCode code, std::string_view text, std::string_view note) {
    ReportFailureOf(gLink.nCassa, code, text, note);
}

namespace {

// The line that says what failed: msg.log, and in a batch run standard error.
void WriteNote(std::string_view note) {
    if (note.empty()) return;
    WriteMsgLog(note);
    if (!gbInteractive) std::cerr << "corvadet: " << note << '\n';
}

}  // namespace

void ReportFailureOf(int entry, BatchErrCode code, std::string_view text, std::string_view note) {
    if (!text.empty()) Ui().AddError(std::string(text), true);
    // A log that cannot be written still fails the run (WriteLogErr marks it).
    if (!gbInteractive) static_cast<void>(WriteLogErrFor(code, entry));
    WriteNote(note);
}

void ReportFailureOnce(std::string_view what, BatchErrCode code, std::string_view text, std::string_view note) {
    if (!text.empty()) Ui().AddError(std::string(text), true);
    if (gbInteractive || !Latches().emplace(what).second) return;
    static_cast<void>(WriteLogErr(code));
    WriteNote(note);
}

void ReportUnwrittenFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(gCassaDir / file, ec);
    if (ec) full = gCassaDir / file;
    ReportFailureOnce("file " + full.string(), kErrCommandOrRunError,
                      GetLangText("Errori", "filewrite") + " " + file.string(),
                      "register " + std::to_string(gLink.nCassa + 1) + ": " + full.string() + " could not be written");
}

void ClearFailureLatches() {
    Latches().clear();
    gErrorsAtCommandStart = gnBatchErrCount;
}

// Not "greater": the logs may be reset (a new run) while a command is under way.
bool CommandHasFailed() { return gnBatchErrCount != gErrorsAtCommandStart; }

int BatchErrorsRaised() { return gnBatchErrCount; }

}  // namespace corvadet
