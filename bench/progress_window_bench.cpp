// The transfer window during a run, offscreen, as a screen reader meets it:
// one walk of its accessibility tree (every node's name, role, value and
// children), with one tick's wait display between every two looks, as the
// reader's questions wait for the ticks in between. The messages box holds
// 500 entries of a long run.
// Aim: a walk under 1 s in a plain build.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>

#include <string>

#include "core/globals.h"
#include "core/runmode.h"
#include "core/uihost.h"
#include "support/tempdir.h"
#include "ui/main/frmprogress.h"
#include "window_bench_app.h"

namespace corvadet {
namespace {

int gTick = 0;

// One tick of a command's wait: the seconds move on, the rest stands.
void Tick(ui::frmProgress& window) {
    ++gTick;
    window.ShowWaitValues("1", "3/12", "*2;+4;*F;*3; (Department send)", std::to_string(gTick / 10) + "." +
                                                                            std::to_string(gTick % 10));
}

int Walk(QAccessibleInterface* node, ui::frmProgress& window) {
    if (node == nullptr) return 0;
    Tick(window);
    benchmark::DoNotOptimize(node->text(QAccessible::Name));
    benchmark::DoNotOptimize(node->text(QAccessible::Value));
    benchmark::DoNotOptimize(node->role());
    int looked = 1;
    for (int i = 0; i < node->childCount(); ++i) looked += Walk(node->child(i), window);
    return looked;
}

void BM_AccessibilityWalkDuringARun(benchmark::State& state) {
    bench::EnsureOffscreenApplication();
    test::TempDir dir;
    HeadlessHost host;
    SetUi(&host);
    gbInteractive = true;
    ui::frmProgress& window = ui::gfrmProgress();
    window.resize(600, 400);
    window.show();
    for (int i = 0; i < 500; ++i) window.AddMessage("Register 1: table sent, record " + std::to_string(i), true);
    QApplication::processEvents();
    int looked = 0;
    for (auto _ : state) looked = Walk(QAccessible::queryAccessibleInterface(&window), window);
    state.counters["nodes"] = looked;
    window.UnloadWindow();
    QApplication::processEvents();
    SetUi(nullptr);
}
BENCHMARK(BM_AccessibilityWalkDuringARun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvadet
