#include <cstdint>
#include <filesystem>
#include <string>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/status.h"
#include "exchange/history.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "platform/append_file.h"
#include "platform/recordfile.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kFileStorico = "Storico.txt";
constexpr std::int64_t kLimitUnit = 1024 * 1000;

// What this read has reported already.
bool gbLimitReported = false;
bool gbWriteFailReported = false;

// True when the file exists and is longer than the limit (none while it is 0).
bool OverLimit(const std::filesystem::path& file) {
    if (glHstLimit <= 0) return false;
    const std::int64_t length = platform::FileLength(file);
    return length >= 0 && length > std::int64_t{glHstLimit} * kLimitUnit;
}

// The frame was not stored: the register is to send it again on the next read.
void KeepKeysOfLastLineStored() {
    gB90Indi = gstrAnsPrevIndi;
    gB90Pg = gstrAnsPrevPg;
}

void ReportLimit() {
    if (gbLimitReported) return;
    gbLimitReported = true;
    ShowStatusText(GetLangText("Errori", "hstlimiterror"), "");
    WriteLogErr(kErrHistoryLimit);
}

void ReportWriteFailure() {
    if (gbWriteFailReported) return;
    gbWriteFailReported = true;
    ReportUnwrittenFile(kFileStorico);
}

}  // namespace

int SetDataStorico() {
    StampLinkActivity();
    IncPGBTotal();
    CmdRunState& s = gRunState;
    // The first frame of a read the history command asked for.
    if (s.gnFileStorico == -1) {
        s.gnFileStorico = -2;
        gbLimitReported = gbWriteFailReported = false;
    }
    const bool end = gstrAnsData.starts_with('*');
    const std::filesystem::path file = TableFilePath(kFileStorico);
    bool stored = false;
    if (OverLimit(file)) {
        ReportLimit();
    } else if (!platform::AppendWhole(file, gstrAnsBody + "\r\n")) {
        ReportWriteFailure();
    } else {
        stored = true;
    }

    int result = kDataNothingMore;
    if (!stored) {
        KeepKeysOfLastLineStored();
        // The keys of the lines this read did store are saved all the same.
        if (end) result = kDataSaveSettings;
    } else if (end) {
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
