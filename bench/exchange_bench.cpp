// The department table sent to and loaded from the simulated register over a
// pseudo-terminal, through the program's builders and link engine as a
// window's Send and Load run them, with the line paced at 9600 and 115200 bit/s and the register
// answering at once or after 5 ms.
//
// Each case runs the command for 50 and for 250 departments: the time per
// record (slope) and per command (intercept) are set beside the protocol's
// floor, the time the line itself needs (line_rig.h says what it is made of).
// BM_BlockingWait gives what one wait costs this machine's kernel, a part of
// every record's CPU time that no program waiting for a line can avoid.
//
// BM_ZeroGapDepartments: the same over a register that leaves no gap after its
// ACK, writing its next frame right behind it or in the same write; records per
// second beside the floor's, and whether the send gave each record once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "line_rig.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"

namespace corvadet {
namespace {

using bench::LineRig;

std::string DepartmentName(int n) { return "DEPARTMENT " + Format(n, "000"); }

// The department record of Reparti.txt, and the data part the register delivers.
std::string DepartmentRecord(int n) {
    return Format(n, "0000") + PadRight(DepartmentName(n), 30) + "001" + "000" + Format(n * 10, "00000000") +
           "00000000" + "00000000" + "1" + "00" + "0000" + "00" + "000" + "000" + "00000000" + "\r\n";
}
// A load delivers another value than the record holds: the value it stored tells
// that each department arrived.
int LoadedValue(int n) { return n * 10 + 7; }
std::string DepartmentData(int n) {
    return std::to_string(n) + ":" + DepartmentName(n) + ":1:" + std::to_string(LoadedValue(n)) + ":0:0:1:0:0:0:0:0:0:0:";
}

// The department window's Send and Load against a register holding `records`.
class DepartmentLine {
public:
    DepartmentLine(int bitRate, int answerMs, int records, int gapMs = bench::kGapMs, bool joinAck = false)
        : rig_({.bitRate = bitRate, .answerMs = answerMs, .gapMs = gapMs, .joinAck = joinAck},
               "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n") {
        rig_.Exchange().Map("*F", regsim::TokenKind::kSend, "80");
        rig_.Exchange().Map("&L", regsim::TokenKind::kRead, "07");
        for (int n = 1; n <= records; ++n) table_ += DepartmentRecord(n);
        test::WriteFile(rig_.Folder() / "Reparti.txt", table_);
    }

    bool Ok() const { return rig_.Ok(); }

    // Sends (or loads) departments 1 to n as the departments window does.
    LineRig::Run Command(bool send, int n) {
        regsim::TableExchange& exchange = rig_.Exchange();
        exchange.Clear();
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back(DepartmentData(i));
        exchange.SetTableData("07", lines);
        test::WriteFile(rig_.Folder() / "Reparti.txt", table_);
        const bool queued = send ? CmdSendReparti(1, static_cast<std::int16_t>(n))
                                 : CmdLoadRepartiL(1, static_cast<std::int16_t>(n));
        if (!queued) return {};
        LineRig::Run run = rig_.Measure();
        // The command as it went on the wire.
        const std::vector<std::string> commands = exchange.Commands();
        const std::size_t body = commands.empty() ? 0 : commands.back().size();
        const bench::LineFloor floor = rig_.Floor();
        if (send) {
            run.floor = floor.Send(body, exchange.Answers("80"), run.recordFloor);
        } else {
            const std::size_t keys = std::string("C07:0001:01:").size();
            std::vector<std::size_t> frames;
            for (int i = 1; i <= n; ++i) frames.push_back(bench::kFrameOverhead + keys + DepartmentData(i).size());
            const std::size_t end = bench::kFrameOverhead + std::string("C07:ZZZZ:ZZ:*").size();
            run.floor = floor.Load(body, frames, end, run.recordFloor);
        }
        return run;
    }

    // The send just run gave departments 1 to n once each, in order, then "*";
    // the load just run stored each of them.
    bool EachOnce(bool send, int n) {
        if (!send) {
            const std::string table = test::ReadFile(rig_.Folder() / "Reparti.txt");
            for (int i = 1; i <= n; ++i) {
                const std::size_t at = static_cast<std::size_t>(i - 1) * 89 + 40;
                if (table.size() < at + 8 || table.substr(at, 8) != Format(LoadedValue(i), "00000000")) return false;
            }
            return true;
        }
        const std::vector<std::string> answers = rig_.Exchange().Answers("80");
        if (answers.size() != static_cast<std::size_t>(n) + 1 || answers.back() != "*") return false;
        for (int i = 1; i <= n; ++i) {
            if (!answers[static_cast<std::size_t>(i) - 1].starts_with(std::to_string(i) + ":")) return false;
        }
        return true;
    }

    // Greets the register once, so the runs measured start alike.
    void WarmUp() { Command(true, 1); }

private:
    LineRig rig_;
    std::string table_;  // Reparti.txt as each command finds it
};

constexpr int kFew = 50;
constexpr int kMany = 250;

// Runs the command for kFew and for kMany departments on `line` and reports
// the slope beside the floor's, records per second, and whether every send
// gave, and every load stored, each department once.
void MeasureSlope(benchmark::State& state, DepartmentLine& line, bool send) {
    if (!line.Ok()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    line.WarmUp();
    for (auto _ : state) {
        const LineRig::Run few = line.Command(send, kFew);
        const bool fewOnce = line.EachOnce(send, kFew);
        const LineRig::Run many = line.Command(send, kMany);
        const bool manyOnce = line.EachOnce(send, kMany);
        bench::ReportSlope(state, few, many, kFew, kMany);
        state.counters["records_per_s"] = 1e3 / state.counters["slope_ms"];
        state.counters["floor_records_per_s"] = 1e3 / state.counters["floor_slope_ms"];
        state.counters["each_once"] = fewOnce && manyOnce ? 1 : 0;
    }
}

// Args: send (1) or load (0), bit rate, the register's answer time in ms.
void BM_DepartmentExchange(benchmark::State& state) {
    DepartmentLine line(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), kMany);
    MeasureSlope(state, line, state.range(0) != 0);
}

// Args: send (1) or load (0); the register's ACK and next frame in one write (1)
// or in two (0). The line at 115200 bit/s, no gap, no answer time.
void BM_ZeroGapDepartments(benchmark::State& state) {
    DepartmentLine line(115200, 0, kMany, 0, state.range(1) != 0);
    MeasureSlope(state, line, state.range(0) != 0);
}

// A thread blocking for a millisecond and waking again: the CPU time the kernel
// charges for one wait.
void BM_BlockingWait(benchmark::State& state) {
    const bench::Cpu before = bench::ThreadCpu();
    for (auto _ : state) platform::GetClock().SleepMs(1);
    const bench::Cpu after = bench::ThreadCpu();
    state.counters["cpu_us_per_wait"] = (after.seconds - before.seconds) * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BlockingWait)->Iterations(1000);

BENCHMARK(BM_ZeroGapDepartments)
    ->ArgNames({"send", "joined"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

BENCHMARK(BM_DepartmentExchange)
    ->ArgNames({"send", "bps", "answer_ms"})
    ->ArgsProduct({{1, 0}, {9600, 115200}, {0, 5}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
