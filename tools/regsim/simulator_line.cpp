// The register's line: the pseudo-terminal, the thread's wait loop, reading the
// PC's bytes and cutting them into messages, and writing the register's bytes.
#include "regsim/simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {
namespace {

// Sets the variable to -1 after closing, so Stop may run twice, or after a failed Start, without
// closing a number the system has since given to something else.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

using detail::Ms;

bool Simulator::Start() {
    // A joinable thread means the line is already up, so a second Start keeps the same terminal
    // and its name.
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
        // ReadMaster and FlushOutput loop until the master refuses, so it must not block. The pipe
        // is made last in the chain: when any step fails there are no pipe ends to close, only the
        // terminal pair.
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
    // The thread starts last, so Run finds the name, the pipe and stop_ already set.
    slaveName_ = name;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    stop_ = false;
    thread_ = std::thread(&Simulator::Run, this);
    return true;
}

void Simulator::Stop() {
    {
        // Run tests stop_ under this mutex. The lock must be given up before the join, because Run
        // has to take it again after ppoll before it can see stop_ and leave.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (thread_.joinable()) {
        // The byte stays in the pipe, so the wake-up is not lost when Run has tested stop_ but not
        // yet reached ppoll.
        Wake();
        thread_.join();
    }
    // Closed only after the join, so the thread cannot poll or read a descriptor that is gone.
    CloseFd(master_);
    CloseFd(slave_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
}

void Simulator::Wake() {
    const char b = 1;
    if (wakeWrite_ >= 0) (void)!::write(wakeWrite_, &b, 1);
}

// Each round waits, reads, handles messages, queues bytes and writes them, in that order, so a
// reaction to a message can leave in the same round. The mutex is released around ppoll to let
// other threads in.
void Simulator::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        const Clock::time_point now = Clock::now();
        // POLLOUT is asked for only when a byte is due. An idle line is nearly always writable, so
        // asking every time would turn the wait into a busy loop.
        const bool sendDue = !txDue_.empty() && txDue_.front() <= now;
        pollfd fds[2] = {
            {master_, static_cast<short>(POLLIN | (sendDue ? POLLOUT : 0)), 0},
            {wakeRead_, POLLIN, 0},
        };
        const std::optional<Clock::time_point> wake = NextWake(now);
        timespec timeout{};
        // A wake time already passed leaves the timeout at zero and ppoll returns at once; no wake
        // time at all means waiting for a descriptor. 1.5 s becomes tv_sec 1 and tv_nsec
        // 500000000.
        if (wake && *wake > now) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(*wake - now).count();
            timeout.tv_sec = static_cast<time_t>(ns / 1000000000);
            timeout.tv_nsec = static_cast<long>(ns % 1000000000);
        }
        lock.unlock();
        const int ready = ::ppoll(fds, 2, wake ? &timeout : nullptr, nullptr);
        lock.lock();
        if (stop_) break;
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            // A byte left in the pipe would end every later ppoll at once.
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

std::optional<Simulator::Clock::time_point> Simulator::NextWake(Clock::time_point now) const {
    std::optional<Clock::time_point> next = inputWake_;
    const auto consider = [&](Clock::time_point t) {
        if (!next || t < *next) next = t;
    };
    // Bytes already due are left to POLLOUT; counting them here would make the loop spin while the
    // line is full.
    if (!txDue_.empty() && txDue_.front() > now) consider(txDue_.front());
    for (const Station& station : stations_) {
        if (station.inFlight) consider(station.inFlight->deadline);
        if (!station.lateAcks.empty()) consider(station.lateAcks.front());
        // What waits only for its time wakes the loop at that time, or at once
        // when it has passed already: the loop may have gone round after
        // Transmit found it not yet due, and the register must not then stay
        // silent until the PC says something.
        if (station.inFlight || station.queue.empty() || !station.lateAcks.empty()) continue;
        const OutItem& front = station.queue.front();
        if (front.raw) {
            // A raw item needs both the gap to be over and its own time to come, hence the later
            // of the two.
            consider(std::max(station.notBefore, front.due));
        } else if (!options_.rs485 || station.polled || !station.heldAck.empty()) {
            // An RS-485 frame with neither a poll nor a held ACK gives no wake time, since
            // SendQueued would not send it however long it waited.
            consider(station.notBefore);
        }
    }
    return next;
}

Simulator::Clock::duration Simulator::ByteTime() const {
    // With no bit rate set, bytes take no time. At 9600 bit/s a byte takes 10 / 9600 s, about 1.04
    // ms.
    if (options_.bitRate <= 0) return Clock::duration::zero();
    constexpr double kBitsPerByte = 10.0;  // start bit, 8 data bits, stop bit
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kBitsPerByte / options_.bitRate));
}

