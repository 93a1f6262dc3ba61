// Building the frames the PC sends and their checksums: a command frame for a
// typical department send and a bulk frame of 200 data bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/linkrec.h"
#include "link/frames.h"

namespace corvadet {
namespace {

// The body of a command frame as SendCmdFrame builds it: "0;" and the command.
const std::string kCmdBody = std::string("0;") + "*2;+4;*F;*3;";

// 200 data bytes of a bulk send (every byte value, so the sum wraps).
std::string BulkData() {
    std::string data(200, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 37 + 11);
    return data;
}

void BM_BuildCmdFrame(benchmark::State& state) {
    ResetLinkRec();
    for (auto _ : state) benchmark::DoNotOptimize(BuildCmdFrame(kCmdBody));
}
BENCHMARK(BM_BuildCmdFrame);

void BM_BuildBulkFrame200(benchmark::State& state) {
    ResetLinkRec();
    const std::string data = BulkData();
    for (auto _ : state) benchmark::DoNotOptimize(BuildBulkFrame(data));
}
BENCHMARK(BM_BuildBulkFrame200);

// The checksums alone, over a frame of each kind up to its STX.
void BM_XorChkCmd(benchmark::State& state) {
    ResetLinkRec();
    const std::string frame = BuildCmdFrame(kCmdBody);
    const std::size_t n = frame.size() - 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.data());
        benchmark::DoNotOptimize(XorChk(frame, n));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_XorChkCmd);

void BM_SumChkBulk200(benchmark::State& state) {
    ResetLinkRec();
    const std::string frame = BuildBulkFrame(BulkData());
    const std::size_t n = frame.size() - 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.data());
        benchmark::DoNotOptimize(SumChk(frame, n));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_SumChkBulk200);

}  // namespace
}  // namespace corvadet
