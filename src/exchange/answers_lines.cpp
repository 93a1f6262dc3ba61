// The tables answered by range or line by line: the departments and their
// loyalty lines (ranged: the range is put back at the end so that the next
// register of a run gets the same one), the loyalty lines of the subtotal, the
// customer groups and the icon-message lines.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/configlevel.h"
#include "core/cassalist.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "exchange/answer_layouts.h"
#include "exchange/answers.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/clientgroups.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

namespace L = answer_layouts;

// Loyalty line indexes run from 0 to 2, both for a department and for the subtotal.
constexpr std::int16_t kFidLines = 3;

// The end of a ranged table: the range put back as the builder set it, so a
// replay for the next register sends the same records.
std::string EndOfRange(std::int16_t& cur, std::int16_t from, std::int16_t& last, std::int16_t to) {
    EndTransferDisplay();
    // `cur` and `last` refer to the run state itself, `from` and `to` are copies: after a range of
    // 3 to 5 the counter stands at 6 and goes back to 3.
    cur = from;
    last = to;
    DecAnsPending();
    return "*";
}

// The start of a ranged table, on every request for its first record.
void StartOfRange(std::int16_t cur, std::int16_t last) {
    ShowTransferStatus("45");
    // Widened before the addition, so a last record of 32767 gives 32768 instead of wrapping.
    SetPGBRange(cur, std::int32_t{last} + 1);
    SetPGBTotal(0);
}

std::string EndOnUnreadRecord(std::string_view table, std::int64_t n) {
    ReportUnreadRecord(table, n);
    EndTransferDisplay();
    return "*";
}

// The leading fields, then loyalty line `at.line` of the three in `lines`.
std::string FidAnswer(std::span<const WireField> head, const TableRecord& lines, int linesField, const AnswerContext& at) {
    // The element is itself a small record: its bytes are taken out of the array field and read
    // again with the loyalty line's own layout.
    const FidLineRec fid(lines.Get(linesField, at.line));
    return BuildAnswer(head, nullptr, at) + ":" + BuildAnswer(L::kFidLine, &fid, at);
}

}  // namespace

std::string AnsReparti() {
    StampLinkActivity();
    CmdRunState& s = gRunState;
    // Tested before the start, so an empty range (first above last) ends at once without setting
    // up the display.
    if (s.gnTxRepCur > s.gnTxRepLast) return EndOfRange(s.gnTxRepCur, s.gnTxRepFrom, s.gnTxRepLast, s.gnTxRepTo);
    if (s.gnTxRepCur == s.gnTxRepFrom) StartOfRange(s.gnTxRepCur, s.gnTxRepLast);
    RepartoRec rec;
    // The department is looked up by its number as text; this table has no file word, and its
    // progress lies in the counter alone.
    if (!GetReparto(Format(s.gnTxRepCur, "0"), rec)) return EndOnUnreadRecord(kFileReparti, s.gnTxRepCur);
    IncPGBValue();
    IncPGBTotal();
    const std::string answer = BuildAnswer(L::kReparti, &rec, AnswerContext{s.gnTxRepCur, 0});
    ++s.gnTxRepCur;
    return answer;
}

std::string AnsRepFid() {
    StampLinkActivity();
    CmdRunState& s = gRunState;
    if (s.gnRepFidFirst > s.gnRepFidLast) {
        // The starting line is put back along with the range, so a replay begins at the same line
        // of the first department.
        s.gnTxRepFidPart = s.gnTxRepFidStep;
        return EndOfRange(s.gnRepFidFirst, s.gnTxRepFidFrom, s.gnRepFidLast, s.gnTxRepFidTo);
    }
    if (s.gnRepFidFirst == s.gnTxRepFidFrom) StartOfRange(s.gnRepFidFirst, s.gnRepFidLast);
    RepFidRec rec;
    if (!GetRepFid(Format(s.gnRepFidFirst, "0"), rec)) return EndOnUnreadRecord(kFileRepFid, s.gnRepFidFirst);
    IncPGBValue();
    IncPGBTotal();
    // Keeps the index inside the three stored lines even if the run state holds a value outside
    // them.
    const int line = std::clamp<int>(s.gnTxRepFidPart, 0, kFidLines - 1);
    const std::string answer =
        FidAnswer(L::kRepFidHead, rec, RepFidRec::Fid, AnswerContext{s.gnRepFidFirst, line});
    if (++s.gnTxRepFidPart >= kFidLines) {
        s.gnTxRepFidPart = 0;
        ++s.gnRepFidFirst;
    }
    return answer;
}

