#include "link/frames.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/langtext.h"
#include "core/runstate.h"
#include "core/seriallog.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/line_trouble.h"
#include "link/port.h"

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

// The first byte of what the register says after a frame of the PC: its ACK,
// NAK or busy SYN, or the EOT of a frame of its own. Bytes before it are noise.
constexpr std::string_view kAnswerStarts{"\x06\x15\x16\x04", 4};

// What stands where the register's answer to a frame of the PC belongs.
struct AnswerAt {
    enum Kind { kNone, kControl, kFrame } kind = kNone;
    std::size_t start = 0;  // its first byte: noise before it is skipped
    std::size_t end = 0;    // one past its last byte
};

// The answer in `bytes` from `from` on: the acknowledgement (`expected`
// bytes: ACK, NAK or SYN, with the address twice on RS-485) or a whole frame
// of the register; kNone while neither is whole.
AnswerAt FindAnswer(std::string_view bytes, std::size_t from, std::size_t expected) {
    const std::size_t start = bytes.find_first_of(kAnswerStarts, from);
    if (start == std::string_view::npos) return {};
    if (bytes[start] == kEot) {
        const std::size_t etx = bytes.find(kEtx, start);
        if (etx == std::string_view::npos) return {};
        return {AnswerAt::kFrame, start, etx + 1};
    }
    if (bytes.size() - start < expected) return {};
    return {AnswerAt::kControl, start, start + expected};
}

// A command frame is on its way: set by SendCmdFrame while it sends.
bool gbCommandFrameOut = false;

// The register's identity (its answer to a hello poll) in `frame`.
bool IsIdentityAnswer(std::string_view frame) {
    return frame.size() >= MinRxFrameLength(gLink.bRS485) && RxFrameBody(frame, gLink.bRS485).starts_with("A01");
}

