// The multiple-function keys the register delivers (data "56"): each key comes
// as a head (line type 1: number, code, flag byte) and one frame per programmed
// step (line type 2: step 1 to 60, function). The key is assembled here and
// written to FunMul.txt when the next head or the end of the read arrives, so a
// read cut off before its end leaves its last key unwritten.
//
// A key whose number lies outside the table, or whose flag byte or a step's
// function is negative or wider than its three digits, would be cut into
// another value (key 1234 written as key 123): that key is acknowledged,
// reported and not written, the steps still to come with it included.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "exchange/data_fields.h"
#include "exchange/keys.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "core/navigator.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

constexpr std::int16_t kHead = 1;
constexpr std::int16_t kStep = 2;
constexpr std::int16_t kLargestThreeDigits = 999;

// The key being assembled; gbRxFunMulStarted says it holds one to write.
FMultRec gReceiving;

bool FitsThreeDigits(std::int16_t value) { return value >= 0 && value <= kLargestThreeDigits; }

int Ack(int result) {
    SendAck();
    return result;
}

void SetStep(int step, std::int16_t function) {
    FMultStep s;
    s.Set(FMultStep::stepNumber, Format(step, "00"));
    s.Set(FMultStep::function, Format(function, "000"));
    gReceiving.Set(FMultRec::Steps, s.Bytes(), step - 1);
}

void WriteReceived() {
    IncPGBValue();
    const auto n = static_cast<std::int16_t>(gReceiving.Value(FMultRec::number));
    if (!SaveFMult(n, gReceiving)) ReportUnstoredRecord(kFileFunMul, n);
}

// The key being received is dropped: nothing of it is written.
int SkipKey(std::int16_t number) {
    gRunState.gbRxFunMulStarted = false;
    ReportSkippedRecord(kFileFunMul, number);
    return Ack(kDataNothingMore);
}

int Head(DataFields& fields) {
    std::int16_t number = 0, flagB = 0;
    std::string_view code;
    if (!fields.NextI2(number) || !fields.Next(code) || !fields.NextI2(flagB)) return kDataMalformed;
    SetPGBTotal(0);
    if (gRunState.gbRxFunMulStarted) WriteReceived();
    if (number < 1 || number > gnNumFMult || !FitsThreeDigits(flagB)) return SkipKey(number);
    gRunState.gbRxFunMulStarted = true;
    for (int step = 1; step <= kFMultSteps; ++step) SetStep(step, 0);
    gReceiving.Set(FMultRec::number, Format(number, "000"));
    gReceiving.Set(FMultRec::Codice, code);
    gReceiving.Set(FMultRec::FlagB, Format(flagB, "000"));
    return Ack(kDataNothingMore);
}

int Step(DataFields& fields) {
    std::int16_t step = 0, function = 0;
    if (!fields.NextI2(step) || !fields.NextI2(function) || step < 1 || step > kFMultSteps) return kDataMalformed;
    IncPGBTotal();
    // A step with no key to go into: before the first head, or of a key dropped.
    if (!gRunState.gbRxFunMulStarted) return Ack(kDataNothingMore);
    if (!FitsThreeDigits(function)) {
        return SkipKey(static_cast<std::int16_t>(gReceiving.Value(FMultRec::number)));
    }
    SetStep(step, function);
    return Ack(kDataNothingMore);
}

int EndOfRead() {
    CmdRunState& s = gRunState;
    s.gbCmdFunMulReq = false;
    if (s.gbRxFunMulStarted) WriteReceived();
    s.gbRxFunMulStarted = false;
    CopyToRequestTarget(kFileFunMul);
    EndTransferDisplay();
    DecAnsPending();
    return Ack(kDataTableDone);
}

}  // namespace

int SetDataFunMul() {
    StampLinkActivity();
    if (!gRunState.gbCmdFunMulReq) return Ack(kDataNothingMore);
    if (gstrAnsData.starts_with('*')) return EndOfRead();
    DataFields fields(gstrAnsData);
    std::int16_t type = 0;
    if (!fields.NextI2(type)) return kDataMalformed;
    if (type == kHead) return Head(fields);
    if (type == kStep) return Step(fields);
    return Ack(kDataNothingMore);
}

}  // namespace corvadet