Simulator::Clock::time_point Simulator::LineFree(Clock::time_point now) const { return std::max(now, txLineFree_); }

void Simulator::ReadMaster(Clock::time_point now) {
    char buffer[512];
    const Clock::duration byteTime = ByteTime();
    while (true) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            rx_.append(buffer, static_cast<std::size_t>(n));
            for (ssize_t i = 0; i < n; ++i) {
                // Bytes read in one go are spread out as the line would have carried them. At 10
                // ms a byte, three bytes read on an idle line at 0 arrive at 10, 20 and 30 ms. rx_
                // and rxArrive_ keep the same length.
                rxLineFree_ = std::max(now, rxLineFree_) + byteTime;
                rxArrive_.push_back(rxLineFree_);
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

void Simulator::ProcessInput(std::unique_lock<std::mutex>& lock, Clock::time_point now) {
    inputWake_.reset();
    while (!stop_) {
        std::size_t arrived = 0;
        while (arrived < rxArrive_.size() && rxArrive_[arrived] <= now) ++arrived;
        // Only bytes whose arrival time has come are shown to NextPiece, so no message is
        // recognised before its last byte is in.
        const std::optional<Piece> piece = NextPiece(std::string_view(rx_).substr(0, arrived), options_.rs485);
        if (!piece) {
            if (arrived < rx_.size()) {
                inputWake_ = rxArrive_[arrived];
            } else if (!rx_.empty()) {
                const Clock::time_point silent = rxArrive_.back() + Ms(options_.charTimeoutMs);
                if (now >= silent) {
                    HandleIncomplete();
                } else {
                    inputWake_ = silent;
                }
            }
            return;
        }
        // The answer delay counts from the message's last byte. Until it is over the message stays
        // at the front of rx_, which also holds back those behind it.
        const Clock::time_point answered = rxArrive_[piece->size - 1] + Ms(options_.answerMs);
        if (now < answered) {
            inputWake_ = answered;
            return;
        }
        std::string raw = rx_.substr(0, piece->size);
        rx_.erase(0, piece->size);
        rxArrive_.erase(rxArrive_.begin(), rxArrive_.begin() + static_cast<std::ptrdiff_t>(piece->size));
        HandlePiece(lock, piece->kind, std::move(raw));
    }
}

void Simulator::FlushOutput() {
    const Clock::time_point now = Clock::now();
    while (!tx_.empty()) {
        // Only the bytes whose time on the line is over have reached the PC.
        std::size_t due = 0;
        while (due < txDue_.size() && txDue_[due] <= now) ++due;
        if (due == 0) return;
        // The write may take fewer bytes than offered, so tx_ and txDue_ both lose exactly n and
        // stay in step.
        const ssize_t n = ::write(master_, tx_.data(), due);
        if (n > 0) {
            tx_.erase(0, static_cast<std::size_t>(n));
            txDue_.erase(txDue_.begin(), txDue_.begin() + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;  // the line is full: POLLOUT brings us back
    }
}

}  // namespace corvadet::regsim
