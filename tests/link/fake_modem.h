// A modem on the link port, for the dialler's tests (a pseudo-terminal has no
// modem lines, so the modem itself is played here).
//
// In command mode it takes every CR-ended line it is written as one command
// and answers it by `script` ("OK" unless scripted otherwise). A line starting
// "ATD" dials: after `connectDelayMs` it answers "CONNECT" and raises the
// carrier, unless `connects` is false (then it stays silent). A line starting
// "ATH" hangs up (unless `ignoresHangUp`). A lone "+" written three times at
// least 200 ms apart is the escape: "OK" 200 ms after the third, and command
// mode with the carrier kept. Dropping DTR, or closing the port, drops the
// carrier; Open raises DTR.
//
// With the carrier up and a far port given (RelayTo), what the link writes
// goes to the far port and what the far port receives comes back: a register
// simulator behind the dialled line. The relay waits on the far port in real
// time, so it serves tests on the system clock.
//
// Its waits move `clock` on: a fake clock advances to the next thing the modem
// has to say, or to the end of the wait, instead of sleeping.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/serial.h"

namespace corvadet::test {

class FakeModem : public platform::SerialPort {
public:
    enum class Reply { kOk, kSilent, kOkInPieces, kError };

    explicit FakeModem(platform::Clock& clock) : clock_(clock) {}

    // What the modem did and got, each with the time it happened: every command
    // line (without its CR), "+" for each lone plus, "DTR off", "DTR on",
    // "emptied" for every input discarded by the link.
    struct Event {
        double at = 0.0;
        std::string what;
    };

    // --- the test's script ---
    std::map<std::string, Reply> script;  // by command line; "OK" for any other
    int connectDelayMs = 2000;
    bool connects = true;
    bool ignoresHangUp = false;
    int pieceGapMs = 50;  // between the two halves of an "OK" in pieces

    void RelayTo(platform::SerialPort* far) { far_ = far; }
    // Runs on every command line as it arrives (what a test does meanwhile).
    std::function<void(const std::string&)> onCommand;

    // --- what it saw ---
    std::vector<Event> events;
    int opens = 0;

    // The events' texts, in order.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const Event& e : events) heard.push_back(e.what);
        return heard;
    }
    // The events as "text@ms", the milliseconds counted from `start`.
    std::vector<std::string> Timeline(double start) const {
        std::vector<std::string> line;
        for (const Event& e : events)
            line.push_back(e.what + "@" + std::to_string(std::lround((e.at - start) * 1000.0)));
        return line;
    }
    bool Carrier() const { return carrier_; }
    // Puts the modem on line as a finished dial would (the carrier up).
    void SetOnline() {
        carrier_ = true;
        online_ = true;
    }

    // --- the port ---
    bool Open() override {
        ++opens;
        open_ = true;
        SetDTREnable(true);
        return true;
    }
    bool OpenDevice(const std::filesystem::path&) override { return Open(); }
    void Close() override {
        open_ = false;
        HangUp();
        in_.clear();
        pending_.clear();
        line_.clear();
    }
    bool IsOpen() const override { return open_; }
    void SetDTREnable(bool on) override {
        const bool was = DTREnable();
        SerialPort::SetDTREnable(on);
        if (was != on) Note(on ? "DTR on" : "DTR off");
        if (!on) HangUp();
    }
    bool CDHolding() const override {
        Pump();
        return open_ && carrier_;
    }
    int InBufferCount() const override {
        Pump();
        return static_cast<int>(in_.size());
    }
    int OutBufferCount() const override { return Relaying() ? far_->OutBufferCount() : 0; }
    std::string Input() override {
        Pump();
        std::string bytes;
        bytes.swap(in_);
        return bytes;
    }
    void DiscardInput() override {
        Pump();
        in_.clear();
        Note("emptied");
    }
    void DiscardOutput() override {
        if (Relaying()) far_->DiscardOutput();
    }
    bool Output(std::string_view bytes) override {
        if (!open_) return false;
        // Any byte stops a dial under way, as a modem's dial is stopped.
        if (std::erase_if(pending_, [](const Pending& p) { return p.carrier; }) > 0) Say("\r\nNO CARRIER\r\n");
        if (bytes == "+") {
            Plus();
            if (Relaying()) return far_->Output(bytes);
            return true;
        }
        plusCount_ = 0;
        if (online_) return Relaying() ? far_->Output(bytes) : true;
        for (char c : bytes) {
            if (c != '\r') {
                line_ += c;
                continue;
            }
            Command(line_);
            line_.clear();
        }
        return true;
    }
    bool WaitReadable(int timeoutMs) override {
        Pump();
        if (!in_.empty()) return true;
        int ms = timeoutMs;
        if (!pending_.empty()) {
            const double next = pending_.front().at - clock_.Now();
            ms = std::clamp(static_cast<int>(std::ceil(next * 1000.0)), 0, ms);
        }
        if (Relaying()) {
            static_cast<void>(far_->WaitReadable(ms));
        } else if (ms > 0) {
            clock_.SleepMs(ms);
        }
        Pump();
        return !in_.empty();
    }

private:
    struct Pending {
        double at = 0.0;
        std::string bytes;
        bool carrier = false;  // the carrier rises with these bytes
    };

