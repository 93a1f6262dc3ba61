// A table sent to or loaded from the simulated register over a
// pseudo-terminal, through the program's builders and link engine as a
// window's Send and Load run them, and the protocol's floor beside it: the
// time the line itself needs.
//
// The floor of a command is made of:
//  - the bytes on the wire, 10 bit times each;
//  - the register's answer time after each message of the PC, and its gap
//    between its own messages;
//  - the PC's 10 ms pause after every ACK, NAK and poll it reads or sends,
//    during which the register may already be sending;
//  - per command: the greeting (poll and identity), the command frame, the
//    end of the table, the line's silence that ends each drain (0.3 s after the
//    last record, before and after the protocol level), the level frame with
//    its greeting, and the half second the line settles.
// Send, per record: the data frame, the answer time, the register's ACK, then
// the longer of the PC's pause and the register's gap and next request.
// Load, per record: the longer of the PC's pause after its ACK and the ACK,
// the answer time (or the gap) and the next data frame.
// The program's CPU time (this thread only: the simulator runs on its own) is
// reported per record beside the floor's time per record, with the number of
// times it blocked in a wait.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_line.h"
#include "app/startup.h"
#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/uihost.h"
#include "exchange/exchange.h"
#include "link/maintimer.h"
#include "link/port.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/history.h"
#include "regsim/simulator.h"
#include "support/tempdir.h"

namespace corvadet::bench {

inline constexpr int kGapMs = 8;           // the register's gap between its own messages
inline constexpr double kPause = 0.010;    // the PC's pause after an ACK, a NAK or a poll
inline constexpr double kDrain = 0.3;      // the silence that ends a drain of the line
inline constexpr double kSettle = 0.5;     // the line settles after a command
inline constexpr std::size_t kFrameOverhead = 7;  // EOT, length, two sequence bytes; STX, checksum, ETX
inline constexpr std::size_t kRequestBytes = kFrameOverhead + 3;  // a request: "B" and its code

// The pieces of the floor on a line of `bitRate` with a register answering
// after `answerMs` and leaving `gapMs` between its own messages.
class LineFloor {
public:
    LineFloor(int bitRate, int answerMs, int gapMs = kGapMs) : bitRate_(bitRate), answerMs_(answerMs), gapMs_(gapMs) {}

    double Bytes(std::size_t n) const { return static_cast<double>(n) * 10.0 / bitRate_; }
    double Answer() const { return answerMs_ / 1000.0; }
    double Gap() const { return gapMs_ / 1000.0; }

    double Greeting() const {
        const std::size_t identity = kFrameOverhead + regsim::IdentityBody(regsim::Identity{}).size();
        return std::max(kPause, Bytes(1) + Answer() + Bytes(identity));
    }
    // A frame of the PC the register acknowledges, then the PC's pause.
    double Acknowledged(std::size_t body) const { return Bytes(kFrameOverhead + body) + Answer() + Bytes(1) + kPause; }
    // Send: what the register's next request adds to the PC's pause.
    double NextRequest() const { return std::max(kPause, Gap() + Bytes(kRequestBytes)) - kPause; }
    // Load: from reading one data frame to reading the next of `frame` bytes.
    double NextFrame(std::size_t frame) const {
        return std::max(kPause, std::max(Bytes(1) + Answer(), Gap()) + Bytes(frame));
    }
    // Every command: its greeting, the drains around the protocol level, the
    // level frame with its greeting, and the line settling.
    double PerCommand() const {
        const double level = Greeting() + Acknowledged(std::string("0;+3;").size());
        return Greeting() + kDrain + (kDrain + level + kDrain) + kSettle;
    }

    // A send whose register asked for records answered by `answers` ("*" ends).
    // Returns the whole floor; `records` gets the records' share.
    double Send(std::size_t commandBody, const std::vector<std::string>& answers, double& records) const {
        records = 0;
        for (const std::string& answer : answers)
            if (answer != "*") records += Acknowledged(answer.size()) + NextRequest();
        const double ends = Acknowledged(commandBody) + NextRequest() + Acknowledged(1);
        return PerCommand() + ends + records;
    }
    // A load of data frames of `frames` bytes each (the first one included),
    // then the end frame of `endFrame` bytes.
    double Load(std::size_t commandBody, const std::vector<std::size_t>& frames, std::size_t endFrame,
                double& records) const {
        records = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) records += NextFrame(frames[i]);
        const std::size_t first = frames.empty() ? endFrame : frames.front();
        double ends = Acknowledged(commandBody) - kPause + std::max(kPause, Gap() + Bytes(first)) + kPause;
        if (!frames.empty()) ends += NextFrame(endFrame);
        return PerCommand() + ends + records;
    }

private:
    int bitRate_;
    int answerMs_;
    int gapMs_;
};

