// An unattended run over a dialled line, in process and on the real clock: the
// register's link is a modem, played on the run's port, and behind the modem's
// line the simulated register on a pseudo-terminal.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/headless_loop.h"
#include "app/startup.h"
#include "core/uihost.h"
#include "link/fake_modem.h"
#include "link/port.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "regsim/exchange.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

using Strings = std::vector<std::string>;

class ModemBatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::create_directories(root_ / "run");
        std::filesystem::current_path(root_ / "run");
        UseHeadlessLoop(host_);
        SetUi(&host_);
        SetLinkPort(&modem_);
    }
    void TearDown() override {
        if (HasFailure()) std::cout << test::ReadFile(root_ / "run" / "serial.log");
        SetLinkPort(nullptr);
        SetUi(nullptr);
        std::filesystem::current_path(previousDir_);
        ResetStartValues();
        far_.Close();
    }

    test::TempDir root_;
    std::filesystem::path previousDir_;
    HeadlessHost host_;
    test::FakeModem modem_{platform::GetClock()};
    platform::SerialPort far_;  // the far end of the dialled line
};

TEST_F(ModemBatchRun, TheDepartmentsGoOverTheDialledLineAndTheRunsEndHangsUp) {
    regsim::TableExchange exchange;
    exchange.Map("*F", regsim::TokenKind::kSend, "80");
    regsim::Greeting greeting;
    greeting.SetHelloType(1);
    regsim::Simulator sim;
    sim.SetHandler(greeting.Wrap(exchange.Wrap()));
    ASSERT_TRUE(sim.Start()) << sim.LastError();
    ASSERT_TRUE(far_.SetSettings("38400,n,8,1"));
    ASSERT_TRUE(far_.OpenDevice(sim.SlaveName())) << far_.LastError();
    modem_.RelayTo(&far_);
    modem_.connectDelayMs = 300;

    // The shop folder holds the setup files, the data folder the register's.
    const std::filesystem::path data = root_ / "data";
    const std::filesystem::path folder = data / "Cassa1";
    std::filesystem::create_directories(folder);
    test::WriteFile(root_ / "modem.ini",
                    "[Init1]\r\nCmd1=ATZ\r\n[Connect1]\r\nCmd1=ATX3\r\nDial=ATDT\r\n"
                    "[Disconnect1]\r\nDisconnect=ATH0\r\n");
    test::WriteFile(root_ / "PhoneBook.ini", "[PhoneBook]\r\n1=Shop|0123\r\n2=Depot|0456\r\n");
    test::WriteFile(data / "config.ini", "[Communication]\r\nbaud=3\r\n[Casse]\r\nC0=0||||1|0|0|0|1\r\n");
    // P911 129: a modem link, no pause after opening the port.
    test::WriteFile(folder / "Cassa.txt", "[P9]\r\n11=129\r\n[Communication]\r\nhellotype=1\r\nPhoneBookIndex=2\r\n");
    // Number, name, P121A, P121B, P123, P122, P124, P130, P126, P132, P127, P128, P129.
    const std::string blanks26(26, ' ');
    test::WriteFile(folder / "Reparti.txt",
                    "0001WINE" + blanks26 + "005" + "002" + "00000150" + "00000300" + "00000450" + "1" + "02" +
                        "0007" + "01" + "002" + "003" + "00000600\r\n" + "0002MILK" + blanks26 + "000" + "000" +
                        "00000099" + "00000000" + "00000000" + "0" + "00" + "0000" + "00" + "000" + "000" +
                        "00000000\r\n");
    test::WriteFile(root_ / "batch.ini", "[Casse]\r\npath=" + data.string() + "/\r\nlogerr=" +
                                              (root_ / "err.log").string() + "\r\nsem=" +
                                              (root_ / "done.sem").string() + "\r\n[Richieste]\r\n1R=*F\r\n");

    const std::string batch = "/f=" + (root_ / "batch.ini").string();
    const char* argv[] = {"corvadet", "/r=**", batch.c_str(), "/t=107"};
    EXPECT_EQ(RunProgram(4, argv), kExitOk) << test::ReadFile(root_ / "err.log");

    // The folder's two, then the model's 30 made up by its defaults.
    const Strings answers = exchange.Answers("80");
    ASSERT_EQ(answers.size(), 31u);
    EXPECT_EQ(answers[0], "1:WINE:5:150:300:450:1:2:7:1:2:3:600:2");
    EXPECT_EQ(answers[1], "2:MILK:0:99:0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(answers[2], "3::0:0:0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(answers[30], "*");
    const Strings heard = modem_.Heard();
    ASSERT_GE(heard.size(), 10u);
    EXPECT_EQ(Strings(heard.begin(), heard.begin() + 5), (Strings{"ATZ", "ATX3", "emptied", "ATDT0456", "emptied"}))
        << "dialled entry 2 of the register's settings";
    const auto hangUp = std::find(heard.begin(), heard.end(), "+");
    EXPECT_EQ(Strings(hangUp, heard.end()), (Strings{"+", "+", "+", "ATH0", "emptied"}))
        << "the run's end hung up";
    EXPECT_FALSE(modem_.Carrier());
    EXPECT_FALSE(modem_.IsOpen());
    EXPECT_EQ(host_.modemConnectionShows, 0);
}

}  // namespace
}  // namespace corvadet
