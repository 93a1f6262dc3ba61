// The PLU items ("81") and the offers ("84") the register asks for: a range of
// record positions of PLU.txt or Offerte.txt, each record checked before it
// goes on the line. A record that fails its check never reaches the register:
// it is listed in the table's reject list with the number of the check, and
// the same request goes on with the next record. One algorithm over a row of
// differences per table.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "exchange/answer_wire.h"
#include "exchange/answers.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "platform/numparse.h"
#include "store/pluoffer.h"
#include "store/tablefile.h"
#include "store/validation.h"

namespace corvadet {

namespace {

using Word = std::int16_t CmdRunState::*;
using Range = std::int32_t CmdRunState::*;

struct ItemTable {
    std::string_view name;                   // in reports
    std::filesystem::path (*path)();         // the file sent
    bool (*count)();                         // counts it into *records
    const std::int32_t* records;
    std::int16_t (*check)(PLURec&);
    std::string_view rejectList;             // in the register folder
    std::string_view errorMsg, errorMsg1;    // the error entry when records were rejected
    Word fileWord;
    Range cur, from, last, to;
};

std::int16_t CheckItem(PLURec& rec) { return CheckPLU(rec); }

// clang-format off
const ItemTable kPLU{kFilePLU, PLUFilePath, GetPLUNum, &glNumRecPLU, CheckItem, "PLUTxErr.txt", "89", "28",
    &CmdRunState::gnFileTxPLU, &CmdRunState::gnTxPLUCur, &CmdRunState::gnTxPLUFrom, &CmdRunState::gnTxPLULast,
    &CmdRunState::gnTxPLUTo};
const ItemTable kOfferte{kFileOfferte, OfferFilePath, GetOffNum, &glNumRecOff, CheckOffer, "OfferTxErr.txt", "21",
    "offtxerr", &CmdRunState::gnFileTxOfferte, &CmdRunState::gnTxOffCur, &CmdRunState::gnTxOffFrom,
    &CmdRunState::gnTxOffLast, &CmdRunState::gnTxOffTo};
// clang-format on

constexpr std::size_t kRecordData = kPLURecLen - 2;  // the record without its CR LF

std::string Number(const PLURec& rec, int field) { return WireNumber(Val(rec.Get(field)), "0"); }

// The answer of a valid record: code; A; B; description cut to P212; D; E; F; G;
// and H when the register takes the newer record.
std::string ItemAnswer(const PLURec& rec) {
    const std::size_t descLen = static_cast<std::size_t>(std::max<std::int16_t>(gCassaConf.gnP212, 0));
    std::string answer = WireText(rec.GetTrimmed(PLURec::code));
    for (int f : {PLURec::A, PLURec::B}) answer += ":" + Number(rec, f);
    answer += ":" + WireText(rec.GetTrimmed(PLURec::C).substr(0, descLen));
    for (int f : {PLURec::D, PLURec::E, PLURec::F, PLURec::G}) answer += ":" + Number(rec, f);
    if (ConfigLevel::Instance().GetPLUType(gnCassaAttiva) == 1) answer += ":" + Number(rec, PLURec::H);
    return answer;
}

// The first request of a run, before the end test so that an empty range too
// leaves no reject list of an earlier run behind.
bool StartItems(const ItemTable& t, std::int16_t& word) {
    SetPGBTotal(0);
    gbNewErrFile = true;
    std::error_code ec;
    std::filesystem::remove(TableFilePath(t.rejectList), ec);
    const std::int16_t num = OpenSendTableAt(t.path(), kPLURecLen);
    if (num == 0) return false;
    word = num;
    return true;
}

std::string EndItems(const ItemTable& t, std::int16_t& word) {
    CmdRunState& s = gRunState;
    SetPGBValue(-1);
    CloseFileNum(word, -2);
    s.*t.cur = s.*t.from;
    s.*t.last = s.*t.to;
    DecAnsPending();
    if (gbNewErrFile)
        ShowStatusMsg("", "");
    else
        Ui().AddError(GetLangText("Msg", t.errorMsg) + "-" + GetLangText("Msg1", t.errorMsg1), true);
    return "*";
}

std::string EndOnUnread(const ItemTable& t, std::int32_t n) {
    ReportUnreadRecord(t.name, n);
    EndTransferDisplay();
    return "*";
}

std::string AnswerItems(const ItemTable& t) {
    CmdRunState& s = gRunState;
    std::int16_t& word = s.*t.fileWord;
    if (word == -2) return "*";
    if (s.*t.last == -1) s.*t.last = t.count() ? *t.records : 0;
    StampLinkActivity();
    if (word == -1 && !StartItems(t, word)) return EndOnUnread(t, s.*t.cur);
    while (s.*t.cur <= s.*t.last) {
        StampLinkActivity();
        IncPGBValue();
        std::string bytes;
        if (!ReadSendRecord(word, s.*t.cur, bytes)) return EndOnUnread(t, s.*t.cur);
        IncPGBTotal();
        PLURec rec(bytes);
        const std::int16_t failed = t.check(rec);
        ++(s.*t.cur);
        if (failed == 0) return ItemAnswer(rec);
        if (!AppendTextFile(t.rejectList, "E <" + Format(failed, "00") + "> " + rec.Bytes().substr(0, kRecordData)))
            ReportUnwrittenFile(t.rejectList);
        gbNewErrFile = false;
    }
    return EndItems(t, word);
}

}  // namespace

std::string AnsPLU() { return AnswerItems(kPLU); }
std::string AnsOfferte() { return AnswerItems(kOfferte); }

}  // namespace corvadet
