// The report builders are one table: template, token, status key, report file
// word, time-out; the PLU report range, history, closure and clear follow.
#include "link/cmdreport.h"

#include <cstdint>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/builder.h"
#include "link/cmdqueue.h"
#include "platform/recordfile.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

using FileWord = std::int16_t CmdRunState::*;

// Every report: next register, one answer, progress 1 to 100, its file requested.
bool QueueReport(std::string text, std::string_view token, std::string_view statusKey, FileWord file,
                 double timeout, RegisterStep step) {
    // The file word is picked through a pointer to member, so one builder serves every report. The
    // caller passes the complete template and, separately, its token, and the two must name the
    // same report.
    return QueueCommands({.step = step,
                          .statusKey = statusKey,
                          .progress = ProgressRange{1, 100},
                          .arm = [file] { gRunState.*file = kTransferRequested; },
                          .templates = {{std::move(text), 1, timeout, token}}});
}

// The daily and the period PLU report share the file word gnFileRptPLU and the status key "32";
// only gbRptDaily tells them apart afterwards.
bool QueuePLUReport(std::string text, std::string_view token, bool daily, double timeout, RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "32",
                          .progress = ProgressRange{1, 100},
                          .arm = [daily] {
                              gRunState.gnFileRptPLU = kTransferRequested;
                              // Set in the same step as the file word, so a requested PLU report
                              // never goes with the flag of the one before.
                              gbRptDaily = daily;
                          },
                          .templates = {{std::move(text), 1, timeout, token}}});
}

// Wraps a token with its bounds into a full template: "*q1:5" becomes "*2;+2;*q1:5;#H;*3;". The
// unlock "*3;" has to stay last, because AddCmd strips it for a locked keyboard only at the very
// end of the text.
std::string ReportOf(std::string_view token) { return "*2;+2;" + std::string(token) + ";#H;*3;"; }

// PLU options of P210 (its low byte) that allow the two PLU reports.
constexpr int kDailyPLUOption = 32;
constexpr int kPeriodPLUOption = 128;

// Compares the whole token, so one with a range attached matches neither report and passes
// unchecked. With P210 at 288 the low byte is 32: the daily report is allowed, the period report
// refused.
bool PLUReportAllowed(std::string_view token) {
    const int options = gCassaConf.gnP210 & 0xFF;
    if (token == kDailyPLUReport) return (options & kDailyPLUOption) != 0;
    if (token == kPeriodPLUReport) return (options & kPeriodPLUOption) != 0;
    return true;
}

// Without a range of the caller's the dialog offers every code.
constexpr std::string_view kFirstCode = "1";
constexpr std::string_view kLastCode = "999999999999";

}  // namespace

bool CmdReportA(RegisterStep step) {
    return QueueReport("*2;+2;*A;#H;*3;", "*A", "31", &CmdRunState::gnFileRptReparti, 2.5, step);
}
bool CmdReportD(RegisterStep step) {
    return QueueReport("*2;+2;*D;#H;*3;", "*D", "35", &CmdRunState::gnFileRptCamerieri, 2.5, step);
}
bool CmdReportC(RegisterStep step) {
    return QueueReport("*2;+2;*C;#H;*3;", "*C", "34", &CmdRunState::gnFileRptOperatori, 2.5, step);
}
bool CmdReportE(RegisterStep step) {
    return QueueReport("*2;+2;*E;#H;*3;", "*E", "36", &CmdRunState::gnFileRptIVA, 2.5, step);
}
bool CmdReportF(RegisterStep step) {
    return QueueReport("*2;+2;*f;#H;*3;", "*f", "37", &CmdRunState::gnFileRptFinanziario, 2.5, step);
}
bool CmdReportG(RegisterStep step) {
    return QueueReport("*2;+2;*g;#H;*3;", "*g", "38", &CmdRunState::gnFileRptBollini, 2.5, step);
}
// Waits 35 seconds without link activity before timing out, where the other reports with a fixed
// token wait 2.5.
bool CmdReportR(RegisterStep step) {
    return QueueReport("*2;+2;*R;#H;*3;", "*R", "39", &CmdRunState::gnFileRptClienti, 35, step);
}
bool CmdReportS(RegisterStep step) {
    return QueueReport("*2;+2;*S;#H;*3;", "*S", "40", &CmdRunState::gnFileRptFatture, 2.5, step);
}
bool CmdReportH(RegisterStep step) {
    return QueueReport("*2;+2;*h;#H;*3;", "*h", "41", &CmdRunState::gnFileRptOraria, 2.5, step);
}
bool CmdReportU(RegisterStep step) {
    return QueueReport("*2;+2;*u;#H;*3;", "*u", "42", &CmdRunState::gnFileRptTavoli, 2.5, step);
}
bool CmdReportW(RegisterStep step) {
    return QueueReport("*2;+2;*w;#H;*3;", "*w", "43", &CmdRunState::gnFileRptValute, 2.5, step);
}
bool CmdReportTicket(RegisterStep step) {
    return QueueReport("*2;+2;*b;#H;*3;", "*b", "ltickrep", &CmdRunState::gnFileRptTicketAmount, 2.5, step);
}
// The token already carries its bounds and goes into the template whole.
bool CmdReportCliGroups(std::string_view token, RegisterStep step) {
    return QueueReport(ReportOf(token), token, "lcligroupsrep", &CmdRunState::gnFileRptClientG, 5, step);
}

