// PLU.txt of 32000 items: a code search (bisection over the sorted records)
// and an insert, which rewrites the whole file atomically.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/pluoffer.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

constexpr int kItems = 32000;

// Item i has code 100000 + 10 i, so the codes between two items are free.
std::string Code(int i, int offset = 0) { return std::to_string(100000 + 10 * i + offset); }

std::string Item(const std::string& code) {
    return PadLeft(code, 13) + "000000100" + "001" + PadRight("Item " + code, 30) + "0000" + "00000" +
           "000000000" + "9" + "000" + "00000" + "00000" + "\r\n";
}

// The register folder with the full PLU.txt, built once for the whole run.
struct PLUFolder {
    test::TempDir dir;
    std::string bytes;

    PLUFolder() {
        ResetCoreGlobals();
        ResetTableSizes();
        ResetConfigLevel();
        ResetCassaConf();
        ResetPLUOfferState();
        ConfigLevel::Instance().InitOffLine(113, "Z020036");
        gCassaDir = dir.path();
        bytes.reserve(static_cast<std::size_t>(kItems) * kPLURecLen);
        for (int i = 0; i < kItems; ++i) bytes += Item(Code(i));
        Restore();
    }
    void Restore() const { test::WriteFile(PLUFilePath(), bytes); }
};

const PLUFolder& Folder() {
    static const PLUFolder folder;
    return folder;
}

void BM_GetPLU(benchmark::State& state) {
    Folder();
    std::vector<std::string> codes;  // 64 codes evenly over the file
    for (int i = 0; i < 64; ++i) codes.push_back(Code(i * (kItems / 64) + 17));
    PLURec rec;
    std::size_t next = 0;
    for (auto _ : state) {
        if (!GetPLU(codes[next], rec)) {
            state.SkipWithError("code not found");
            break;
        }
        next = (next + 1) % codes.size();
    }
    state.counters["records"] = kItems;
}
BENCHMARK(BM_GetPLU);

void BM_AddPLU(benchmark::State& state) {
    const PLUFolder& folder = Folder();
    const std::string code = Code(kItems / 2, 5);  // between two items, mid-file
    PLURec rec;
    for (auto _ : state) {
        state.PauseTiming();
        folder.Restore();  // every add goes into the same 32000-record file
        const bool present = GetPLU(code, rec);  // positions the insert
        PLURec item(Item(code));
        state.ResumeTiming();
        if (present || !AddPLU(item)) {
            state.SkipWithError(present ? "code already present" : "AddPLU failed");
            break;
        }
    }
    folder.Restore();
    state.counters["records"] = kItems;
}
BENCHMARK(BM_AddPLU)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvadet
