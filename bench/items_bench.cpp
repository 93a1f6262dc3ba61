// PLU items and customers through the exchange handlers in process: 32000
// records answered one request at a time ("81", "70"), and staged lines
// converted into the table files (C08.txt, C16.txt), beside a plain loop that
// reads, sorts and writes the same bytes. The answer runs report the cost of
// their first and last 1000 records, which must stay alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/filenums.h"
#include "core/globals.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/uihost.h"
#include "exchange/answers.h"
#include "exchange/staging.h"
#include "platform/atomic_file.h"
#include "store/pluoffer.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

constexpr int kRecords = 32000;
constexpr int kSlice = 1000;

std::string Code(int i) { return std::to_string(100000 + 10 * i); }

struct Folder {
    test::TempDir dir;
    HeadlessHost ui;
    std::string plu, c08, clienti, c16;

    Folder() {
        ResetCoreGlobals();
        ResetTableSizes();
        ResetConfigLevel();
        ResetCassaConf();
        ResetRunState();
        ResetPLUOfferState();
        SetUi(&ui);
        ConfigLevel::Instance().InitOffLine(107, "R013000");
        gCassaDir = dir.path();
        gCassaConf.gnP211 = 12;
        gCassaConf.gnP212 = 30;
        // Out of order on the line: the conversions sort.
        for (int i = 0; i < kRecords; ++i) {
            const std::string code = Code(i);
            plu += PadLeft(code, 13) + "000000100" + "001" + PadRight("Item " + code, 30) + "0000" + "00000" +
                   "000000000" + "1" + "000" + "00000" + "00000" + "\r\n";
            clienti += PadLeft(code, 12) + PadRight("Customer " + code, 30) + PadRight("Street", 30) + "0" + "1" +
                       "000" + "00000000" + "000" + "000" + PadRight("", 30) + PadRight("", 30) + PadRight("", 16) +
                       "\r\n";
            const std::string shuffled = Code((i * 7919) % kRecords);
            c08 += shuffled + ":100:1:Item " + shuffled + ":0:0:0:1:0:\r\n";
            c16 += shuffled + ":Customer " + shuffled + ":Street:0:1:000:00000000:000:\r\n";
        }
    }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// Answers a whole range; the cost of the first and the last slice as counters.
void AnswerAll(benchmark::State& state, std::string (*answer)(), void (*arm)()) {
    for (auto _ : state) {
        arm();
        std::vector<double> costs;
        costs.reserve(kRecords + 1);
        for (;;) {
            const auto t0 = std::chrono::steady_clock::now();
            const std::string a = answer();
            costs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            if (a == "*") break;
        }
        double first = 0, last = 0;
        for (int i = 0; i < kSlice; ++i) {
            first += costs[static_cast<std::size_t>(i)];
            last += costs[costs.size() - 2 - static_cast<std::size_t>(i)];
        }
        state.counters["first1000_us"] = first * 1e6;
        state.counters["last1000_us"] = last * 1e6;
    }
}

void BM_AnsPLU(benchmark::State& state) {
    test::WriteFile(gCassaDir / "PLU.txt", TheFolder().plu);
    AnswerAll(state, AnsPLU, [] {
        CmdRunState& s = gRunState;
        s.gnFileTxPLU = -1, s.gnTxPLUCur = s.gnTxPLUFrom = 1, s.gnTxPLULast = s.gnTxPLUTo = -1;
    });
}

void BM_AnsClienti(benchmark::State& state) {
    test::WriteFile(gCassaDir / "Clienti.txt", TheFolder().clienti);
    AnswerAll(state, AnsClienti, [] {
        CmdRunState& s = gRunState;
        s.gnFileTxClienti = -1, s.gnTxCliCur = s.gnTxCliFrom = 1, s.glTxCliLast = s.gnTxCliTo = -1;
    });
}

// Converts the folder's staged lines `lines` as `name` with `convert`.
void Convert(benchmark::State& state, std::string_view name, const std::string& lines, bool (*convert)()) {
    test::WriteFile(gCassaDir / std::string(name), lines);
    for (auto _ : state) benchmark::DoNotOptimize(convert());
}

void BM_ConvC08(benchmark::State& state) { Convert(state, kStagingFileC08, TheFolder().c08, [] { return ConvC08(); }); }
void BM_ConvC16(benchmark::State& state) { Convert(state, kStagingFileC16, TheFolder().c16, ConvC16); }

// The floor of a conversion: read the staged bytes, sort lines, write them.
void BM_ReadSortWrite(benchmark::State& state) {
    Folder& f = TheFolder();
    test::WriteFile(gCassaDir / "C08.txt", f.c08);
    for (auto _ : state) {
        std::string bytes;
        platform::ReadWholeFile(gCassaDir / "C08.txt", bytes);
        std::vector<std::string_view> lines;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at);
            lines.push_back(std::string_view(bytes).substr(at, end - at));
            at = end + 1;
        }
        std::stable_sort(lines.begin(), lines.end());
        std::string out;
        out.reserve(static_cast<std::size_t>(kRecords) * kPLURecLen);
        for (std::string_view l : lines) out += PadRight(l, kPLURecLen);
        benchmark::DoNotOptimize(platform::WriteFileAtomic(gCassaDir / "Sorted.txt", out));
    }
}

BENCHMARK(BM_AnsPLU)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnsClienti)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvC08)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConvC16)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadSortWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace corvadet
