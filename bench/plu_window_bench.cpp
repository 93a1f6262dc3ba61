// The PLU items window over a file of 32000 items, offscreen: opening the
// window (the file read into the combo box and the list's rows), opening the
// list window, finding a typed code, and adding then deleting an item near
// the start of the file (which moves every record after it); one iteration of
// the last is an add and a delete.
// Aims: 0.2 s, 0.1 s, 50 ms, 10 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/uihost.h"
#include "store/pluoffer.h"
#include "support/tempdir.h"
#include "ui/core/modal.h"
#include "ui/items/frmgestplu.h"
#include "window_bench_app.h"

namespace corvadet {
namespace {

constexpr int kItems = 32000;

// A register folder with PLU.txt of 32000 items, codes 10 to 320000 by 10.
struct Register {
    test::TempDir dir;
    HeadlessHost ui;

    Register() {
        bench::EnsureOffscreenApplication();
        ResetCoreGlobals();
        ResetTableSizes();
        ResetConfigLevel();
        ResetCassaConf();
        ResetRunState();
        ResetPLUOfferState();
        SetUi(&ui);
        gbInteractive = true;
        ConfigLevel::Instance().InitOffLine(113, "Z020036");
        gstrBaseDir = dir.path();
        gCassaDir = dir.path();
        gaCasse[0].bConfigured = true;
        gaCasse[0].bEnabled = true;
        gLink.nCassaSel = 0;
        gCassaConf.gnP211 = 13;
        std::string plu;
        plu.reserve(static_cast<std::size_t>(kItems) * kPLURecLen);
        for (int i = 1; i <= kItems; ++i) {
            const std::string code = std::to_string(10 * i);
            plu += PadLeft(code, 13) + "000000100" + "001" + PadRight("Item " + code, 30) + "0000" + "00000" +
                   "000000000" + "1" + "000" + "00000" + "00000" + "\r\n";
        }
        test::WriteFile(gCassaDir / "PLU.txt", plu);
    }
};

Register& TheRegister() {
    static Register folder;
    return folder;
}

std::unique_ptr<ui::frmGestPLU> OpenWindow() {
    auto window = std::make_unique<ui::frmGestPLU>();
    window->Load();
    return window;
}

void Enter(ui::frmGestPLU& w, const char* code) {
    w.cbxCode->lineEdit()->setText(QString::fromLatin1(code));
    QTest::keyClick(w.cbxCode->lineEdit(), Qt::Key_Return);
}

void BM_OpenWindow(benchmark::State& state) {
    TheRegister();
    for (auto _ : state) {
        auto w = OpenWindow();
        benchmark::DoNotOptimize(w.get());
    }
}

void BM_OpenList(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    // The list shown, then closed at once (the rows it would show laid out).
    ui::SetModalDriver([](QDialog& dialog) { dialog.reject(); });
    for (auto _ : state) w->cmdList_Click();
    ui::SetModalDriver({});
}

void BM_FindTypedCode(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    for (auto _ : state) {
        Enter(*w, "160000");
        if (w->nEditState != 2) state.SkipWithError("the code was not found");
    }
}

void BM_AddAndDeleteNearTheStart(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    for (auto _ : state) {
        Enter(*w, "15");
        w->GestAdd();
        w->GestDel();
        if (w->Rows().RowCount() != kItems) state.SkipWithError("the add or the delete failed");
    }
}

// The store's part of the same: the insert and the delete in PLU.txt alone.
void BM_StoreAddAndDeleteNearTheStart(benchmark::State& state) {
    TheRegister();
    PLURec rec;
    for (auto _ : state) {
        if (GetPLU("15", rec)) state.SkipWithError("the code is in the file");
        rec.Set(PLURec::code, PadLeft("15", 13));
        if (!AddPLU(rec) || !DelPLU()) state.SkipWithError("the add or the delete failed");
    }
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTypedCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddAndDeleteNearTheStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAddAndDeleteNearTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvadet
