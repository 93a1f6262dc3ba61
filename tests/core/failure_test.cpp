// A file that cannot be written is named where the shop can find it: by its
// whole path, whatever the caller had at hand, once per file.
#include "core/failure.h"

#include "core/globals.h"
#include "core/linkrec.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class UnwrittenFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetLogs();
        ResetLinkRec();
        ClearFailureLatches();
        gbInteractive = false;
        gstrBaseDir = dir.path();
        gCassaDir = dir / "data" / "Cassa2";
        gLogErrFile = dir / "err.log";
        gLink.nCassa = 1;
    }
    void TearDown() override { ClearFailureLatches(); }

    test::TempDir dir;
};

TEST_F(UnwrittenFileTest, TheLineNamesTheWholePathOnce) {
    const struct {
        std::filesystem::path given;
        std::string named;
    } cases[] = {
        {"Storico.txt", (dir / "data" / "Cassa2" / "Storico.txt").string()},   // a table of the register's folder
        {dir / "out" / "target.txt", (dir / "out" / "target.txt").string()},  // a path given whole stays as it is
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        ReportUnwrittenFile(c.given);
        ReportUnwrittenFile(c.given);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "corvadet: register 2: " + c.named + " could not be written\n");
        EXPECT_NE(test::ReadFile(dir / "msg.log").find("register 2: " + c.named + " could not be written\r\n"),
                  std::string::npos);
    }
    EXPECT_EQ(BatchErrorsRaised(), 2) << "one batch error line for each file";
}

}  // namespace
}  // namespace corvadet
