// Start values for a test of the link engine: the queue, the run words and the
// main loop's flags at their start, a register model, a language file with the
// engine's texts, the batch error log and semaphore file named in the test's
// folder (also the base folder of the register folders), and the headless host
// running a due tick whenever the link lets events run. EngineTest puts a fake
// register on the fake clock at the far end of the line.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/identity.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/switches.h"
#include "link/batchconf.h"
#include "link/batchrun.h"
#include "link/builder.h"
#include "link/cmdqueue.h"
#include "link/cmdtarget.h"
#include "link/dispatch.h"
#include "link/fake_register.h"
#include "link/handlers.h"
#include "link/link_fixture.h"
#include "link/maintimer.h"
#include "link/timermain.h"
#include "platform/profile.h"
#include "support/logged_codes.h"

namespace corvadet::test {

inline void ResetEngine(HeadlessHost& ui, const std::filesystem::path& dir) {
    ResetRunMode();
    ResetCmdQueue();
    ResetRunState();
    ResetIdentity();
    ResetNavigatorState();
    ResetSwitches();
    ResetAnsFrame();
    ResetBatchRun();
    ResetBatchRunner();
    ResetIdentTarget();
    ResetTimerMain();
    ResetMainTimer();
    ConfigLevel::Instance().InitOffLine(10, "Z020036");  // SAVOLT, of the older family
    WriteFile(gLangFile,
              "[Errori]\r\n4=No answer\r\nNAK=NAK\r\nBadChks=Bad checksum\r\nBadMsg=Bad message\r\n"
              "[Msg]\r\n17=Level refused\r\n60=No greeting\r\n86=Wait\r\n87=Run stopped\r\n"
              "conntestend=Test ended\r\ntolvanix=Currency decimals\r\nRep=Sending departments\r\n"
              "[Msg1]\r\n2=in progress\r\n12=timed out\r\n23=no more registers\r\n71=dropped\r\n"
              "[Protocol_SAVOLT]\r\n*F=Department send\r\n");
    gLogErrFile = dir / "err.log";
    gSemFile = dir / "done.sem";
    gbInteractive = true;
    ui.onProcessEvents = [] { RunDueTick(); };
    PrepareMainLoop();
}

// Register list entry `index` configured, enabled unless asked otherwise:
// register number `index` on port 1 of a direct line (or an RS-485 line), in
// config.ini as in memory (selecting a register reads the list again), with a
// settings file of the hello type in its folder under the base folder.
inline void Enable(int index, bool rs485 = false, int helloType = 1, bool enabled = true) {
    CassaEntry& e = gaCasse[static_cast<std::size_t>(index)];
    e = CassaEntry{};
    e.strComPort = "1";
    e.strUsbVirtual = "0";
    e.strRS485 = rs485 ? "1" : "0";
    e.strNumero = std::to_string(index);
    e.bConfigured = true;
    e.bEnabled = enabled;
    profile::WriteString(BaseConfigIni(), "Casse", "C" + std::to_string(index), CassaLine(e));
    const std::filesystem::path folder = gstrBaseDir / ("Cassa" + std::to_string(index + 1));
    std::filesystem::create_directories(folder);
    WriteFile(folder / "Cassa.txt", std::string("[P9]\r\n11=") + (rs485 ? "130" : "128") +
                                        "\r\n[Communication]\r\nhellotype=" + std::to_string(helloType) + "\r\n");
}

// A builder in the shape of a table send, as the builders of every table are
// written: the departments, with their send cursors armed.
inline bool SendDepartments() {
    return QueueCommands({
        .step = RegisterStep::kStartRun,
        .statusKey = "Rep",
        .progress = ProgressRange{1, 251},
        .arm =
            [] {
                gRunState.gbCmdRepartiReq = true;
                gRunState.gnTxRepCur = gRunState.gnTxRepFrom = 1;
                gRunState.gnTxRepLast = gRunState.gnTxRepTo = 250;
            },
        .templates = {{.text = "*2;+4;*F;*3;", .answers = 1, .timeout = 2.5, .token = "*F"}},
    });
}

// Gives every queued command at least `seconds` between two frames, for a run
// whose register always answers: under the sanitizers on a loaded machine a
// simulated register may take longer than a command's own time-out (2.5 s for
// most), and a test that does not mean to wait one out must not meet it.
inline void AllowSlowAnswers(double seconds = 10.0) {
    for (CmdQueueEntry& e : gCmdQueue) e.sngTimeout = std::max(e.sngTimeout, seconds);
}

// One tick; the engine state after it.
inline int Tick() {
    MainTimerTick();
    return gLink.nState;
}

// Ticks until the engine is idle again (at most `limit`): each state a tick
// left the engine in, when it differs from the one before.
inline std::vector<int> RunUntilIdle(int limit = 5000) {
    std::vector<int> states;
    for (int i = 0; i < limit; ++i) {
        const int s = Tick();
        if (states.empty() || states.back() != s) states.push_back(s);
        if (s == 0) break;
    }
    return states;
}

// The batch error codes logged, as "[011]" ...
inline std::vector<std::string> LoggedCodes() { return LoggedCodesIn(gLogErrFile); }

class EngineTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ResetEngine(ui_, dir_.path());
        platform::SetClock(&clock_);
        SetLinkPort(&port_);
    }

    void TearDown() override {
        SetHandlerRows({});
        LinkTest::TearDown();
    }

    platform::FakeClock clock_;
    RegisterPort port_{clock_};
};

}  // namespace corvadet::test
