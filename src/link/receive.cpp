#include "link/receive.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/seriallog.h"
#include "core/uihost.h"
#include "link/dispatch.h"
#include "link/frames.h"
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

}  // namespace

int RxFrame() {
    std::string& rx = gLink.strRxFrame;
    rx.clear();
    const std::size_t synLength = gLink.bRS485 ? 3 : 1;
    bool endedOnEtx = false;
    double start = LinkNow();
    while (true) {
        ShowWait();
        if (LinkNow() >= start + gLink.sngTmoChar || LineLost()) break;
        if (!InputPending()) {
            WaitLineInput(start + gLink.sngTmoChar);
            continue;
        }
        const std::string chunk = LinkPort().Input();
        if (chunk.empty()) continue;
        start = LinkNow();
        rx += chunk;
        if (rx.back() == kEtx) {
            endedOnEtx = true;
            break;
        }
        // The rest of a frame whose length byte is in comes in its own time.
        const std::size_t lengthAt = gLink.bRS485 ? 2 : 1;
        if (rx[0] == kEot && rx.size() > lengthAt) {
            const int total = Code(rx[lengthAt]) - kLengthOffset;
            if (total > static_cast<int>(rx.size())) {
                WaitLineBytes(static_cast<std::size_t>(total) - rx.size(), start + gLink.sngTmoChar);
                continue;
            }
        }
        if (rx[0] == kSyn && rx.size() == synLength) {
            // The register is busy: the command lives on, nothing else happens.
            SerLogWrite(kSerLogRx);
            rx.clear();
            gLink.sngLastTime = LinkNow();
            break;
        }
        if (rx.size() > kMaxRxBytes) break;
    }

    int r = -1;
    if (endedOnEtx) {
        if (rx[0] == kEot) {
            r = 0;
            const std::size_t seq1At = gLink.bRS485 ? 3 : 2;
            if (rx.size() > seq1At) gLink.nSeq1 = static_cast<std::int16_t>(Code(rx[seq1At]) - kSeqOffset);
        }
        ClearInBuffer();
    }
    if (!rx.empty()) {
        SerLogWrite(kSerLogRx);
        if (r != 0) TraceLinkErr("UnrecCmd");
    }
    return r;
}

int ParseFrame(std::string* handled) {
    if (handled) handled->clear();
    // A copy: the handlers send and receive through gLink while they run.
    const std::string frame = gLink.strRxFrame;
    const std::size_t o = gLink.bRS485 ? 1 : 0;
    // Anything shorter than a frame with an empty body cannot be taken apart.
    if (frame.size() < MinRxFrameLength(gLink.bRS485)) {
        TraceLinkErr("BadMsg");
        return SendNak();
    }
    if (!RxChecksumHolds(frame)) {
        TraceLinkErr("BadChks");
        return SendNak();
    }

    const std::string body = RxFrameBody(frame, gLink.bRS485);
    const std::string code = body.size() > 1 ? body.substr(1, 2) : std::string();
    gLink.nSeq2 = static_cast<std::int16_t>(Code(frame[o + 3]) - kSeqOffset);
    gLink.nSeq1 = static_cast<std::int16_t>(Code(frame[o + 2]) - kSeqOffset);
    if (handled) *handled = body;

    if (!body.empty()) {
        for (const ClassHandler& c : kClassHandlers) {
            if (c.letter == body[0]) return c.handler(body, code);
        }
    }
    const int r = SendNak();
    TraceLinkErr("UnrecCmd");
    return r;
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
