// Unattended runs where the line to a register never opens or goes down: a
// port whose device is not there, a modem that answers ERROR, a modem whose
// carrier drops in the middle of a transfer. The run never ends as a success
// then; the register that could not be reached is logged and named with its
// device, its remaining requests are skipped, and the next register is served.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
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

// The test as another program on a device: its own descriptor of it, with
// the lock serial tools take on a device.
class DeviceHolder {
public:
    explicit DeviceHolder(const std::string& device) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    explicit DeviceHolder(int fd) : fd_(fd) { locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    ~DeviceHolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    DeviceHolder(const DeviceHolder&) = delete;
    DeviceHolder& operator=(const DeviceHolder&) = delete;
    bool Locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

// A line whose port side the test holds: what anyone writes on that side
// waits on the far side, where the test looks for it.
class HeldLine {
public:
    HeldLine() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(slave, F_SETFD, FD_CLOEXEC);
        termios raw{};
        ::tcgetattr(slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave, TCSANOW, &raw);
        holder_ = std::make_unique<DeviceHolder>(slave);
        slave_ = slave;
        name_ = name;
    }
    ~HeldLine() {
        if (master_ >= 0) ::close(master_);
    }
    HeldLine(const HeldLine&) = delete;
    HeldLine& operator=(const HeldLine&) = delete;
    bool Held() const { return holder_ && holder_->Locked(); }
    const std::string& SlaveName() const { return name_; }
    // Every byte written on the port side so far: the holder writes a mark of
    // its own there, and what arrives before the mark went out before it.
    std::string Written() {
        if (::write(slave_, "\x7f", 1) != 1) return "(the mark could not be written)";
        std::string got;
        for (int turn = 0; turn < 500 && !got.ends_with('\x7f'); ++turn) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
        if (!got.ends_with('\x7f')) return got + "(no mark)";
        got.pop_back();
        return got;
    }

private:
    int master_ = -1;
    int slave_ = -1;  // the holder's
    std::unique_ptr<DeviceHolder> holder_;
    std::string name_;
};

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

// Two programs on one line take each other's bytes: a device another program
// holds is refused as in use, on a direct line and on an RS-485 network alike,
// and nothing at all is written to it.
TEST_F(BatchLinkTest, APortAnotherProgramHoldsFailsItsRegisterWithNothingWrittenAndTheNextIsServed) {
    StartSecondRegister();
    for (const bool rs485 : {false, true}) {
        SCOPED_TRACE(rs485 ? "RS-485" : "direct line");
        std::filesystem::remove(ErrLog());
        std::filesystem::remove(Folder(1) / "Reparti.txt");
        AddRegister(0, rs485);
        HeldLine line;
        ASSERT_TRUE(line.Held());
        WritePorts(line.SlaveName());
        WriteBatch({{"&L1:3", ""}, {"*2", ""}});

        EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
        EXPECT_EQ(LoggedCodes(), Codes{"[001]"});
        const std::string why = "register 1: " + line.SlaveName() + ": in use by another program (port 1, [Ports] COM1 of " +
                                (Root() / "setup.ini").string() +
                                "); nothing was written to the line, its remaining requests are skipped";
        EXPECT_EQ(err_, "corvadet: " + why + "\ncorvadet: the batch run ended with errors (see " + ErrLog().string() +
                            ")\n");
        EXPECT_NE(ReadFile(Data() / "msg.log").find(" : " + why + "\r\n"), std::string::npos);
        EXPECT_EQ(line.Written(), "") << "not a byte on a line another program holds";
        ExpectSecondRegisterServed();
    }
}

TEST_F(BatchLinkTest, AModemPortAnotherProgramHoldsIsNotDialled) {
    StartSecondRegister();
    AddModemRegister();
    test::PtyModem modem;
    ASSERT_TRUE(modem.Start());
    const DeviceHolder holder(modem.SlaveName());
    ASSERT_TRUE(holder.Locked());
    WritePorts(modem.SlaveName());
    WriteBatch({{"&L1:3", ""}});

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), Codes{"[001]"});
    EXPECT_NE(err_.find("corvadet: register 1: " + modem.SlaveName() + ": in use by another program ("),
              std::string::npos)
        << err_;
    EXPECT_TRUE(modem.Heard().empty()) << "no modem command on a line another program holds";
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