bool CmdReportClientGroups(const std::string& bounds, RegisterStep step) {
    return CmdReportCliGroups("*q" + bounds, step);
}

// The token comes complete with its range, so there is no dialog and no check of the P210 options
// here, and gbRptDaily becomes true whatever the token.
bool CmdGetReportParam(std::string_view token, RegisterStep step) {
    return QueuePLUReport(ReportOf(token), token, true, 20, step);
}

// The option check comes first, so a report the register does not allow never opens the dialog.
// `range` goes both ways: it fills the dialog, then returns the accepted bounds. A refused option,
// a cancelled dialog or a bad bound leaves it as it was, with nothing queued.
bool CmdGetReportRange(std::string_view token, std::string& range, RegisterStep step) {
    if (!PLUReportAllowed(token)) {
        ShowStatusMsg("71", "15");
        return false;
    }
    std::string first(kFirstCode);
    std::string last(kLastCode);
    SplitRange(range, first, last);
    if (!Ui().AskReportRange(std::string(token), first, last)) return false;
    // Each bound is one code: a ":" or ";" typed into the dialog would make
    // another range or another command of it.
    if (!IsSingleValue(first) || !IsSingleValue(last)) {
        ShowRefusedText();
        return false;
    }
    // Bounds 100 and 200 give "100:200", placed directly after the token. The caller's string is
    // updated before queueing, so it holds the new range even when the queue refuses the command.
    range = first + ":" + last;
    return QueuePLUReport("*2;+2;" + std::string(token) + range + ";#H;*3;", token, token == kDailyPLUReport, 15,
                          step);
}

bool CmdGetPLUReport(bool daily, std::string& range, RegisterStep step) {
    return CmdGetReportRange(daily ? kDailyPLUReport : kPeriodPLUReport, range, step);
}

// The limit counts units of 1,024,000 bytes, and zero or less means no limit. With a limit of 2, a
// file of 2,048,000 bytes is still within it and one byte more is over. The product is taken in 64
// bits because from 2098 units on it would no longer fit in 32.
bool HistoryOverLimit() {
    constexpr std::int64_t kLimitUnit = 1024 * 1000;
    if (glHstLimit <= 0) return false;
    const std::int64_t length = platform::FileLength(TableFilePath("Storico.txt"));
    return length > std::int64_t{glHstLimit} * kLimitUnit;
}

bool CmdLoadStorico(RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "61",
                          .progress = ProgressRange{1, 100},
                          .arm = [] {
                              // This read is marked twice, by its file word and by
                              // gbCmdStoricoReq; both belong to the run state that SaveCmdQueue
                              // keeps for the further registers.
                              gRunState.gnFileStorico = kTransferRequested;
                              gRunState.gbCmdStoricoReq = true;
                              SetPGBTotal(0);
                          },
                          .templates = {{"*2;#P;#H;*3;", 1, 10, "#P"}}});
}

// Expects no answer, so starting it adds nothing to gLink.nAnsPending.
bool CmdSendChiusura(RegisterStep step) {
    return QueueCommands({.clearStatus = true,
                          .step = step,
                          .arm = [] { gRunState.gnFileTxChiusura = kTransferRequested; },
                          .templates = {{"*2;+3;#Z;*3;", 0, 0.5, "#Z"}}});
}

// Clears request no file and await no answer, hence no arming step and an answer count of 0.
bool CmdClearDel(std::string_view token, RegisterStep step) {
    // Matched by prefix because a range may follow, and by case: "#i" takes "+4;" while "#I" takes
    // "+3;". So "#d1:5" is sent as "*2;+4;#d1:5;*3;".
    const bool programming = token.starts_with("#F") || token.starts_with("#i") || token.starts_with("#d");
    const std::string mode = programming ? "*2;+4;" : "*2;+3;";
    return QueueCommands({.clearStatus = true,
                          .step = step,
                          .templates = {{mode + std::string(token) + ";*3;", 0, 25, token}}});
}

// In the order of the reports window's buttons.
bool CmdZeroing(Zeroing totals, RegisterStep step) {
    // Indexed directly by the enumerator's value with no bounds check, so Zeroing must keep this
    // order and stay within 0 to 7.
    static constexpr std::string_view kTokens[] = {"#D", "#E", "#G", "#I", "#i", "#K", "#X", "#J"};
    return CmdClearDel(kTokens[static_cast<std::size_t>(totals)], step);
}

bool CmdZeroClientGroups(const std::string& bounds, RegisterStep step) { return CmdClearDel("#q" + bounds, step); }

bool CmdClearTicketData(int first, int last, RegisterStep step) {
    return CmdClearDel("#d" + Format(first, "0") + ":" + Format(last, "0"), step);
}

// Sends the same "#J" as the last entry of CmdZeroing's table, but always for the next register,
// since the caller has no step to choose.
bool CmdClearVatTable() { return CmdClearDel("#J", RegisterStep::kNextRegister); }

}  // namespace corvadet
