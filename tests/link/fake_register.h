// A register at the far end of a FakePort, on the fake clock: it answers every
// hello poll with its identity answer, acknowledges every frame, and after a
// frame sends what the test scripted for it, one frame each time the link
// waits for input. What it heard is kept as "DLE", "DC1", "ACK", "NAK", "ENQ"
// or a frame's body in brackets.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/fake_port.h"
#include "regsim/greeting.h"
#include "regsim/wire.h"

namespace corvadet::test {

class RegisterPort : public FakePort {
public:
    explicit RegisterPort(platform::FakeClock& clock) : FakePort(clock), clock_(clock) {
        onOutput = [this](const std::string& bytes) { Hear(bytes); };
    }

    // The register's next message comes when the link next waits for input
    // once its time has come.
    bool WaitReadable(int timeoutMs) override {
        if (in.empty() && !later_.empty() && clock_.Now() >= later_.front().at) {
            in = later_.front().bytes;
            later_.pop_front();
            return true;
        }
        return FakePort::WaitReadable(timeoutMs);
    }

    // A frame from the register, sent when the link next waits for input.
    void SendLater(const std::string& body) { later_.push_back({Frame(body), 0.0}); }
    // Raw bytes (a SYN ...), sent the same way, not before `at` seconds.
    void SendRawLater(const std::string& bytes, double at = 0.0) { later_.push_back({bytes, at}); }

    regsim::Identity identity;
    bool silent = false;               // answers no hello poll
    std::function<bool()> silentWhen;  // when set, decides `silent` at each poll
    // Bodies of the frames the register sends after acknowledging a frame.
    std::function<std::vector<std::string>(const std::string& body)> afterFrame;
    std::vector<std::string> heard;

private:
    std::string Frame(const std::string& body) { return regsim::EncodeFrame(body, seq1_++ % 96, 0, std::nullopt); }

    void Hear(const std::string& bytes) {
        if (bytes.empty()) return;
        switch (static_cast<unsigned char>(bytes[0])) {
            case regsim::kDle:
            case regsim::kDc1:
                heard.push_back(bytes[0] == regsim::kDle ? "DLE" : "DC1");
                if (silentWhen) silent = silentWhen();
                if (!silent) in += Frame(regsim::IdentityBody(identity));
                return;
            case regsim::kEot: {
                const regsim::DecodedFrame f = regsim::DecodeFrame(bytes, false);
                heard.push_back("[" + f.body + "]");
                in += static_cast<char>(regsim::kAck);
                if (afterFrame)
                    for (const std::string& body : afterFrame(f.body)) SendLater(body);
                return;
            }
            case regsim::kAck: heard.push_back("ACK"); return;
            case regsim::kNak: heard.push_back("NAK"); return;
            case regsim::kEnq: heard.push_back("ENQ"); return;
            default: heard.push_back("?"); return;
        }
    }

    struct Later {
        std::string bytes;
        double at = 0.0;
    };

    platform::FakeClock& clock_;
    std::deque<Later> later_;
    int seq1_ = 1;
};

}  // namespace corvadet::test
