// The requests answered by one frame: the acknowledgement answers "0;", the
// empty answers and the start of the history.
#include <string>

#include "core/cassaconf.h"
#include "core/runstate.h"
#include "exchange/answers.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/history_position.h"
#include "platform/atomic_file.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kAckAnswer = "0;";
constexpr std::string_view kFileChiusura = "Chiusura.txt";

// The closing data follow the class, the code and the register's character.
constexpr std::size_t kClosingDataStart = 4;

}  // namespace

std::string AnsZero01() {
    DecAnsPending();
    return std::string(kAckAnswer);
}

std::string AnsChiusura() {
    StampLinkActivity();
    std::int16_t& word = gRunState.gnFileTxChiusura;
    if (word == -2) return std::string(kAckAnswer);
    if (word == -1) {
        gstrAnsData = gstrAnsBody.size() > kClosingDataStart ? gstrAnsBody.substr(kClosingDataStart) : std::string();
        // The one line replaces the file whole: a failed write leaves the last one.
        if (platform::WriteFileAtomic(TableFilePath(kFileChiusura), gstrAnsData + "\r\n")) {
            CopyToRequestTarget(kFileChiusura);
        } else {
            ReportUnwrittenFile(kFileChiusura);
        }
        CloseFileNum(word, -2);
    }
    DecAnsPending();
    return std::string(kAckAnswer);
}

std::string AnsEmpty60() {
    StampLinkActivity();
    DecAnsPending();
    return {};
}

std::string AnsEmpty61() { return AnsEmpty60(); }

std::string AnsStoricoRange() {
    StampLinkActivity();
    // Keys a request gave are used now: from here on the history file says
    // where the history stands.
    gbHistoryKeysGiven = false;
    std::string keys;
    if (gB90Indi.empty()) {
        keys = "XXXX:XX;";
    } else {
        switch (gnB90Type) {
            case 0: keys = gB90Indi + ":" + gB90Pg + ";"; break;
            case 1: keys = "XXXX:XX;"; break;
            case 2: keys = "****:**;"; break;
            default: break;
        }
    }
    return keys + "#H;";
}

}  // namespace corvadet
