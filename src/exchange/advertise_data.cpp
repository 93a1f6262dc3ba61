// The advertising lines a VEK register delivers (class "F" code "01"): one frame
// per line into gaAdvertise, and at the end frame both lines written to
// VEKAdvertise.txt.
//
// A line frame holds ten fields: the line (0 or 1; any higher number is line
// 0), the mode, the two time-outs and the two repetitions (each kept only below
// 256), the announced lengths of the rolling and the blinking text (taken below
// 67 and 23, else 0), and the two texts, each kept only when its length in
// bytes is the one announced. A value not kept leaves what the line held. A
// frame with fewer than ten fields, a negative number in the first six or a
// number beyond 16 bits cannot be a line: it is refused whole.
#include <filesystem>
#include <string>

#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "exchange/transfer.h"
#include "link/dispatch.h"
#include "store/advertise.h"

namespace corvadet {

namespace {

constexpr std::int16_t kByteLimit = 256;
constexpr std::int16_t kRollingLimit = 67;
constexpr std::int16_t kBlinkingLimit = 23;

bool ByteField(FieldReader& in, std::int16_t& value) { return in.Number(value) && value >= 0; }

void KeepByte(std::int16_t value, std::uint8_t& member) {
    if (value < kByteLimit) member = static_cast<std::uint8_t>(value);
}

void KeepText(std::string_view text, std::int16_t announced, std::string& member) {
    if (static_cast<std::int64_t>(text.size()) == announced) member.assign(text);
}

bool StoreAdvertiseLine(std::string_view data) {
    FieldReader in(data);
    std::int16_t line = 0, mode = 0, rollTime = 0, blinkTime = 0, rollRepeat = 0, blinkRepeat = 0;
    std::int16_t rollLength = 0, blinkLength = 0;
    std::string_view rolling, blinking;
    if (!ByteField(in, line) || !ByteField(in, mode) || !ByteField(in, rollTime) || !ByteField(in, blinkTime) ||
        !ByteField(in, rollRepeat) || !ByteField(in, blinkRepeat) || !in.Number(rollLength) ||
        !in.Number(blinkLength) || !in.Text(rolling) || !in.Text(blinking)) {
        return false;
    }
    AdvertiseLine& a = gaAdvertise[line == 1 ? 1 : 0];
    KeepByte(mode, a.Modo);
    KeepByte(rollTime, a.TimeoutRolling);
    KeepByte(blinkTime, a.TimeoutBlinking);
    KeepByte(rollRepeat, a.RepetitionRolling);
    KeepByte(blinkRepeat, a.RepetitionBlinking);
    KeepText(rolling, rollLength < kRollingLimit ? rollLength : 0, a.MessageRolling);
    KeepText(blinking, blinkLength < kBlinkingLimit ? blinkLength : 0, a.MessageBlinking);
    return true;
}

// Both lines to the file, as they are now (also when no line frame came).
void SaveLines() {
    if (!SaveAdvertise()) ReportUnwrittenFile(AdvertiseFile().filename().string());
}

}  // namespace

int SetDataAdvertise() {
    return HandleParamFrame({&CmdRunState::gbRxAdvertise, false, FrameProgress::kNone, EndMark::kStar, SaveLines},
                            gstrAnsData, StoreAdvertiseLine);
}

}  // namespace corvadet
