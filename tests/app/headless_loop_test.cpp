// The main loop of a run without windows: the main timer's ticks 10 ms apart
// until the run has ended, as the program runs a batch request list.
#include "app/headless_loop.h"

#include "app/startup.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/uihost.h"
#include "platform/clock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace corvadet {
namespace {

class HeadlessLoop : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        platform::SetClock(&clock);
        UseHeadlessLoop(host);
        SetUi(&host);
    }
    void TearDown() override {
        SetUi(nullptr);
        platform::SetClock(nullptr);
        std::filesystem::current_path(previousDir);
        ResetStartValues();
    }

    test::TempDir dir;
    std::filesystem::path previousDir;
    platform::FakeClock clock;
    HeadlessHost host;
};

TEST_F(HeadlessLoop, ABatchRunTicksUntilItHasEnded) {
    // One register, and one request that queues nothing: an import file without
    // a record, refused (so the run ends with its batch error).
    test::WriteFile(dir / "config.ini", "[Casse]\r\nC0=0||||1|0|0|0|1\r\n");
    std::filesystem::create_directory(dir / "Cassa1");
    test::WriteFile(dir / "empty.txt", "");
    test::WriteFile(dir / "b.ini", "[Richieste]\r\n1R=*F|empty.txt\r\n");
    const char* argv[] = {"corvadet", "/r=**", "/f=b.ini", "/t=107"};
    EXPECT_EQ(RunProgram(4, argv), kExitBatchError);
    EXPECT_TRUE(gbMainLoopEnd);
    EXPECT_EQ(host.formsClosed, 1);
    // Nothing to do: the run asks to close on its first tick and stops on the next.
    EXPECT_EQ(host.timeShows, 2);
    EXPECT_EQ(clock.Now(), 0.01) << "one interval between the two ticks, slept, not spun";
}

TEST_F(HeadlessLoop, LettingEventsRunRunsTheTickOnlyWhenDue) {
    host.ProcessEvents();
    EXPECT_EQ(host.timeShows, 1);
    host.ProcessEvents();
    EXPECT_EQ(host.timeShows, 1);
    clock.Advance(10);
    host.ProcessEvents();
    EXPECT_EQ(host.timeShows, 2);
}

}  // namespace
}  // namespace corvadet
