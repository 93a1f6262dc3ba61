// A night's batch run over 16 registers of one RS-485 line, as a shop's job
// starts it (the program's own entry, headless), with every register alive and
// with one of them dead: it greets once and then sends nothing at all. The
// dead register is given up after 60 s without a byte, so the other 15 finish
// within about a minute of their time without it, not at the run's time-out.
//
// Counters: `alive_s` the run with 16 registers answering, `one_dead_s` the
// run with register 8 dead, `extra_s` the difference (the goal: under 70 s),
// `served` the registers of the second run that took their requests.
//
// BM_OneRegisterFailing: what one register's failure in the middle of its work
// costs a night (its counters below).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_loop.h"
#include "app/startup.h"
#include "core/uihost.h"
#include "platform/profile.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "support/tempdir.h"

namespace corvadet::bench {
namespace {

constexpr int kRegisters = 16;
constexpr int kDeadRegister = 7;  // "register 8" in the logs

// The batch job of the shop folder `root` (its batch.ini; run/ the current
// folder), run to its end with the link type `line`; its wall time in seconds.
double RunJob(const std::filesystem::path& root, const std::string& line) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root / "run");
    const std::string batch = "/f=" + (root / "batch.ini").string();
    const std::vector<const char*> argv = {"corvadet", "/r=**", batch.c_str(), "/t=107", line.c_str()};
    const auto start = std::chrono::steady_clock::now();
    RunProgram(static_cast<int>(argv.size()), argv.data());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::current_path(before);
    return seconds;
}

