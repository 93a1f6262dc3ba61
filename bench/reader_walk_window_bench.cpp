// The main window, offscreen, as a screen reader meets it: one walk of its
// accessibility tree while the program is idle, and the same walk while a
// department send runs against the simulated register over a pseudo-terminal.
//
// A reader asks its questions from outside the window thread (over the
// accessibility bus) one at a time and waits for each answer; here a thread of
// the benchmark does the same: each question (a node's name, role, value, child
// count, each child) is a call queued to the window thread, which the thread
// blocks on until it is answered. The main window's own timer runs the engine,
// as in the program; the sends follow each other until enough walks ran
// wholly inside one.
//
// Reported: the walk's time idle and during a run, their ratio, and the mean
// and longest wait of one question during a run.
// Aim: a walk during a run within twice the idle walk.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/runmode.h"
#include "core/text.h"
#include "line_rig.h"
#include "link/cmdsend.h"
#include "ui/main/mainwindow.h"
#include "ui/main/qthost.h"
#include "window_bench_app.h"

namespace corvadet {
namespace {

using Steady = std::chrono::steady_clock;

constexpr int kDepartments = 250;
constexpr int kWalks = 3;  // walks measured idle, and wholly inside a run

std::string DepartmentRecord(int n) {
    return Format(n, "0000") + PadRight("DEPARTMENT " + Format(n, "000"), 30) + "001" + "000" +
           Format(n * 10, "00000000") + std::string(16, '0') + "1" + std::string(22, '0') + "\r\n";
}

// The reader: asks the window thread one question at a time.
class Reader {
public:
    explicit Reader(QObject& windowThread) : windowThread_(windowThread) {}

    struct Walk {
        double seconds = 0;
        std::vector<double> waits;  // each question's wait for its answer
    };

    Walk WalkFrom(QAccessible::Id root) {
        Walk walk;
        const Steady::time_point start = Steady::now();
        Visit(root, walk);
        walk.seconds = std::chrono::duration<double>(Steady::now() - start).count();
        return walk;
    }

private:
    // One question, answered on the window thread. A node gone meanwhile (a
    // window closed) answers nothing.
    template <typename Look>
    void Ask(Walk& walk, Look look) {
        const Steady::time_point asked = Steady::now();
        QMetaObject::invokeMethod(&windowThread_, look, Qt::BlockingQueuedConnection);
        walk.waits.push_back(std::chrono::duration<double>(Steady::now() - asked).count());
    }

    void Visit(QAccessible::Id id, Walk& walk) {
        int children = 0;
        QString text;
        int role = 0;
        Ask(walk, [&] {
            if (QAccessibleInterface* node = QAccessible::accessibleInterface(id)) text = node->text(QAccessible::Name);
        });
        Ask(walk, [&] {
            if (QAccessibleInterface* node = QAccessible::accessibleInterface(id)) role = node->role();
        });
        Ask(walk, [&] {
            if (QAccessibleInterface* node = QAccessible::accessibleInterface(id)) text = node->text(QAccessible::Value);
        });
        Ask(walk, [&] {
            if (QAccessibleInterface* node = QAccessible::accessibleInterface(id)) children = node->childCount();
        });
        benchmark::DoNotOptimize(role);
        for (int i = 0; i < children; ++i) {
            QAccessible::Id child = 0;
            Ask(walk, [&] {
                QAccessibleInterface* node = QAccessible::accessibleInterface(id);
                QAccessibleInterface* c = node != nullptr ? node->child(i) : nullptr;
                if (c != nullptr) child = QAccessible::uniqueId(c);
            });
            if (child != 0) Visit(child, walk);
        }
    }

