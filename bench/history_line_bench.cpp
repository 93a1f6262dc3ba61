// The register's history read over a pseudo-terminal at 115200 bit/s, through
// the program's builder and link engine as the reports window's history read
// runs it: the register asks where to start ("90"), then delivers its lines
// ("00"), each appended to Storico.txt as it arrives, and the end line.
//
// The read runs for 200 and for 2000 lines: the time per line (slope) and per
// read (intercept) are set beside the protocol's floor (line_rig.h says what it
// is made of), with the CPU time per line. What keeps Storico.txt and the
// read position in step is paid per line, so the slope shows its cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/text.h"
#include "line_rig.h"
#include "link/cmdreport.h"
#include "platform/profile.h"

namespace corvadet {
namespace {

using bench::LineRig;

constexpr int kFew = 200;
constexpr int kMany = 2000;
constexpr std::string_view kCommand = "*2;#P;#H;*3;";
constexpr std::string_view kWholeHistory = "XXXX:XX;#H;";

// Line n: its address (four hex digits), page "01", a sale as the register words it.
regsim::HistoryLine Line(int n) {
    char address[8];
    std::snprintf(address, sizeof address, "%04X", n);
    return {"00", address, "01", "SALE " + Format(n, "000000") + " REP 01 QTA 1 EUR 12,50:"};
}

std::size_t FrameOf(const regsim::HistoryLine& l) {
    return bench::kFrameOverhead + regsim::DataBody('C', l.code, l.key1, l.key2, l.data).size();
}

class HistoryLineRun {
public:
    HistoryLineRun()
        : rig_({.bitRate = 115200, .answerMs = 0, .model = 107, .release = "R013000", .identityRelease = "R022050"},
               "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n") {}

    bool Ok() const { return rig_.Ok(); }

    struct Run : LineRig::Run {
        bool complete = false;
        std::string shortfall;
    };

    // The whole history of n lines read into an empty Storico.txt.
    Run Read(int n) {
        std::vector<regsim::HistoryLine> lines;
        for (int i = 1; i <= n; ++i) lines.push_back(Line(i));
        rig_.History().SetLines(lines);
        const std::filesystem::path file = rig_.Folder() / "Storico.txt";
        std::filesystem::remove(file);
        // "XXXX:XX": every line, each run alike (the settings are read as the read starts).
        profile::WriteString(rig_.Folder() / "Cassa.txt", "B90", "type", "1");
        // The read serves the next register to be served: this one, again.
        ResetCassaTimers();
        if (!CmdLoadStorico(RegisterStep::kNextRegister)) return {Run{{}, false, "the history read was not queued"}};
        Run run{rig_.Measure(), false, {}};

        const bench::LineFloor floor = rig_.Floor();
        std::vector<std::size_t> frames;
        for (const regsim::HistoryLine& l : lines) frames.push_back(FrameOf(l));
        const std::size_t end = FrameOf({"00", "ZZZZ", "ZZ", "*"});
        double records = 0;
        // The register's start request and the PC's answer come before the first line.
        const double start = floor.Bytes(bench::kRequestBytes) + floor.Acknowledged(kWholeHistory.size());
        run.floor = floor.Load(kCommand.size(), frames, end, records) + start;
        run.recordFloor = records;

        // Every line went across, or the figures measure nothing.
        const std::size_t got = std::filesystem::exists(file) ? test::ReadFile(file).size() : 0;
        std::size_t expected = 0;
        for (const regsim::HistoryLine& l : lines)
            expected += regsim::DataBody('C', l.code, l.key1, l.key2, l.data).size() + 2;
        expected += regsim::DataBody('C', "00", "ZZZZ", "ZZ", "*").size() + 2;
        run.complete = got == expected;
        if (!run.complete)
            run.shortfall = std::to_string(got) + " of " + std::to_string(expected) + " bytes stored; " + rig_.LastError();
        return run;
    }

    // Greets the register once, so the runs measured start alike.
    void WarmUp() { Read(1); }

private:
    LineRig rig_;
};

void BM_HistoryRead(benchmark::State& state) {
    HistoryLineRun line;
    if (!line.Ok()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    line.WarmUp();
    for (auto _ : state) {
        const HistoryLineRun::Run few = line.Read(kFew);
        const HistoryLineRun::Run many = line.Read(kMany);
        if (!few.complete || !many.complete) {
            state.SkipWithError((few.shortfall + many.shortfall).c_str());
            return;
        }
        bench::ReportSlope(state, few, many, kFew, kMany);
    }
}

BENCHMARK(BM_HistoryRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
