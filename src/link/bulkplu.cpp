// The fast PLU file: the records of the PLU send range, checked one by one,
// confirmed every 100 records; a register that got fewer makes the stream go
// back 100 records (or to the start of the range).
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/failure.h"
#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/bulksend.h"
#include "link/bulkwork.h"
#include "link/frames.h"
#include "link/port.h"
#include "link/receive.h"
#include "platform/numparse.h"
#include "store/pluoffer.h"
#include "store/validation.h"

namespace corvadet {

namespace {

constexpr std::int32_t kQueryEvery = 100;
constexpr std::size_t kDescrLen = 30;

std::string Bytes(const PLURec& rec, int field, int n) {
    // A value that is no 32-bit number (only unchecked fields can hold one) goes as 0.
    return LongToStr4(ValInt(rec.Get(field), 0, INT32_MAX, 0), n);
}

bool NumericCodes() { return (gCassaConf.gnP210 & 1) == 0; }

// The code as the fast record carries it; empty when it does not fit.
std::string FastCode(const PLURec& rec) {
    const auto length = static_cast<std::size_t>(ConfigLevel::Instance().GetFastPLUCodeLen(gnCassaAttiva));
    std::string code = Trim(rec.Get(PLURec::code));
    if (NumericCodes()) {
        const std::size_t first = code.find_first_not_of('0');
        code = first == std::string::npos ? std::string() : code.substr(first);
        if (code.size() > length) return {};
        return std::string(length - code.size(), '0') + code;
    }
    if (code.empty() || code.size() > length) return {};
    return code + std::string(length - code.size(), '\0');
}

// The record at 1-based `position` of the file; blanks when it is not there
// whole (CheckPLU then refuses it).
PLURec ReadRecord(std::ifstream& file, std::int32_t position) {
    std::string bytes(kPLURecLen, ' ');
    file.clear();
    file.seekg(static_cast<std::streamoff>((position - 1) * static_cast<std::int64_t>(kPLURecLen)));
    if (!file.read(bytes.data(), static_cast<std::streamsize>(kPLURecLen))) bytes.assign(kPLURecLen, ' ');
    return PLURec(bytes);
}

std::int32_t RecordsIn(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::int32_t>(size / kPLURecLen);
}

}  // namespace

std::string PreparePLURec(const PLURec& rec) {
    std::string out = FastCode(rec);
    if (out.empty()) return {};
    out += Bytes(rec, PLURec::A, 4);
    out += Bytes(rec, PLURec::B, 1);
    std::string descr = Trim(rec.Get(PLURec::C)).substr(0, kDescrLen);
    out += descr + std::string(kDescrLen - descr.size(), '\0');
    out += Bytes(rec, PLURec::G, 1);
    out += Bytes(rec, PLURec::D, 1);
    out += Bytes(rec, PLURec::E, 2);
    if (ConfigLevel::Instance().GetPLUType(gnCassaAttiva) == 1) {
        out += Bytes(rec, PLURec::Ea, 2);
        out += Bytes(rec, PLURec::Eb, 2);
    }
    out += Bytes(rec, PLURec::F, 4);
    out += Bytes(rec, PLURec::H, 1);
    return out;
}

bool GestSendPLU() {
    gbNewErrFile = true;
    const std::int32_t keptCur = gRunState.gnTxPLUCur;
    const std::int32_t keptLast = gRunState.gnTxPLULast;
    const std::int32_t first = keptCur;
    const std::int32_t last = keptLast == -1 ? RecordsIn(gstrFastPLUFile) : keptLast;
    const std::int32_t total = first >= 1 && last >= first ? last - first + 1 : 0;

    Ui().SetShowWait(gLink.sngCmdTimeout);
    BulkWork work;
    FillBulkWork(work);
    std::ifstream file(gstrFastPLUFile, std::ios::binary);
    bool rejected = false;

    if (GreetBulkRows(work)) {
        // The registers are busy for a while after the command: each SYN they
        // send restarts the wait.
        double start = LinkNow();
        while (LinkNow() < start + gLink.sngTmoStep) {
            if (WaitLineInput(start + gLink.sngTmoStep) && TakeLineInput().find(kSyn) != std::string::npos)
                start = LinkNow();
        }
        BeginBulkStream("23");
        if (gbPLUAckRequired) SendBulkFrame("!");

        // p: records of the range passed; sent: those of them that went out
        // (a refused record is not sent, so the registers do not count it).
        std::int32_t p = 1;
        std::int32_t sent = 0;
        std::vector<char> wentOut(static_cast<std::size_t>(total) + 1, 0);
        // The query's point: a register short of it gets the last stretch again.
        const auto resendPoint = [&] { return p <= kQueryEvery ? 0 : p - kQueryEvery; };
        const auto backUp = [&] {
            p = resendPoint();
            sent = 0;
            for (std::int32_t q = 1; q <= p; ++q) sent += wentOut[static_cast<std::size_t>(q)];
        };
        BulkCursor cursor{[&] { return sent; }, resendPoint, backUp};
        const int pause = BulkRecordPause();
        while (total > 0 && AnyBulkRow(work)) {
            if (gLink.bAbort || LineLost()) {
                work.aborted = true;
                break;
            }
            IncPGBValue();
            const PLURec rec = ReadRecord(file, first + p - 1);
            std::int16_t check = CheckPLU(rec);
            const std::string data = check == kCheckOk ? PreparePLURec(rec) : std::string();
            // A code longer than the register's code length is never cut.
            if (check == kCheckOk && data.empty()) check = kCheckCodeLength;
            if (check == kCheckOk) {
                // What a register said meanwhile is read before the record goes out.
                HandleWaitingFrames();
                const int r = gbPLUAckRequired ? SendBulkFrameAck(data) : SendBulkFrame(data);
                if (r != 0 && gbPLUAckRequired) {
                    work.failed = true;
                    for (BulkRow& row : work.rows) row.greeted = false;
                    break;
                }
                wentOut[static_cast<std::size_t>(p)] = 1;
                ++sent;
            } else {
                const std::string stored(rec.Bytes().substr(0, kPLURecLen - 2));
                if (!AppendTextFile("PLUTxErr.txt", "E <" + Format(check, "00") + "> " + stored))
                    ReportUnwrittenFile("PLUTxErr.txt");
                rejected = true;
            }
            if (p % kQueryEvery == 0 || p == total) QueryBulkRows(work, cursor);
            if (p >= total) break;
            ++p;
            if (pause > 0) Delay(pause);
        }
        CloseBulkRows(work);
        if (rejected) Ui().AddError(GetLangText("Msg", "89") + "-" + GetLangText("Msg1", "28"), false);
        ReportBulkRows(work);
    }
    EndBulkSend();
    gRunState.gnTxPLUCur = keptCur;
    gRunState.gnTxPLULast = keptLast;
    return AnyBulkRow(work) && !work.aborted && !work.failed && total > 0;
}

}  // namespace corvadet
