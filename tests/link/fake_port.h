// A serial port without a device, on a fake clock: what the link writes is
// kept, what the test puts in `in` is what the link reads, and a wait for
// bytes moves the clock on instead of sleeping.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/serial.h"

namespace corvadet::test {

class FakePort : public platform::SerialPort {
public:
    explicit FakePort(platform::FakeClock& clock) : clock_(clock) {}

    bool Open() override {
        ++opens;
        if (refuseOpen) return false;
        open_ = true;
        return true;
    }
    bool OpenDevice(const std::filesystem::path&) override { return Open(); }
    void Close() override {
        if (open_) ++closes;
        open_ = false;
    }
    bool IsOpen() const override { return open_; }
    bool CDHolding() const override { return open_ && carrier; }
    int InBufferCount() const override { return open_ ? static_cast<int>(in.size()) : 0; }
    int OutBufferCount() const override {
        if (!open_) return 0;
        return outputStuck ? 1 : outQueued;
    }
    std::string Input() override {
        std::string bytes;
        bytes.swap(in);
        return bytes;
    }
    void DiscardInput() override { in.clear(); }
    void DiscardOutput() override { heldBack.clear(); }
    bool Output(std::string_view bytes) override {
        if (!open_) return false;
        written.emplace_back(bytes);
        if (outputStuck) heldBack += bytes;
        if (onOutput) onOutput(std::string(bytes));
        return true;
    }
    bool WaitReadable(int timeoutMs) override {
        if (!in.empty()) return true;
        clock_.Advance(timeoutMs);
        return false;
    }

    std::string in;                    // bytes for the link to read
    std::vector<std::string> written;  // each write of the link
    std::function<void(const std::string&)> onOutput;  // the far end's reaction to a write
    bool carrier = false;
    bool outputStuck = false;  // the output never drains
    int outQueued = 0;         // written bytes the driver still holds
    std::string heldBack;      // written while stuck and not discarded: goes out once the line frees
    bool refuseOpen = false;
    int opens = 0;
    int closes = 0;

private:
    platform::FakeClock& clock_;
    bool open_ = false;
};

}  // namespace corvadet::test
