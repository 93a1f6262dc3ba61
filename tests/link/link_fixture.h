// Start values for a link test: the link record with the direct line's
// time-outs, register 0 on port 1, a language file with the link's error
// texts, serial.log tracing everything into the test's folder, and the
// headless window host.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/seriallog.h"
#include "core/status.h"
#include "core/uihost.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "platform/clock.h"
#include "support/bytes.h"
#include "support/tempdir.h"

namespace corvadet::test {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLinkRec();
        ResetPortSettings();
        ResetCassaList();
        ResetCoreGlobals();
        ResetSerialLog();
        ResetLangText();
        ResetLogs();
        ResetStatus();
        ResetConfigLevel();
        ResetCassaConf();
        SetUi(&ui_);

        gstrBaseDir = dir_.path();
        gLangFile = dir_ / "Testi.eng";
        WriteFile(gLangFile,
                  "[Errori]\r\n4=No answer\r\nNAK=NAK\r\nBadChks=Bad checksum\r\nBadMsg=Bad message\r\n"
                  "UnrecCmd=Unknown\r\n[Msg]\r\n86=Wait\r\n[Msg1]\r\n2=Line\r\n");
        gSerLogFile = dir_ / "serial.log";
        gbSerLogTxRx = true;
        gbSerLogErr = true;

        gnComPort = 1;
        gCassaConf.gnCassaNum = 1;
        gCassaConf.gnP911 = 128;  // direct line, no DTR pause
        SetDefTimeouts(0, gLink);
    }

    void TearDown() override {
        LinkPort().Close();
        SetLinkPort(nullptr);
        platform::SetClock(nullptr);
        SetUi(nullptr);
        SerLogClose();
        ResetConfigLevel();
    }

    // serial.log's lines without their time stamps, each stamp checked for its
    // shape "hh:mm:ss,mmm".
    std::vector<std::string> SerLogLines() {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(gSerLogFile));
        std::string line;
        while (std::getline(in, line, '\n')) {
            EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            static const std::regex kStamp(R"(^\d\d:\d\d:\d\d,\d\d\d)");
            const bool stamped = std::regex_search(line, kStamp);
            EXPECT_TRUE(stamped) << "bad time stamp: " << line;
            lines.push_back(stamped ? line.substr(12) : line);
        }
        return lines;
    }

    TempDir dir_;
    HeadlessHost ui_;
};

}  // namespace corvadet::test
