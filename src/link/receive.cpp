#include "link/receive.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/seriallog.h"
#include "core/uihost.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "link/line_trouble.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/waitdisplay.h"

namespace corvadet {

namespace {

// No frame is longer than its length byte can say; a register that keeps
// talking well past that without an ETX is not sending a frame, and the read
// ends instead of growing for as long as the bytes keep coming.
constexpr std::size_t kMaxRxBytes = 1024;

int Code(char c) { return static_cast<unsigned char>(c); }

int AckOnly(const std::string& /*body*/, const std::string& /*code*/) { return SendAck(); }

struct ClassHandler {
    char letter;
    int (*handler)(const std::string& body, const std::string& code);
};

constexpr std::array<ClassHandler, 6> kClassHandlers{{
    {'A', GestAnsA},
    {'B', GestAnsB},
    {'C', GestAnsC},
    {'D', AckOnly},
    {'E', GestAnsE},
    {'F', GestAnsF},
}};

// Where the register's next message can begin in `bytes`: at a frame's EOT or
// a busy SYN; the end when there is none.
std::size_t MessageStart(std::string_view bytes) {
    const std::size_t at = bytes.find_first_of(std::string_view("\x04\x16", 2));
    return at == std::string_view::npos ? bytes.size() : at;
}

// Bytes on the line that begin no message (noise, a late ACK) are traced and
// dropped: the first `count` bytes of `bytes`.
void DropStray(std::string& bytes, std::size_t count) {
    if (count == 0) return;
    gLink.strRxFrame = bytes.substr(0, count);
    SerLogWrite(kSerLogRx);
    TraceLinkErr("UnrecCmd");
    gLink.strRxFrame.clear();
    bytes.erase(0, count);
}

}  // namespace

int RxFrame() {
    const std::size_t synLength = gLink.bRS485 ? 3 : 1;
    const std::size_t lengthAt = gLink.bRS485 ? 2 : 1;
    gLink.strRxFrame.clear();
    std::string rx;
    int r = -1;
    double start = LinkNow();
    while (true) {
        ShowWait();
        if (LinkNow() >= start + gLink.sngTmoChar || LineLost()) break;
        if (!InputPending()) {
            WaitLineInput(start + gLink.sngTmoChar);
            continue;
        }
        const std::string chunk = TakeLineInput();
        if (chunk.empty()) continue;
        start = LinkNow();
        rx += chunk;
        // Nothing but noise (a late ACK): no frame has begun, and on RS-485 the
        // next one comes only when the register is polled, so the read ends.
        DropStray(rx, MessageStart(rx));
        if (rx.empty()) break;
        if (rx[0] == kSyn) {
            if (rx.size() < synLength) continue;
            // The register is busy: the command lives on, nothing else happens.
            KeepLineInput(rx.substr(synLength));
            rx.resize(synLength);
            gLink.strRxFrame = rx;
            SerLogWrite(kSerLogRx);
            gLink.strRxFrame.clear();
            gLink.sngLastTime = LinkNow();
            return -1;
        }
        const std::size_t etx = rx.find(kEtx);
        if (etx != std::string::npos) {
            // A frame broken off by a new one: the frame is what follows the last EOT.
            const std::size_t from = rx.rfind(kEot, etx);
            DropStray(rx, from);
            const std::size_t end = etx - from + 1;
            // What follows is the start of the register's next message.
            KeepLineInput(rx.substr(end));
            rx.resize(end);
            r = 0;
            break;
        }
        if (rx.size() > kMaxRxBytes) break;
        // The rest of a frame whose length byte is in comes in its own time.
        if (rx.size() > lengthAt) {
            const int total = Code(rx[lengthAt]) - kLengthOffset;
            if (total > static_cast<int>(rx.size()))
                WaitLineBytes(static_cast<std::size_t>(total) - rx.size(), start + gLink.sngTmoChar);
        }
    }

    gLink.strRxFrame = rx;
    if (r == 0) {
        const std::size_t seq1At = gLink.bRS485 ? 3 : 2;
        if (rx.size() > seq1At) gLink.nSeq1 = static_cast<std::int16_t>(Code(rx[seq1At]) - kSeqOffset);
        gLink.sngLastTime = LinkNow();
        SerLogWrite(kSerLogRx);
    } else if (!rx.empty()) {
        SerLogWrite(kSerLogRx);
        TraceLinkErr("UnrecCmd");
        // A frame begun and broken off.
        if (rx[0] == kEot) NoteFrameGarbled();
    }
    return r;
}

bool DropStrayInput() {
    std::string bytes = TakeLineInput();
    const std::size_t start = MessageStart(bytes);
    DropStray(bytes, start);
    if (bytes.empty()) return false;
    KeepLineInput(std::move(bytes));
    return true;
}

int ParseFrame(std::string* handled) {
    if (handled) handled->clear();
    // A copy: the handlers send and receive through gLink while they run.
    const std::string frame = gLink.strRxFrame;
    const std::size_t o = gLink.bRS485 ? 1 : 0;
    // Anything shorter than a frame with an empty body cannot be taken apart.
    if (frame.size() < MinRxFrameLength(gLink.bRS485)) {
        TraceLinkErr("BadMsg");
        NoteFrameGarbled();
        return SendNak();
    }
    if (!RxChecksumHolds(frame)) {
        TraceLinkErr("BadChks");
        NoteFrameGarbled();
        return SendNak();
    }
    NoteAnsweredWell();

    const std::string body = RxFrameBody(frame, gLink.bRS485);
    const std::string code = body.size() > 1 ? body.substr(1, 2) : std::string();
    gLink.nSeq2 = static_cast<std::int16_t>(Code(frame[o + 3]) - kSeqOffset);
    gLink.nSeq1 = static_cast<std::int16_t>(Code(frame[o + 2]) - kSeqOffset);
    // The same sequence bytes and body as the frame handled last: the register
    // did not hear our answer and says it again. It was handled once already.
    // A refused delivery's frame had no answer, and gets none now.
    if (frame == gLink.strLastRxFrame) return DeliveryRefused() ? 0 : SendAck();
    if (handled) *handled = body;

    if (!body.empty()) {
        for (const ClassHandler& c : kClassHandlers) {
            if (c.letter != body[0]) continue;
            gLink.strLastRxFrame = frame;
            const int r = c.handler(body, code);
            // A frame its handler refused was not taken: the register's repeat is a new try.
            if (!gLink.strTxFrame.empty() && gLink.strTxFrame[0] == kNak) gLink.strLastRxFrame.clear();
            return r;
        }
    }
    gLink.strLastRxFrame.clear();
    const int r = SendNak();
    TraceLinkErr("UnrecCmd");
    return r;
}

void HandleWaitingFrames() {
    constexpr int kMostMessages = 8;
    for (int n = 0; n < kMostMessages && InputPending(); ++n) {
        if (RxFrame() == 0) ParseFrame();
    }
}

int DrainLine() {
    if (!LinkPort().IsOpen()) return 0;
    int r = 0;
    double start = LinkNow();
    while (true) {
        Ui().ProcessEvents();
        if (InputPending()) {
            if (RxFrame() == 0) {
                r = ParseFrame();
                start = LinkNow();
            }
        } else if (gLink.bRS485) {
            SendEnqAddr();
        } else {
            WaitLineInput(start + gLink.sngTmoDrain);
        }
        if (LinkNow() >= start + gLink.sngTmoDrain || LineLost()) break;
    }
    return r;
}

}  // namespace corvadet