std::string AnsSubFid() {
    StampLinkActivity();
    std::int16_t& cur = gRunState.gnTxSubFidCur;
    // The counter is the line index itself. Going back to 0 here lets the next send start at the
    // first line; a negative value also ends the table.
    if (cur < 0 || cur >= kFidLines) {
        cur = 0;
        EndTransferDisplay();
        DecAnsPending();
        return "*";
    }
    SubFidRec rec;
    // One record holds all three lines. The 1 given as its number serves the report and the
    // context, but the "64" head writes the line index alone.
    if (!GetSubFid(rec)) return EndOnUnreadRecord(kFileSubFid, 1);
    IncPGBValue();
    IncPGBTotal();
    const std::string answer = FidAnswer(L::kSubFidHead, rec, SubFidRec::Fid, AnswerContext{1, cur});
    ++cur;
    return answer;
}

std::string AnsClientG() {
    StampLinkActivity();
    std::int16_t& cur = gRunState.gnTxClientGCur;
    // Zero means that no send is in progress; groups count from 1, so the two cannot be confused.
    if (cur == 0) {
        ShowTransferStatus("scligroups");
        SetPGBRange(1, std::int32_t{gnNumClientGroups} + 1);
        cur = 1;
    }
    if (cur <= gnNumClientGroups) {
        IncPGBValue();
        ClientGroupsM groups;
        groups.SetFile(TableFilePath(kFileClientG), false);
        ClientGroupRec group;
        if (!groups.GetGroup(cur, group)) return EndOnUnreadRecord(kFileClientG, cur);
        // The group is copied into a file record because BuildAnswer reads fields through a record
        // layout.
        ClientGroupFileRec rec;
        rec.Set(ClientGroupFileRec::code, group.code);
        rec.Set(ClientGroupFileRec::description, group.description);
        const std::string answer = BuildAnswer(L::kClientG, &rec, AnswerContext{cur, 0});
        ++cur;
        return answer;
    }
    EndTransferDisplay();
    cur = 0;
    DecAnsPending();
    return "*";
}

std::string AnsIconText() {
    CmdRunState& s = gRunState;
    std::int16_t& word = s.gnFileTxTestoIcone;
    if (word == -2) return "*";
    StampLinkActivity();
    const ConfigLevel& level = ConfigLevel::Instance();
    const std::int16_t messages = level.GetNMessaggiIcone(gnCassaAttiva);
    // At least 1, since a count of 0 would give the clamp of the line index below an upper bound
    // of -1; at most the number of Linea elements, so the index stays inside the record.
    const std::int16_t lines =
        std::clamp<std::int16_t>(level.GetNLineeMessaggioIcone(gnCassaAttiva), 1, TestoIconeRec::kLayout.fields[TestoIconeRec::Linea].count);
    if (word == -1) {
        // Both counters are set before the open, so a failed open reports record 1 and the next
        // attempt starts at the first line.
        s.gnTxIcoTxtRec = 1;
        s.gnTxIcoTxtLine = 0;
        ShowTransferStatus("50");
        SetPGBRange(1, messages);
        const std::int16_t num = OpenSendTable(kFileIconText, kTestoIconeLayout.length);
        if (num == 0) return EndOnUnreadRecord(kFileIconText, s.gnTxIcoTxtRec);
        word = num;
    }
    if (s.gnTxIcoTxtRec <= messages) {
        IncPGBValue();
        std::string bytes;
        if (!ReadSendRecord(word, s.gnTxIcoTxtRec, bytes)) return EndOnUnreadRecord(kFileIconText, s.gnTxIcoTxtRec);
        const TestoIconeRec rec(bytes);
        const int line = std::clamp<int>(s.gnTxIcoTxtLine, 0, lines - 1);
        const std::string answer = BuildAnswer(L::kIconText, &rec, AnswerContext{s.gnTxIcoTxtRec, line});
        if (++s.gnTxIcoTxtLine >= lines) {
            s.gnTxIcoTxtLine = 0;
            ++s.gnTxIcoTxtRec;
        }
        return answer;
    }
    EndTransferDisplay();
    // With the word at -2, later requests stop at the first test until a new send arms the table.
    CloseFileNum(word, -2);
    DecAnsPending();
    return "*";
}

}  // namespace corvadet