// One register on a direct line at the far end of a pseudo-terminal, and the
// program's engine working against it. `model` and `release` make the register
// the program believes it talks to; its Cassa.txt is `cassaTxt`.
class LineRig {
public:
    struct Options {
        int bitRate = 115200;
        int answerMs = 0;
        int model = 10;
        std::string release = "Z020036";          // the release the program starts from
        std::string identityRelease = "R022002";  // the release the register gives
        int gapMs = kGapMs;                        // the register's gap between its own messages
        bool joinAck = false;                      // its ACK and its next frame in one write
    };

    LineRig(const Options& options, const std::string& cassaTxt) : options_(options) {
        ResetProgram();
        WriteRegisterFolder(cassaTxt);
        regsim::Options o;
        o.gapMs = options.gapMs;
        o.joinAck = options.joinAck;
        o.replyTimeoutMs = 1000;
        o.charTimeoutMs = 100;
        o.answerMs = options.answerMs;
        o.bitRate = options.bitRate;
        sim_ = std::make_unique<regsim::Simulator>(o);
        regsim::Identity identity;
        identity.release = options.identityRelease;
        greeting_.SetIdentity(identity);
        greeting_.SetHelloType(1);
        sim_->SetHandler(greeting_.Wrap(history_.Wrap(exchange_.Wrap())));
        ok_ = sim_->Start();
        if (!ok_) return;
        test::WriteFile(gSetupIni, "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
        OpenPort();
        ok_ = gbLinkReady;
    }
    ~LineRig() {
        LinkPort().Close();
        sim_.reset();
        SetUi(nullptr);
    }
    LineRig(const LineRig&) = delete;
    LineRig& operator=(const LineRig&) = delete;

    bool Ok() const { return ok_; }
    regsim::TableExchange& Exchange() { return exchange_; }
    regsim::History& History() { return history_; }
    std::filesystem::path Folder() const { return dir_ / "Cassa1"; }
    LineFloor Floor() const { return LineFloor(options_.bitRate, options_.answerMs, options_.gapMs); }
    // The last error the program reported, if any.
    std::string LastError() const { return ui_.errors.empty() ? "no error reported" : ui_.errors.back().text; }

    struct Run {
        double seconds = 0;
        Cpu cpu;
        double floor = 0;
        double recordFloor = 0;  // the floor's share of the records alone
    };

    // Runs the commands queued until the engine is idle again, timed.
    Run Measure() {
        Run run;
        const auto start = std::chrono::steady_clock::now();
        const Cpu cpu0 = ThreadCpu();
        RunEngineUntilIdle();
        const Cpu cpu1 = ThreadCpu();
        run.cpu = {cpu1.seconds - cpu0.seconds, cpu1.waits - cpu0.waits};
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return run;
    }

private:
    void ResetProgram() {
        StartProgram(ui_, dir_.path(), options_.bitRate);
        ConfigLevel::Instance().InitOffLine(options_.model, options_.release);
        InstallExchangeHandlers();
    }

    // Register 0 on port 1 of a direct line, greeted with DC1.
    void WriteRegisterFolder(const std::string& cassaTxt) {
        WriteDirectRegister(dir_.path());
        test::WriteFile(Folder() / "Cassa.txt", cassaTxt);
    }

    Options options_;
    bool ok_ = false;
    test::TempDir dir_;
    HeadlessHost ui_;
    regsim::Greeting greeting_;
    regsim::History history_;  // takes the history command alone
    regsim::TableExchange exchange_;
    std::unique_ptr<regsim::Simulator> sim_;
};

// The counters of a command run for `few` and for `many` records: the time per
// record (slope) and per command (intercept) beside the floor's, and the CPU
// time per record beside the floor's time per record.
inline void ReportSlope(benchmark::State& state, const LineRig::Run& few, const LineRig::Run& many, int nFew,
                        int nMany) {
    const double records = nMany - nFew;
    const double slope = (many.seconds - few.seconds) / records;
    const double intercept = few.seconds - nFew * slope;
    const double floorSlope = (many.recordFloor - few.recordFloor) / records;
    const double floorIntercept = few.floor - nFew * floorSlope;
    const double cpuPerRecord = (many.cpu.seconds - few.cpu.seconds) / records;
    state.SetIterationTime(many.seconds);
    state.counters["slope_ms"] = slope * 1e3;
    state.counters["floor_slope_ms"] = floorSlope * 1e3;
    state.counters["slope_over_floor"] = slope / floorSlope;
    state.counters["intercept_s"] = intercept;
    state.counters["floor_intercept_s"] = floorIntercept;
    state.counters["cpu_us_per_record"] = cpuPerRecord * 1e6;
    state.counters["waits_per_record"] = (many.cpu.waits - few.cpu.waits) / records;
    state.counters["cpu_share_of_floor"] = cpuPerRecord / floorSlope;
}

}  // namespace corvadet::bench
