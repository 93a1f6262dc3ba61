#include <cstdint>
#include <filesystem>
#include <string>

#include "core/cassaconf.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/status.h"
#include "exchange/history.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdreport.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "link/history_position.h"
#include "link/port.h"
#include "link/timermain.h"
#include "platform/append_file.h"
#include "platform/recordfile.h"
#include "platform/test_halt.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// What this read has reported already.
bool gbLimitReported = false;
// A line of this read could not be stored, or its position kept: the read has
// its one line and stores nothing more, so no line after a missing one is
// stored (that would move the position over it).
bool gbStoreFailed = false;
// The file was over its limit when the read began: the read stores nothing.
// A read that crosses the limit while it runs is written to its end, so that
// no line the register counts as delivered is dropped.
bool gbOverLimitAtStart = false;

// One line for the read, then the register's work ends at once: its later
// lines would fail the same way, and its time-out is no second failure.
void ReportLimit() {
    if (gbLimitReported) return;
    gbLimitReported = true;
    ShowStatusText(GetLangText("Errori", "hstlimiterror"), "");
    if (gbInteractive) {
        // The window's read ends by its time-out, as it always has.
        WriteLogErr(kErrHistoryLimit);
        return;
    }
    ReportFailure(kErrHistoryLimit, "",
                  LinkRegisterLabel() + ": " + TableFilePath(kFileStorico).string() +
                      ": over the history size limit; the history read stops, move the file away and read again");
    EndRegisterWork();
}

void ReportWriteFailure(const std::filesystem::path& file) {
    gbStoreFailed = true;
    ReportFailure(kErrCommandOrRunError, GetLangText("Errori", "filewrite") + " " + file.string(),
                  LinkRegisterLabel() + ": " + file.string() +
                      ": a history line could not be stored (the disk is full or the file cannot be written); the "
                      "history read stops, the register keeps the rest for the next read");
    EndRegisterWork();
}

// The line is in Storico.txt, but its position could not be saved where it
// had to be (history_position.h).
void ReportPositionFailure() {
    gbStoreFailed = true;
    const std::string settings = CassaTxtPath().string();
    ReportFailure(kErrCommandOrRunError, GetLangText("Errori", "filewrite") + " " + settings,
                  LinkRegisterLabel() + ": " + settings +
                      ": the history's read position could not be saved; the history read stops, keep " +
                      TableFilePath(kFileStorico).string() + " where it is until the next read");
    EndRegisterWork();
}

}  // namespace

int SetDataStorico() {
    StampLinkActivity();
    IncPGBTotal();
    CmdRunState& s = gRunState;
    // The first frame of a read the history command asked for.
    const std::filesystem::path file = TableFilePath(kFileStorico);
    if (s.gnFileStorico == -1) {
        s.gnFileStorico = -2;
        gbLimitReported = gbStoreFailed = false;
        gbOverLimitAtStart = HistoryOverLimit();
    }
    const bool end = gstrAnsData.starts_with('*');
    bool stored = false;
    if (gbOverLimitAtStart) {
        ReportLimit();
    } else if (gbStoreFailed) {
        // The read stopped at its failure: nothing after it is stored.
    } else {
        HoldHistoryFile(file);
        if (platform::AppendLine(file, gstrAnsBody + "\r\n", LongestHistoryLine())) {
            stored = true;
        } else {
            ReportWriteFailure(file);
        }
    }

    if (!stored) {
        // The register takes an ACK as the line delivered and would never send
        // it again: a line not stored is refused, and the position stays at the
        // last line stored.
        SendNak();
        return kDataNothingMore;
    }
    platform::HaltHereForTest("history-line-stored");
    if (!NoteHistoryLineStored(gstrAnsKey1, gstrAnsKey2)) {
        // The line itself is stored: it is acknowledged, and the read ends.
        ReportPositionFailure();
        SendAck();
        return kDataNothingMore;
    }
    int result = kDataNothingMore;
    if (end) {
        if (s.gbCmdStoricoReq) {
            s.gbCmdStoricoReq = false;
            DecAnsPending();
        }
        result = kDataSaveSettings;
    }
    SendAck();
    return result;
}

}  // namespace corvadet