    QObject& windowThread_;
};

// Odd while a send is queued or running: a walk counts as one during a run
// when it began and ended in the same odd value.
std::atomic<int> gRunEpoch{0};
std::atomic<bool> gWantRuns{false};
std::atomic<bool> gReaderDone{false};

void BM_ReaderWalkDuringARun(benchmark::State& state) {
    bench::EnsureOffscreenApplication();
    bench::LineRig rig({.bitRate = 115200}, "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n");
    if (!rig.Ok()) {
        state.SkipWithError("the simulated register could not be reached");
        return;
    }
    rig.Exchange().Map("*F", regsim::TokenKind::kSend, "80");
    std::string table;
    for (int n = 1; n <= kDepartments; ++n) table += DepartmentRecord(n);
    test::WriteFile(rig.Folder() / "Reparti.txt", table);

    ui::QtHost host;
    SetUi(&host);
    // The main window's load takes the program's folder and line speed from
    // the folder chosen at the start: the rig's.
    gCassaDir = gstrBaseDir;
    gstrCassaFolderTitle = gCassaDir.string();
    const std::int16_t baudIndex = gnBaudIndex;
    host.CreateMainWindow();
    host.ShowMainWindow();  // its timer runs the engine from here on
    gnBaudIndex = baudIndex;
    QApplication::processEvents();
    const QAccessible::Id root = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(host.MainWindow()));

    for (auto _ : state) {
        std::vector<Reader::Walk> idle, running;
        gReaderDone = false;
        gWantRuns = false;
        QObject windowThread;
        std::thread reader([&] {
            Reader r(windowThread);
            for (int i = 0; i < kWalks; ++i) idle.push_back(r.WalkFrom(root));
            gWantRuns = true;
            // A walk that began or ended between two sends is not counted.
            for (int tries = 0; running.size() < kWalks && tries < 10 * kWalks; ++tries) {
                const int epoch = gRunEpoch.load();
                Reader::Walk walk = r.WalkFrom(root);
                if (epoch % 2 == 1 && gRunEpoch.load() == epoch) running.push_back(std::move(walk));
            }
            gWantRuns = false;
            gReaderDone = true;
        });

        // The window thread: its event loop, a new send whenever the last one
        // has ended, until the reader is done and the last send with it.
        QEventLoop loop;
        bool started = false;
        QTimer conductor;
        conductor.setInterval(5);
        QObject::connect(&conductor, &QTimer::timeout, [&] {
            if (TickRunning()) return;  // a look from inside a wait of the engine
            if (gRunEpoch % 2 == 1) {
                if (gLink.nState != 0) started = true;
                if (!started || gLink.nState != 0) return;
                ++gRunEpoch;  // the send has ended
            }
            if (gWantRuns) {
                started = false;
                ++gRunEpoch;
                if (!CmdSendReparti(1, kDepartments)) ++gRunEpoch;  // no run
            } else if (gReaderDone) {
                loop.quit();
            }
        });
        conductor.start();
        loop.exec();
        reader.join();

        if (running.size() < static_cast<std::size_t>(kWalks)) {
            state.SkipWithError("no walk ran wholly inside a send");
            break;
        }
        auto mean = [](const std::vector<Reader::Walk>& walks) {
            double sum = 0;
            for (const Reader::Walk& w : walks) sum += w.seconds;
            return sum / static_cast<double>(walks.size());
        };
        double waitSum = 0, waitMax = 0;
        std::size_t questions = 0;
        for (const Reader::Walk& w : running) {
            for (double d : w.waits) {
                waitSum += d;
                waitMax = std::max(waitMax, d);
            }
            questions += w.waits.size();
        }
        state.counters["sends"] = gRunEpoch / 2;
        state.counters["register_asked"] = static_cast<double>(rig.Exchange().Answers("80").size());
        state.counters["questions"] = static_cast<double>(idle.front().waits.size());
        state.counters["idle_walk_ms"] = mean(idle) * 1e3;
        state.counters["run_walk_ms"] = mean(running) * 1e3;
        state.counters["run_over_idle"] = mean(running) / mean(idle);
        state.counters["run_wait_mean_us"] = waitSum / static_cast<double>(questions) * 1e6;
        state.counters["run_wait_max_ms"] = waitMax * 1e3;
    }
    host.CloseForms();
    QApplication::processEvents();
    SetUi(nullptr);
}
BENCHMARK(BM_ReaderWalkDuringARun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet
