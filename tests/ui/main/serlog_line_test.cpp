// The serial trace started from its window for link errors only, against the
// register simulator: a frame with a bad checksum is traced, no frame is.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/seriallog.h"
#include "link/hello.h"
#include "link/sim_line.h"
#include "ui/main/frmserlog.h"

namespace corvadet::ui {
namespace {

class SerLogLine : public test::SimLineTest {};

TEST_F(SerLogLine, OnlyErrorsTicked) {
    test::WriteFile(gSerLogFile, "an old trace\r\n");
    frmSerLog window;
    window.Load();
    window.chkSerialLog[frmSerLog::kErrors]->setChecked(true);
    window.cmdSerLogStart_Click();
    ASSERT_EQ(window.State(), 1);
    EXPECT_EQ(test::ReadFile(gSerLogFile), "");

    greeting_.SetHelloType(1);
    gCassaConf.gnHelloType = 1;
    ASSERT_NO_FATAL_FAILURE(Begin());
    sim_->QueueFaults({regsim::Fault::BadChecksum()});
    EXPECT_TRUE(DoHello());

    const std::vector<std::string> lines = SerLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Err (01-01-000)-> Bad checksum"), lines.end());
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with(" Err (")) << "no frame traced: " << line;
}

}  // namespace
}  // namespace corvadet::ui
