// The department table sent to and loaded from the simulated register over a
// pseudo-terminal, through the program's builders and link engine as a
// window's Send and Load run them, with the line paced at 9600 and 115200 bit/s and the register
// answering at once or after 5 ms.
//
// Each case runs the command for 50 and for 250 departments: the time per
// record (slope) and per command (intercept) are set beside the protocol's
// floor, the time the line itself needs:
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
// times it blocked in a wait; BM_BlockingWait gives what one such wait costs
// this machine's kernel, a part of every record's CPU time that no program
// waiting for a line can avoid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_line.h"
#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/text.h"
#include "core/uihost.h"
#include "exchange/exchange.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "link/port.h"
#include "platform/clock.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using bench::Cpu;
using bench::RunEngineUntilIdle;
using bench::ThreadCpu;

constexpr int kGapMs = 8;           // the register's gap between its own messages
constexpr double kPause = 0.010;    // the PC's pause after an ACK, a NAK or a poll
constexpr double kDrain = 0.3;      // the silence that ends a drain of the line
constexpr double kSettle = 0.5;     // the line settles after a command
constexpr int kFrameOverhead = 7;   // EOT, length, two sequence bytes; STX, checksum, ETX
constexpr int kRequestBytes = kFrameOverhead + 3;  // "B80"

std::string DepartmentName(int n) { return "DEPARTMENT " + Format(n, "000"); }

// The department record of Reparti.txt, and the data part the register delivers.
std::string DepartmentRecord(int n) {
    return Format(n, "0000") + PadRight(DepartmentName(n), 30) + "001" + "000" + Format(n * 10, "00000000") +
           "00000000" + "00000000" + "1" + "00" + "0000" + "00" + "000" + "000" + "00000000" + "\r\n";
}
std::string DepartmentData(int n) {
    return std::to_string(n) + ":" + DepartmentName(n) + ":1:" + std::to_string(n * 10) + ":0:0:1:0:0:0:0:0:0:0:";
}

// One register on a direct line at the far end of a pseudo-terminal, and the
// program's engine working against it.
class ExchangeLine : public bench::SimulatorLine {
public:
    ExchangeLine(int bitRate, int answerMs, int records) : bitRate_(bitRate), answerMs_(answerMs) {
        ResetProgram();
        WriteRegisterFolder(records);
        greeting_.SetHelloType(1);
        exchange_.Map("*F", regsim::TokenKind::kSend, "80");
        exchange_.Map("&L", regsim::TokenKind::kRead, "07");
        Open(bitRate, kGapMs, answerMs, greeting_.Wrap(exchange_.Wrap()));
    }

    struct Run {
        double seconds = 0;
        Cpu cpu;
        double floor = 0;
        double recordFloor = 0;  // the floor's share of the records alone
    };

    // Sends (or loads) departments 1 to n as the departments window does.
    Run Command(bool send, int n) {
        exchange_.Clear();
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back(DepartmentData(i));
        exchange_.SetTableData("07", lines);
        if (send) {
            CmdSendReparti(1, static_cast<std::int16_t>(n));
        } else {
            CmdLoadRepartiL(1, static_cast<std::int16_t>(n));
        }
        Run run;
        const auto start = std::chrono::steady_clock::now();
        const Cpu cpu0 = ThreadCpu();
        RunEngineUntilIdle();
        const Cpu cpu1 = ThreadCpu();
        run.cpu = cpu1 - cpu0;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The command as it went on the wire.
        const std::vector<std::string> commands = exchange_.Commands();
        Floor(send, n, commands.empty() ? std::string() : commands.back(), run);
        return run;
    }

    // Greets the register once, so the runs measured start alike.
    void WarmUp() { Command(true, 1); }

private:
    void ResetProgram() {
        bench::StartProgram(ui_, dir_.path(), bitRate_);
        ConfigLevel::Instance().InitOffLine(10, "Z020036");
        InstallExchangeHandlers();
    }

    // Register 0 on port 1 of a direct line, greeted with DC1, with `records` departments.
    void WriteRegisterFolder(int records) {
        const std::filesystem::path folder = bench::WriteDirectRegister(dir_.path());
        std::string table;
        for (int n = 1; n <= records; ++n) table += DepartmentRecord(n);
        test::WriteFile(folder / "Reparti.txt", table);
    }

    double Bytes(std::size_t n) const { return static_cast<double>(n) * 10.0 / bitRate_; }

