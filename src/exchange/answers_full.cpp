// The tables the register asks for in full, record after record: one
// algorithm, and one row of differences per request code.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/navigator.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "exchange/answer_layouts.h"
#include "exchange/answers.h"
#include "exchange/transfer.h"
#include "link/cmdqueue.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

using Word = std::int16_t CmdRunState::*;
using Count = std::int16_t (*)();

// The file word and the counter are pointers to members of CmdRunState, so the shared algorithm
// works on the run state of its own table while the rows stay constant. The last record and the
// progress maximum are functions because the table sizes are read at the moment of the request,
// not when the rows are built.
struct FullTable {
    std::string_view file;
    const RecordLayout* layout;
    std::span<const WireField> fields;
    Word fileWord;
    Word counter;
    std::int16_t start;        // first record sent
    Count last;                // last record sent
    Count progressMax;         // the progress range is 1 to this
    std::string_view statusKey;
    // When false, the counter stays one past the last record until the next send sets it back.
    bool resetAtEnd;           // the counter goes back to `start` after the last record
};

// Stops at INT16_MAX; a plain narrowing of 32768 would give a negative range end.
std::int16_t Plus1(std::int16_t n) { return n < INT16_MAX ? static_cast<std::int16_t>(n + 1) : n; }

namespace L = answer_layouts;

// clang-format off
const FullTable kGrpRep{kFileGrpRep, &kNumNomeLayout, L::kNumNome, &CmdRunState::gnFileTxGrpRep,
    &CmdRunState::gnTxGrpRepCur, 1, [] { return gnNumGrpRep; }, [] { return Plus1(gnNumGrpRep); }, "sgruprep", false};
const FullTable kBollini{kFileBollini, &kBollinoLayout, L::kBollini, &CmdRunState::gnFileTxBollini,
    &CmdRunState::gnTxBolliniCur, 1, [] { return gnNumBollini; }, [] { return Plus1(gnNumBollini); }, "4", false};
// Sending begins at record 2. With gnNumValute at 1 the counter is already past the end, so the
// first request answers "*" without opening the file.
const FullTable kValute{kFileValute, &kValutaLayout, L::kValute, &CmdRunState::gnFileTxValute,
    &CmdRunState::gnTxValuteCur, 2, [] { return gnNumValute; }, [] { return gnNumValute; }, "52", true};
// The last record is a product of two sizes, formed in int and capped before it is narrowed: an
// uncapped 40000 would turn negative as a 16-bit count and end the table at once.
const FullTable kTicketAmount{kFileTicketAmount, &kTicketAmountLayout, L::kTicketAmount,
    &CmdRunState::gnFileTxTicketAmount, &CmdRunState::gnTxTicketAmountCur, 1,
    [] { return static_cast<std::int16_t>(std::min<int>(gnNumTagliTicket * kTicketPayments, INT16_MAX)); },
    [] { return Plus1(gnNumTagliTicket); }, "stickamount", true};
const FullTable kGrpSta{kFileGrpSta, &kNumNomeLayout, L::kNumNome, &CmdRunState::gnFileTxGrpSta,
    &CmdRunState::gnTxGrpStaCur, 1, [] { return gnNumGrpSta; }, [] { return Plus1(gnNumGrpSta); }, "sgrupsta", false};
// A fixed ten records, whatever the table sizes are; the layout takes its first field from the
// counter, not from the record.
const FullTable kCirCli{kFileCirCli, &kCirCliLayout, L::kCirCli, &CmdRunState::gnFileTxCirCli,
    &CmdRunState::gnTxCirCliCur, 1, [] { return std::int16_t{10}; }, [] { return std::int16_t{10}; }, "circlisend", true};
const FullTable kRResto{kFileRResto, &kRRestoLayout, L::kRResto, &CmdRunState::gnFileTxRResto,
    &CmdRunState::gnTxRRestoCur, 1, [] { return gnNumRResto; }, [] { return gnNumRResto; }, "rrestosend", true};
// Eleven fixed records, numbered by the counter: the answer for record 3 starts with "03:".
const FullTable kPrezPeso{kFilePrezPeso, &kPrzPesoLayout, L::kPrezPeso, &CmdRunState::gnFileTxPrezPeso,
    &CmdRunState::gnTxPrezPesoCur, 1, [] { return std::int16_t{11}; }, [] { return std::int16_t{11}; }, "przpesosend", true};
