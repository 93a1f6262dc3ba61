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
    // the working folder, with the default tables.
    void BeginDirect(regsim::Handler next) {
        Enable(0);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(Begin(FastOptions(), std::move(next)));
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
    // up after 1.5 s without link activity: a register gone silent costs the
    // test no more than that, and a register that answers, even on a busy
    // machine under the sanitizers, is never that slow between two frames.
    static void ShortenTimeouts() {
        constexpr double kSeconds = 1.5;
        for (CmdQueueEntry& e : gCmdQueue) e.sngTimeout = kSeconds;
        for (CmdQueueEntry& e : gCmdQueueBackup) e.sngTimeout = kSeconds;
    }
};

}  // namespace corvadet::test
