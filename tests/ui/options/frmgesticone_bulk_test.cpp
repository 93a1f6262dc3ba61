// The logo as the register gets it: a picture converted for the model and
// streamed by the icon send to the simulated register over a pseudo-terminal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "link/bulksend.h"
#include "link/cmdqueue.h"
#include "link/sim_line.h"
#include "regsim/bulkstream.h"
#include "store/logo.h"
#include "frmgesticone_bitmap.h"

namespace corvadet::ui {
namespace frmgesticone_bulk_test {

class LogoBulkSend : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetRunState();
        ResetIdentity();
        ResetNavigatorState();
        ResetCmdQueue();
        test::WriteFile(gLangFile,
                        "[Errori]\r\n4=No answer\r\n[Msg]\r\n86=Wait\r\n66=Icons\r\n90=Not taken\r\n[Msg1]\r\n2=Line\r\n");
        gCassaDir = dir_.path();
        gLink.sngTmoStep = 0.2;
        gLink.sngTmoAns = 0.5;
        // The register answers every query: a passing run never waits this out.
        gLink.sngTmoBulk = 5.0;
    }

    // Register 0 alone on a direct line, current.
    void Line() {
        test::Enable(0, false);
        gaCasse[0].bGreeted = true;
        GreetingOf(0).SetHelloType(1);
        gnCassaAttiva = 0;
        regsim::Options o = FastOptions();
        o.registerIndex = 0;
        bulk_ = regsim::BulkStream(false);
        greeting_.SetHelloType(1);
        ASSERT_NO_FATAL_FAILURE(Begin(o, bulk_.Wrap()));
        gCassaConf.gnHelloType = 1;
    }

    regsim::BulkStream bulk_;
};

TEST_F(LogoBulkSend, APelva31LogoReachesTheRegisterAs144RecordsOf36) {
    ConfigLevel::Instance().InitOffLine(3, "R030000");  // PELVA31
    ASSERT_NO_FATAL_FAILURE(Line());
    // White but for the picture's top row: 0x0F there is four black pixels a
    // byte, bits 0 to 3 of each byte of the register's first row.
    test::WriteFile(dir_ / "logo.bmp", test::MonoBitmap(288, 144, 0xFF, std::string(36, '\x0F')));
    gstrIconBmpFile = dir_ / "logo.bmp";
    SetLogoGeometry();
    ASSERT_EQ(ConvertLogoBmp(), LogoResult::kOk);

    gLink.strCmd = "*2;+4;#u0;*3;";
    gLink.bIcoSendReq = true;
    EXPECT_TRUE(GestSendIco());
    const std::vector<std::string> records = bulk_.Records(0);
    ASSERT_EQ(records.size(), 144u);
    EXPECT_EQ(records[0], std::string(36, '\x0F'));
    for (std::size_t r = 1; r < records.size(); ++r) EXPECT_EQ(records[r], std::string(36, '\0')) << r;
}

}  // namespace frmgesticone_bulk_test
}  // namespace corvadet::ui