const FullTable kCamerieri{kFileCamerieri, &kNumNomeLayout, L::kNumNome, &CmdRunState::gnFileTxCamerieri,
    &CmdRunState::gnTxCamerieriCur, 1, [] { return gnNumCamerieri; }, [] { return gnNumCamerieri; }, "78", false};
const FullTable kOperatori{kFileOperatori, &kOpeLayout, L::kOperatori, &CmdRunState::gnFileTxOperatori,
    &CmdRunState::gnTxOperatoriCur, 1, [] { return gnNumOperatori; }, [] { return Plus1(gnNumOperatori); }, "30", true};
const FullTable kModPag{kFileModPag, &kModPagLayout, L::kModPag, &CmdRunState::gnFileTxModPag,
    &CmdRunState::gnTxModPagCur, 1, [] { return gnNumModPag; }, [] { return Plus1(gnNumModPag); }, "28", true};
const FullTable kScoMag{kFileScoMag, &kScoMagLayout, L::kScoMag, &CmdRunState::gnFileTxScoMag,
    &CmdRunState::gnTxScoMagCur, 1, [] { return gnNumScoMag; }, [] { return Plus1(gnNumScoMag); }, "67", true};
// clang-format on

// The end of a table whose record could not be read: "*" for the register, the
// transfer display ended; the command ends by its time-out, which closes the file.
std::string EndOnUnreadRecord(const FullTable& t, std::int32_t n) {
    ReportUnreadRecord(t.file, n);
    EndTransferDisplay();
    return "*";
}

// The file word carries the state between requests: -1 armed, -2 idle, otherwise the number of the
// open file. For a table of two records starting at 1, the requests answer record 1, record 2 and
// "*"; a fourth one finds -2 and gets "*" with no further effect.
std::string AnswerFullTable(const FullTable& t) {
    std::int16_t& word = gRunState.*t.fileWord;
    std::int16_t& cur = gRunState.*t.counter;
    // Tested before the stamp, so a request without an armed send does not count as link activity.
    if (word == -2) return "*";
    StampLinkActivity();
    // A send queued again starts at the first record, wherever the last one ended.
    if (word == -1) cur = t.start;
    // An empty table fails this test while the word is still -1, so it goes straight to the
    // closing steps and its answer is still counted.
    if (cur <= t.last()) {
        if (word == -1) {
            ShowTransferStatus(t.statusKey);
            SetPGBRange(1, t.progressMax());
            const std::int16_t num = OpenSendTable(t.file, t.layout->length);
            // The word stays -1 here, so a further request would try the open again from the first
            // record.
            if (num == 0) return EndOnUnreadRecord(t, cur);
            word = num;
        }
        IncPGBValue();
        std::string bytes;
        // A failed read leaves the counter on the same record; it moves on after an answer has
        // been built.
        if (!ReadSendRecord(word, cur, bytes)) return EndOnUnreadRecord(t, cur);
        const TableRecord rec(*t.layout, bytes);
        // Built before the counter moves, since layouts "63" and "68" write `cur` as the record
        // number. The line is 0 because none of these layouts uses one.
        const std::string answer = BuildAnswer(t.fields, &rec, AnswerContext{cur, 0});
        ++cur;
        return answer;
    }
    EndTransferDisplay();
    // The -2 left in the word keeps a repeated request from reaching DecAnsPending again and
    // counting the answer twice.
    CloseFileNum(word, -2);
    if (t.resetAtEnd) cur = t.start;
    DecAnsPending();
    return "*";
}

}  // namespace

std::string AnsGrpRep() { return AnswerFullTable(kGrpRep); }
std::string AnsBollini() { return AnswerFullTable(kBollini); }
std::string AnsValute() { return AnswerFullTable(kValute); }
std::string AnsTicketAmount() { return AnswerFullTable(kTicketAmount); }
std::string AnsGrpSta() { return AnswerFullTable(kGrpSta); }
std::string AnsCirCli() { return AnswerFullTable(kCirCli); }
std::string AnsRResto() { return AnswerFullTable(kRResto); }
std::string AnsPrezPeso() { return AnswerFullTable(kPrezPeso); }
std::string AnsCamerieri() { return AnswerFullTable(kCamerieri); }
std::string AnsOperatori() { return AnswerFullTable(kOperatori); }
std::string AnsModPag() { return AnswerFullTable(kModPag); }
std::string AnsScoMag() { return AnswerFullTable(kScoMag); }

}  // namespace corvadet