    bool Relaying() const { return online_ && carrier_ && far_ != nullptr && open_; }

    void Note(std::string what) { events.push_back({clock_.Now(), std::move(what)}); }

    void Say(std::string bytes, int afterMs = 0, bool carrier = false) {
        Pending p{clock_.Now() + afterMs / 1000.0, std::move(bytes), carrier};
        const auto at = std::upper_bound(pending_.begin(), pending_.end(), p.at,
                                         [](double t, const Pending& q) { return t < q.at; });
        pending_.insert(at, std::move(p));
    }

    // Moves what is due into the input, and what the far port received.
    void Pump() const {
        const double now = clock_.Now();
        while (!pending_.empty() && pending_.front().at <= now + 1e-9) {
            in_ += pending_.front().bytes;
            if (pending_.front().carrier && open_) {
                carrier_ = true;
                online_ = true;
            }
            pending_.erase(pending_.begin());
        }
        if (Relaying() && far_->InBufferCount() > 0) in_ += far_->Input();
    }

    void HangUp() {
        carrier_ = false;
        online_ = false;
        // A dial under way ends with the line.
        std::erase_if(pending_, [](const Pending& p) { return p.carrier; });
    }

    void Plus() {
        const double now = clock_.Now();
        constexpr double kGuard = 0.2 - 1e-6;
        if (plusCount_ > 0 && now - lastPlus_ < kGuard) plusCount_ = 0;
        ++plusCount_;
        lastPlus_ = now;
        Note("+");
        if (plusCount_ < 3) return;
        plusCount_ = 0;
        online_ = false;
        Say("\r\nOK\r\n", 200);
    }

    void Command(const std::string& line) {
        Note(line);
        if (onCommand) onCommand(line);
        Reply reply = Reply::kOk;
        if (const auto it = script.find(line); it != script.end()) reply = it->second;
        if (line.starts_with("ATD")) {
            if (connects) Say("\r\nCONNECT 38400\r\n", connectDelayMs, true);
            return;
        }
        if (line.starts_with("ATH") && !ignoresHangUp) HangUp();
        switch (reply) {
            case Reply::kOk: Say("\r\nOK\r\n"); break;
            case Reply::kSilent: break;
            case Reply::kOkInPieces:
                Say("\r\nO");
                Say("K\r\n", pieceGapMs);
                break;
            case Reply::kError: Say("\r\nERROR\r\n"); break;
        }
    }

    platform::Clock& clock_;
    platform::SerialPort* far_ = nullptr;
    bool open_ = false;
    mutable bool carrier_ = false;
    mutable bool online_ = false;  // data mode: bytes go to the far end
    mutable std::string in_;
    mutable std::vector<Pending> pending_;
    std::string line_;
    int plusCount_ = 0;
    double lastPlus_ = 0.0;
};

}  // namespace corvadet::test
