// The direct PLU keys the register asks for (request "71"). A send runs two
// send commands after a read of the register's keys, each one pass over
// DirPLU.txt, linked by the send word -3:
//  - the clearing pass (word -1) answers each code the register holds (the read
//    stored them in DirPLU.txt) followed by ":", which frees its key;
//  - the second pass (word -3) first puts the PC's table back from the backup
//    the read made for this send, then answers each of its codes with the key.
#include <cstdint>
#include <string>

#include "core/navigator.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "exchange/answer_wire.h"
#include "exchange/keys.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/dirplu_backup.h"
#include "store/records.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::int16_t kBetweenPasses = -3;

std::string EndOnUnreadKey(std::int16_t n) {
    ReportUnreadRecord(kFileDirPLU, n);
    EndTransferDisplay();
    return "*";
}

// The start of a pass: the file opened, the counter at the first key.
bool StartPass(bool clearing) {
    CmdRunState& s = gRunState;
    // A backup made for another purpose (a plain read) is not the PC's table of
    // this send; when the read stored nothing, DirPLU.txt is sent as it stands.
    // A backup that cannot go back has been reported and stays marked.
    if (!clearing) static_cast<void>(PutBackDirPLUBackup());
    s.gbTxDirPLUClean = clearing;
    ShowTransferStatus(clearing ? "cleandirplu" : "15");
    SetPGBRange(1, 100);
    s.gnTxDirPLUCur = 1;
    const std::int16_t num = OpenSendTable(kFileDirPLU, kDirPLULayout.length);
    if (num == 0) return false;
    s.gnFileTxDirPLU = num;
    return true;
}

}  // namespace

std::string AnsDirPLU() {
    StampLinkActivity();
    CmdRunState& s = gRunState;
    std::int16_t& word = s.gnFileTxDirPLU;
    if (word == -2) return "*";
    if ((word == -1 || word == kBetweenPasses) && !StartPass(word == -1)) return EndOnUnreadKey(1);

    while (s.gnTxDirPLUCur <= gnNumDirPLU && s.gnTxDirPLUCur < INT16_MAX) {
        IncPGBValue();
        const std::int16_t n = s.gnTxDirPLUCur;
        std::string bytes;
        if (!ReadSendRecord(word, n, bytes)) return EndOnUnreadKey(n);
        ++s.gnTxDirPLUCur;
        const DirPLURec rec(bytes);
        const std::string trimmed = rec.GetTrimmed(DirPLURec::code);
        if (trimmed.empty()) continue;
        const std::string code = WireText(trimmed);
        if (s.gbTxDirPLUClean) return code + ":";
        return code + ":" + WireNumber(rec.Value(DirPLURec::keyNumber), "0");
    }

    EndTransferDisplay();
    CloseFileNum(word, -2);
    DecAnsPending();
    if (s.gbTxDirPLUClean) {
        s.gbTxDirPLUClean = false;
        word = kBetweenPasses;
    }
    return "*";
}

}  // namespace corvadet
