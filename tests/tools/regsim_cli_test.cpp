// The simulator program as a person starts it: what it prints must point the
// program's port at it when put into setup.ini as it stands.
#include "platform/serial.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace corvadet {
namespace {

// The built simulator, started with its output on a pipe; stopped by its own id.
class RunningSimulator {
public:
    explicit RunningSimulator(std::vector<std::string> args = {}) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string program = std::string(CORVADET_BINARY_DIR) + "/tools/regsim/regsim";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~RunningSimulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    bool Started() const { return pid_ > 0; }

    // The next line it prints, without its line end; "" when none comes within 5 s.
    std::string NextLine() {
        while (pending_.find('\n') == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return {};
            char buf[256];
            const ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) return {};
            pending_.append(buf, static_cast<std::size_t>(n));
        }
        const std::size_t end = pending_.find('\n');
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

TEST(RegsimProgramTest, PrintsTheSetupIniLinesThatReachIt) {
    RunningSimulator sim;
    ASSERT_TRUE(sim.Started());
    const std::string section = sim.NextLine();
    const std::string port = sim.NextLine();
    ASSERT_EQ(section, "[Ports]");
    ASSERT_EQ(port.rfind("COM1=/dev/", 0), 0u) << port;

    // Those lines, as they stand, make port 1 the simulator: a hello poll reaches it.
    test::TempDir dir;
    test::WriteFile(dir / "setup.ini", section + "\n" + port + "\n");
    platform::SerialPort serial;
    serial.SetSetupIni(dir / "setup.ini");
    ASSERT_TRUE(serial.SetCommPort(1));
    ASSERT_TRUE(serial.Open()) << serial.LastError();
    EXPECT_EQ(serial.DevicePath(), port.substr(5));
    // DC1, the hello poll of hello type 1, as a new register folder's Cassa.txt
    // has it: the identity answer comes back.
    ASSERT_TRUE(serial.Output(std::string(1, '\x11')));
    EXPECT_EQ(sim.NextLine().rfind("rx hello", 0), 0u);
    std::string answer;
    while (answer.find("SIM00001") == std::string::npos && serial.WaitReadable(5000)) answer += serial.Input();
    EXPECT_NE(answer.find("A01:003:000:000:CASSA 1:"), std::string::npos) << answer;
    // DLE, the poll of any other type: no answer, and one line (once) naming the switch.
    for (int poll = 0; poll < 2; ++poll) ASSERT_TRUE(serial.Output(std::string(1, '\x10')));
    EXPECT_EQ(sim.NextLine().rfind("rx hello", 0), 0u);
    EXPECT_EQ(sim.NextLine(),
              "regsim: register 1 heard the hello poll of hello type 0 (DLE) and answers type 1 only: start regsim "
              "with --hello-type 0 to answer it");
    EXPECT_EQ(sim.NextLine().rfind("rx hello", 0), 0u);
    ASSERT_TRUE(serial.Output(std::string(1, '\x11')));
    EXPECT_EQ(sim.NextLine().rfind("rx hello", 0), 0u) << "no second line about the hello type";
}

// On RS-485 the program polls every address over and over: the polls are
// counted in lines of their own, never printed one line each.
TEST(RegsimProgramTest, OnRS485ARunOfPollsIsOneCountedLine) {
    RunningSimulator sim({"--rs485", "--register", "1"});
    ASSERT_TRUE(sim.Started());
    ASSERT_EQ(sim.NextLine(), "[Ports]");
    const std::string port = sim.NextLine();
    test::TempDir dir;
    test::WriteFile(dir / "setup.ini", "[Ports]\n" + port + "\n");
    platform::SerialPort serial;
    serial.SetSetupIni(dir / "setup.ini");
    ASSERT_TRUE(serial.SetCommPort(1));
    ASSERT_TRUE(serial.Open()) << serial.LastError();
    // Four hello polls of register 1 (DC1 and its address twice), in one write.
    std::string polls;
    for (int i = 0; i < 4; ++i) polls += "\x11\xA0\xA0";
    ASSERT_TRUE(serial.Output(polls));
    // However the polls fall between the simulator's looks, they add up to four.
    int counted = 0;
    while (counted < 4) {
        const std::string line = sim.NextLine();
        ASSERT_EQ(line.rfind("rx polls ", 0), 0u) << line;
        counted += std::stoi(line.substr(std::string("rx polls ").size()));
        EXPECT_NE(line.find(" in a row"), std::string::npos) << line;
    }
    EXPECT_EQ(counted, 4);
}

}  // namespace
}  // namespace corvadet
