// Fuzz target for the frame reader and parser: whatever bytes a register (or a
// noisy line) sends, RxFrame, ParseFrame and DrainLine must end, answer with
// well-formed control bytes or frames, and touch no memory they do not own.
//
// Input: byte 0 picks the mode (bit 0 RS-485, bit 1 parse the bytes directly
// as a received frame instead of reading them from the line, bits 2-3 the
// size of the pieces the line delivers them in); the rest is the line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"

#include "core/seriallog.h"
#include "link/frames.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/receive.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace {

using namespace corvadet;

// The line: hands out the fuzz bytes piece by piece; waits move a fake clock.
class FuzzPort : public platform::SerialPort {
public:
    explicit FuzzPort(platform::FakeClock& clock) : clock_(clock) {}

    void Load(std::string_view bytes, std::size_t piece) {
        in_.assign(bytes);
        pos_ = 0;
        piece_ = piece;
    }

    bool Open() override { return true; }
    bool OpenDevice(const std::filesystem::path&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    bool CDHolding() const override { return false; }
    int InBufferCount() const override { return static_cast<int>(in_.size() - pos_); }
    int OutBufferCount() const override { return 0; }
    std::string Input() override {
        const std::size_t n = std::min(piece_, in_.size() - pos_);
        std::string bytes = in_.substr(pos_, n);
        pos_ += n;
        return bytes;
    }
    void DiscardInput() override { pos_ = in_.size(); }
    bool Output(std::string_view bytes) override {
        // Everything the link writes is a control message or a frame of its own.
        if (bytes.empty() || bytes.size() > 255) __builtin_trap();
        return true;
    }
    bool WaitReadable(int timeoutMs) override {
        if (pos_ < in_.size()) return true;
        clock_.Advance(std::max(timeoutMs, 1));
        return false;
    }

private:
    platform::FakeClock& clock_;
    std::string in_;
    std::size_t pos_ = 0;
    std::size_t piece_ = 1;
};

platform::FakeClock& Clock() {
    static platform::FakeClock clock;
    return clock;
}

FuzzPort& Port() {
    static FuzzPort port(Clock());
    return port;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    platform::SetClock(&Clock());
    SetLinkPort(&Port());
    // Trace lines are built in full; with no file name none is written.
    gbSerLogTxRx = true;
    gbSerLogErr = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    static constexpr std::size_t kPieces[] = {1, 3, 16, 4096};

    ResetLinkRec();
    SetDefTimeouts(0, gLink);
    gLink.bRS485 = (mode & 1) != 0;
    gLink.nCassa = static_cast<std::int16_t>((mode >> 4) & 15);

    if ((mode & 2) != 0) {
        Port().Load({}, 1);
        gLink.strRxFrame.assign(line);
        ParseFrame();
    } else {
        Port().Load(line, kPieces[(mode >> 2) & 3]);
        DrainLine();
    }
    // The echoed sequence numbers come from single bytes.
    if (gLink.nSeq1 < -32 || gLink.nSeq1 > 223 || gLink.nSeq2 < -32 || gLink.nSeq2 > 223) __builtin_trap();
    return 0;
}
