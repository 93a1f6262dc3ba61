/*
 * Carries an import run's progress, refusals and error list to the user, choosing by gbInteractive
 * between message boxes and batch log codes. StartRun comes first and arms gbNewErrFile, the step
 * functions keep the window alive during the two passes, and EndRun resets the bar. ErrorList
 * gathers its lines in memory; Write must precede Offer, since Offer opens the file that Write
 * produced.
 */
#include "store/import_report.h"

#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/uihost.h"
#include "core/viewer.h"
#include "store/import_refusal.h"

namespace corvadet::import_report {

namespace {

constexpr std::string_view kInProgress = "2";
constexpr std::string_view kNoRecords = "24";

// "Msg"/msgKey, "-", "Msg1"/msg1Key: the prompt of the importers' boxes, which have no title.
std::string Prompt(std::string_view msgKey, std::string_view msg1Key) {
    return GetLangText("Msg", msgKey) + "-" + GetLangText("Msg1", msg1Key);
}

}  // namespace

void StartRun(std::string_view msgKey) {
    SetPGBRange(1, 100);
    ShowStatusMsg(msgKey, kInProgress);
    gbNewErrFile = true;
    SetPGBTotal(0);
}

bool FirstPassStep() {
    IncPGBTotal();
    IncPGBValue();
    Ui().ProcessEvents();
    // Read after the events have run, so a stop request raised by one of them takes effect before
    // the next record is read.
    return gbStopReq;
}

// Gives no stop result: once the second pass has begun, the run goes on to its end or to a
// failure.
void SecondPassStep() {
    IncPGBValue();
    Ui().ProcessEvents();
}

void EndRun() { SetPGBValue(-1); }

void RefuseSource(std::string_view msgKey, const std::string& reason) {
    // The box shows only the fixed "no records" text; `reason` is used in a batch run alone.
    if (gbInteractive) {
        Ui().MessageBox(Prompt(msgKey, kNoRecords), kMbOkOnly, "");
    } else {
        (void)RefuseImportFile(reason);
        WriteLogErr(kErrImportFailed);
    }
}

std::string BoxLabel(std::string_view msgKey) { return GetLangText("Msg", msgKey) + " - "; }

namespace {

// The box `label` and the description, or batch error `code`.
void ReportRunFailure(std::string_view label, std::string_view description, BatchErrCode code) {
    // Only the batch branch uses `code`, so read and write failures look alike in a box and differ
    // in the log.
    if (gbInteractive) {
        Ui().MessageBox(std::string(label) + std::string(description), kMbOkOnly, "");
    } else {
        (void)RefuseImportFile(std::string(description));
        WriteLogErr(code);
    }
}

}  // namespace

void ReportFailure(std::string_view label, std::string_view description) {
    ReportRunFailure(label, description, kErrImportFailed);
}

void ReportWriteFailure(std::string_view label, std::string_view description) {
    ReportRunFailure(label, description, kErrCommandOrRunError);
}

void ErrorList::Write() const {
    if (lines_.empty()) return;
    std::string text;
    for (const std::string& line : lines_) {
        // The separator goes before each line but the first: two lines become "first CR LF
        // second", with no line end after the last.
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    // One call for the whole list: AppendTextFile adds the last CR LF and, as
    // gbNewErrFile asks at the start of a run, recreates the file.
    if (!AppendTextFile(fileName_, text)) ReportUnwrittenFile(fileName_);
    // Later appends in this run now add to the list instead of recreating it.
    gbNewErrFile = false;
}

void ErrorList::Offer(std::string_view msgKey, std::string_view msg1Key) const {
    if (lines_.empty()) return;
    if (!gbInteractive) {
        WriteLogErr(kErrImportRejects);
        return;
    }
    if (Ui().MessageBox(Prompt(msgKey, msg1Key), kMbYesNo, "") == kMbResYes)
        ShowTextFile(gCassaDir / fileName_);
}

}  // namespace corvadet::import_report
