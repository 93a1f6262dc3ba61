#include "link/helloerr.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "platform/serial.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

// A port that opens whenever asked and counts the input it is told to drop.
struct OpeningPort : platform::SerialPort {
    bool Open() override { return open = true; }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void DiscardInput() override { ++discards; }
    bool open = false;
    int discards = 0;
};

// A port whose device is missing.
struct MissingPort : platform::SerialPort {
    bool Open() override { return false; }
};

class HelloErrTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLangFile = dir / "Testi.eng";
        test::WriteFile(gLangFile, "[Msg]\r\n69=Line not ready\r\n[Msg1]\r\n13=check the port\r\n");
        ResetLinkRec();
        ResetCassaList();
        gnComPort = 1;
        gCassaConf.gnP911 = 128;  // direct line, no DTR pause
        SetUi(&host);
    }
    void TearDown() override {
        SetLinkPort(nullptr);
        SetUi(nullptr);
        ResetLinkRec();
        ResetLangText();
    }
    test::TempDir dir;
    HeadlessHost host;
};

TEST_F(HelloErrTest, ALinkNotReadyIsReportedWithTheRegisterLabel) {
    MissingPort port;
    SetLinkPort(&port);
    gbLinkReady = true;
    EXPECT_FALSE(ShowHelloErr());
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].text, "Line not ready check the port: /dev/ttyS0: cannot be opened") << "names the device";
    EXPECT_TRUE(host.errors[0].withRegister);
}

TEST_F(HelloErrTest, AReadyLinkIsOpenedAndEmptiedWithoutAMessage) {
    OpeningPort port;
    SetLinkPort(&port);
    EXPECT_TRUE(ShowHelloErr());
    EXPECT_TRUE(port.open);
    EXPECT_EQ(port.discards, 1);
    EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace corvadet
