// What a test tells the simulated register, and what the register reports back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "regsim/wire.h"

namespace corvadet::regsim {

// One step of a fault script. Steps run in order: the first step waits for the
// event it applies to, and other events meanwhile pass normally.
enum class FaultKind {
    kNak,          // answer the next `count` good frames with NAK (not handled)
    kSilent,       // give no answer at all to the next `count` messages (frames, polls)
    kBusy,         // answer the next `count` good frames with SYN (not handled)
    kBadChecksum,  // send the next frame with a wrong checksum (a repeat is correct)
    kCutShort,     // send only the first `count` bytes of the next frame (0: all but
                   // STX, checksum and ETX); a repeat is whole
    kAckGlued,     // send the next ACK glued to the start of the register's next
                   // frame, in one write (alone when it has nothing more to say)
    kAckGarbled,   // the PC's next ACK reaches the register garbled: it is not taken,
                   // and the register repeats its frame after `replyTimeoutMs`
    kAckLate,      // send the next ACK `count` ms late; what the register says next
                   // (its ACK of a repeat meanwhile included) follows it
    kOwnAckGarbled,  // the register's next ACK reaches the PC garbled: its first byte
                     // arrives as 134 (ACK with the top bit flipped), any address bytes
                     // as they are; the register goes on as after any ACK
    kPollAnswerForAck,  // the next good command frame gets, in place of its ACK, what the
                        // register last said to a hello poll (its identity, as a new frame):
                        // a register still answering the poll; the frame is not taken
};

struct Fault {
    FaultKind kind = FaultKind::kNak;
    int count = 1;

    static Fault Nak(int n = 1) { return {FaultKind::kNak, n}; }
    static Fault Silent(int n = 1) { return {FaultKind::kSilent, n}; }
    static Fault Busy(int n = 1) { return {FaultKind::kBusy, n}; }
    static Fault BadChecksum() { return {FaultKind::kBadChecksum, 1}; }
    static Fault CutShort(int keep = 0) { return {FaultKind::kCutShort, keep}; }
    static Fault AckGlued() { return {FaultKind::kAckGlued, 1}; }
    static Fault AckGarbled() { return {FaultKind::kAckGarbled, 1}; }
    static Fault AckLate(int ms) { return {FaultKind::kAckLate, ms}; }
    static Fault OwnAckGarbled() { return {FaultKind::kOwnAckGarbled, 1}; }
    static Fault PollAnswerForAck() { return {FaultKind::kPollAnswerForAck, 1}; }
};

// How the register answers a message from the PC.
enum class Answer {
    kDefault,  // ACK for a command frame; nothing for a bulk frame or a poll
    kAck,
    kNak,
    kBusy,  // SYN
    kNone,
};

// A frame the register is to send.
struct OutFrame {
    OutFrame() = default;
    explicit OutFrame(std::string frameBody, bool waitForReply = true)
        : body(std::move(frameBody)), expectReply(waitForReply) {}

    std::string body;
    // Sequence numbers (0 to 95) to put in; by default the register's own:
    // first = its count of frames sent, second = its count of command frames
    // accepted (both modulo 96).
    std::optional<int> seq1;
    std::optional<int> seq2;
    // Wait for the PC's ACK (or any frame) before the next frame, repeating this
    // one after a NAK or a silence. False for answers the PC does not acknowledge.
    bool expectReply = true;
    // In a handler's reaction: `body` goes out as it is, with no framing and no
    // wait for a reply, `afterMs` after the item before it was queued (such as
    // the SYNs of a busy register).
    bool raw = false;
    int afterMs = 0;
};

enum class EventKind {
    kFrame,         // good command frame for this register
    kRepeat,        // the command frame this register took last, again: acknowledged, not handled
    kBulkFrame,     // good bulk frame (broadcast on RS-485)
    kBadFrame,      // frame refused by DecodeFrame (see frame.fault)
    kIncomplete,    // bytes that stopped before a whole message
    kAck,           // the PC acknowledged
    kNak,           // the PC refused
    kHelloPoll,     // DLE or DC1 (raw[0] tells which)
    kEnqPoll,       // ENQ to this register (RS-485)
    kBroadcastEnq,  // ENQ 192 192
    kGarbage,       // bytes that start no message
    kOtherAddress,  // a message for no register on the line (RS-485); ignored
};

// Received::registerIndex of a message for every register (address 192) or for
// none in particular (bytes that start no message).
inline constexpr int kEveryRegister = -1;

// One message received from the PC, as logged.
struct Received {
    EventKind kind = EventKind::kGarbage;
    std::string raw;
    // The register the message is for: on RS-485 from its address byte
    // (160 + index; any byte outside 160 to 175 gives kEveryRegister), on a
    // direct line the one register. A handler called for a
    // broadcast sees its own register's index here; the log keeps kEveryRegister.
    int registerIndex = kEveryRegister;
    DecodedFrame frame;          // frames only
    // What the register answered (kAck, kNak, kBusy or kNone); for a broadcast,
    // the first register that answered.
    Answer answer = Answer::kNone;
};

// The register's reaction to a message, decided by the handler.
struct Reaction {
    Answer answer = Answer::kDefault;
    std::vector<OutFrame> frames;  // queued after the answer
};

// Called on the simulator's thread for each good frame, bulk frame, hello poll
// and ENQ (addressed or broadcast), not for messages a fault swallowed; a
// broadcast calls the handler of each register on the line in turn. The frames
// of the reaction are queued by the register the handler was called for. It may
// call the Simulator's methods, except Stop(). Later behaviour of the register
// (identity answer, record requests, deliveries) plugs in here.
using Handler = std::function<Reaction(const Received&)>;

}  // namespace corvadet::regsim
