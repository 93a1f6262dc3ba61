/*
 * Checks the texts the core puts on the status panel, the lines it writes to msg.log and the
 * errors that report how a send ended. The fixture gives the core a headless host, a fake clock
 * and a temporary folder with a small language file, so a test can compare what the host was shown
 * with what was logged. State is global, so SetUp resets it before the host and clock are put in
 * place.
 */
#include "core/status.h"

#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "platform/clock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetLogs();
        ResetRunState();
        ResetStatus();
        gstrBaseDir = dir.path();
        gLangFile = dir / "Testi.eng";
        test::WriteFile(gLangFile,
                        "[Msg]\r\n1=No answer\r\n22=Loading PLU\r\n83=Card not read\r\n84=Card not written\r\n"
                        "[Msg1]\r\n2=running\r\n12=timed out\r\n21=check the card\r\n");
        clock.SetCalendar({2024, 3, 5, 9, 0, 1, 0});
        platform::SetClock(&clock);
        SetUi(&host);
    }
    // The host and clock are members of the test, so the core has to let go of its pointers before
    // they are destroyed.
    void TearDown() override {
        SetUi(nullptr);
        platform::SetClock(nullptr);
        ResetLangText();
    }
    std::string MsgLog() { return test::ReadFile(dir / "msg.log"); }

    test::TempDir dir;
    platform::FakeClock clock;
    HeadlessHost host;
};

TEST_F(StatusTest, StatusMessageFromTwoKeysIsShownAndLogged) {
    // Key 22 comes from [Msg] and key 2 from [Msg1]. An empty first part keeps the " - " in front,
    // an empty second part drops it.
    ShowStatusMsg("22", "2");
    EXPECT_EQ(host.StatusText(), "Loading PLU - running");
    ShowStatusMsg("", "2");
    EXPECT_EQ(host.StatusText(), " - running");
    ShowStatusMsg("22", "");
    EXPECT_EQ(MsgLog(),
              "05/03/2024 - 09:00:01 : Loading PLU - running\r\n"
              "05/03/2024 - 09:00:01 :  - running\r\n"
              "05/03/2024 - 09:00:01 : Loading PLU\r\n");
}

TEST_F(StatusTest, TwoEmptyPartsClearThePanelAndLogNothing) {
    host.SetStatusText("before");
    ShowStatusMsg("", "");
    EXPECT_EQ(host.StatusText(), "");
    ShowStatusText("", "");
    // A preset 7 shows that two empty parts leave the count alone instead of storing the 150
    // passed in.
    gnStatusCount = 7;
    ShowStatusText2("", "", 150);
    EXPECT_EQ(gnStatusCount, 7);
    EXPECT_FALSE(std::filesystem::exists(dir / "msg.log"));
}

TEST_F(StatusTest, StatusTextJoinsItsPartsWithAHyphen) {
    ShowStatusText("Department 3", "bad value");
    EXPECT_EQ(host.StatusText(), "Department 3-bad value");
    ShowStatusText("", "bad value");
    EXPECT_EQ(host.StatusText(), "-bad value");
    ShowStatusText2("Header saved", "", 150);
    EXPECT_EQ(host.StatusText(), "Header saved");
    EXPECT_EQ(gnStatusCount, 150);
    EXPECT_EQ(MsgLog(),
              "05/03/2024 - 09:00:01 : Department 3-bad value\r\n"
              "05/03/2024 - 09:00:01 : -bad value\r\n"
              "05/03/2024 - 09:00:01 : Header saved\r\n");
}

TEST_F(StatusTest, SendResultReportsWritesBeforeReadsAndDisarmsThem) {
    ShowSendResult();  // nothing armed: no answer at all

    gRunState.gbRxGrpSta = true;
    ShowSendResult();
    EXPECT_FALSE(gRunState.gbRxGrpSta);

    gRunState.gbRxWrCardCam = true;
    gRunState.gbRxCardOpe = true;
    ShowSendResult();
    EXPECT_FALSE(gRunState.gbRxWrCardCam);
    EXPECT_TRUE(gRunState.gbRxCardOpe);  // reads stay armed when a write is reported

    // The texts pair [Msg] 1, 83 and 84 with [Msg1] 12, 21 and 21.
    ASSERT_EQ(host.errors.size(), 3u);
    EXPECT_EQ(host.errors[0].text, "No answer timed out");
    EXPECT_EQ(host.errors[1].text, "Card not read check the card");
    EXPECT_EQ(host.errors[2].text, "Card not written check the card");
    for (const auto& e : host.errors) EXPECT_TRUE(e.withRegister);
}

}  // namespace
}  // namespace corvadet