// Where the messages of the register that came before the frame of the PC
// (`earlier` bytes) end: a frame of them still coming ends at its ETX, when
// that comes before anything else that begins a message; npos while it is
// still to come.
std::size_t EarlierEnd(std::string_view bytes, std::size_t earlier) {
    const std::size_t eot = bytes.substr(0, earlier).rfind(kEot);
    if (eot == std::string_view::npos || bytes.find(kEtx, eot) < earlier) return earlier;
    const std::size_t next = bytes.find_first_of(std::string_view("\x03\x04\x06\x15\x16", 5), earlier);
    if (next == std::string_view::npos) return std::string_view::npos;
    // A frame broken off by the next message is read (and dropped) as such by the caller.
    return bytes[next] == kEtx ? next + 1 : earlier;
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

int SendFrame(bool bWaitAck) {
    Ui().ProcessEvents();
    gLink.strRxFrame.clear();

    int r = -1;
    int sends = 0;
    do {
        // Over a modem line that went down no repeat can be answered.
        if (LineLost()) return -1;
        // What the register said before the frame goes out cannot answer it:
        // it is set aside, and stays to be read by the caller after the answer.
        std::string earlier = bWaitAck ? TakeLineInput() : std::string();
        const bool written = OutputFrame();
        SerLogWrite(kSerLogTx);
        if (written && !gLink.strTxFrame.empty() && gLink.strTxFrame[0] == kEot) gLink.sngLastTime = LinkNow();
        if (!written) {
            // The frame did not leave the port in time: as good as unanswered.
            KeepLineInput(std::move(earlier));
            TraceLinkErr("4");
            r = -1;
            if (!bWaitAck) return r;
        } else {
            if (!bWaitAck) return 0;
            r = WaitAck(std::move(earlier));
            if (r == 0) {
                // The command's frame is taken from this moment, before the
                // caller reads anything the register said after it.
                if (gLink.bCmdFrameOut) {
                    gLink.bCmdFrameOut = false;
                    gLink.bCmdTaken = true;
                }
                return 0;
            }
        }
        ++sends;
    } while (sends <= gLink.nRetries);
    return r;
}

int WaitAck(std::string earlier) {
    const std::size_t expected = gLink.bRS485 ? 3 : 1;
    const std::size_t before = earlier.size();
    std::string bytes = std::move(earlier);
    double deadline = LinkNow() + gLink.sngTmoAck;
    std::size_t from = EarlierEnd(bytes, before);
    AnswerAt answer;
    while (true) {
        if (from == std::string::npos) from = EarlierEnd(bytes, before);
        if (from != std::string::npos) answer = FindAnswer(bytes, from, expected);
        if (answer.kind != AnswerAt::kNone || LinkNow() >= deadline || LineLost()) break;
        if (!WaitLineInput(deadline)) continue;
        const std::string fresh = TakeLineInput();
        bytes += fresh;
        // A frame of the register has begun: the rest of it comes in its own time.
        if (!fresh.empty() && bytes.find(kEot, from == std::string::npos ? before : from) != std::string::npos)
            deadline = std::max(deadline, LinkNow() + gLink.sngTmoChar);
    }
    if (from == std::string::npos) from = bytes.size();

    int r = -1;
    // The register did not take the frame of the PC, and said so by a frame rather than a NAK.
    bool notTaken = false;
    std::string& rx = gLink.strRxFrame;
    // What the register said before the frame went out stays to be read first.
    std::string kept = bytes.substr(0, from);
    if (answer.kind == AnswerAt::kControl) {
        // What follows the acknowledgement is the start of the register's next frame.
        r = bytes[answer.start] == kAck ? 0 : -2;
        if (bytes[answer.start] == kNak) NoteFrameRefused();
        rx = bytes.substr(from, answer.end - from);
        kept += bytes.substr(answer.end);
    } else if (answer.kind == AnswerAt::kFrame) {
        const std::size_t frameAt = bytes.rfind(kEot, answer.end - 1);
        const std::string_view frame = std::string_view(bytes).substr(frameAt, answer.end - frameAt);
        // The register says its last frame again: it did not hear the frame of
        // the PC, which goes again in answer. A register still answering the
        // poll gives its identity again: it has not taken the command frame
        // either (an identity is no acknowledgement), which goes again too.
        notTaken = (!gLink.strLastRxFrame.empty() && frame == gLink.strLastRxFrame) ||
                   (gbCommandFrameOut && IsIdentityAnswer(frame));
        if (notTaken) {
            r = -2;
            rx = bytes.substr(from, answer.end - from);
            kept += bytes.substr(answer.end);
        } else {
            // The register went on to its next frame: it took the frame of the
            // PC, whatever became of its ACK on the way (lost, or garbled into
            // noise). Its frame stays to be read as what it says next.
            r = 0;
            rx = bytes.substr(from, answer.start - from);
            kept += bytes.substr(answer.start);
        }
    } else {
        // Nothing usable in time; a frame begun and never ended is dropped.
        rx = bytes.substr(from);
    }
    KeepLineInput(std::move(kept));
    // The register is there: the command lives on from here.
    if (r == 0) {
        gLink.sngLastTime = LinkNow();
        NoteAnsweredWell();
    }
    Delay(kAckPauseMs);
    if (!rx.empty()) SerLogWrite(kSerLogRx);
    if (r == -2 && !notTaken) TraceLinkErr("NAK");
    if (r == -1) TraceLinkErr("4");
    return r;
}

int SendCmdFrame() {
    gLink.strSavedCmd = gLink.strCmd;
    gLink.sngLastTime = LinkNow();
    std::string body = "0;";
    const bool carriesCommand = gLink.bCmdPending;
    if (gLink.bCmdPending) {
        body += gLink.strCmd;
        gLink.bCmdPending = false;
        gLink.strLastCmd = gLink.strCmd;
    } else if (gLink.bStatusReq) {
        body += "#P;#H;";
    }
    gLink.bCmdFrameOut = carriesCommand;
    gbCommandFrameOut = true;
    const int r = SendBuilt(BuildCmdFrame(body), true);
    gbCommandFrameOut = false;
    gLink.bCmdFrameOut = false;
    return r;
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