// The shop: a data folder with 16 registers on port 1 of an RS-485 line, the
// batch configuration with the night's requests, and the simulated line.
class Shop {
public:
    explicit Shop(bool oneDead) {
        std::filesystem::create_directories(Data());
        std::filesystem::create_directories(RunDir());
        profile::WriteString(Data() / "config.ini", "Communication", "baud", "5");
        regsim::Options o;
        o.rs485 = true;
        o.registerIndex = 0;
        for (int i = 1; i < kRegisters; ++i) o.moreRegisters.push_back(i);
        sim_ = std::make_unique<regsim::Simulator>(o);
        for (int i = 0; i < kRegisters; ++i) {
            const std::string n = std::to_string(i);
            profile::WriteString(Data() / "config.ini", "Casse", "C" + n, "0||||1|0|1|" + n + "|1");
            std::filesystem::create_directories(Folder(i));
            test::WriteFile(Folder(i) / "Cassa.txt", "[P9]\r\n11=130\r\n[Communication]\r\nhellotype=1\r\n");
            greetings_[i].SetHelloType(1);
            regsim::Identity id;
            id.name = "CASSA " + std::to_string(i + 1);
            greetings_[i].SetIdentity(id);
            regsim::Handler greeted = greetings_[i].Wrap();
            if (oneDead && i == kDeadRegister) {
                // After the greeting's empty frame it answers nothing, ever.
                auto dead = std::make_shared<std::atomic<bool>>(false);
                greeted = [greeted, dead](const regsim::Received& e) {
                    if (*dead) return regsim::Reaction{regsim::Answer::kNone, {}};
                    if (e.kind == regsim::EventKind::kFrame) *dead = true;
                    return greeted(e);
                };
            }
            sim_->SetHandler(i, greeted);
        }
        ok_ = sim_->Start();
        test::WriteFile(root_ / "setup.ini", "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
        test::WriteFile(root_ / "batch.ini", "[Casse]\r\npath=" + Data().string() + "/\r\nlogerr=" +
                                                 (root_ / "err.log").string() + "\r\nsem=" +
                                                 (root_ / "done.sem").string() +
                                                 "\r\n[Richieste]\r\n1R=*2\r\n2R=*3\r\n");
    }

    bool Ok() const { return ok_; }

    // The job, run to its end; its wall time in seconds.
    double Run() { return RunJob(root_.path(), "/c=2"); }

    // Registers that took the key lock and its release.
    int Served() const {
        std::vector<int> locked(kRegisters, 0);
        for (const regsim::Received& r : sim_->ReceivedLog()) {
            if (r.kind != regsim::EventKind::kFrame || r.registerIndex < 0 || r.registerIndex >= kRegisters) continue;
            if (r.frame.body == "0;*3;") ++locked[static_cast<std::size_t>(r.registerIndex)];
        }
        return static_cast<int>(std::count_if(locked.begin(), locked.end(), [](int n) { return n > 0; }));
    }

private:
    std::filesystem::path Data() const { return root_ / "data"; }
    std::filesystem::path RunDir() const { return root_ / "run"; }
    std::filesystem::path Folder(int i) const { return Data() / ("Cassa" + std::to_string(i + 1)); }

    test::TempDir root_;
    regsim::Greeting greetings_[kRegisters];
    std::unique_ptr<regsim::Simulator> sim_;
    bool ok_ = false;
};

HeadlessHost& Host() {
    static HeadlessHost host;
    static const bool used = [] {
        UseHeadlessLoop(host);
        SetUi(&host);
        return true;
    }();
    static_cast<void>(used);
    return host;
}

void BM_SixteenRegistersWithOneDead(benchmark::State& state) {
    Host();
    double alive = 0;
    double oneDead = 0;
    int served = 0;
    for (auto _ : state) {
        {
            Shop shop(false);
            if (!shop.Ok()) {
                state.SkipWithError("the simulator did not start");
                return;
            }
            alive = shop.Run();
        }
        Shop shop(true);
        oneDead = shop.Run();
        served = shop.Served();
        state.SetIterationTime(oneDead);
    }
    state.counters["alive_s"] = alive;
    state.counters["one_dead_s"] = oneDead;
    state.counters["extra_s"] = oneDead - alive;
    state.counters["served"] = served;
}
BENCHMARK(BM_SixteenRegistersWithOneDead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// One register on a direct line, a night of two requests: a send of its 30
// departments, then a read of three. How it fails:
enum class Failure {
    kNone,                    // it answers everything
    kSilentMidSend,           // it stops answering after five departments
    kNeverTakesGreetingFrame, // it gives its identity, never acknowledges a frame
};

class OneRegister {
public:
    explicit OneRegister(Failure failure) {
        std::filesystem::create_directories(Data() / "Cassa1");
        std::filesystem::create_directories(RunDir());
        profile::WriteString(Data() / "config.ini", "Communication", "baud", "5");
        profile::WriteString(Data() / "config.ini", "Casse", "C0", "0||||1|0|0|0|1");
        test::WriteFile(Data() / "Cassa1" / "Cassa.txt", "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n");
        std::string departments;
        for (int n = 1; n <= 30; ++n) {
            std::string number = std::to_string(n);
            number.insert(0, 4 - number.size(), '0');
            departments += number + std::string(30, ' ') + std::string(53, '0') + "\r\n";
        }
        test::WriteFile(Data() / "Cassa1" / "Reparti.txt", departments);
        exchange_.Map("*F", regsim::TokenKind::kSend, "80");
        exchange_.Map("&L", regsim::TokenKind::kRead, "07");
        exchange_.SetTableData("07", {"1:A:0:0:0:0:1:0:0:0:0:0:0:0:", "2:B:0:0:0:0:1:0:0:0:0:0:0:0:",
                                      "3:C:0:0:0:0:1:0:0:0:0:0:0:0:"});
        greeting_.SetHelloType(1);
        regsim::Handler exchange = exchange_.Wrap();
        sim_.SetHandler(greeting_.Wrap([this, failure, exchange](const regsim::Received& e) {
            if (failure == Failure::kNeverTakesGreetingFrame && e.kind == regsim::EventKind::kFrame)
                return regsim::Reaction{regsim::Answer::kNone, {}};
            if (dead_) return regsim::Reaction{regsim::Answer::kNone, {}};
            regsim::Reaction reaction = exchange(e);
            if (failure == Failure::kSilentMidSend && exchange_.Answers("80").size() >= 5) {
                dead_ = true;
                greeting_.SetSilent(true);
                reaction.frames.clear();
            }
            return reaction;
        }));
        ok_ = sim_.Start();
        test::WriteFile(root_ / "setup.ini", "[Ports]\r\nCOM1=" + sim_.SlaveName() + "\r\n");
        test::WriteFile(root_ / "batch.ini", "[Casse]\r\npath=" + Data().string() + "/\r\nlogerr=" +
                                                 (root_ / "err.log").string() +
                                                 "\r\n[Richieste]\r\n1R=*F\r\n2R=&L1:3\r\n");
    }

    bool Ok() const { return ok_; }

    double Run() { return RunJob(root_.path(), "/c=1"); }

    // Lines of the batch error log.
    int LoggedLines() const {
        std::ifstream log(root_ / "err.log");
        int n = 0;
        for (std::string line; std::getline(log, line);) n += line.empty() ? 0 : 1;
        return n;
    }

private:
    std::filesystem::path Data() const { return root_ / "data"; }
    std::filesystem::path RunDir() const { return root_ / "run"; }

    test::TempDir root_;
    regsim::Greeting greeting_;
    regsim::TableExchange exchange_;
    std::atomic<bool> dead_{false};
    regsim::Simulator sim_;
    bool ok_ = false;
};

// Counters: `alive_s` the night with the register answering, `failed_s` the
// night with it failing as the argument says (1: silent in the middle of the
// send, 2: never acknowledging the greeting's frame), `extra_s` what its
// failure cost, `log_lines` the error lines it got.
void BM_OneRegisterFailing(benchmark::State& state) {
    Host();
    const auto failure = static_cast<Failure>(state.range(0));
    double alive = 0;
    double failed = 0;
    int lines = 0;
    for (auto _ : state) {
        {
            OneRegister shop(Failure::kNone);
            if (!shop.Ok()) {
                state.SkipWithError("the simulator did not start");
                return;
            }
            alive = shop.Run();
        }
        OneRegister shop(failure);
        failed = shop.Run();
        lines = shop.LoggedLines();
        state.SetIterationTime(failed);
    }
    state.counters["alive_s"] = alive;
    state.counters["failed_s"] = failed;
    state.counters["extra_s"] = failed - alive;
    state.counters["log_lines"] = lines;
}
BENCHMARK(BM_OneRegisterFailing)
    ->Arg(static_cast<int>(Failure::kSilentMidSend))
    ->Arg(static_cast<int>(Failure::kNeverTakesGreetingFrame))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace corvadet::bench
