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

namespace corvadet::regsim {
namespace {

constexpr int kSequenceModulo = 96;  // sequence bytes stay within 32 to 127

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

std::chrono::milliseconds Ms(int ms) { return std::chrono::milliseconds(ms); }

}  // namespace

Simulator::Simulator(Options options) : options_(options) {}

Simulator::~Simulator() { Stop(); }

bool Simulator::Start() {
    if (thread_.joinable()) return true;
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

// --- the API side ---

void Simulator::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = std::move(handler);
}

void Simulator::QueueFaults(const std::vector<Fault>& faults) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_.insert(faults_.end(), faults.begin(), faults.end());
    }
    Wake();
}

std::size_t Simulator::PendingFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_.size();
}

void Simulator::QueueFrame(OutFrame frame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(OutItem{false, {}, std::move(frame)});
    }
    Wake();
}

void Simulator::QueueRaw(std::string bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(OutItem{true, std::move(bytes), {}});
    }
    Wake();
}

std::vector<Received> Simulator::ReceivedLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::string> Simulator::SentLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

void Simulator::ClearLogs() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
    sent_.clear();
}

bool Simulator::WaitReceived(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Ms(timeoutMs), [&] { return received_.size() >= count; });
}

bool Simulator::WaitSent(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Ms(timeoutMs), [&] { return sent_.size() >= count; });
}

bool Simulator::WaitIdle(int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, Ms(timeoutMs), [&] {
        return queue_.empty() && !inFlight_ && heldAck_.empty() && tx_.empty() && rx_.empty() &&
               !inHandler_;
    });
}

// --- the register's thread ---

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
    if (inFlight_) consider(inFlight_->deadline);
    if (!inFlight_ && !queue_.empty() && notBefore_ > now) consider(notBefore_);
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

std::optional<int> Simulator::OwnAddress() const {
    if (!options_.rs485) return std::nullopt;
    return kFirstAddress + options_.registerIndex;
}

bool Simulator::ForThisRegister(const std::string& raw) const {
    if (!options_.rs485) return true;
    const char own = static_cast<char>(*OwnAddress());
    return raw.size() >= 3 && raw[1] == own && raw[2] == own;
}

void Simulator::HandlePiece(std::unique_lock<std::mutex>& lock, PieceKind kind, std::string raw) {
    Received event;
    event.raw = std::move(raw);
    switch (kind) {
        case PieceKind::kFrame:
            event.frame = DecodeFrame(event.raw, options_.rs485);
            HandleFrame(lock, std::move(event));
            return;
        case PieceKind::kAck:
        case PieceKind::kNak:
            event.kind = kind == PieceKind::kAck ? EventKind::kAck : EventKind::kNak;
            if (!ForThisRegister(event.raw)) break;
            HandleReply(std::move(event));
            return;
        case PieceKind::kHelloPoll:
            event.kind = EventKind::kHelloPoll;
            if (!ForThisRegister(event.raw)) break;
            HandlePoll(lock, std::move(event), true);
            return;
        case PieceKind::kEnq: {
            const char all = static_cast<char>(kBroadcastAddress);
            if (event.raw[1] == all && event.raw[2] == all) {
                event.kind = EventKind::kBroadcastEnq;
                HandlePoll(lock, std::move(event), false);
                return;
            }
            event.kind = EventKind::kEnqPoll;
            if (!options_.rs485 || !ForThisRegister(event.raw)) break;
            HandlePoll(lock, std::move(event), true);
            return;
        }
        case PieceKind::kGarbage:
            event.kind = EventKind::kGarbage;
            Log(std::move(event));
            return;
    }
    event.kind = EventKind::kOtherAddress;
    Log(std::move(event));
}

void Simulator::HandleFrame(std::unique_lock<std::mutex>& lock, Received event) {
    const DecodedFrame& f = event.frame;
    const bool broadcast = options_.rs485 && f.address == kBroadcastAddress;
    const bool ours = !options_.rs485 || f.address == OwnAddress();
    if (!ours && !broadcast) {
        event.kind = EventKind::kOtherAddress;
        Log(std::move(event));
        return;
    }
    const bool good = f.fault == FrameFault::kNone;
    event.kind = !good ? EventKind::kBadFrame
                       : (f.kind == FrameKind::kBulk ? EventKind::kBulkFrame : EventKind::kFrame);
    if (ours) {
        // Any frame of the PC answers the frame the register has in flight, and
        // takes the line back from a register that was polled.
        inFlight_.reset();
        polled_ = false;
    }

    if (const std::optional<FaultKind> fault = TakeReceptionFault(good)) {
        event.answer = *fault == FaultKind::kNak    ? Answer::kNak
                       : *fault == FaultKind::kBusy ? Answer::kBusy
                                                    : Answer::kNone;
    } else if (!good) {
        // A refused broadcast stays unanswered: every register would answer at once.
        event.answer = broadcast ? Answer::kNone : Answer::kNak;
    } else {
        if (event.kind == EventKind::kFrame) ++framesAccepted_;
        const Reaction reaction = CallHandler(lock, event);
        event.answer = reaction.answer;
        if (event.answer == Answer::kDefault) {
            event.answer = event.kind == EventKind::kFrame ? Answer::kAck : Answer::kNone;
        }
        SendAnswer(event.answer);
        QueueReaction(reaction);
        Log(std::move(event));
        return;
    }
    SendAnswer(event.answer);
    Log(std::move(event));
}

