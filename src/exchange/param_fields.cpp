/*
 * Takes one delivered parameter frame through its request flag, end mark and store function, and
 * supplies the field reading, date splitting and joining the parameter blocks share. The flag in
 * gRunState carries a read across frames: data frames leave it set, the end mark clears it. A
 * frame the store function refuses changes neither flag nor progress and is not acknowledged here.
 */
#include "exchange/param_fields.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/navigator.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "store/validation.h"

namespace corvadet {

bool ParamPresent(ParamWhen when, ParamSide side) {
    const ConfigLevel& level = ConfigLevel::Instance();
    const bool vurezarevez = level.CashType() == "VUREZAREVEZ";
    const bool vek = level.CashFamily() == "VEK";
    // Sending and receiving consult separate extension settings, so a field may be present in one
    // direction only.
    auto extension = [&](int n) {
        return side == ParamSide::kAnswer ? level.B72Extension(n, gnCassaAttiva) : level.C24Extension(n, gnCassaAttiva);
    };
    switch (when) {
        case ParamWhen::kAlways: return true;
        case ParamWhen::kVurezarevez: return vurezarevez;
        case ParamWhen::kVek: return vek;
        case ParamWhen::kVekOrVurezarevez: return vek || vurezarevez;
        case ParamWhen::kExtension1: return extension(1);
        case ParamWhen::kExtension2: return extension(2);
    }
    return false;
}

bool FieldReader::Text(std::string& field) {
    std::string_view text;
    if (!Text(text)) return false;
    field.assign(text);
    return true;
}

bool FieldReader::Number(IntType type, std::int64_t& value) {
    std::string_view text;
    return Text(text) && DeliveredNumber(text, type, value);
}

bool FieldReader::Number(std::int16_t& value) {
    std::int64_t v = 0;
    if (!Number(IntType::kI2, v)) return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

std::string StoredText(std::string_view received) { return BlankLineBreaks(received); }

// "050324" gives "05", "03", "24". The year is the last two characters, so "0503" yields "03" for
// both month and year. The parts are views into the caller's text and must not outlive it.
std::array<std::string_view, 3> DateParts(std::string_view ddmmyy) {
    const std::string_view day = ddmmyy.substr(0, 2);
    const std::string_view month = ddmmyy.size() > 2 ? ddmmyy.substr(2, 2) : std::string_view();
    const std::string_view year = ddmmyy.size() >= 2 ? ddmmyy.substr(ddmmyy.size() - 2) : ddmmyy;
    return {day, month, year};
}

std::string JoinFields(const std::vector<std::string>& values) {
    std::string joined;
    // An empty value keeps its place: "1", "", "3" become "1::3".
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) joined += ':';
        joined += values[i];
    }
    return joined;
}

namespace {

bool IsEnd(EndMark end, std::string_view data) {
    if (end == EndMark::kStar) return data.starts_with('*');
    // Without a colon the whole frame is compared; "*5:1" is data here but an end under kStar.
    const std::size_t close = data.find(':');
    return data.substr(0, close) == "*";
}

int Ack(int result) {
    SendAck();
    return result;
}

}  // namespace

int HandleParamFrame(const ParamFrame& frame, std::string_view data, FrameStore store) {
    StampLinkActivity();
    // A repeated end mark stops here, so the pending count drops once per read.
    if (!(gRunState.*frame.flag)) return Ack(kDataNothingMore);
    if (IsEnd(frame.end, data)) {
        gRunState.*frame.flag = false;
        if (frame.atEnd != nullptr) frame.atEnd();
        if (frame.display) EndTransferDisplay();
        DecAnsPending();
        return Ack(kDataTableDone);
    }
    if (!store(data)) return kDataMalformed;
    if (frame.progress == FrameProgress::kAdvance) IncPGBValue();
    if (frame.progress == FrameProgress::kSixteen) SetPGBValue(16);
    return Ack(kDataNothingMore);
}

}  // namespace corvadet
