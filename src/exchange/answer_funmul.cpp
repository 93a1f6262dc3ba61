// The multiple-function keys the register asks for (request "56"): per record
// of the send range with at least one used step, its head, then one line per
// used step in slot order. A record in progress is kept here between requests,
// and the slot word says which step goes next (-1: none in progress).
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/navigator.h"
#include "core/runstate.h"
#include "exchange/answer_wire.h"
#include "exchange/keys.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/records.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::int16_t kNoStep = -1;

// The record whose steps are being sent.
FMultRec gSending;

FMultStep StepAt(const FMultRec& rec, int slot) { return FMultStep(rec.Get(FMultRec::Steps, slot)); }

// A step is used when its function is a number other than 0.
bool Used(const FMultRec& rec, int slot) { return StepAt(rec, slot).Value(FMultStep::function) != 0; }

// The first used step at or after `slot`; kNoStep when none.
std::int16_t NextUsed(const FMultRec& rec, int slot) {
    for (int s = std::max(slot, 0); s < kFMultSteps; ++s) {
        if (Used(rec, s)) return static_cast<std::int16_t>(s);
    }
    return kNoStep;
}

std::string HeadLine(const FMultRec& rec) {
    return "1:" + WireNumber(rec.Value(FMultRec::number), "0") + ":" + WireText(rec.GetTrimmed(FMultRec::Codice)) +
           ":" + WireNumber(rec.Value(FMultRec::FlagB), "0");
}

std::string StepLine(const FMultRec& rec, int slot) {
    const FMultStep step = StepAt(rec, slot);
    return "2:" + WireNumber(rec.Value(FMultRec::number), "0") + ":" +
           WireNumber(step.Value(FMultStep::stepNumber), "0") + ":" + WireNumber(step.Value(FMultStep::function), "0");
}

// A record that cannot be read ends the table for the register; the command
// ends by its time-out, which closes the file.
std::string EndOnUnreadKey(std::int16_t n) {
    ReportUnreadRecord(kFileFunMul, n);
    EndTransferDisplay();
    return "*";
}

}  // namespace

std::string AnsFunMul() {
    CmdRunState& s = gRunState;
    std::int16_t& word = s.gnFileTxFunMul;
    if (word == -2) return "*";
    StampLinkActivity();
    // The cursor never passes the last 16-bit value, so it cannot wrap round.
    const std::int16_t last = std::min<std::int16_t>(s.gnTxFunMulLast, INT16_MAX - 1);
    if (word == -1) {
        ShowTransferStatus("11");
        SetPGBRange(s.gnTxFunMulCur, static_cast<std::int16_t>(last + 1));
        s.gnTxFunMulFrom = s.gnTxFunMulCur;
        s.gnTxFunMulTo = s.gnTxFunMulLast;
        s.gnFunMulSlot = kNoStep;
        const std::int16_t num = OpenSendTable(kFileFunMul, kFMultLayout.length);
        if (num == 0) return EndOnUnreadKey(s.gnTxFunMulCur);
        word = num;
    }
    for (;;) {
        if (s.gnTxFunMulCur > last) {
            EndTransferDisplay();
            CloseFileNum(word, -2);
            s.gnTxFunMulCur = s.gnTxFunMulFrom;
            s.gnTxFunMulLast = s.gnTxFunMulTo;
            DecAnsPending();
            return "*";
        }
        if (s.gnFunMulSlot >= 0 && s.gnFunMulSlot < kFMultSteps) {
            const std::string answer = StepLine(gSending, s.gnFunMulSlot);
            s.gnFunMulSlot = NextUsed(gSending, s.gnFunMulSlot + 1);
            if (s.gnFunMulSlot == kNoStep) ++s.gnTxFunMulCur;
            return answer;
        }
        IncPGBValue();
        std::string bytes;
        if (!ReadSendRecord(word, s.gnTxFunMulCur, bytes)) return EndOnUnreadKey(s.gnTxFunMulCur);
        gSending.Assign(bytes);
        s.gnFunMulSlot = NextUsed(gSending, 0);
        if (s.gnFunMulSlot != kNoStep) return HeadLine(gSending);
        // A key without a used step is not sent at all.
        ++s.gnTxFunMulCur;
    }
}

}  // namespace corvadet
