// The in-memory tables the register asks for one group per request: the receipt
// header and footer lines ("85"), the icon periods ("50") and the advertising
// lines (class "E" "01"). Each keeps its place in a send cursor that its send
// command sets; after the last group the answer is "*" and the command's answer
// is counted. A cursor found outside its groups (a cursor the command never
// set) answers "*" at once rather than a group that does not exist.
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "exchange/answer_wire.h"
#include "exchange/param_fields.h"
#include "exchange/params.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/advertise.h"

namespace corvadet {

namespace {

constexpr std::string_view kEnd = "*";

// "A:" and the header lines first to first + 2.
std::string HeaderGroup(std::string_view type, std::size_t first) {
    const auto& lines = gCassaConf.gsIntScontrino;
    return JoinFields(
        {std::string(type), WireText(lines[first]), WireText(lines[first + 1]), WireText(lines[first + 2])});
}

std::string FooterGroup() {
    const auto& lines = gCassaConf.gsIntScontrinoF;
    return JoinFields({"F", WireText(lines[1]), WireText(lines[2])});
}

// A date "dd/mm/yy" as six digits: characters 1-2, 4-5 and 7-8, a "_" (not
// set) sent as "0".
std::string SixDigitDate(const std::string& held) {
    const std::string date = WireText(ReplaceChar(held, "_", "0"));
    auto part = [&](std::size_t at) { return at < date.size() ? date.substr(at, 2) : std::string(); };
    return part(0) + part(3) + part(6);
}

std::string AdvertiseGroup(int n) {
    const AdvertiseLine& a = gaAdvertise[static_cast<std::size_t>(n)];
    auto num = [](std::int64_t v) { return Format(v, "0"); };
    return JoinFields({num(n), num(a.Modo), num(a.TimeoutRolling), num(a.TimeoutBlinking), num(a.RepetitionRolling),
                       num(a.RepetitionBlinking), num(static_cast<std::int64_t>(a.MessageRolling.size())),
                       num(static_cast<std::int64_t>(a.MessageBlinking.size())), WireText(a.MessageRolling),
                       WireText(a.MessageBlinking)});
}

}  // namespace

std::string AnsIntScontrino() {
    StampLinkActivity();
    std::int16_t& cur = gRunState.gnTxIntScoCur;
    const bool nineLines = gnNumRigheInt != 6;
    const std::int16_t end = nineLines ? 4 : 3;
    if (cur < 0 || cur >= end) {
        EndTransferDisplay();
        cur = gRunState.gnTxIntScoFrom;
        DecAnsPending();
        return std::string(kEnd);
    }
    IncPGBValue();
    std::string group;
    switch (cur) {
        case 0: group = HeaderGroup("A", 1); break;
        case 1: group = HeaderGroup("B", 4); break;
        case 2: group = nineLines ? HeaderGroup("C", 7) : FooterGroup(); break;
        default: group = FooterGroup(); break;
    }
    ++cur;
    return group;
}

std::string AnsIconePeriodo() {
    StampLinkActivity();
    std::int16_t& cur = gRunState.gnTxIcoPerCur;
    const int periods = std::min<int>(ConfigLevel::Instance().GetNIconePeriodo(gnCassaAttiva),
                                      static_cast<int>(gCassaConf.gnP024.size()) - 1);
    if (cur < 1 || cur > periods) {
        cur = 1;
        EndTransferDisplay();
        DecAnsPending();
        return std::string(kEnd);
    }
    IncPGBValue();
    const auto i = static_cast<std::size_t>(cur);
    const std::string answer = JoinFields({Format(cur, "0"), Format(gCassaConf.gnP024[i], "0"),
                                           SixDigitDate(gCassaConf.gsP025[i]), SixDigitDate(gCassaConf.gsP026[i])});
    ++cur;
    return answer;
}

std::string AnsAdvertise() {
    StampLinkActivity();
    std::int16_t& cur = gRunState.gnTxAdvCur;
    if (cur == 1 || cur == 2) return AdvertiseGroup(cur++ - 1);
    DecAnsPending();
    return std::string(kEnd);
}

}  // namespace corvadet
