// Settings files: reading and writing a register's full Cassa.txt, and one
// key read from an INI file of 200 keys.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/tablesizes.h"
#include "platform/profile.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

// A VEK register folder whose Cassa.txt holds every key, header and footer lines filled.
struct CassaFolder {
    test::TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are built in declaration
    // order.
    std::filesystem::path cassaTxt = dir.path() / "Cassa.txt";

    CassaFolder() {
        ResetCoreGlobals();
        ResetLinkRec();
        ResetTableSizes();
        ResetConfigLevel();
        ResetCassaConf();
        ConfigLevel::Instance().InitOffLine(113, "Z020036");
        gCassaDir = dir.path();
        gSetupIni = dir.path() / "setup.ini";
        gnNumRigheInt = 9;  // as a VEK register is loaded
        test::WriteFile(gSetupIni, "[Locale]\r\nVAT0=22\r\nVAT1=10\r\nVAT2=4\r\nVAT3=5\r\nVAT4=0\r\n");
        CassaConf conf;
        ReadCassaTxt(cassaTxt, conf);  // missing: every default
        // Both loops count from 1 and leave element 0 as the read set it.
        for (std::size_t i = 1; i <= 9; ++i) conf.gsIntScontrino[i] = "Header line " + std::to_string(i);
        for (std::size_t i = 1; i <= 2; ++i) conf.gsIntScontrinoF[i] = "Thank you " + std::to_string(i);
        // A throw here leaves the static in Cassa() unbuilt, so the next call to it would run this
        // constructor again.
        if (!WriteCassaTxt(cassaTxt, conf)) throw std::runtime_error("cannot write Cassa.txt");
    }
};

const CassaFolder& Cassa() {
    // Built at the first call, before the caller's timed loop, then shared: the read and write
    // benchmarks work on the same Cassa.txt.
    static const CassaFolder folder;
    return folder;
}

void BM_ReadCassaTxt(benchmark::State& state) {
    const CassaFolder& folder = Cassa();
    // One object serves all iterations, so its construction is not timed.
    CassaConf conf;
    for (auto _ : state) {
        ReadCassaTxt(folder.cassaTxt, conf);
        benchmark::DoNotOptimize(conf.gnP911);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder.cassaTxt));
}
BENCHMARK(BM_ReadCassaTxt)->Unit(benchmark::kMicrosecond);

void BM_WriteCassaTxt(benchmark::State& state) {
    const CassaFolder& folder = Cassa();
    CassaConf conf;
    // Read once outside the loop, so each iteration times only the write of the same settings over
    // the same file.
    ReadCassaTxt(folder.cassaTxt, conf);
    for (auto _ : state) {
        if (!WriteCassaTxt(folder.cassaTxt, conf)) {
            state.SkipWithError("WriteCassaTxt failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}
BENCHMARK(BM_WriteCassaTxt)->Unit(benchmark::kMicrosecond);

// One key of the last of 10 sections of 20 keys each.
void BM_ProfileGetString200(benchmark::State& state) {
    test::TempDir dir;
    const std::filesystem::path ini = dir.path() / "big.ini";
    std::string text;
    for (int s = 0; s < 10; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        // Values run on across sections as s * 20 + k: Section0 holds 0 to 19, and Key19 of
        // Section9 holds 9 * 20 + 19 = 199, the file's last line.
        for (int k = 0; k < 20; ++k) text += "Key" + std::to_string(k) + "=value " + std::to_string(s * 20 + k) + "\r\n";
    }
    test::WriteFile(ini, text);
    for (auto _ : state) {
        // The file spells these names "Section9" and "Key19", so the check below passes only if
        // the lookup ignores case.
        std::string v = profile::GetString(ini, "section9", "key19", "");
        if (v != "value 199") {
            state.SkipWithError("wrong value");
            break;
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_ProfileGetString200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvadet
