// The fast PLU file of 32000 records sent to the simulated register over a
// pseudo-terminal as the PLU window starts it: the command queued with the send
// request, the engine's bulk state running the sender. The register is greeted
// once before the runs measured, as it is after the window has shown it.
//
// BM_FastPLUFile paces the line at 115200 bit/s, the register answering at
// once, and sets the wall time beside the floor the protocol itself sets:
//  - every byte on the wire, 10 bit times each: the two greetings (poll,
//    identity, then the empty frame or the command, and its ACK), the bulk
//    frames of the records, after every 100 records and after the last the
//    query "?", the register's "B99" answer, the number frame and its ACK, the
//    bulk end "*", then the two closing greetings (the empty frame, the level
//    frame with the unlock);
//  - the PC's 10 ms pause after every poll it sends (the identity comes in
//    during it) and every ACK it reads;
//  - the silences that end the drains of the line: 0.3 s after each greeting
//    before the stream and after the closing;
//  - the wait while the register is busy after the command: 3 s after its
//    last SYN (it sends none here).
// Over a pseudo-terminal the PC's bytes leave at once while the simulator
// takes them at the line's pace, so the PC runs up to 100 records (0.58 s of
// line) ahead of the wire; the query's answer, which comes only after them,
// brings it back. The floor counts the wire time of every byte; the PC's wait
// for that answer (1 s) covers the lead. `extra_wire_bytes` is what the line
// carried beyond the floor's bytes (re-sends, repeats): 0 on a clean run.
// The program's CPU time (this thread only: the simulator runs on its own) is
// set beside the wall time.
//
// BM_FastPLUStream runs the send unpaced for 3200 and for 32000 records: the
// records a second of the stream phase come from the difference, which leaves
// the greetings, the busy wait and the closing out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_line.h"
#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "link/bulksend.h"
#include "link/cmdqueue.h"
#include "link/plu_item.h"
#include "regsim/bulkstream.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "store/pluoffer.h"
#include "store/records.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using bench::Cpu;
using bench::ThreadCpu;

constexpr int kRecords = 32000;
constexpr int kFewRecords = 3200;
constexpr int kBitRate = 115200;
constexpr int kGapMs = 8;           // the register's gap between its own messages
constexpr double kPause = 0.010;    // the PC's pause after a poll or an ACK it read
constexpr double kDrain = 0.3;      // the silence that ends a drain of the line
constexpr double kBusyWait = 3.0;   // the wait after the command, from the last SYN
constexpr int kQueryEvery = 100;
constexpr std::size_t kCodeLength = 13;
// The fast record of a register with 13-digit codes and PLU type 1: the code,
// price 4, department 1, description 30, fields G 1, D 1, E 2, Ea 2, Eb 2, F 4, H 1.
constexpr std::size_t kFastRecord = kCodeLength + 4 + 1 + 30 + 1 + 1 + 2 + 2 + 2 + 4 + 1;
constexpr std::size_t kBulkOverhead = 5;     // EOT, length; STX, checksum, ETX
constexpr std::size_t kFrameOverhead = 7;    // and the two sequence bytes
constexpr std::size_t kCountAnswer = kFrameOverhead + 9;  // "B99:nnnnn"

// A valid item: code n, the price from it.
PLURec Item(int n) { return test::PluItem(std::to_string(n), 100 + n % 9000); }

std::string NumericCode(int n) {
    const std::string digits = std::to_string(n);
    return std::string(kCodeLength - digits.size(), '0') + digits;
}

regsim::Identity RegisterIdentity() {
    regsim::Identity identity;
    identity.model = "TALURI80";
    identity.release = "R030000";
    return identity;
}

// One register on a direct line at the far end of a pseudo-terminal, the fast
// PLU file in the base folder, and the program's engine working against it.
class BulkLine : public bench::SimulatorLine {
public:
    explicit BulkLine(int bitRate) : bitRate_(bitRate) {
        ResetProgram();
        WriteFolders();
        greeting_.SetHelloType(1);
        greeting_.SetIdentity(RegisterIdentity());
        Open(bitRate, kGapMs, 0, greeting_.Wrap(bulk_.Wrap()));
    }

    struct Run {
        double seconds = 0;
        Cpu cpu;
        bool whole = false;   // the register holds every record, in order, once
        double floor = 0;     // unpaced: 0
        double extraBytes = 0;  // on the wire beyond the floor's bytes
    };

    // Records 1 to n of the fast PLU file, sent as the PLU window starts it.
    Run Send(int n) {
        sim_->ClearLogs();
        gRunState.gnTxPLUCur = 1;
        gRunState.gnTxPLULast = n;
        gLink.bPLUSendReq = true;
        std::string command = Command(n);
        if (!AddCmd(command, 1, 60.0, "")) return {};  // not whole: the run shows it failed
        SaveCmdQueue();
        Run run;
        const auto start = std::chrono::steady_clock::now();
        const Cpu cpu0 = ThreadCpu();
        bench::RunEngineUntilIdle();
        run.cpu = ThreadCpu() - cpu0;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.whole = Whole(n);
        const std::size_t bytes = FloorBytes(n);
        if (bitRate_ > 0) run.floor = Bytes(bytes) + FloorPauses(n);
        run.extraBytes = static_cast<double>(WireBytes()) - static_cast<double>(bytes);
        return run;
    }

    // Greets the register once, so the runs measured start alike.
    bool WarmUp() { return Send(kQueryEvery).whole; }

private:
    static std::string Command(int n) { return "*1;+4;#z" + std::to_string(n) + ";*3;"; }

