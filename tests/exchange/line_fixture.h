// An exchange end to end: the program's command builders, engine and exchange
// handlers against the simulated register over a pseudo-terminal, on register
// folders under the test's own base folder, with the shipped language texts.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/filenums.h"
#include "core/tablesizes.h"
#include "exchange/exchange.h"
#include "link/cassaload.h"
#include "link/cmdqueue.h"
#include "link/engine_fixture.h"
#include "link/sim_line.h"
#include "store/dirplu_backup.h"
#include "store/keyconf.h"
#include "store/keytables.h"

namespace corvadet::test {

class ExchangeLine : public SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetEngine(ui_, dir_.path());
        ResetTableSizes();
        ResetKeyTableState();
        ResetKeyConfState();
        ResetDirPLUBackup();
        CloseAllFileNums();
        gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
        InstallExchangeHandlers();
    }

    void TearDown() override {
        SimLineTest::TearDown();
        ResetDirPLUBackup();
        CloseAllFileNums();
    }

    // Register 0 on a direct line, greeted with DC1, then `next`; its folder is
    // the working folder, with the default tables. `o` may ask for RS-485:
    // then register 0 is greeted with DLE.
    void BeginDirect(regsim::Handler next, regsim::Options o = FastOptions()) {
        Enable(0, o.rs485, o.rs485 ? 2 : 1);
        greeting_.SetHelloType(o.rs485 ? 2 : 1);
        o.registerIndex = 0;
        ASSERT_NO_FATAL_FAILURE(Begin(o, std::move(next)));
        ASSERT_TRUE(MakeCassaCurrent(0));
    }

    // Registers 2 and 5 on one RS-485 line, each with its own handler after its
    // greeting; register 2 is selected and its folder the working folder.
    void BeginTwoOnRs485(regsim::Handler next2, regsim::Handler next5) {
        const regsim::Options o = TwoOnRs485();
        ASSERT_NO_FATAL_FAILURE(Begin(o, std::move(next2)));
        ASSERT_TRUE(sim_->SetHandler(5, GreetingOf(5).Wrap(std::move(next5))));
        // Each folder gets its default tables.
        ASSERT_TRUE(MakeCassaCurrent(5));
        ASSERT_TRUE(MakeCassaCurrent(2));
    }

    static std::filesystem::path Folder(int index) { return gstrBaseDir / ("Cassa" + std::to_string(index + 1)); }

    // Runs the engine until every command queued has run.
    static void Run() {
        RunUntilIdle(500000);
        EXPECT_EQ(gLink.nState, 0) << "the commands did not end";
    }

    // The commands queued, and those a run replays for a further register, give
    // up after kSilentCommandSeconds without link activity: for the tests whose
    // register goes silent on purpose, and which wait for that time-out. A
    // register that answers is never that slow between two frames, even on a
    // loaded machine under the sanitizers.
    static constexpr double kSilentCommandSeconds = 5.0;
    static void TimeOutSilentCommands() {
        for (CmdQueueEntry& e : gCmdQueue) e.sngTimeout = kSilentCommandSeconds;
        for (CmdQueueEntry& e : gCmdQueueBackup) e.sngTimeout = kSilentCommandSeconds;
    }
};

}  // namespace corvadet::test
