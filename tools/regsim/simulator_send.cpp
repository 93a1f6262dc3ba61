// The register's outgoing frames: the queue, one frame in flight with its
// repeats, the gap between frames, and the send faults of the fault script.
#include "regsim/simulator.h"

#include <algorithm>
#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {
namespace {

constexpr int kSequenceModulo = 96;  // sequence bytes stay within 32 to 127

}  // namespace

using detail::Ms;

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

}  // namespace corvadet::regsim
