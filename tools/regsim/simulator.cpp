// The simulator's public side: construction and the thread-safe calls a test
// makes while the register's thread runs (see simulator_line.cpp).
#include "regsim/simulator.h"

#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {

using detail::Ms;

// The stations are created only here, with registerIndex at the front, and QueueRaw relies on that
// order. Out-of-range or repeated indices are stored as given; CheckRegisters is what reports
// them.
Simulator::Simulator(Options options) : options_(std::move(options)) {
    stations_.emplace_back();
    stations_.back().index = options_.registerIndex;
    for (int index : options_.moreRegisters) {
        stations_.emplace_back();
        stations_.back().index = index;
    }
}

Simulator::~Simulator() { Stop(); }

// Needs no lock, since neither the stations nor their indices change after construction.
std::vector<int> Simulator::Registers() const {
    std::vector<int> indices;
    for (const Station& station : stations_) indices.push_back(station.index);
    return indices;
}

// Each station gets its own copy, and CallHandler copies it again for each message, so state a
// handler must keep between calls has to be captured by reference or pointer. A call already
// running finishes with the old handler.
void Simulator::SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Station& station : stations_) station.handler = handler;
}

bool Simulator::SetHandler(int registerIndex, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    Station* station = StationOf(registerIndex);
    if (!station) return false;
    station->handler = std::move(handler);
    return true;
}

void Simulator::QueueFaults(const std::vector<Fault>& faults) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_.insert(faults_.end(), faults.begin(), faults.end());
    }
    Wake();
}

// A step stays until its count is used up: Nak(3) counts as one pending step until the third good
// frame has taken it.
std::size_t Simulator::PendingFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_.size();
}

void Simulator::QueueFrame(OutFrame frame) { QueueFrame(options_.registerIndex, std::move(frame)); }

bool Simulator::QueueFrame(int registerIndex, OutFrame frame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Station* station = StationOf(registerIndex);
        if (!station) return false;
        station->queue.push_back(OutItem{false, {}, std::move(frame), {}});
    }
    Wake();
    return true;
}

void Simulator::QueueRaw(std::string bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stations_.front().queue.push_back(OutItem{true, std::move(bytes), {}, {}});
    }
    Wake();
}

std::vector<Received> Simulator::ReceivedLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<Received> Simulator::ReceivedLog(std::size_t from) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // An index past the end, as after ClearLogs, gives an empty result and never reaches the
    // iterator arithmetic.
    if (from >= received_.size()) return {};
    return std::vector<Received>(received_.begin() + static_cast<std::ptrdiff_t>(from), received_.end());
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

// The count is the log's total since it was last cleared: with 3 entries logged, waiting for the
// next one takes 4.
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
        for (const Station& station : stations_) {
            if (!station.queue.empty() || station.inFlight || !station.heldAck.empty() || !station.lateAcks.empty())
                return false;
        }
        // A handler runs with the lock released and its reaction not yet queued, so inHandler_
        // must count as busy. Unused fault steps do not, nor do bytes the PC wrote that are not
        // yet in rx_.
        return tx_.empty() && rx_.empty() && !inHandler_;
    });
}

}  // namespace corvadet::regsim
