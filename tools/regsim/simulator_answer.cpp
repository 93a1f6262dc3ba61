// How the registers answer what the PC sends: the register a message reaches,
// the fault script's reception faults, the handlers, and the ACK, NAK or SYN
// sent back.
#include "regsim/simulator.h"

#include <algorithm>
#include <utility>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {

using detail::Byte;
using detail::Ms;

void Simulator::HandlePiece(std::unique_lock<std::mutex>& lock, PieceKind kind, std::string raw) {
    Received event;
    event.raw = std::move(raw);
    event.registerIndex = AddressedIndex(event.raw);
    Station* target = nullptr;
    switch (kind) {
        case PieceKind::kFrame:
            event.frame = DecodeFrame(event.raw, options_.rs485);
            HandleFrame(lock, std::move(event));
            return;
        case PieceKind::kAck:
        case PieceKind::kNak:
            event.kind = kind == PieceKind::kAck ? EventKind::kAck : EventKind::kNak;
            target = ControlTarget(event.raw);
            if (!target) break;
            HandleReply(*target, std::move(event));
            return;
        case PieceKind::kHelloPoll:
            event.kind = EventKind::kHelloPoll;
            target = ControlTarget(event.raw);
            if (!target) break;
            HandlePoll(lock, std::move(event), target);
            return;
        case PieceKind::kEnq: {
            const char all = static_cast<char>(kBroadcastAddress);
            if (event.raw[1] == all && event.raw[2] == all) {
                event.kind = EventKind::kBroadcastEnq;
                HandlePoll(lock, std::move(event), nullptr);
                return;
            }
            event.kind = EventKind::kEnqPoll;
            target = options_.rs485 ? ControlTarget(event.raw) : nullptr;
            if (!target) break;
            HandlePoll(lock, std::move(event), target);
            return;
        }
        case PieceKind::kGarbage:
            event.kind = EventKind::kGarbage;
            event.registerIndex = kEveryRegister;
            Log(std::move(event));
            return;
    }
    event.kind = EventKind::kOtherAddress;
    Log(std::move(event));
}

void Simulator::HandleFrame(std::unique_lock<std::mutex>& lock, Received event) {
    const DecodedFrame& f = event.frame;
    const bool broadcast = options_.rs485 && f.address == kBroadcastAddress;
    Station* own = broadcast ? nullptr : StationAt(f.address);
    if (!own && !broadcast) {
        event.kind = EventKind::kOtherAddress;
        Log(std::move(event));
        return;
    }
    const bool good = f.fault == FrameFault::kNone;
    event.kind = !good ? EventKind::kBadFrame
                       : (f.kind == FrameKind::kBulk ? EventKind::kBulkFrame : EventKind::kFrame);
    if (own && event.kind == EventKind::kFrame && IsRepeat(*own, f)) {
        // The PC did not hear the ACK and says it again: the register took it
        // once, and it answers no frame the register sent since.
        event.kind = EventKind::kRepeat;
        if (const std::optional<FaultKind> fault = TakeReceptionFault(true)) {
            event.answer = *fault == FaultKind::kNak    ? Answer::kNak
                           : *fault == FaultKind::kBusy ? Answer::kBusy
                                                        : Answer::kNone;
        } else {
            event.answer = Answer::kAck;
        }
        SendAnswer(*own, event.answer);
        Log(std::move(event));
        return;
    }
    if (own) {
        // Any frame of the PC answers the frame the register has in flight, and
        // takes the line back from a register that was polled.
        own->inFlight.reset();
        own->polled = false;
    }
    // A fault or a refusal is answered by the register addressed (by the first
    // one for a broadcast).
    Station& refuser = own ? *own : stations_.front();

    if (const std::optional<FaultKind> fault = TakeReceptionFault(good)) {
        event.answer = *fault == FaultKind::kNak    ? Answer::kNak
                       : *fault == FaultKind::kBusy ? Answer::kBusy
                                                    : Answer::kNone;
    } else if (!good) {
        // A refused broadcast stays unanswered: every register would answer at once.
        event.answer = broadcast ? Answer::kNone : Answer::kNak;
    } else if (own && event.kind == EventKind::kFrame && TakeFault(FaultKind::kPollAnswerForAck)) {
        // The register is still answering the poll: the PC's frame gets its
        // identity again where the ACK belongs, and is not taken.
        event.answer = Answer::kNone;
        if (own->lastHelloPoll) QueueReaction(*own, CallHandler(lock, *own, *own->lastHelloPoll));
        Log(std::move(event));
        return;
    } else {
        if (own && event.kind == EventKind::kFrame) ++own->framesAccepted;
        const Answer byDefault = event.kind == EventKind::kFrame ? Answer::kAck : Answer::kNone;
        if (own) {
            event.answer = Answered(lock, *own, event, byDefault);
            if (event.kind == EventKind::kFrame && event.answer == Answer::kAck) own->taken = f;
        } else {
            event.answer = Answer::kNone;
            for (Station& station : stations_) {
                const Answer answer = Answered(lock, station, event, byDefault);
                if (event.answer == Answer::kNone) event.answer = answer;
            }
        }
        Log(std::move(event));
        return;
    }
    SendAnswer(refuser, event.answer);
    Log(std::move(event));
}

