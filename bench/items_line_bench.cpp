// PLU items sent to and loaded from the simulated register over a
// pseudo-terminal at 115200 bit/s, through the program's builders and link
// engine as the PLU window's Send and Load run them: the register asks for
// the items ("81") until the PC answers "*", or delivers them ("08") into the
// staging file, which is converted into PLU.txt at the table's end. Both read
// the PLU settings ("78") first.
//
// Each case runs the command for 200 and for 2000 items: the time per item
// (slope) and per command (intercept) are set beside the protocol's floor
// (line_rig.h says what it is made of), with the CPU time per item.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "line_rig.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/pluoffer.h"

namespace corvadet {
namespace {

using bench::LineRig;

constexpr int kFew = 200;
constexpr int kMany = 2000;

std::string Code(int n) { return std::to_string(1000 + n); }
std::string Description(int n) { return "ITEM " + Format(n, "0000"); }

// The PLU record of PLU.txt, and the data part the register delivers.
std::string ItemRecord(int n) {
    return PadLeft(Code(n), 13) + Format(n * 10, "000000000") + "001" + PadRight(Description(n), 30) + "0000" +
           "00000" + "000000000" + "1" + "000" + "00000" + "00000" + "\r\n";
}
std::string ItemData(int n) {
    return Code(n) + ":" + std::to_string(n * 10) + ":1:" + Description(n) + ":0:0:0:1:0:";
}

// The size of a delivered frame of data code `code` with the default keys.
std::size_t DeliveredFrame(std::string_view code, std::string_view keys, std::string_view data) {
    return bench::kFrameOverhead + 1 + code.size() + 1 + keys.size() + 1 + data.size();
}

class ItemLine {
public:
    ItemLine(int answerMs)
        : rig_({.bitRate = 115200, .answerMs = answerMs, .model = 107, .release = "R013000",
                .identityRelease = "R022050"},
               "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n") {
        regsim::TableExchange& exchange = rig_.Exchange();
        exchange.Map("&z", regsim::TokenKind::kRead, "78");
        exchange.Map("*G", regsim::TokenKind::kSend, "81");
        exchange.Map("&M", regsim::TokenKind::kRead, "08");
        std::string table;
        for (int n = 1; n <= kMany; ++n) table += ItemRecord(n);
        test::WriteFile(rig_.Folder() / "PLU.txt", table);
    }

    bool Ok() const { return rig_.Ok(); }

    // Sends (or loads) items 1 to n as the PLU window does.
    struct Run : LineRig::Run {
        bool complete = false;
        std::string shortfall;  // what went across when not every item did
    };

    Run Command(bool send, int n) {
        regsim::TableExchange& exchange = rig_.Exchange();
        exchange.Clear();
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back(ItemData(i));
        exchange.SetTableData("08", lines);
        const bool queued = send ? CmdSendPLU(1, n) : CmdLoadPLU("&M1:" + std::to_string(n));
        if (!queued) return {};
        Run run{rig_.Measure(), false, {}};
        // The commands as they went on the wire: the settings read, then the items.
        const std::vector<std::string> commands = exchange.Commands();
        const bench::LineFloor floor = rig_.Floor();
        double ignored = 0;
        for (std::size_t i = 0; i + 1 < commands.size(); ++i)
            run.floor += floor.Load(commands[i].size(), {}, DeliveredFrame("78", "ZZZZ:ZZ", "*"), ignored);
        const std::size_t body = commands.empty() ? 0 : commands.back().size();
        double records = 0;
        if (send) {
            run.floor += floor.Send(body, exchange.Answers("81"), records);
        } else {
            std::vector<std::size_t> frames;
            for (const std::string& line : lines) frames.push_back(DeliveredFrame("08", "0001:01", line));
            run.floor += floor.Load(body, frames, DeliveredFrame("08", "ZZZZ:ZZ", "*"), records);
        }
        run.recordFloor = records;
        // Every item went across, or the figures measure nothing.
        const std::size_t answers = exchange.Answers("81").size();  // "*" included
        const std::size_t got = send ? (answers > 0 ? answers - 1 : 0)
                                     : test::ReadFile(rig_.Folder() / "PLU.txt").size() / kPLURecLen;
        run.complete = got == static_cast<std::size_t>(n);
        if (!run.complete) {
            run.shortfall = std::to_string(got) + " of " + std::to_string(n) + " items went across; " + rig_.LastError();
            const std::vector<std::string> a = exchange.Answers("81");
            for (std::size_t i = 1; i < a.size(); ++i)
                if (a[i] == a[i - 1]) run.shortfall += "; answer " + std::to_string(i + 1) + " repeated: " + a[i];
        }
        return run;
    }

    // Greets the register once, so the runs measured start alike.
    void WarmUp() { Command(true, 1); }

private:
    LineRig rig_;
};

// Args: send (1) or load (0), the register's answer time in ms.
void BM_ItemExchange(benchmark::State& state) {
    const bool send = state.range(0) != 0;
    ItemLine line(static_cast<int>(state.range(1)));
    if (!line.Ok()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    line.WarmUp();
    for (auto _ : state) {
        const ItemLine::Run few = line.Command(send, kFew);
        const ItemLine::Run many = line.Command(send, kMany);
        if (!few.complete || !many.complete) {
            state.SkipWithError((few.shortfall + many.shortfall).c_str());
            return;
        }
        bench::ReportSlope(state, few, many, kFew, kMany);
    }
}

BENCHMARK(BM_ItemExchange)
    ->ArgNames({"send", "answer_ms"})
    ->ArgsProduct({{1, 0}, {0, 5}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
