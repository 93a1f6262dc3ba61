#include "link/frames.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/langtext.h"
#include "core/runstate.h"
#include "core/seriallog.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/receive.h"

namespace corvadet {

namespace {

// Pause after reading an acknowledgement.
constexpr int kAckPauseMs = 10;

// The register's address byte on an RS-485 line.
char AddressByte() { return LineByte(kAddressBase + gLink.nCassa); }

// A frame too long for its length byte goes nowhere: the caller gets -2.
int SendBuilt(std::string frame, bool bWaitAck) {
    if (frame.empty()) {
        TraceLinkErr("BadMsg");
        return -2;
    }
    gLink.strTxFrame = std::move(frame);
    return SendFrame(bWaitAck);
}

// Handles the frames waiting in the input (at most a few: a register says one
// thing at a time) and drops the bytes that cannot begin one. The frame being
// sent is kept; the body of the last frame handled goes to `unasked`.
void HandleWaitingFrames(std::string* unasked) {
    constexpr int kMostFrames = 8;
    for (int n = 0; n < kMostFrames && InputPending() && DropStrayInput(); ++n) {
        const std::string kept = gLink.strTxFrame;
        std::string handled;
        if (RxFrame() == 0) ParseFrame(&handled);
        if (unasked && !handled.empty()) *unasked = std::move(handled);
        gLink.strTxFrame = kept;
    }
}

// The first byte of what the register says after a frame of the PC: its ACK,
// NAK or busy SYN, or the EOT of a frame of its own. Bytes before it are noise.
constexpr std::string_view kAnswerStarts{"\x06\x15\x16\x04", 4};

}  // namespace

int XorChk(std::string_view s, std::size_t n) {
    unsigned acc = 0;
    for (std::size_t i = 0; i < n && i < s.size(); ++i) acc ^= static_cast<unsigned char>(s[i]);
    return static_cast<int>(acc & 127) + kLengthOffset;
}

int SumChk(std::string_view s, std::size_t n) {
    std::uint32_t acc = 0;
    for (std::size_t i = 0; i < n && i < s.size(); ++i) acc += static_cast<unsigned char>(s[i]);
    return static_cast<int>(acc & 127) + kLengthOffset;
}

bool RxChecksumHolds(std::string_view frame) {
    const std::size_t checkAt = frame.size() - 2;
    return static_cast<unsigned char>(frame[checkAt]) == XorChk(frame, checkAt);
}

std::string RxFrameBody(std::string_view frame, bool rs485) {
    const std::size_t start = rs485 ? 5 : 4;  // EOT [address] length seq1 seq2
    return std::string(frame.substr(start, frame.size() - 3 - start));  // up to STX check ETX
}

std::string BuildCmdFrame(std::string_view body) {
    std::string frame(1, kEot);
    if (gLink.bRS485) frame += AddressByte();
    const std::size_t total = frame.size() + 3 + body.size() + 3;  // length, 2 sequence; STX, check, ETX
    if (total > kMaxFrameLength) return {};
    frame += LineByte(static_cast<int>(total) + kLengthOffset);
    frame += LineByte(gLink.nSeq1 + kSeqOffset);
    frame += LineByte(gLink.nSeq2 + kSeqOffset);
    frame += body;
    frame += kStx;
    frame += LineByte(XorChk(frame, frame.size()));
    frame += kEtx;
    return frame;
}

std::string BuildBulkFrame(std::string_view data) {
    std::string frame(1, kEot);
    if (gLink.bRS485) frame += LineByte(kBroadcastAddress);
    const std::size_t total = frame.size() + 1 + data.size() + 3;  // length; STX, check, ETX
    if (total > kMaxFrameLength) return {};
    frame += LineByte(static_cast<int>(total) + kLengthOffset);
    frame += data;
    frame += kStx;
    frame += LineByte(SumChk(frame, frame.size()));
    frame += kEtx;
    return frame;
}

void TraceLinkErr(std::string_view errKey) { SerLogWrite(kSerLogErr, GetLangText("Errori", errKey)); }

int SendFrame(bool bWaitAck, std::string* unasked) {
    Ui().ProcessEvents();
    if (unasked) unasked->clear();
    // Never send over a frame not yet read: handle it first.
    HandleWaitingFrames(unasked);
    gLink.strRxFrame.clear();

    int r = -1;
    int sends = 0;
    do {
        // Over a modem line that went down no repeat can be answered.
        if (LineLost()) return -1;
        // A frame that came instead of the acknowledgement is handled before the repeat.
        if (sends > 0) HandleWaitingFrames(unasked);
        const bool written = OutputFrame();
        SerLogWrite(kSerLogTx);
        if (written && !gLink.strTxFrame.empty() && gLink.strTxFrame[0] == kEot) gLink.sngLastTime = LinkNow();
        if (!written) {
            // The frame did not leave the port in time: as good as unanswered.
            TraceLinkErr("4");
            r = -1;
            if (!bWaitAck) return r;
        } else {
            if (!bWaitAck) return 0;
            r = WaitAck();
            if (r == 0) return 0;
        }
        ++sends;
    } while (sends <= gLink.nRetries);
    return r;
}

int WaitAck() {
    const std::size_t expected = gLink.bRS485 ? 3 : 1;
    const double deadline = LinkNow() + gLink.sngTmoAck;
    std::string bytes;
    std::size_t start = 0;  // where the register's answer begins: noise before it is skipped
    bool frameFirst = false;
    while (LinkNow() < deadline && !LineLost()) {
        if (!WaitLineInput(deadline)) continue;
        bytes += TakeLineInput();
        start = std::min(bytes.find_first_of(kAnswerStarts), bytes.size());
        if (start < bytes.size() && bytes[start] == kEot) {
            frameFirst = true;
            break;
        }
        if (bytes.size() - start >= expected) break;
    }

    int r = -1;
    std::string& rx = gLink.strRxFrame;
    if (frameFirst) {
        // The register sent a frame, not an acknowledgement: it stays to be read.
        r = -2;
        rx = bytes.substr(0, start);
        KeepLineInput(bytes.substr(start));
    } else if (bytes.size() - start >= expected) {
        // The acknowledgement is its first bytes; what follows is the start of
        // the register's next frame.
        r = bytes[start] == kAck ? 0 : -2;
        // The register is there: the command lives on from here.
        if (r == 0) gLink.sngLastTime = LinkNow();
        rx = bytes.substr(0, start + expected);
        KeepLineInput(bytes.substr(start + expected));
    } else {
        rx = bytes;
    }
    Delay(kAckPauseMs);
    if (!rx.empty()) SerLogWrite(kSerLogRx);
    if (r == -2) TraceLinkErr("NAK");
    if (r == -1) TraceLinkErr("4");
    return r;
}

int SendCmdFrame() {
    gLink.strSavedCmd = gLink.strCmd;
    gLink.sngLastTime = LinkNow();
    std::string body = "0;";
    if (gLink.bCmdPending) {
        body += gLink.strCmd;
        gLink.bCmdPending = false;
        gLink.strLastCmd = gLink.strCmd;
    } else if (gLink.bStatusReq) {
        body += "#P;#H;";
    }
    return SendBuilt(BuildCmdFrame(body), true);
}

int SendReplyFrame() {
    std::string body = "0;";
    if (gLink.bCmdPending) body += gLink.strCmd;
    return SendBuilt(BuildCmdFrame(body), true);
}

int SendDataFrame(std::string_view body) { return SendBuilt(BuildCmdFrame(body), true); }

int SendNumFrame(std::int32_t n) { return SendBuilt(BuildCmdFrame(std::to_string(n) + ";"), true); }

int SendBulkFrame(std::string_view data) { return SendBuilt(BuildBulkFrame(data), false); }

int SendBulkFrameAck(std::string_view data) { return SendBuilt(BuildBulkFrame(data), true); }

}  // namespace corvadet