void Simulator::HandlePoll(std::unique_lock<std::mutex>& lock, Received event, bool grantsTurn) {
    if (TakeReceptionFault(false)) {
        event.answer = Answer::kNone;
        Log(std::move(event));
        return;
    }
    const Reaction reaction = CallHandler(lock, event);
    event.answer = reaction.answer == Answer::kDefault ? Answer::kNone : reaction.answer;
    SendAnswer(event.answer);
    QueueReaction(reaction);
    // The turn lasts until the register has used it (it may still have to wait
    // out its gap); a register with nothing to say lets it pass.
    if (grantsTurn) polled_ = !queue_.empty();
    Log(std::move(event));
}

void Simulator::HandleReply(Received event) {
    if (inFlight_) {
        if (event.kind == EventKind::kAck || inFlight_->repeatsLeft <= 0) {
            inFlight_.reset();
        } else {
            --inFlight_->repeatsLeft;
            inFlight_->deadline = Clock::now() + Ms(options_.replyTimeoutMs);
            SendFrameBytes(inFlight_->bytes);
        }
    }
    Log(std::move(event));
}

void Simulator::HandleIncomplete() {
    Received event;
    event.kind = EventKind::kIncomplete;
    event.raw = std::move(rx_);
    rx_.clear();
    const bool frameStart = static_cast<unsigned char>(event.raw[0]) == kEot;
    const bool ours = !options_.rs485 ||
                      (event.raw.size() >= 2 && event.raw[1] == static_cast<char>(*OwnAddress()));
    if (frameStart && ours) {
        inFlight_.reset();
        event.answer = TakeReceptionFault(false) ? Answer::kNone : Answer::kNak;
        SendAnswer(event.answer);
    }
    Log(std::move(event));
}

std::optional<FaultKind> Simulator::TakeReceptionFault(bool goodFrame) {
    if (faults_.empty()) return std::nullopt;
    Fault& head = faults_.front();
    const bool applies = head.kind == FaultKind::kSilent ||
                         (goodFrame && (head.kind == FaultKind::kNak || head.kind == FaultKind::kBusy));
    if (!applies) return std::nullopt;
    const FaultKind kind = head.kind;
    if (--head.count <= 0) faults_.pop_front();
    return kind;
}

bool Simulator::TakeFault(FaultKind kind, int* count) {
    if (faults_.empty() || faults_.front().kind != kind) return false;
    if (count) *count = faults_.front().count;
    faults_.pop_front();
    return true;
}

Reaction Simulator::CallHandler(std::unique_lock<std::mutex>& lock, const Received& event) {
    Handler handler = handler_;
    if (!handler) return {};
    inHandler_ = true;
    lock.unlock();
    Reaction reaction = handler(event);
    lock.lock();
    inHandler_ = false;
    return reaction;
}

void Simulator::SendAnswer(Answer answer) {
    switch (answer) {
        case Answer::kAck: {
            std::string ack = EncodeControl(kAck, OwnAddress());
            if (TakeFault(FaultKind::kAckGlued)) {
                heldAck_ = std::move(ack);
            } else {
                Emit(std::move(ack));
            }
            notBefore_ = Clock::now() + Ms(options_.gapMs);
            return;
        }
        case Answer::kNak: Emit(EncodeControl(kNak, OwnAddress())); return;
        case Answer::kBusy: Emit(EncodeControl(kSyn, OwnAddress())); return;
        case Answer::kDefault:
        case Answer::kNone: return;
    }
}

void Simulator::QueueReaction(const Reaction& reaction) {
    for (const OutFrame& frame : reaction.frames) queue_.push_back(OutItem{false, {}, frame});
}

void Simulator::Transmit(Clock::time_point now) {
    if (inFlight_ && now >= inFlight_->deadline) {
        if (inFlight_->repeatsLeft > 0) {
            --inFlight_->repeatsLeft;
            inFlight_->deadline = now + Ms(options_.replyTimeoutMs);
            SendFrameBytes(inFlight_->bytes);
        } else {
            inFlight_.reset();
        }
    }
    while (!inFlight_ && !queue_.empty() && now >= notBefore_) {
        OutItem& item = queue_.front();
        if (item.raw) {
            Emit(std::move(item.bytes));
            queue_.pop_front();
            continue;
        }
        if (options_.rs485 && !polled_) return;
        polled_ = false;
        ++framesSent_;
        const OutFrame frame = std::move(item.frame);
        queue_.pop_front();
        const int seq1 = frame.seq1.value_or(framesSent_ % kSequenceModulo);
        const int seq2 = frame.seq2.value_or(framesAccepted_ % kSequenceModulo);
        const std::string good = EncodeFrame(frame.body, seq1, seq2, OwnAddress());
        SendFrameBytes(good);
        notBefore_ = now + Ms(options_.gapMs);
        if (frame.expectReply) {
            inFlight_ = InFlight{good, options_.maxRepeats, now + Ms(options_.replyTimeoutMs)};
        }
    }
}

void Simulator::SendFrameBytes(const std::string& good) {
    std::string bytes = good;
    int keep = 0;
    if (TakeFault(FaultKind::kBadChecksum)) {
        const int value = static_cast<unsigned char>(bytes[bytes.size() - 2]) - kLengthOffset;
        bytes[bytes.size() - 2] = static_cast<char>(((value + 1) & 127) + kLengthOffset);
    } else if (TakeFault(FaultKind::kCutShort, &keep)) {
        const std::size_t kept = keep > 0 ? std::min<std::size_t>(static_cast<std::size_t>(keep), bytes.size() - 1)
                                           : bytes.size() - 3;
        bytes.resize(kept);
    }
    Emit(heldAck_ + bytes);
    heldAck_.clear();
}

void Simulator::Emit(std::string bytes) {
    tx_ += bytes;
    sent_.push_back(std::move(bytes));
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

void Simulator::Log(Received event) { received_.push_back(std::move(event)); }

}  // namespace corvadet::regsim
