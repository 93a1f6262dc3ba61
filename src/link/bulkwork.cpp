#include "link/bulkwork.h"

#include <optional>
#include <string>

#include "core/cassalist.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/cmdqueue.h"
#include "link/frames.h"
#include "link/hello.h"
#include "link/port.h"
#include "link/receive.h"
#include "link/timermain.h"
#include "link/waitdisplay.h"
#include "platform/numparse.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

// A pause per record longer than this would block the window thread for good.
constexpr int kMaxUsbDelayMs = 10000;
// "B99", one character of the register's own, then five digits.
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kCountDigits = 5;

void UseRow(const BulkRow& row) { gLink.nCassa = row.number; }

// The count in a "B99" answer; nothing for any other answer.
std::optional<std::int32_t> CountOf(const std::string& body) {
    if (!body.starts_with("B99") || body.size() < kCountAt + kCountDigits) return std::nullopt;
    std::int32_t count = 0;
    for (std::size_t i = kCountAt; i < kCountAt + kCountDigits; ++i) {
        if (body[i] < '0' || body[i] > '9') return std::nullopt;
        count = count * 10 + (body[i] - '0');
    }
    return count;
}

// The body of the frame just read when it is whole and its checksum holds
// (its sequence numbers are then echoed by the next frame); empty otherwise.
std::string GoodFrameBody() {
    const std::string& frame = gLink.strRxFrame;
    if (frame.size() < MinRxFrameLength(gLink.bRS485) || !RxChecksumHolds(frame)) return {};
    const std::size_t o = gLink.bRS485 ? 1 : 0;
    gLink.nSeq2 = static_cast<std::int16_t>(static_cast<unsigned char>(frame[o + 3]) - kSeqOffset);
    gLink.nSeq1 = static_cast<std::int16_t>(static_cast<unsigned char>(frame[o + 2]) - kSeqOffset);
    return RxFrameBody(frame, gLink.bRS485);
}

// Waits gLink.sngTmoBulk, after the queued output is through, for the link's
// register to answer the query, polling it on RS-485. Nothing when no frame
// came; the body of the first that came.
std::optional<std::string> AwaitQueryAnswer() {
    // The register answers the query only once the records before it are
    // through the line, which may still hold what the driver queued.
    const double deadline = LinkNow() + gLink.sngTmoBulk + QueuedOutputSeconds();
    while (LinkNow() < deadline) {
        if (InputPending()) {
            if (RxFrame() == 0) return GoodFrameBody();
        } else if (gLink.bRS485) {
            // The answer to the poll is read on the next turn.
            SendEnqAddr();
        } else {
            WaitLineInput(deadline);
        }
    }
    return std::nullopt;
}

// One query round; true when a register asked for a re-send.
bool QueryOnce(BulkWork& work, BulkCursor& cursor) {
    SendBulkFrame("?");
    bool resend = false;
    for (BulkRow& row : work.rows) {
        if (!row.greeted) continue;
        UseRow(row);
        const std::optional<std::string> answer = AwaitQueryAnswer();
        const std::optional<std::int32_t> count = answer ? CountOf(*answer) : std::nullopt;
        if (!count) {
            row.greeted = false;
            continue;
        }
        if (*count < cursor.expected()) {
            const std::int32_t point = cursor.resendPoint();
            if (row.resendPoint == point) {
                ++row.resends;
            } else {
                row.resendPoint = point;
                row.resends = 1;
            }
            // A register that keeps losing the same records would keep the
            // send going for ever: it is left out and reported instead.
            if (row.resends > kMaxResends) {
                row.greeted = false;
                continue;
            }
            cursor.backUp();
            resend = true;
        }
        if (SendNumFrame(cursor.expected()) != 0) row.greeted = false;
    }
    if (gLink.bRS485) SendBroadcastEnq();
    return resend;
}

}  // namespace

void FillBulkWork(BulkWork& work) {
    work = BulkWork{};
    work.state = gLink.nState;
    work.command = gLink.strCmd;
    for (std::size_t i = 0; i < work.rows.size(); ++i) {
        CassaEntry& entry = gaCasse[i];
        BulkRow& row = work.rows[i];
        row.configured = entry.bConfigured;
        row.onPort = entry.bEnabled && ValInt(entry.strComPort, 0, kMaxComPort, -1) == gnComPort;
        row.number = static_cast<std::int16_t>(ValInt(entry.strNumero, 0, kMaxCasse - 1, static_cast<int>(i)));
        if (row.onPort) entry.bDone = true;
    }
}

