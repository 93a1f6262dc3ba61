// Start values for a test of the exchange handlers: the run-state words, the
// progress bar and the frame being handled at their start, a register folder
// of the test's own as the working folder, the shipped language file, the
// exchange handlers installed, and a fake line on a fake clock that keeps what
// the handlers send (an ACK, a NAK) and acknowledges every frame.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/filenums.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/money.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "exchange/exchange.h"
#include "link/dispatch.h"
#include "link/fake_port.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "link/port.h"
#include "platform/clock.h"
#include "store/tablefile.h"
#include "support/tempdir.h"

namespace corvadet::test {

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetLinkRec();
        gLink.bCmdTaken = true;  // the handlers answer a command the register took
        ResetRunState();
        ResetNavigatorState();
        ResetAnsFrame();
        ResetTableSizes();
        ResetCassaList();
        ResetCassaConf();
        ResetConfigLevel();
        ResetLangText();
        ResetLogs();
        ResetStatus();
        ResetMoney();
        CloseAllFileNums();
        SetUi(&ui_);
        platform::SetClock(&clock_);
        SetLinkPort(&port_);
        port_.Open();
        // Every frame the PC sends is acknowledged at once.
        port_.onOutput = [this](const std::string&) { port_.in = std::string(1, kAck); };

        ConfigLevel::Instance().InitOffLine(10, "Z020036");
        gbInteractive = true;
        gCassaDir = dir_.path();
        gstrBaseDir = dir_.path();
        gLangFile = std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Testi.eng";
        gLogErrFile = dir_ / "err.log";
        InstallExchangeHandlers();
    }

    void TearDown() override {
        CloseAllFileNums();
        SetLinkPort(nullptr);
        platform::SetClock(nullptr);
        SetUi(nullptr);
        ResetConfigLevel();
    }

    // A table file of the working folder made of `records`.
    void WriteTable(std::string_view name, const std::vector<std::string>& records) {
        std::string bytes;
        for (const std::string& r : records) bytes += r;
        WriteFile(TableFilePath(name), bytes);
    }
    std::string ReadTable(std::string_view name) { return ReadFile(TableFilePath(name)); }

    // The answers of `n` requests in a row.
    static std::vector<std::string> Ask(std::string (*answer)(), int n) {
        std::vector<std::string> answers;
        for (int i = 0; i < n; ++i) answers.push_back(answer());
        return answers;
    }

    // A class C frame through the dispatch: its result, and what the PC sent back
    // ("ACK", "NAK").
    struct Delivery {
        int result = 0;
        std::string reply;
    };
    Delivery Deliver(std::string_view code, std::string_view data, std::string_view key1 = "0001",
                     std::string_view key2 = "01") {
        port_.written.clear();
        const std::string body = "C" + std::string(code) + ":" + std::string(key1) + ":" + std::string(key2) + ":" +
                                 std::string(data);
        Delivery d;
        d.result = GestAnsC(body, std::string(code));
        for (const std::string& w : port_.written) {
            if (w == std::string(1, kAck)) d.reply += "ACK";
            else if (w == std::string(1, kNak)) d.reply += "NAK";
            else d.reply += "?";
        }
        return d;
    }

    // The errors the progress window was given, text only.
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const HeadlessHost::Line& l : ui_.errors) texts.push_back(l.text);
        return texts;
    }

    TempDir dir_;
    HeadlessHost ui_;
    platform::FakeClock clock_;
    FakePort port_{clock_};
};

}  // namespace corvadet::test