    void ResetProgram() {
        bench::StartProgram(ui_, dir_.path(), bitRate_);
        ConfigLevel::Instance().InitOffLine(14, "R030000");  // TALURI80: 13-digit codes, PLU type 1
        gnCassaAttiva = 0;
        gCassaConf.gnP211 = 13;
        gCassaConf.gnHelloType = 1;
    }

    // Register 0 on port 1 of a direct line, greeted with DC1; FastPLU.txt of
    // kRecords items in the base folder.
    void WriteFolders() {
        gCassaDir = bench::WriteDirectRegister(dir_.path(), "R030000");
        std::string file;
        file.reserve(static_cast<std::size_t>(kRecords) * kPLURecLen);
        for (int n = 1; n <= kRecords; ++n) file += Item(n).Bytes();
        gstrFastPLUFile = dir_ / "FastPLU.txt";
        test::WriteFile(gstrFastPLUFile, file);
    }

    bool Whole(int n) const {
        const std::vector<std::string> held = bulk_.Records(0);
        if (held.size() != static_cast<std::size_t>(n)) return false;
        for (const std::string& record : held)
            if (record.size() != kFastRecord) return false;
        return held.front().substr(0, kCodeLength) == NumericCode(1) &&
               held.back().substr(0, kCodeLength) == NumericCode(n);
    }

    double Bytes(std::size_t n) const { return static_cast<double>(n) * 10.0 / bitRate_; }

    // A greeting with the frame `body` after it: the poll, the identity, the
    // frame and its ACK.
    static std::size_t GreetingBytes(std::size_t body) {
        return 1 + kFrameOverhead + regsim::IdentityBody(RegisterIdentity()).size() + kFrameOverhead + body + 1;
    }

    static std::size_t FloorBytes(int n) {
        std::size_t bytes = GreetingBytes(std::string("0;").size()) + GreetingBytes(("0;" + Command(n)).size());
        bytes += static_cast<std::size_t>(n) * (kBulkOverhead + kFastRecord);
        for (int p = kQueryEvery; p - kQueryEvery < n; p += kQueryEvery) {
            const int count = p < n ? p : n;
            bytes += kBulkOverhead + 1 + kCountAnswer + kFrameOverhead + (std::to_string(count) + ";").size() + 1;
        }
        bytes += kBulkOverhead + 1;  // "*"
        bytes += GreetingBytes(std::string("0;").size()) + GreetingBytes(std::string("0;+3;*3;").size());
        return bytes;
    }

    // The pauses: two for each greeting (after the poll, less the poll and
    // the identity that come in during it; after the ACK), one after each
    // number frame's ACK; the drains; the busy wait.
    double FloorPauses(int n) const {
        const double identity = Bytes(1 + kFrameOverhead + regsim::IdentityBody(RegisterIdentity()).size());
        const double afterPoll = std::max(kPause, identity) - identity;
        const int queries = (n + kQueryEvery - 1) / kQueryEvery;
        return 4 * (afterPoll + kPause) + queries * kPause + 3 * kDrain + kBusyWait;
    }

    std::size_t WireBytes() const {
        std::size_t bytes = 0;
        for (const regsim::Received& r : sim_->ReceivedLog()) bytes += r.raw.size();
        for (const std::string& said : sim_->SentLog()) bytes += said.size();
        return bytes;
    }

    int bitRate_;
    regsim::Greeting greeting_;
    regsim::BulkStream bulk_;
};

// The file at 115200 bit/s beside its floor.
void BM_FastPLUFile(benchmark::State& state) {
    BulkLine line(kBitRate);
    if (!line.Ok() || !line.WarmUp()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    for (auto _ : state) {
        const BulkLine::Run run = line.Send(kRecords);
        if (!run.whole) {
            state.SkipWithError("the register did not get the whole file");
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["wall_s"] = run.seconds;
        state.counters["floor_s"] = run.floor;
        state.counters["wall_over_floor"] = run.seconds / run.floor;
        state.counters["cpu_s"] = run.cpu.seconds;
        state.counters["cpu_pct_of_wall"] = 100.0 * run.cpu.seconds / run.seconds;
        state.counters["waits"] = run.cpu.waits;
        state.counters["extra_wire_bytes"] = run.extraBytes;
    }
}

// The stream unpaced: records a second from 3200 and 32000 records.
void BM_FastPLUStream(benchmark::State& state) {
    BulkLine line(0);
    if (!line.Ok() || !line.WarmUp()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    for (auto _ : state) {
        const BulkLine::Run few = line.Send(kFewRecords);
        const BulkLine::Run many = line.Send(kRecords);
        if (!few.whole || !many.whole) {
            state.SkipWithError("the register did not get the whole file");
            return;
        }
        const double stream = many.seconds - few.seconds;
        state.SetIterationTime(many.seconds);
        state.counters["records_per_s"] = (kRecords - kFewRecords) / stream;
        state.counters["cpu_us_per_record"] = (many.cpu.seconds - few.cpu.seconds) * 1e6 / (kRecords - kFewRecords);
        state.counters["cpu_pct_of_stream"] = 100.0 * (many.cpu.seconds - few.cpu.seconds) / stream;
        state.counters["waits_per_record"] = (many.cpu.waits - few.cpu.waits) / (kRecords - kFewRecords);
        state.counters["fixed_s"] = few.seconds - kFewRecords * stream / (kRecords - kFewRecords);
        state.counters["extra_wire_bytes"] = many.extraBytes;
    }
}

BENCHMARK(BM_FastPLUFile)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_FastPLUStream)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
