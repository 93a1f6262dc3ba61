// The registers' outgoing frames: each register's queue and its one frame in
// flight with its repeats, the line's gap between frames, and the send faults
// of the fault script.
#include "regsim/simulator.h"

#include <algorithm>
#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {
namespace {

constexpr int kSequenceModulo = 96;  // sequence bytes stay within 32 to 127

}  // namespace

using detail::Ms;

// Delays of raw items add up: 100 ms and then 50 ms fall due at 100 and 150 ms from now. Ordinary
// frames have no due time but keep their place in the queue.
void Simulator::QueueReaction(Station& station, const Reaction& reaction) {
    Clock::time_point due = Clock::now();
    for (const OutFrame& frame : reaction.frames) {
        if (frame.raw) {
            due += Ms(frame.afterMs);
            station.queue.push_back(OutItem{true, frame.body, {}, due});
        } else {
            station.queue.push_back(OutItem{false, {}, frame, {}});
        }
    }
}

// Overdue frames come first: once the repeats are used up the frame is given up, and SendQueued
// can move on to the next in the same call.
void Simulator::Transmit(Clock::time_point now) {
    for (Station& station : stations_) {
        std::optional<InFlight>& inFlight = station.inFlight;
        if (!inFlight || now < inFlight->deadline) continue;
        if (inFlight->repeatsLeft > 0) {
            --inFlight->repeatsLeft;
            // Repeats start from the undamaged bytes and keep their sequence numbers, so a fault
            // spoils one sending only, unless the script has another.
            SendFrameBytes(station, inFlight->bytes);
            inFlight->deadline = LineFree(now) + Ms(options_.replyTimeoutMs);
        } else {
            inFlight.reset();
        }
    }
    for (Station& station : stations_) SendQueued(station, now);
}

bool Simulator::SendAcks(Station& station, Clock::time_point now) {
    while (!station.lateAcks.empty() && station.lateAcks.front() <= now) {
        Emit(EncodeControl(kAck, AddressOf(station)));
        station.lateAcks.pop_front();
        station.notBefore = LineFree(now) + Ms(options_.gapMs);
    }
    // What the register says next waits for its ACKs.
    if (!station.lateAcks.empty()) return false;
    // Only an ordinary frame can carry the held ACK. Ahead of a raw item, an empty queue or a
    // frame still in flight, the ACK goes out alone.
    const bool frameNext = !station.inFlight && !station.queue.empty() && !station.queue.front().raw;
    if (!station.heldAck.empty() && !frameNext) {
        Emit(std::move(station.heldAck));
        // A moved-from string need not be empty, and emptiness is the test for a held ACK.
        station.heldAck.clear();
        station.notBefore = LineFree(now) + Ms(options_.gapMs);
    }
    return true;
}

void Simulator::SendQueued(Station& station, Clock::time_point now) {
    if (!SendAcks(station, now)) return;
    while (!station.inFlight && !station.queue.empty()) {
        // An ACK joined to the next frame goes out with it at once: the PC's
        // frame gave the register the turn.
        const bool joining = !station.heldAck.empty();
        if (!joining && now < station.notBefore) return;
        OutItem& item = station.queue.front();
        if (item.raw) {
            if (now < item.due) return;
            Emit(std::move(item.bytes));
            station.queue.pop_front();
            continue;
        }
        // One poll allows one frame, because polled is cleared just below.
        if (options_.rs485 && !station.polled && !joining) return;
        station.polled = false;
        ++station.framesSent;
        const OutFrame frame = std::move(item.frame);
        station.queue.pop_front();
        // Numbers given by the script win. Otherwise the counters wrap: a count of 95 gives 95 and
        // 96 gives 0.
        const int seq1 = frame.seq1.value_or(station.framesSent % kSequenceModulo);
        const int seq2 = frame.seq2.value_or(station.framesAccepted % kSequenceModulo);
        const std::string good = EncodeFrame(frame.body, seq1, seq2, AddressOf(station));
        SendFrameBytes(station, good);
        station.notBefore = LineFree(now) + Ms(options_.gapMs);
        if (frame.expectReply) {
            // SendFrameBytes has already moved the line's free time, so the reply timeout starts
            // after the frame's last byte. With maxRepeats 2 the frame goes out at most three
            // times.
            station.inFlight = InFlight{good, options_.maxRepeats, LineFree(now) + Ms(options_.replyTimeoutMs)};
        }
    }
}

void Simulator::SendFrameBytes(Station& station, const std::string& good) {
    std::string bytes = good;
    int keep = 0;
    if (TakeFault(FaultKind::kBadChecksum)) {
        // The checksum stands just before ETX. Adding one within 7 bits always gives a different
        // but possible value: 127 becomes 0, sent as 40.
        const int value = static_cast<unsigned char>(bytes[bytes.size() - 2]) - kLengthOffset;
        bytes[bytes.size() - 2] = static_cast<char>(((value + 1) & 127) + kLengthOffset);
    } else if (TakeFault(FaultKind::kCutShort, &keep)) {
        // At least one byte is always lost. Without a count, the cut takes STX, checksum and ETX.
        const std::size_t kept = keep > 0 ? std::min<std::size_t>(static_cast<std::size_t>(keep), bytes.size() - 1)
                                           : bytes.size() - 3;
        bytes.resize(kept);
    }
    // The ACK is joined after the fault is applied, so it stays whole and a cut counts frame bytes
    // only.
    Emit(station.heldAck + bytes);
    station.heldAck.clear();
}

// Gives each byte the moment its time on the line ends, queued behind earlier output. tx_ and
// txDue_ must grow together, since FlushOutput matches them by index.
void Simulator::Emit(std::string bytes) {
    const Clock::time_point now = Clock::now();
    const Clock::duration byteTime = ByteTime();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        txLineFree_ = std::max(now, txLineFree_) + byteTime;
        txDue_.push_back(txLineFree_);
    }
    tx_ += bytes;
    sent_.push_back(std::move(bytes));
}

}  // namespace corvadet::regsim
