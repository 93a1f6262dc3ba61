// The parameter blocks the register delivers into the settings record: per data
// code its read-request flag and its fields in wire order, each a parameter by
// its name or a value stored into several. A frame is read into a copy of the
// record and the copy taken only when every field could be read.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/text.h"
#include "core/linkrec.h"
#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "link/dispatch.h"

namespace corvadet {

namespace {

enum class In : std::uint8_t {
    kNumber,       // a 16-bit number
    kText,         // the text as received
    kTrimmedText,  // the text without its surrounding blanks
    kSkip,         // read and not stored
    kP214P215,     // one 32-bit value v: P214 = bit 128 of v, P215 = v and 127
    kDate,         // ddmmyy: P601G, P601M, P601A
    kVatRates,     // one field per VAT rate, from the first
    kP4111,        // the six discount options
};

struct InParam {
    std::string_view name{};
    In kind = In::kNumber;
    ParamWhen when = ParamWhen::kAlways;
    // A field that may be missing: where no further field is closed, the frame
    // ends there without error.
    bool optional = false;
};

struct ParamBlock {
    bool CmdRunState::* flag;
    std::span<const InParam> fields;
};

constexpr InParam Skip() { return {{}, In::kSkip}; }

// clang-format off
// "24" is read from the data part without its last two fields.
constexpr InParam kCommConf[] = {
    {"P914"}, {"P922N"}, {"P922F"}, {"P922S"}, {"P921"}, {"P920"}, {"P923"}, {"P910"}, {"P930"}, {"P013"},
    {"P681S"}, Skip(), Skip(), Skip(), Skip(), {"P681C"}, Skip(), Skip(), {"P913"}, {"P911"},
    {"P911_2", In::kNumber, ParamWhen::kExtension1, true},
    {"P681F", In::kNumber, ParamWhen::kExtension2, true},
};
constexpr InParam kOpGen[] = {  // "28"
    {"P042"}, {"P110"}, {"P019"}, {"P019_1"}, {"P015"}, {"P040"}, {"P012"}, {"P017"}, {"P213"},
    {{}, In::kP214P215}, {"P915"}, {"P216"}, {"P041"}, {{}, In::kDate}, {"P312"},
    {"P630", In::kNumber, ParamWhen::kVekOrVurezarevez}, {"P348(0)", In::kNumber, ParamWhen::kVekOrVurezarevez},
    {"P348(1)", In::kNumber, ParamWhen::kVekOrVurezarevez}, {"P019_2", In::kNumber, ParamWhen::kVekOrVurezarevez},
};
constexpr InParam kTabIva[] = {{{}, In::kVatRates}};  // "14"
constexpr InParam kScontrinoP020[] = {  // "27"
    {"P020A"}, {"P020B"}, {"P020C"}, {"P020D", In::kNumber, ParamWhen::kVek},
};
constexpr InParam kScontrinoP030[] = {  // "26"
    {"P030"}, {"P032"}, {"P031"}, {"P033"}, {"P030_1", In::kNumber, ParamWhen::kVek},
};
constexpr InParam kGlbCassa1[] = {  // "12"
    {"P511", In::kText}, {"P512", In::kText}, Skip(), {"P510"}, {"P513"}, {"P518", In::kText}, {"P519", In::kText},
};
constexpr InParam kGlbCassa2[] = {  // "55"
    {"P514", In::kText}, {"P515", In::kText}, {"P516", In::kText}, {"P517"},
};
constexpr InParam kOpeCamCli1[] = {{"P310"}, {"P311"}};                                        // "25"
constexpr InParam kOpeCamCli2[] = {{"P050P", In::kText}, {"P050"}, {"P050C", In::kText}};      // "29"
constexpr InParam kPLUConf[] = {{"P210"}, {"P211"}, {"P212"}};                                 // "78"
constexpr InParam kScoMagConf[] = {{"P4101A", In::kTrimmedText}, {"P4101B"}};                  // "69"
constexpr InParam kScoMagConf2[] = {{{}, In::kP4111}};                                  // "70"
// clang-format on

constexpr std::int64_t kBitA = 128;
constexpr std::int64_t kBelowBitA = 127;

std::int16_t& Member(CassaConf& c, std::string_view name) { return c.*FindCassaParam(name).number; }

bool ReadField(const InParam& f, FieldReader& in, CassaConf& c) {
    switch (f.kind) {
        case In::kNumber: return in.Number(Member(c, f.name));
        case In::kSkip: return in.Skip();
        case In::kText:
        case In::kTrimmedText: {
            std::string_view text;
            if (!in.Text(text)) return false;
            c.*FindCassaParam(f.name).text = StoredText(f.kind == In::kTrimmedText ? Trim(text) : std::string(text));
            return true;
        }
        case In::kP214P215: {
            std::int64_t v = 0;
            if (!in.Number(IntType::kI4, v)) return false;
            c.gnOpGenW6 = (v & kBitA) != 0 ? 1 : 0;
            c.gnOpGenW7 = static_cast<std::int16_t>(v & kBelowBitA);
            return true;
        }
        case In::kDate: {
            std::string_view date;
            if (!in.Text(date)) return false;
            std::array<std::int64_t, 3> values{};
            const std::array<std::string_view, 3> parts = DateParts(date);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                if (!DeliveredNumber(parts[i], IntType::kI2, values[i])) return false;
            }
            c.gnOpGenW10 = static_cast<std::int16_t>(values[0]);
            c.gnOpGenW11 = static_cast<std::int16_t>(values[1]);
            c.gnOpGenW12 = static_cast<std::int16_t>(values[2]);
            return true;
        }
        case In::kVatRates: {
            // Rate k of the wire is held at index k - 1.
            const auto rates = std::min<std::size_t>(ConfigLevel::Instance().GetMaxTabIva(), c.gnTabIva.size());
            for (std::size_t k = 0; k < rates; ++k) {
                if (!in.Number(c.gnTabIva[k])) return false;
            }
            return true;
        }
        case In::kP4111:
            for (int i = 1; i <= kP4111Count; ++i) {
                if (!in.Number(c.gnP4111[static_cast<std::size_t>(i)])) return false;
            }
            return true;
    }
    return false;
}

// The whole frame into a copy of the record; the copy is taken when it was read.
bool StoreBlock(std::span<const InParam> fields, std::string_view data) {
    CassaConf staged = gCassaConf;
    FieldReader in(data);
    for (const InParam& f : fields) {
        if (!ParamPresent(f.when, ParamSide::kData)) continue;
        if (f.optional && !in.More()) break;
        if (!ReadField(f, in, staged)) return false;
    }
    gCassaConf = std::move(staged);
    return true;
}

template <const ParamBlock& block>
bool Store(std::string_view data) {
    return StoreBlock(block.fields, data);
}

template <const ParamBlock& block>
int Handle(EndMark end = EndMark::kStar) {
    return HandleParamFrame({block.flag, false, FrameProgress::kNone, end}, gstrAnsData, Store<block>);
}

constexpr ParamBlock kOpGenBlock{&CmdRunState::gbRxOpGenU, kOpGen};
constexpr ParamBlock kTabIvaBlock{&CmdRunState::gbRxOpGenW, kTabIva};
constexpr ParamBlock kP020Block{&CmdRunState::gbRxScontrinoT, kScontrinoP020};
constexpr ParamBlock kP030Block{&CmdRunState::gbRxScontrinoQ, kScontrinoP030};
constexpr ParamBlock kGlb1Block{&CmdRunState::gbRxGlbCassaQ, kGlbCassa1};
constexpr ParamBlock kGlb2Block{&CmdRunState::gbRxGlbCassaS, kGlbCassa2};
constexpr ParamBlock kOcc1Block{&CmdRunState::gbRxOpeCamCliO, kOpeCamCli1};
constexpr ParamBlock kOcc2Block{&CmdRunState::gbRxOpeCamCliV, kOpeCamCli2};
constexpr ParamBlock kPLUBlock{&CmdRunState::gbRxPLUConf, kPLUConf};
constexpr ParamBlock kScoMagBlock{&CmdRunState::gbRxScoMagT, kScoMagConf};
constexpr ParamBlock kScoMag2Block{&CmdRunState::gbRxScoMagF, kScoMagConf2};

// The link settings: then the line's RS-485 mode follows the P911 received,
// before the frame is acknowledged.
bool StoreCommConf(std::string_view data) {
    if (!StoreBlock(kCommConf, data)) return false;
    gLink.bRS485 = RS485FromP911(gCassaConf.gnP911);
    return true;
}

}  // namespace

int SetDataCommConf() {
    return HandleParamFrame({&CmdRunState::gbRxCommConf}, gstrAnsDataCut, StoreCommConf);
}
int SetDataOpGen() { return Handle<kOpGenBlock>(); }
int SetDataTabIva() { return Handle<kTabIvaBlock>(); }
int SetDataScontrinoP020() { return Handle<kP020Block>(); }
int SetDataScontrinoP030() { return Handle<kP030Block>(); }
int SetDataGlbCassa1() { return Handle<kGlb1Block>(); }
int SetDataGlbCassa2() { return Handle<kGlb2Block>(EndMark::kFieldStar); }
int SetDataOpeCamCli1() { return Handle<kOcc1Block>(); }
int SetDataOpeCamCli2() { return Handle<kOcc2Block>(); }
int SetDataPLUConf() { return Handle<kPLUBlock>(); }
int SetDataScoMagConf() { return Handle<kScoMagBlock>(); }
int SetDataScoMagConf2() { return Handle<kScoMag2Block>(); }

}  // namespace corvadet
