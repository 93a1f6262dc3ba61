// Unattended runs where the line to a register never opens or goes down: a
// port whose device is not there, a modem that answers ERROR, a modem whose
// carrier drops in the middle of a transfer. The run never ends as a success
// then; the register that could not be reached is logged and named with its
// device, its remaining requests are skipped, and the next register is served.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/batch_fixture.h"
#include "e2e/pty_modem.h"
#include "regsim/exchange.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Dept;
using test::ReadFile;
using test::WriteFile;
using regsim::TableExchange;
using regsim::TokenKind;
using Codes = std::vector<std::string>;
using Steady = std::chrono::steady_clock;

// Department n as a register delivers it, and as Reparti.txt then holds it.
std::string LinkDelivered(int n) { return std::to_string(n) + ":DEPT " + std::to_string(n) + ":0:0:0:0:1:0:0:0:0:0:0:0:"; }
std::string LinkStored(int n) { return Dept("000" + std::to_string(n), "DEPT " + std::to_string(n)); }

class BatchLinkTest : public BatchRunTest {
protected:
    // Register 2 (index 1) on port 2, a direct line to the simulator, which
    // reads its departments and takes a department send.
    void StartSecondRegister() {
        exchange_.Map("&L", TokenKind::kRead, "07");
        exchange_.Map("*F", TokenKind::kSend, "80");
        exchange_.SetTableData("07", {LinkDelivered(1), LinkDelivered(2), LinkDelivered(3)});
        StartLine(LineOptions(), exchange_.Wrap());
        AddRegister(1, false, 2);
    }

    // setup.ini naming `port1` for port 1 and the simulator for port 2.
    void WritePorts(const std::string& port1) {
        WriteFile(Root() / "setup.ini", "[Ports]\r\nCOM1=" + port1 + "\r\nCOM2=" + sim_->SlaveName() + "\r\n");
    }

    // Register 1 (index 0) on port 1 reached through a modem: phone-book entry
    // 1, the modem's commands in the setup folder.
    void AddModemRegister() {
        AddRegister(0);
        WriteFile(Folder(0) / "Cassa.txt",
                  "[P9]\r\n11=129\r\n[Communication]\r\nhellotype=1\r\nPhoneBookIndex=1\r\n");
        WriteFile(Root() / "modem.ini", "[Init1]\r\nCmd1=ATZ\r\n[Connect1]\r\nDial=ATDT\r\n"
                                        "[Disconnect1]\r\nDisconnect=ATH0\r\n");
        WriteFile(Root() / "PhoneBook.ini", "[PhoneBook]\r\n1=Shop|0123\r\n");
    }

    // The second register's departments arrived whole in its folder.
    void ExpectSecondRegisterServed() {
        EXPECT_EQ(ReadFile(Folder(1) / "Reparti.txt").substr(0, 3 * LinkStored(1).size()),
                  LinkStored(1) + LinkStored(2) + LinkStored(3));
        EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    }

    TableExchange exchange_;
};

TEST_F(BatchLinkTest, APortWhoseDeviceIsNotThereFailsItsRegisterAndTheNextIsServed) {
    StartSecondRegister();
    AddRegister(0);
    const std::string missing = (Root() / "ttyUSB3").string();
    WritePorts(missing);
    WriteBatch({{"&L1:3", ""}, {"*2", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[001]"}) << "one failed greeting, its second request skipped";
    EXPECT_NE(ReadFile(ErrLog()).find("<&L1:3|>"), std::string::npos) << ReadFile(ErrLog());
    const std::string why = "register 1: " + missing + ": no such device (port 1, [Ports] COM1 of " +
                            (Root() / "setup.ini").string() + ")";
    EXPECT_EQ(err_, "corvadet: " + why + "\ncorvadet: the batch run ended with errors (see " + ErrLog().string() +
                        ")\n");
    EXPECT_NE(ReadFile(Data() / "msg.log").find(" : " + why + "\r\n"), std::string::npos);
    ExpectSecondRegisterServed();
}

TEST_F(BatchLinkTest, AModemAnsweringErrorFailsItsRegisterAndTheNextIsServed) {
    StartSecondRegister();
    AddModemRegister();
    test::PtyModem modem;
    modem.Answer("ATZ", "ERROR");
    ASSERT_TRUE(modem.Start());
    WritePorts(modem.SlaveName());
    WriteBatch({{"&L1:3", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[001]"});
    EXPECT_NE(err_.find("corvadet: register 1: " + modem.SlaveName() + ": the modem answered \"ERROR\" to \"ATZ\""),
              std::string::npos)
        << err_;
    EXPECT_EQ(modem.Heard(), std::vector<std::string>{"ATZ"}) << "no dial after a refused command";
    ExpectSecondRegisterServed();
}

TEST_F(BatchLinkTest, ACarrierLostInTheMiddleOfASendEndsTheRegistersWorkAtOnce) {
    StartSecondRegister();
    // Register 1 behind the modem: a register of its own that takes the departments.
    TableExchange behind;
    behind.Map("*F", TokenKind::kSend, "80");
    regsim::Simulator far(LineOptions());
    regsim::Greeting greeting;
    greeting.SetHelloType(1);
    far.SetHandler(greeting.Wrap(behind.Wrap()));
    ASSERT_TRUE(far.Start()) << far.LastError();
    AddModemRegister();
    test::PtyModem modem(far.SlaveName());
    ASSERT_TRUE(modem.Start());
    WritePorts(modem.SlaveName());
    // A run time-out long enough that only the lost line can end register 1's work early.
    profile::WriteString(Data() / "config.ini", "Generiche", "commandstimeout", "90");
    WriteBatch({{"*F", ""}, {"&L1:3", ""}});

    const pid_t program = StartProgram(JobLine());
    ASSERT_GT(program, 0);
    // The carrier goes once the register behind the modem has taken five departments.
    for (int wait = 0; wait < 6000 && behind.Answers("80").size() < 5; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(behind.Answers("80").size(), 5u) << ReadFile(RunDir() / "serial.log");
    modem.HangUp();
    const Steady::time_point dropped = Steady::now();
    double logged = -1.0;
    for (int wait = 0; wait < 2000 && logged < 0.0; ++wait) {
        if (ReadFile(ErrLog()).find("[011]") != std::string::npos)
            logged = std::chrono::duration<double>(Steady::now() - dropped).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(AwaitProgram(program), 1) << err_;

    EXPECT_GE(logged, 0.0) << "the lost line was logged";
    EXPECT_LT(logged, 10.0) << "within 10 s of the drop";
    EXPECT_EQ(LoggedCodes(), Codes{"[011]"}) << "once, no greeting polled to the run's time-out, no [007]";
    EXPECT_NE(err_.find("corvadet: register 1: " + modem.SlaveName() + ": the modem lost the carrier"),
              std::string::npos)
        << err_;
    EXPECT_LT(behind.Answers("80").size(), 31u) << "the send was cut short";
    // The next register got the whole list.
    EXPECT_EQ(exchange_.Answers("80").size(), 31u);
    ExpectSecondRegisterServed();
}

}  // namespace
}  // namespace corvadet
