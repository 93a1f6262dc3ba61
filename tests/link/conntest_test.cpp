// The connection test on the fake clock against a fake register: the enabled
// registers greeted with no command until the test's time is up, the engine
// moved by its own ticks while the test waits, the link record put back.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/conntest.h"
#include "link/engine_fixture.h"

namespace corvadet {
namespace {

class ConnTestRun : public test::EngineTest {};

TEST_F(ConnTestRun, GreetsEveryEnabledRegisterWithoutACommandUntilItsTimeIsUp) {
    test::Enable(0);
    test::Enable(1);
    test::Enable(2, false, 1, false);  // not enabled: never greeted
    gsngConnTestTime = 10.0;
    gLink.nCassa = 0;
    gLink.sngTmoAns = 3.0;
    std::vector<int> greeted;
    port_.silentWhen = [&] {
        greeted.push_back(gLink.nCassa);
        return false;
    };

    ConnTest();

    for (const std::string& h : port_.heard) EXPECT_TRUE(h == "DC1" || h == "[0;]") << h;
    EXPECT_EQ(std::count(greeted.begin(), greeted.end(), 2), 0);
    // Greeted again and again while the test runs, not once per register.
    EXPECT_GT(std::count(greeted.begin(), greeted.end(), 0), 4);
    EXPECT_GT(std::count(greeted.begin(), greeted.end(), 1), 4);
    EXPECT_GE(clock_.Now(), 10.0);
    EXPECT_LT(clock_.Now(), 20.0) << "out of test mode the run ends by itself";

    EXPECT_EQ(gLink.nState, 0);
    EXPECT_FALSE(gLink.bConnTest);
    EXPECT_EQ(gLink.nRetries, 3);
    EXPECT_TRUE(gLink.bHelloRetry);
    EXPECT_EQ(gLink.sngTmoAns, 3.0);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "Test ended");
    EXPECT_FALSE(ui_.waitActive);
    EXPECT_TRUE(ui_.errors.empty());
}

TEST_F(ConnTestRun, WithNoRegisterEnabledItEndsAtOnce) {
    gsngConnTestTime = 70.0;
    ConnTest();
    EXPECT_TRUE(port_.heard.empty());
    EXPECT_LT(clock_.Now(), 1.0);
    ASSERT_EQ(ui_.messages.size(), 1u);
}

TEST_F(ConnTestRun, RunsOnlyWhileTheEngineIsIdle) {
    test::Enable(0);
    gLink.nState = 3;
    ConnTest();
    EXPECT_TRUE(port_.heard.empty());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(gLink.nState, 3);
}

}  // namespace
}  // namespace corvadet