void BeginBulkStream(std::string_view msgKey) {
    if (gLink.bRS485) SendBroadcastEnq();
    ShowStatusMsg(msgKey, "2");
}

bool AnyBulkRow(const BulkWork& work) {
    for (const BulkRow& row : work.rows)
        if (row.greeted) return true;
    return false;
}

bool GreetBulkRows(BulkWork& work) {
    work.helloRetry = gLink.bHelloRetry;
    gLink.bHelloRetry = false;
    gLink.bCmdPending = false;
    bool dropped = false;
    for (BulkRow& row : work.rows) {
        if (!row.configured || !row.onPort) continue;
        UseRow(row);
        if (GestHelloReq() != 0) continue;
        if (gbCmdQueueClear) {
            dropped = true;
            break;
        }
        row.greeted = true;
        row.answered = true;
        row.level = gnIdentLevel;
        DrainLine();
    }
    gLink.bHelloRetry = work.helloRetry;
    if (dropped || !AnyBulkRow(work)) {
        gLink.nState = work.state;
        gnIdentLevel = 0;
        return false;
    }
    for (BulkRow& row : work.rows) {
        if (!row.greeted) continue;
        UseRow(row);
        gLink.bCmdPending = true;
        if (GestHelloReq() != 0) {
            row.greeted = false;
            continue;
        }
        work.commandSent = true;
        DrainLine();
    }
    gLink.bCmdPending = false;
    return true;
}

void QueryBulkRows(BulkWork& work, BulkCursor& cursor) {
    if (QueryOnce(work, cursor)) QueryOnce(work, cursor);
}

int BulkRecordPause() {
    bool usbVirtual = false;
    for (const CassaEntry& entry : gaCasse) {
        if (entry.bConfigured && IsLinkRegister(entry))
            usbVirtual = entry.strUsbVirtual == "1";
    }
    if (!usbVirtual) return 0;
    const int ms = profile::GetInt(gSetupIni, "Communication", "USBDelay", 0);
    return ms > 0 && ms <= kMaxUsbDelayMs ? ms : 0;
}

void CloseBulkRows(BulkWork& work) {
    SendBulkFrame("*");
    // The registers are locked until their closing frame: an abort stops the
    // stream, never the closing.
    const bool aborted = gLink.bAbort;
    gLink.bAbort = false;
    for (std::size_t i = 0; i < work.rows.size(); ++i) {
        BulkRow& row = work.rows[i];
        if (!row.configured || !row.onPort) continue;
        gLink.bCmdPending = false;
        // A register that did not answer is asked once, not until it does.
        gLink.bHelloRetry = row.greeted ? work.helloRetry : false;
        UseRow(row);
        ShowWait();
        GestHelloReq();
        gLink.nState = work.state;
        gnIdentLevel = row.level;
        if (work.commandSent) {
            gLink.strCmd = GetLevelCmd() + "*3;";
            gLink.bCmdPending = true;
            gLink.strLastCmd = work.command;
            GestHelloReq();
            DrainLine();
            gLink.strSavedCmd.clear();
        }
    }
    gLink.bCmdPending = false;
    gLink.bHelloRetry = work.helloRetry;
    gLink.bAbort = aborted;
}

void ReportBulkRows(const BulkWork& work) {
    ShowStatusMsg("", "");
    std::string text;
    for (std::size_t i = 0; i < work.rows.size(); ++i) {
        const BulkRow& row = work.rows[i];
        if (!row.configured || !row.onPort || row.greeted) continue;
        if (text.empty()) text = GetLangText("Msg", "90") + ": ";
        text += std::to_string(i + 1) + " ";
        Ui().AddError(text, false);
        if (!gbInteractive && row.answered) {
            // The log line's columns are those of the register that failed.
            const std::int16_t kept = gLink.nCassa;
            UseRow(row);
            ReportFailure(kErrAnswerTimeout, "");  // listed just above
            gLink.nCassa = kept;
        }
    }
}

void EndBulkSend() {
    SetPGBValue(-1);
    gLink.sngLastTime = LinkNow();
    DecAnsPending();
}

}  // namespace corvadet
