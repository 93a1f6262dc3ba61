// The customers window over an archive of 32000 customers of the longest
// record version (175 bytes), offscreen: opening the window (the archive read
// into the code list and the pick list's rows), Enter on a code (the
// bisection), an add near the start of the archive followed by its delete
// (each moves every record after it), and the list button (the archive read
// again, the pick list shown and closed).
// Aim: each under 1 s in a plain build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/uihost.h"
#include "support/tempdir.h"
#include "ui/core/modal.h"
#include "ui/people/frmclienti.h"
#include "window_bench_app.h"

namespace corvadet {
namespace {

constexpr int kCustomers = 32000;

// A register folder with Clienti.txt of 32000 customers, codes 10 to 320000 by 10.
struct Register {
    test::TempDir dir;
    HeadlessHost ui;

    Register() {
        bench::EnsureOffscreenApplication();
        ResetCoreGlobals();
        ResetTableSizes();
        ResetConfigLevel();
        ResetRunState();
        SetUi(&ui);
        gbInteractive = true;
        // A model whose customers have record version 4.
        ConfigLevel::Instance().InitOffLine(3, "Z020036");
        gstrBaseDir = dir.path();
        gCassaDir = dir.path();
        gaCasse[0].bConfigured = true;
        gaCasse[0].bEnabled = true;
        gLink.nCassaSel = 0;
        gnCassaAttiva = 0;
        std::string archive;
        archive.reserve(static_cast<std::size_t>(kCustomers) * 175);
        for (int i = 1; i <= kCustomers; ++i) {
            const std::string code = std::to_string(10 * i);
            archive += PadLeft(code, 12) + PadRight("Customer " + code, 30) + std::string(30, ' ') + "0" "0" "0  " +
                       "0       " "0  " "0  " + std::string(76, ' ') + "0" "00000" "\r\n";
        }
        test::WriteFile(gCassaDir / "Clienti.txt", archive);
    }
};

Register& TheRegister() {
    static Register folder;
    return folder;
}

std::unique_ptr<ui::frmClienti> OpenWindow() {
    auto window = std::make_unique<ui::frmClienti>();
    window->Load();
    return window;
}

void Enter(ui::frmClienti& w, const char* code) {
    w.cbxCode->lineEdit()->setText(QString::fromLatin1(code));
    QTest::keyClick(w.cbxCode->lineEdit(), Qt::Key_Return);
}

void BM_OpenWindow(benchmark::State& state) {
    TheRegister();
    for (auto _ : state) {
        auto w = OpenWindow();
        if (w->Rows().RowCount() != kCustomers) state.SkipWithError("the archive was not read whole");
    }
}

void BM_EnterACode(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    for (auto _ : state) {
        Enter(*w, "160000");
        if (w->nModState() != 2) state.SkipWithError("the code was not found");
    }
}

void BM_AddThenDeleteNearTheStart(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    for (auto _ : state) {
        Enter(*w, "15");
        w->GestAdd();
        w->GestDel();
        if (w->Rows().RowCount() != kCustomers) state.SkipWithError("the add or the delete failed");
    }
}

void BM_ListButton(benchmark::State& state) {
    TheRegister();
    auto w = OpenWindow();
    ui::SetModalDriver([](QDialog& dialog) { dialog.reject(); });
    for (auto _ : state) w->cmdListRebuild_Click();
    ui::SetModalDriver({});
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterACode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddThenDeleteNearTheStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListButton)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvadet
