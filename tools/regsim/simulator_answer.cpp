// How the register answers what the PC sends: addressing, the fault script's
// reception faults, the handler, and the ACK, NAK or SYN it sends back.
#include "regsim/simulator.h"

#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {

using detail::Ms;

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

void Simulator::Log(Received event) { received_.push_back(std::move(event)); }

}  // namespace corvadet::regsim
