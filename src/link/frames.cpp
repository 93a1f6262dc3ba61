#include "link/frames.h"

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
    // Never send over an answer not yet read: handle it first.
    if (InputPending()) {
        const std::string kept = gLink.strTxFrame;
        if (RxFrame() == 0) ParseFrame(unasked);
        gLink.strTxFrame = kept;
    }
    ClearInBuffer();
    gLink.strRxFrame.clear();

    int r = -1;
    int sends = 0;
    do {
        // Over a modem line that went down no repeat can be answered.
        if (LineLost()) return -1;
        const bool written = OutputFrame();
        SerLogWrite(kSerLogTx);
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
    std::string& rx = gLink.strRxFrame;
    rx.clear();
    const std::size_t expected = gLink.bRS485 ? 3 : 1;
    const double deadline = LinkNow() + gLink.sngTmoAck;
    while (rx.size() < expected && LinkNow() < deadline && !LineLost()) {
        if (WaitLineInput(deadline)) rx += LinkPort().Input();
    }

    int r = -1;
    if (rx.size() == expected) r = rx[0] == kAck ? 0 : -2;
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