void Simulator::HandlePoll(std::unique_lock<std::mutex>& lock, Received event, Station* target) {
    if (TakeReceptionFault(false)) {
        event.answer = Answer::kNone;
        Log(std::move(event));
        return;
    }
    if (target && event.kind == EventKind::kHelloPoll && StillDelivering(*target)) {
        // A register that still has frames to say (the rest of a read the PC
        // stopped acknowledging: a job killed in the middle of it) answers the
        // hello poll with its next frame, not with its identity. Only once it
        // has said everything does a poll get the identity, so a new command
        // never reaches it in the middle of an earlier read.
        event.answer = Answer::kNone;
        for (Station& station : stations_) station.polled = false;
        target->polled = !target->queue.empty();
        if (target->inFlight) {
            // The PC has not answered its frame: it did not hear it.
            SendFrameBytes(*target, target->inFlight->bytes);
            target->inFlight->deadline = LineFree(Clock::now()) + Ms(options_.replyTimeoutMs);
        }
    } else if (target) {
        if (event.kind == EventKind::kHelloPoll) target->lastHelloPoll = event;
        event.answer = Answered(lock, *target, event, Answer::kNone);
        // One register talks at a time: the poll gives the turn to this one
        // alone. The turn lasts until the register has used it (it may still
        // have to wait out its gap); a register with nothing to say lets it pass.
        for (Station& station : stations_) station.polled = false;
        target->polled = !target->queue.empty();
    } else {
        // A broadcast poll gives no turn.
        event.answer = Answer::kNone;
        for (Station& station : stations_) {
            const Answer answer = Answered(lock, station, event, Answer::kNone);
            if (event.answer == Answer::kNone) event.answer = answer;
        }
    }
    Log(std::move(event));
}

bool Simulator::StillDelivering(const Station& station) {
    if (station.inFlight) return true;
    return std::any_of(station.queue.begin(), station.queue.end(), [](const OutItem& item) { return !item.raw; });
}

Answer Simulator::Answered(std::unique_lock<std::mutex>& lock, Station& station, const Received& event,
                           Answer byDefault) {
    const Reaction reaction = CallHandler(lock, station, event);
    const Answer answer = reaction.answer == Answer::kDefault ? byDefault : reaction.answer;
    SendAnswer(station, answer);
    QueueReaction(station, reaction);
    return answer;
}

void Simulator::HandleReply(Station& station, Received event) {
    if (event.kind == EventKind::kAck && station.inFlight && TakeFault(FaultKind::kAckGarbled)) {
        // Heard as noise: the frame in flight waits on, to be repeated.
        event.kind = EventKind::kGarbage;
        Log(std::move(event));
        return;
    }
    if (station.inFlight) {
        if (event.kind == EventKind::kAck || station.inFlight->repeatsLeft <= 0) {
            station.inFlight.reset();
        } else {
            --station.inFlight->repeatsLeft;
            SendFrameBytes(station, station.inFlight->bytes);
            station.inFlight->deadline = LineFree(Clock::now()) + Ms(options_.replyTimeoutMs);
        }
    }
    Log(std::move(event));
}

void Simulator::HandleIncomplete() {
    Received event;
    event.kind = EventKind::kIncomplete;
    event.raw = std::move(rx_);
    rx_.clear();
    rxArrive_.clear();
    event.registerIndex = AddressedIndex(event.raw);
    const bool frameStart = Byte(event.raw, 0) == kEot;
    Station* own = StationAt(event.raw.size() >= 2 ? std::optional<int>(Byte(event.raw, 1)) : std::nullopt);
    if (frameStart && own) {
        own->inFlight.reset();
        event.answer = TakeReceptionFault(false) ? Answer::kNone : Answer::kNak;
        SendAnswer(*own, event.answer);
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

Reaction Simulator::CallHandler(std::unique_lock<std::mutex>& lock, const Station& station, Received event) {
    Handler handler = station.handler;
    if (!handler) return {};
    event.registerIndex = station.index;
    inHandler_ = true;
    lock.unlock();
    Reaction reaction = handler(event);
    lock.lock();
    inHandler_ = false;
    return reaction;
}

void Simulator::SendAnswer(Station& station, Answer answer) {
    switch (answer) {
        case Answer::kAck: {
            std::string ack = EncodeControl(kAck, AddressOf(station));
            // Noise on the line: the byte that arrives is no ACK, nor anything else the PC knows.
            if (TakeFault(FaultKind::kOwnAckGarbled)) ack[0] = static_cast<char>(kAck | 0x80);
            const Clock::time_point now = Clock::now();
            int lateMs = options_.ackDelayMs;
            if (TakeFault(FaultKind::kAckGlued) || options_.joinAck) {
                station.heldAck += ack;
            } else if (TakeFault(FaultKind::kAckLate, &lateMs) || lateMs > 0 || !station.lateAcks.empty()) {
                // Never ahead of an ACK still due.
                Clock::time_point due = now + Ms(lateMs);
                if (!station.lateAcks.empty()) due = std::max(due, station.lateAcks.back());
                station.lateAcks.push_back(due);
            } else {
                Emit(std::move(ack));
            }
            station.notBefore = LineFree(now) + Ms(options_.gapMs);
            return;
        }
        case Answer::kNak: Emit(EncodeControl(kNak, AddressOf(station))); return;
        case Answer::kBusy: Emit(EncodeControl(kSyn, AddressOf(station))); return;
        case Answer::kDefault:
        case Answer::kNone: return;
    }
}

bool Simulator::IsRepeat(const Station& station, const DecodedFrame& frame) {
    return station.taken && station.taken->seq1 == frame.seq1 && station.taken->seq2 == frame.seq2 &&
           station.taken->body == frame.body;
}

void Simulator::Log(Received event) { received_.push_back(std::move(event)); }

}  // namespace corvadet::regsim
