// What the benchmarks of the program against the simulated register share: the
// program started headless on a folder of its own with one register on a direct
// line, its port opened on the simulator, the CPU time of the program's own
// thread, and the engine run tick by tick on the real clock as the main
// window's timer runs it.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/startup.h"
#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/uihost.h"
#include "link/maintimer.h"
#include "link/port.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "regsim/simulator.h"
#include "support/tempdir.h"

namespace corvadet::bench {

// The program at its start values with its files in `dir` and the host
// headless, the engine's loop prepared, the port set to `bitRate`.
inline void StartProgram(HeadlessHost& ui, const std::filesystem::path& dir, int bitRate) {
    ResetStartValues();
    SetUi(&ui);
    SetDefTimeouts(0, gLink);
    gbInteractive = true;
    gstrBaseDir = dir;
    gSetupIni = dir / "setup.ini";
    gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
    gLogErrFile = dir / "err.log";
    gSemFile = dir / "done.sem";
    ui.onProcessEvents = [] { RunDueTick(); };
    PrepareMainLoop();
    gnBaudIndex = bitRate == 9600 ? 1 : 5;
    gnComPort = 1;
    gCassaConf.gnP911 = 128;
}

// Register 0 on port 1 of a direct line, greeted with DC1, of release
// `version` (none: unknown until it is greeted); its folder under `dir`.
inline std::filesystem::path WriteDirectRegister(const std::filesystem::path& dir, const std::string& version = {}) {
    CassaEntry& e = gaCasse[0];
    e.strComPort = "1";
    e.strUsbVirtual = "0";
    e.strRS485 = "0";
    e.strNumero = "0";
    e.strVersion = version;
    e.bConfigured = true;
    e.bEnabled = true;
    profile::WriteString(BaseConfigIni(), "Casse", "C0", CassaLine(e));
    const std::filesystem::path folder = dir / "Cassa1";
    std::filesystem::create_directories(folder);
    test::WriteFile(folder / "Cassa.txt", "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=1\r\n");
    return folder;
}

// The program's folder and host, and the simulated register on a direct line
// at the far end of a pseudo-terminal, closed in that order: the program's port
// first, then the simulator.
class SimulatorLine {
public:
    SimulatorLine(const SimulatorLine&) = delete;
    SimulatorLine& operator=(const SimulatorLine&) = delete;
    bool Ok() const { return ok_; }

protected:
    SimulatorLine() = default;
    ~SimulatorLine() {
        LinkPort().Close();
        sim_.reset();
        SetUi(nullptr);
    }

    // Starts the register at `bitRate` (0: unpaced) with the gap `gapMs`
    // between its own messages, answering after `answerMs` through `handler`,
    // and opens the program's port 1 on it.
    void Open(int bitRate, int gapMs, int answerMs, regsim::Handler handler) {
        regsim::Options o;
        o.gapMs = gapMs;
        o.replyTimeoutMs = 1000;
        o.charTimeoutMs = 100;
        o.answerMs = answerMs;
        o.bitRate = bitRate;
        sim_ = std::make_unique<regsim::Simulator>(o);
        sim_->SetHandler(std::move(handler));
        if (!sim_->Start()) return;
        test::WriteFile(gSetupIni, "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
        OpenPort();
        ok_ = gbLinkReady;
    }

    test::TempDir dir_;
    HeadlessHost ui_;
    std::unique_ptr<regsim::Simulator> sim_;

private:
    bool ok_ = false;
};

// This thread's CPU time (in its own code and in the kernel on its behalf: its
// system calls, the switches in and out of its waits) and how often it blocked.
struct Cpu {
    double seconds = 0;
    double waits = 0;  // voluntary context switches
};

inline Cpu ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9, static_cast<double>(u.ru_nvcsw)};
}

inline Cpu operator-(const Cpu& a, const Cpu& b) { return {a.seconds - b.seconds, a.waits - b.waits}; }

// Runs the engine's ticks as they come due until it has left the idle state
// and come back to it.
inline void RunEngineUntilIdle() {
    platform::Clock& clock = platform::GetClock();
    bool started = false;
    while (true) {
        const double wait = NextTickDue() - LinkNow();
        if (wait > 0.0) clock.SleepMs(static_cast<int>(std::ceil(wait * 1000.0)));
        MainTimerTick();
        if (gLink.nState != 0) {
            started = true;
        } else if (started) {
            return;
        }
    }
}

}  // namespace corvadet::bench