    // The protocol's floor of the command just run (see the top of the file).
    void Floor(bool send, int n, const std::string& commandBody, Run& run) const {
        const double b = Bytes(1);
        const double a = answerMs_ / 1000.0;
        const double g = kGapMs / 1000.0;
        const std::size_t identity = kFrameOverhead + regsim::IdentityBody(regsim::Identity{}).size();
        const double greeting = std::max(kPause, b + a + Bytes(identity));
        // A frame of the PC the register acknowledges, then the PC's pause.
        const auto acknowledged = [&](std::size_t body) { return Bytes(kFrameOverhead + body) + a + b + kPause; };
        double records = 0;
        double ends = 0;
        if (send) {
            const std::vector<std::string> answers = exchange_.Answers("80");
            const double nextRequest = std::max(kPause, g + Bytes(kRequestBytes)) - kPause;
            for (const std::string& answer : answers) {
                if (answer == "*") continue;
                records += acknowledged(answer.size()) + nextRequest;
            }
            ends = acknowledged(commandBody.size()) + nextRequest + acknowledged(1);
        } else {
            // From reading one data frame to reading the next: the PC's pause after
            // its ACK, or the ACK, the answer time (or the register's gap) and the frame.
            const auto nextFrame = [&](std::size_t frame) { return std::max(kPause, std::max(b + a, g) + Bytes(frame)); };
            const std::size_t keys = std::string("C07:0001:01:").size();
            for (int i = 2; i <= n; ++i) records += nextFrame(kFrameOverhead + keys + DepartmentData(i).size());
            const std::size_t first = kFrameOverhead + keys + DepartmentData(1).size();
            const std::size_t end = kFrameOverhead + std::string("C07:ZZZZ:ZZ:*").size();
            ends = acknowledged(commandBody.size()) - kPause + std::max(kPause, g + Bytes(first)) + nextFrame(end) +
                   kPause;
        }
        const double level = greeting + acknowledged(std::string("0;+3;").size());
        run.recordFloor = records;
        run.floor = greeting + ends + records + kDrain + (kDrain + level + kDrain) + kSettle;
    }

    int bitRate_;
    int answerMs_;
    regsim::Greeting greeting_;
    regsim::TableExchange exchange_;
};

constexpr int kFew = 50;
constexpr int kMany = 250;

// Args: send (1) or load (0), bit rate, the register's answer time in ms.
void BM_DepartmentExchange(benchmark::State& state) {
    const bool send = state.range(0) != 0;
    const int bitRate = static_cast<int>(state.range(1));
    const int answerMs = static_cast<int>(state.range(2));
    ExchangeLine line(bitRate, answerMs, kMany);
    if (!line.Ok()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    line.WarmUp();
    for (auto _ : state) {
        const ExchangeLine::Run few = line.Command(send, kFew);
        const ExchangeLine::Run many = line.Command(send, kMany);
        const double slope = (many.seconds - few.seconds) / (kMany - kFew);
        const double intercept = few.seconds - kFew * slope;
        const double floorSlope = (many.recordFloor - few.recordFloor) / (kMany - kFew);
        const double floorIntercept = few.floor - kFew * floorSlope;
        const double cpuPerRecord = (many.cpu.seconds - few.cpu.seconds) / (kMany - kFew);
        state.SetIterationTime(many.seconds);
        state.counters["slope_ms"] = slope * 1e3;
        state.counters["floor_slope_ms"] = floorSlope * 1e3;
        state.counters["slope_over_floor"] = slope / floorSlope;
        state.counters["intercept_s"] = intercept;
        state.counters["floor_intercept_s"] = floorIntercept;
        state.counters["cpu_us_per_record"] = cpuPerRecord * 1e6;
        state.counters["waits_per_record"] = (many.cpu.waits - few.cpu.waits) / (kMany - kFew);
        state.counters["cpu_share_of_floor"] = cpuPerRecord / floorSlope;
    }
}

// A thread blocking for a millisecond and waking again: the CPU time the kernel
// charges for one wait.
void BM_BlockingWait(benchmark::State& state) {
    const Cpu before = ThreadCpu();
    for (auto _ : state) platform::GetClock().SleepMs(1);
    const Cpu after = ThreadCpu();
    state.counters["cpu_us_per_wait"] = (after.seconds - before.seconds) * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BlockingWait)->Iterations(1000);

BENCHMARK(BM_DepartmentExchange)
    ->ArgNames({"send", "bps", "answer_ms"})
    ->ArgsProduct({{1, 0}, {9600, 115200}, {0, 5}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
