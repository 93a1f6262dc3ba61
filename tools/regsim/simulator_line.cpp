// The register's line: the pseudo-terminal, the thread's wait loop, reading the
// PC's bytes and cutting them into messages, and writing the register's bytes.
#include "regsim/simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {
namespace {

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

using detail::Ms;

bool Simulator::Start() {
    if (thread_.joinable()) return true;
    lastError_ = CheckRegisters();
    if (!lastError_.empty()) return false;
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
        lastError_ = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    char name[PATH_MAX];
    int wake[2] = {-1, -1};
    termios tio{};
    bool ok = ::ttyname_r(slave_, name, sizeof name) == 0 && ::tcgetattr(slave_, &tio) == 0;
    if (ok) {
        // Raw from the start: the line must carry every byte unchanged even
        // before the program under test sets the port up.
        ::cfmakeraw(&tio);
        ok = ::tcsetattr(slave_, TCSANOW, &tio) == 0 &&
             ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) == 0 &&
             ::fcntl(master_, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(slave_, F_SETFD, FD_CLOEXEC) == 0 &&
             ::pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0;
    }
    if (!ok) {
        lastError_ = std::string("pseudo-terminal setup: ") + std::strerror(errno);
        CloseFd(master_);
        CloseFd(slave_);
        return false;
    }
    slaveName_ = name;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    stop_ = false;
    thread_ = std::thread(&Simulator::Run, this);
    return true;
}

void Simulator::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (thread_.joinable()) {
        Wake();
        thread_.join();
    }
    CloseFd(master_);
    CloseFd(slave_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void Simulator::Wake() {
    const char b = 1;
    if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, &b, 1);
}

void Simulator::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        pollfd fds[2] = {
            {master_, static_cast<short>(POLLIN | (tx_.empty() ? 0 : POLLOUT)), 0},
            {wakeRead_, POLLIN, 0},
        };
        const int timeout = NextWakeMs(Clock::now());
        lock.unlock();
        const int ready = ::poll(fds, 2, timeout);
        lock.lock();
        if (stop_) break;
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (ready > 0 && (fds[0].revents & POLLIN) != 0) ReadMaster(Clock::now());
        ProcessInput(lock, Clock::now());
        Transmit(Clock::now());
        FlushOutput();
        changed_.notify_all();
    }
}

int Simulator::NextWakeMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    const auto consider = [&](Clock::time_point t) {
        if (!next || t < *next) next = t;
    };
    if (!rx_.empty()) consider(lastRx_ + Ms(options_.charTimeoutMs));
    for (const Station& station : stations_) {
        if (station.inFlight) consider(station.inFlight->deadline);
        const bool waitsOutGap = !station.inFlight && !station.queue.empty() && station.notBefore > now;
        if (waitsOutGap) consider(station.notBefore);
    }
    if (!next) return -1;
    if (*next <= now) return 0;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(*next - now).count()) + 1;
}

void Simulator::ReadMaster(Clock::time_point now) {
    char buffer[512];
    while (true) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            rx_.append(buffer, static_cast<std::size_t>(n));
            lastRx_ = now;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

void Simulator::ProcessInput(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    while (!stop_) {
        const std::optional<Piece> piece = NextPiece(rx_, options_.rs485);
        if (!piece) {
            if (!rx_.empty() && now - lastRx_ >= Ms(options_.charTimeoutMs)) HandleIncomplete();
            return;
        }
        std::string raw = rx_.substr(0, piece->size);
        rx_.erase(0, piece->size);
        HandlePiece(lock, piece->kind, std::move(raw));
    }
}

void Simulator::FlushOutput() {
    while (!tx_.empty()) {
        const ssize_t n = ::write(master_, tx_.data(), tx_.size());
        if (n > 0) {
            tx_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // the line is full: POLLOUT brings us back
    }
}

}  // namespace corvadet::regsim
