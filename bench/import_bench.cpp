// Importing a PLU file of 32000 items into PLU.txt (validation, sort, error
// list, the new table written atomically), beside a reference loop that only
// reads the same bytes, sorts the records by code and writes them once.
//
// The source is generated with a fixed seed: shuffled codes, 5% of the lines
// repeating an earlier code, 1% invalid (department 0). Each is run 5 times;
// compare the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "store/pluoffer.h"
#include "store/pluoffer_import.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

constexpr int kLines = 32000;
constexpr int kDuplicates = kLines * 5 / 100;
constexpr int kInvalid = kLines / 100;
constexpr std::size_t kRec = 89;

std::string Item(int code, const char* dept) {
    const std::string c = std::to_string(code);
    return PadLeft(c, 13) + "000000100" + dept + PadRight("Item " + c, 30) + "0000" + "00000" + "000000000" + "1" +
           "000" + "00000" + "00000" + "\r\n";
}

struct ImportFolder {
    test::TempDir dir;
    std::string source;

    ImportFolder() {
        ResetCoreGlobals();
        ResetTableSizes();
        ResetConfigLevel();
        ResetCassaConf();
        ResetPLUOfferState();
        ResetLogs();
        ResetRunMode();
        ConfigLevel::Instance().InitOffLine(14, "Z020036");
        gCassaConf.gnP211 = 13;
        gCassaDir = dir.path();

        std::mt19937 random(20240601);
        const int unique = kLines - kDuplicates - kInvalid;
        std::vector<int> codes;
        for (int i = 0; i < unique; ++i) codes.push_back(100000 + 7 * i);
        std::shuffle(codes.begin(), codes.end(), random);
        std::vector<std::string> lines;
        for (int code : codes) lines.push_back(Item(code, "001"));
        std::uniform_int_distribution<int> pick(0, unique - 1);
        for (int i = 0; i < kDuplicates; ++i) lines.push_back(Item(codes[static_cast<std::size_t>(pick(random))], "002"));
        for (int i = 0; i < kInvalid; ++i) lines.push_back(Item(900000 + i, "000"));
        std::shuffle(lines.begin(), lines.end(), random);
        for (const std::string& line : lines) source += line;
        test::WriteFile(dir / "source.txt", source);
    }
};

const ImportFolder& Folder() {
    static const ImportFolder folder;
    return folder;
}

void BM_SortPLU(benchmark::State& state) {
    const ImportFolder& folder = Folder();
    for (auto _ : state) {
        if (!SortPLU(folder.dir / "source.txt", folder.dir / "PLU.txt")) {
            state.SkipWithError("SortPLU failed");
            break;
        }
    }
    state.counters["lines"] = kLines;
    state.counters["stored"] = glNumRecPLU;
}
BENCHMARK(BM_SortPLU)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// The least an import must do: read, sort the records by code, write once.
void BM_ReadSortWriteReference(benchmark::State& state) {
    const ImportFolder& folder = Folder();
    for (auto _ : state) {
        std::string bytes;
        platform::ReadWholeFile(folder.dir / "source.txt", bytes);
        std::vector<const char*> recs;
        for (std::size_t at = 0; at + kRec <= bytes.size(); at += kRec) recs.push_back(bytes.data() + at);
        std::stable_sort(recs.begin(), recs.end(), [](const char* a, const char* b) { return std::memcmp(a, b, 13) < 0; });
        std::string out;
        out.reserve(bytes.size());
        for (const char* r : recs) out.append(r, kRec);
        if (!platform::WriteFileAtomic(folder.dir / "reference.txt", out)) {
            state.SkipWithError("write failed");
            break;
        }
    }
}
BENCHMARK(BM_ReadSortWriteReference)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

}  // namespace
}  // namespace corvadet
