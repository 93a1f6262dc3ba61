// A modem on a pseudo-terminal, for the program's port: it answers each
// command line by a script ("OK" unless told otherwise), answers a dial with
// "CONNECT" and then carries the line to the register behind it (a
// simulator's pseudo-terminal), until the program escapes with "+++" or the
// test hangs it up.
//
// A pseudo-terminal has no modem lines, so this is the carrier as a port
// without them shows it: up from the modem's "CONNECT", down when the modem
// hangs up its side of the line (HangUp closes it, and the program's side
// reports the hang-up).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvadet::test {

class PtyModem {
public:
    // `farDevice`: the register behind the line; empty for none (a dial then
    // gets "NO CARRIER").
    explicit PtyModem(std::string farDevice = "") : farDevice_(std::move(farDevice)) {}
    ~PtyModem() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        CloseFd(master_);
        CloseFd(far_);
    }
    PtyModem(const PtyModem&) = delete;
    PtyModem& operator=(const PtyModem&) = delete;

    // The reply to a command line (without its CR), such as "ERROR"; before Start.
    void Answer(const std::string& command, const std::string& reply) { replies_[command] = reply; }

    // Opens the pseudo-terminal (and the far line) and starts answering.
    bool Start() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0) return false;
        // The program started later must not hold this side open: its hang-up would go unseen.
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        Raw(slave);
        // The program opens the slave by its name; this one only set it up.
        ::close(slave);
        slaveName_ = name;
        if (!farDevice_.empty()) {
            far_ = ::open(farDevice_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (far_ < 0) return false;
            Raw(far_);
        }
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    const std::string& SlaveName() const { return slaveName_; }

    // The command lines heard, in order.
    std::vector<std::string> Heard() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return heard_;
    }
    bool Online() const { return online_; }

    // The modem's carrier goes: it hangs up its side of the line (done when this returns).
    void HangUp() {
        hangUp_ = true;
        while (!hungUp_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    static void Raw(int fd) {
        termios tio{};
        if (::tcgetattr(fd, &tio) != 0) return;
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    static void CloseFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    void Say(int fd, const std::string& bytes) {
        if (fd >= 0) static_cast<void>(::write(fd, bytes.data(), bytes.size()));
    }

    void Command(const std::string& line) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            heard_.push_back(line);
        }
        const auto it = replies_.find(line);
        if (it != replies_.end()) {
            Say(master_, "\r\n" + it->second + "\r\n");
            return;
        }
        if (line.rfind("ATD", 0) == 0) {
            // A modem takes a moment to bring the carrier up.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (far_ < 0) {
                Say(master_, "\r\nNO CARRIER\r\n");
                return;
            }
            Say(master_, "\r\nCONNECT 38400\r\n");
            online_ = true;
            return;
        }
        Say(master_, "\r\nOK\r\n");
    }

    void FromProgram(const std::string& bytes) {
        if (online_) {
            // Three lone "+" a guard time apart leave the line for commands.
            if (bytes == "+") {
                if (++pluses_ == 3) {
                    pluses_ = 0;
                    online_ = false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    Say(master_, "\r\nOK\r\n");
                }
                return;
            }
            pluses_ = 0;
            Say(far_, bytes);
            return;
        }
        for (const char c : bytes) {
            if (c == '\r') {
                Command(line_);
                line_.clear();
            } else if (c != '\n') {
                line_ += c;
            }
        }
    }

    void Run() {
        char buf[512];
        while (!stop_) {
            if (hangUp_) {
                CloseFd(master_);
                online_ = false;
                hungUp_ = true;
                return;
            }
            pollfd fds[2] = {{master_, POLLIN, 0}, {far_, POLLIN, 0}};
            const nfds_t count = online_ && far_ >= 0 ? 2 : 1;
            if (::poll(fds, count, 20) <= 0) continue;
            if ((fds[0].revents & POLLIN) != 0) {
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) FromProgram(std::string(buf, static_cast<std::size_t>(n)));
            } else if ((fds[0].revents & (POLLHUP | POLLERR)) != 0) {
                // Nobody has the line open (yet, or any more).
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (count == 2 && (fds[1].revents & POLLIN) != 0) {
                const ssize_t n = ::read(far_, buf, sizeof buf);
                if (n > 0) Say(master_, std::string(buf, static_cast<std::size_t>(n)));
            }
        }
    }

    std::string farDevice_;
    std::map<std::string, std::string> replies_;
    int master_ = -1;
    int far_ = -1;
    std::string slaveName_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> hangUp_{false};
    std::atomic<bool> hungUp_{false};
    std::atomic<bool> online_{false};
    int pluses_ = 0;
    std::string line_;
    mutable std::mutex mutex_;
    std::vector<std::string> heard_;
};

}  // namespace corvadet::test
