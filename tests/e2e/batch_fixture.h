// The built program in batch mode, as a shop's scheduled job starts it, against
// the register simulator on a pseudo-terminal.
//
// A shop folder per test:
//   setup.ini          [Ports] COM1 = the simulator's pseudo-terminal
//   batch.ini          the batch configuration: [Casse] path (the data folder,
//                      written with its trailing "/" so that the setup files
//                      are the shop folder's), logerr, sem; [Richieste]
//   data/config.ini    the register list, the line speed
//   data/CassaN/       each register's folder, with its line settings
//   run/               the current directory of the program (serial.log)
// The program runs without a display; its standard error is kept.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "regsim/greeting.h"
#include "regsim/simulator.h"
#include "support/logged_codes.h"
#include "support/tempdir.h"

extern char** environ;

namespace corvadet::test {

using Requests = std::vector<std::pair<std::string, std::string>>;

class BatchRunTest : public ::testing::Test {
protected:
    // The register model every test runs with.
    static constexpr const char* kModel = "107";

    void SetUp() override {
        std::filesystem::create_directories(Data());
        std::filesystem::create_directories(RunDir());
        profile::WriteString(Data() / "config.ini", "Communication", "baud", "3");
    }

    void TearDown() override { sim_.reset(); }

    std::filesystem::path Root() const { return root_.path(); }
    std::filesystem::path Data() const { return root_ / "data"; }
    std::filesystem::path RunDir() const { return root_ / "run"; }
    std::filesystem::path Folder(int index) const { return Data() / ("Cassa" + std::to_string(index + 1)); }
    std::filesystem::path ErrLog() const { return root_ / "err.log"; }
    std::filesystem::path Semaphore() const { return root_ / "done.sem"; }
    std::string ErrFile() const { return (root_ / "stderr.txt").string(); }

    // The register's own pauses, as the simulator keeps them by default: its
    // frame never follows its ACK so closely that the program reads both at
    // once, which the line's protocol does not allow for.
    static regsim::Options LineOptions() { return regsim::Options{}; }

    // Starts the line: every register greets (hello type 1) with its own identity
    // ("CASSA " and its number + 1), then passes the rest to `next`.
    void StartLine(regsim::Options o = LineOptions(), regsim::Handler next = {}) {
        sim_ = std::make_unique<regsim::Simulator>(o);
        for (int index : sim_->Registers()) {
            regsim::Greeting& g = greetings_[index];
            g.SetHelloType(1);
            regsim::Identity id;
            id.name = "CASSA " + std::to_string(index + 1);
            g.SetIdentity(id);
            sim_->SetHandler(index, g.Wrap(next));
        }
        ASSERT_TRUE(sim_->Start()) << sim_->LastError();
        WriteFile(Root() / "setup.ini", "[Ports]\r\nCOM1=" + sim_->SlaveName() + "\r\n");
    }

    // Register `index` on `port` in the register list, enabled, with its folder
    // holding the line settings (direct line, or RS-485) and hello type 1.
    void AddRegister(int index, bool rs485 = false, int port = 1) {
        const std::string n = std::to_string(index);
        profile::WriteString(Data() / "config.ini", "Casse", "C" + n,
                             "0||||" + std::to_string(port) + "|0|" + (rs485 ? "1" : "0") + "|" + n + "|1");
        std::filesystem::create_directories(Folder(index));
        WriteFile(Folder(index) / "Cassa.txt", std::string("[P9]\r\n11=") + (rs485 ? "130" : "128") +
                                                   "\r\n[Communication]\r\nhellotype=1\r\n");
    }

    // The batch configuration with `requests` ("request", "target") as 1R, 2R ...
    void WriteBatch(const Requests& requests) {
        std::string text = "[Casse]\r\npath=" + Data().string() + "/\r\nlogerr=" + ErrLog().string() +
                           "\r\nsem=" + Semaphore().string() + "\r\n[Richieste]\r\n";
        for (std::size_t i = 0; i < requests.size(); ++i) {
            text += std::to_string(i + 1) + "R=" + requests[i].first;
            if (!requests[i].second.empty()) text += "|" + requests[i].second;
            text += "\r\n";
        }
        WriteFile(Root() / "batch.ini", text);
    }

