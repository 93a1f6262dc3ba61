// The parameter blocks the register asks for, one frame each: per request code
// the fields in wire order, each a parameter of the settings record by its name
// or a value made of several. These tables are the register's side of each
// block; the data tables (param_data.cpp) are not their mirror: the link
// settings come back in another order, and P019_2 sits elsewhere.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/linkrec.h"
#include "core/text.h"
#include "exchange/answer_wire.h"
#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"

namespace corvadet {

namespace {

enum class Out : std::uint8_t {
    kNumber,          // the parameter in plain digits
    kText,            // the parameter's text
    kZero,            // the constant "0"
    kServiceOnly,     // the parameter in service mode, 999 otherwise
    kRegisterNumber,  // the register's number on the link: its index + 1
    kDate,            // P601G, P601M, P601A, two digits each, written together
    kP214P215,        // P214 x 128 + P215
    kVatRates,        // every VAT rate, from the first
    kP4111,           // the six discount options
};

struct OutParam {
    std::string_view name{};
    Out kind = Out::kNumber;
    ParamWhen when = ParamWhen::kAlways;
};

constexpr std::int16_t kHiddenValue = 999;

// clang-format off
constexpr OutParam kCommConf[] = {  // "72"
    {"P914"}, {"P922N"}, {"P922F"}, {"P922S"}, {"P921"}, {"P920"}, {"P923"}, {"P910"}, {"P930"}, {"P013"},
    {"P681S", Out::kServiceOnly}, {{}, Out::kRegisterNumber}, {"P911"}, {"P681C", Out::kServiceOnly},
    {"P911_2", Out::kNumber, ParamWhen::kExtension1}, {"P681F", Out::kServiceOnly, ParamWhen::kExtension2},
};
constexpr OutParam kOpGen[] = {  // "76"
    {"P042"}, {"P110"}, {"P019"}, {"P019_1"}, {"P019_2", Out::kNumber, ParamWhen::kVurezarevez},
    {"P015"}, {"P040"}, {"P012"}, {"P017"}, {"P213"}, {{}, Out::kP214P215}, {"P915"}, {"P216"}, {"P041"},
    {{}, Out::kDate}, {"P312"},
    {"P630", Out::kNumber, ParamWhen::kVekOrVurezarevez}, {"P348(0)", Out::kNumber, ParamWhen::kVekOrVurezarevez},
    {"P348(1)", Out::kNumber, ParamWhen::kVekOrVurezarevez}, {"P019_2", Out::kNumber, ParamWhen::kVek},
};
constexpr OutParam kScontrinoP020[] = {  // "75"
    {"P020A"}, {"P020B"}, {"P020C"}, {"P020D", Out::kNumber, ParamWhen::kVek},
};
constexpr OutParam kScontrinoP030[] = {  // "74"
    {"P030"}, {"P032"}, {"P031"}, {"P033"}, {"P030_1", Out::kNumber, ParamWhen::kVek},
};
constexpr OutParam kGlbCassa1[] = {  // "87"
    {"P511", Out::kText}, {"P512", Out::kText}, {{}, Out::kZero}, {"P510"}, {"P513"},
    {"P518", Out::kText}, {"P519", Out::kText},
};
constexpr OutParam kGlbCassa2[] = {  // "55"
    {"P514", Out::kText}, {"P515", Out::kText}, {"P516", Out::kText}, {"P517"},
};
constexpr OutParam kOpeCamCli1[] = {{"P310"}, {"P311"}};                                       // "73"
constexpr OutParam kOpeCamCli2[] = {{"P050P", Out::kText}, {"P050"}, {"P050C", Out::kText}};   // "77"
constexpr OutParam kPLUConf[] = {{"P210"}, {"P211"}, {"P212"}};                                // "78"
constexpr OutParam kScoMagConf[] = {{"P4101A", Out::kText}, {"P4101B"}};                       // "69"
constexpr OutParam kScoMagConf2[] = {{{}, Out::kP4111}};                                       // "57"
constexpr OutParam kTabIva[] = {{{}, Out::kVatRates}};                                         // "89"
// clang-format on

std::int16_t Number(std::string_view name) { return gCassaConf.*FindCassaParam(name).number; }

void AddValues(const OutParam& f, std::vector<std::string>& out) {
    const CassaConf& c = gCassaConf;
    switch (f.kind) {
        case Out::kNumber: out.push_back(Format(Number(f.name), "0")); break;
        case Out::kText: out.push_back(WireText(c.*FindCassaParam(f.name).text)); break;
        case Out::kZero: out.push_back("0"); break;
        case Out::kServiceOnly:
            out.push_back(Format(ConfigLevel::Instance().ServiceMode() ? Number(f.name) : kHiddenValue, "0"));
            break;
        case Out::kRegisterNumber: out.push_back(Format(gLink.nCassa + 1, "0")); break;
        case Out::kDate:
            out.push_back(Format(c.gnOpGenW10, "00") + Format(c.gnOpGenW11, "00") + Format(c.gnOpGenW12, "00"));
            break;
        case Out::kP214P215: out.push_back(Format(c.gnOpGenW6 * 128 + c.gnOpGenW7, "0")); break;
        case Out::kVatRates: {
            const auto rates = std::min<std::size_t>(ConfigLevel::Instance().GetMaxTabIva(), c.gnTabIva.size());
            for (std::size_t k = 0; k < rates; ++k) out.push_back(Format(c.gnTabIva[k], "0"));
            break;
        }
        case Out::kP4111:
            for (int i = 1; i <= kP4111Count; ++i) out.push_back(Format(c.gnP4111[static_cast<std::size_t>(i)], "0"));
            break;
    }
}

std::string Answer(std::span<const OutParam> fields) {
    StampLinkActivity();
    std::vector<std::string> values;
    for (const OutParam& f : fields) {
        if (ParamPresent(f.when, ParamSide::kAnswer)) AddValues(f, values);
    }
    DecAnsPending();
    return JoinFields(values);
}

}  // namespace

std::string AnsCommConf() { return Answer(kCommConf); }
std::string AnsOpGen() { return Answer(kOpGen); }
std::string AnsScontrinoP020() { return Answer(kScontrinoP020); }
std::string AnsScontrinoP030() { return Answer(kScontrinoP030); }
std::string AnsGlbCassa1() { return Answer(kGlbCassa1); }
std::string AnsGlbCassa2() { return Answer(kGlbCassa2); }
std::string AnsOpeCamCli1() { return Answer(kOpeCamCli1); }
std::string AnsOpeCamCli2() { return Answer(kOpeCamCli2); }
std::string AnsPLUConf() { return Answer(kPLUConf); }
std::string AnsScoMagConf() { return Answer(kScoMagConf); }
std::string AnsScoMagConf2() { return Answer(kScoMagConf2); }
std::string AnsTabIva() { return Answer(kTabIva); }

}  // namespace corvadet