    // The usual command line of a scheduled job.
    std::string JobLine() const { return "/r=** /f=" + (Root() / "batch.ini").string() + " /t=" + kModel; }

    // Runs the built program in the run folder with `args` (split at blanks),
    // without a display, stopped after two minutes; its exit status (124 when
    // it had to be stopped). Its standard error is left in err_. `wrapper`:
    // words that start it (a command that limits it, then runs the rest).
    int RunProgram(const std::string& args, const std::vector<std::string>& wrapper = {}) {
        return AwaitProgram(StartProgram(args, wrapper));
    }

    // The same in two steps: the process started (in a process group of its
    // own, which a test may kill whole), then its end awaited.
    pid_t StartProgram(const std::string& args, const std::vector<std::string>& wrapper = {}) {
        const std::string program = std::string(CORVADET_BINARY_DIR) + "/src/app/corvadet";
        std::vector<std::string> words = wrapper;
        words.insert(words.end(), {"timeout", "120", program});
        for (std::size_t at = 0; at < args.size();) {
            const std::size_t blank = args.find(' ', at);
            words.push_back(args.substr(at, blank == std::string::npos ? std::string::npos : blank - at));
            at = blank == std::string::npos ? args.size() : blank + 1;
        }
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);

        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::strncmp(*e, "DISPLAY=", 8) == 0 || std::strncmp(*e, "WAYLAND_DISPLAY=", 16) == 0) continue;
            env.push_back(*e);
        }
        env.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, RunDir().c_str());
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), env.data());
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0 ? pid : -1;
    }

    int AwaitProgram(pid_t pid) {
        if (pid < 0) return -1;
        const std::string errFile = ErrFile();
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        // A killed group's members end each in their own time: the program
        // may still hold its port (the next job would find it in use) after
        // the process awaited here has gone.
        for (int wait = 0; wait < 1000 && GroupRuns(pid); ++wait) ::usleep(10000);
        err_ = ReadFile(errFile);
        std::filesystem::remove(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A process of process group `group` has not ended yet (one that has, a
    // zombie, has let go of its files and devices).
    static bool GroupRuns(pid_t group) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            std::ifstream in(entry.path() / "stat");
            std::string stat;
            std::getline(in, stat);
            // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
            const std::size_t close = stat.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream fields(stat.substr(close + 1));
            char state = 0;
            long ppid = 0;
            long pgrp = 0;
            if (!(fields >> state >> ppid >> pgrp)) continue;
            if (pgrp == group && state != 'Z' && state != 'X') return true;
        }
        return false;
    }

    // Kills the program started as `pid` (its whole process group) once it has
    // acknowledged `records` frames of the register since the first command
    // frame holding `token`, or after 30 s; the acknowledgements counted.
    int KillOnceAcknowledged(pid_t pid, const std::string& token, int records) {
        int acked = 0;
        for (int wait = 0; wait < 3000 && acked < records; ++wait) {
            ::usleep(10000);
            bool reading = false;
            acked = 0;
            for (const regsim::Received& r : sim_->ReceivedLog()) {
                if (r.kind == regsim::EventKind::kFrame && r.frame.body.find(token) != std::string::npos) reading = true;
                if (reading && r.kind == regsim::EventKind::kAck) ++acked;
            }
        }
        ::kill(-pid, SIGKILL);
        return acked;
    }

    // The batch error codes logged, in order, as "[005]".
    std::vector<std::string> LoggedCodes() const { return LoggedCodesIn(ErrLog()); }

    // The bodies of the command frames register `index` received, in order.
    std::vector<std::string> FramesTo(int index) const {
        std::vector<std::string> bodies;
        for (const regsim::Received& r : sim_->ReceivedLog())
            if (r.kind == regsim::EventKind::kFrame && r.registerIndex == index) bodies.push_back(r.frame.body);
        return bodies;
    }

    TempDir root_;
    std::unique_ptr<regsim::Simulator> sim_;
    std::map<int, regsim::Greeting> greetings_;
    std::string err_;
};

}  // namespace corvadet::test
