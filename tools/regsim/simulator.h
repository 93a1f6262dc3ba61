// A simulated register on the far end of a pseudo-terminal.
//
// Start() opens a pseudo-terminal pair: the simulator works the master side on
// a thread of its own; the program under test opens SlaveName() as its serial
// port. Every method is thread-safe, so a test drives the program's side
// synchronously and checks what the register saw and said.
//
// Line behaviour:
//  - a good command frame is answered ACK (the handler may choose otherwise)
//    and passed to the handler; a refused frame is answered NAK (never on the
//    broadcast address); bulk frames get no answer unless the handler gives one;
//  - a good command frame equal to the one the register took last (the same
//    echoed sequence numbers and body) is the PC's repeat: it is acknowledged
//    again, logged as kRepeat and not handled, and it answers no frame of the
//    register;
//  - the register's frames go out one at a time: after each it waits for the
//    PC's ACK or any frame, repeats it after a NAK or `replyTimeoutMs` of
//    silence (at most `maxRepeats` times), and leaves `gapMs` after its own
//    ACK or frame before the next frame, so two never arrive as one read;
//  - `joinAck`: the register writes its ACK and the first frame it has to say
//    next in one write, with no gap (on RS-485 the PC's frame gives it the
//    turn); with nothing to say the ACK goes alone;
//  - `ackDelayMs`: its ACK to a frame goes out that late (a register slower
//    than the PC's wait for it), and its next frame `gapMs` after that;
//  - on RS-485 a new frame goes out only when the register is polled (ENQ to its
//    address or a hello poll) while it has one queued; repeats need no poll;
//  - a hello poll while the register still has frames to say (queued, or one
//    waiting for the PC's answer) is not passed to the handler: the register
//    answers it with its next frame (the one waiting, sent again at once), and
//    only a poll after its last one gets the identity (so a new command never
//    comes in the middle of a read);
//  - a message of the PC is handled `answerMs` after its last byte arrived: the
//    register's answer time, before its ACK, NAK or next frame;
//  - at a `bitRate` the line carries 10 bit times a byte in both directions, as
//    a serial line would (a pseudo-terminal itself carries bytes at once): a byte
//    of the PC arrives one byte time after the one before it (or after it was
//    written), a byte of the register reaches the PC when its byte time is
//    over, and the register's gaps and repeats count from the end of what it
//    has sent.
//
// Several registers on one RS-485 line: Options::moreRegisters adds registers
// beside `registerIndex`. Each has its own handler, queue of frames, frame in
// flight, turn and sequence counts; only the register addressed answers, and
// a poll to one register takes the turn from every other. A broadcast (address
// 192) reaches every register's handler, one after another. Each keeps its gap
// after its own ACK or frame: what another register says only follows a poll,
// after the PC has read the last one. The fault script is the line's: a step
// applies to the next message it fits, whoever it is for. QueueFrame and
// QueueRaw without a register index speak for `registerIndex`; SetHandler
// without one sets every register's handler.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "regsim/script.h"

namespace corvadet::regsim {

struct Options {
    bool rs485 = false;
    int registerIndex = 0;      // address byte 160 + index on RS-485
    // Further registers on the same RS-485 line: indices 0 to 15, none twice.
    std::vector<int> moreRegisters;
    int gapMs = 50;             // pause after the register's ACK or frame before its next frame
    int replyTimeoutMs = 2000;  // wait for the PC's answer to a register frame
    int maxRepeats = 3;         // repeats of an unanswered frame
    int charTimeoutMs = 300;    // silence that ends an incomplete message
    int answerMs = 0;           // the register's answer time
    int bitRate = 0;            // bits per second of the line; 0: as fast as the pseudo-terminal
    bool joinAck = false;       // its ACK and its next frame in one write
    int ackDelayMs = 0;         // its ACK to a frame this late
};

class Simulator {
public:
    explicit Simulator(Options options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pseudo-terminal (in raw mode) and starts the thread. False with
    // LastError() when that fails or the register indices do not fit (several
    // registers need an RS-485 line).
    bool Start();
    // Stops the thread and closes the pseudo-terminal. Called by the destructor.
    void Stop();
    const std::string& SlaveName() const { return slaveName_; }
    const std::string& LastError() const { return lastError_; }
    const Options& GetOptions() const { return options_; }
    // The indices of the registers on the line, `registerIndex` first.
    std::vector<int> Registers() const;

    // The handler of every register on the line (each call's event says for
    // which register it is), or of one register: false when it is not on the line.
    void SetHandler(Handler handler);
    bool SetHandler(int registerIndex, Handler handler);
    // Appends steps to the fault script.
    void QueueFaults(const std::vector<Fault>& faults);
    std::size_t PendingFaults() const;
    // Queues frames to send (after those already queued), from the first
    // register or from the one named: false when it is not on the line.
    void QueueFrame(OutFrame frame);
    bool QueueFrame(int registerIndex, OutFrame frame);
    // Queues bytes to send as they are, with no framing and no wait for a reply.
    void QueueRaw(std::string bytes);

    // Everything received from the PC, in order; or only what came after the
    // first `from` messages (a reader following the log copies only what is
    // new, and holds the register up no longer as the log grows).
    std::vector<Received> ReceivedLog() const;
    std::vector<Received> ReceivedLog(std::size_t from) const;
    // Every message the register sent (one entry per write of a message; an ACK
    // glued to a frame is one entry), in order.
    std::vector<std::string> SentLog() const;
    void ClearLogs();

    // Block until the logs hold at least `count` entries; false on time-out.
    bool WaitReceived(std::size_t count, int timeoutMs) const;
    bool WaitSent(std::size_t count, int timeoutMs) const;
    // Block until no register has anything queued, in flight or held; false on
    // time-out.
    bool WaitIdle(int timeoutMs) const;

private:
    using Clock = std::chrono::steady_clock;

    struct OutItem {
        bool raw = false;
        std::string bytes;  // raw bytes
        OutFrame frame;
        Clock::time_point due{};  // raw bytes go out no earlier
    };
    struct InFlight {
        std::string bytes;  // the good frame, for repeats
        int repeatsLeft = 0;
        Clock::time_point deadline;
    };
    // One register on the line and what it alone keeps.
    struct Station {
        int index = 0;
        Handler handler;
        std::deque<OutItem> queue;
        std::optional<InFlight> inFlight;
        std::string heldAck;  // goes out with the register's next frame
        std::deque<Clock::time_point> lateAcks;  // when each ACK still to send is due
        // The last command frame taken: its sequence numbers and body.
        std::optional<DecodedFrame> taken;
        bool polled = false;  // RS-485: the register has the turn to send a new frame
        std::optional<Received> lastHelloPoll;  // answered again by kPollAnswerForAck
        Clock::time_point notBefore{};  // the gap after its last ACK or frame
        int framesSent = 0;
        int framesAccepted = 0;
    };

    void Run();
    std::optional<Clock::time_point> NextWake(Clock::time_point now) const;
    Clock::duration ByteTime() const;
    // When the register's line is free again: now, or the end of the bytes it still sends.
    Clock::time_point LineFree(Clock::time_point now) const;
    void ReadMaster(Clock::time_point now);
    void ProcessInput(std::unique_lock<std::mutex>& lock, Clock::time_point now);
    void HandlePiece(std::unique_lock<std::mutex>& lock, PieceKind kind, std::string raw);
    void HandleFrame(std::unique_lock<std::mutex>& lock, Received event);
    void HandlePoll(std::unique_lock<std::mutex>& lock, Received event, Station* target);
    void HandleReply(Station& station, Received event);
    void HandleIncomplete();
    Answer Answered(std::unique_lock<std::mutex>& lock, Station& station, const Received& event,
                    Answer byDefault);
    std::optional<FaultKind> TakeReceptionFault(bool goodFrame);
    bool TakeFault(FaultKind kind, int* count = nullptr);
    Reaction CallHandler(std::unique_lock<std::mutex>& lock, const Station& station, Received event);
    void SendAnswer(Station& station, Answer answer);
    // Sends the late ACKs that are due, and a held ACK that has no frame to join; true
    // when the register may go on to its frames.
    bool SendAcks(Station& station, Clock::time_point now);
    static bool IsRepeat(const Station& station, const DecodedFrame& frame);
    // The register has frames queued or one waiting for the PC's answer.
    static bool StillDelivering(const Station& station);
    void QueueReaction(Station& station, const Reaction& reaction);
    void Transmit(Clock::time_point now);
    void SendQueued(Station& station, Clock::time_point now);
    void SendFrameBytes(Station& station, const std::string& good);
    void Emit(std::string bytes);
    void FlushOutput();
    void Wake();
    void Log(Received event);
    std::string CheckRegisters() const;
    std::optional<int> AddressOf(const Station& station) const;
    Station* StationOf(int registerIndex);
    Station* StationAt(std::optional<int> address);
    Station* ControlTarget(const std::string& raw);
    int AddressedIndex(const std::string& raw) const;

    const Options options_;
    std::string slaveName_;
    std::string lastError_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the master never sees a hang-up between opens
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stop_ = false;
    bool inHandler_ = false;  // the handler runs with the lock released
    std::deque<Fault> faults_;
    std::vector<Station> stations_;  // fixed at construction; `registerIndex` first
    std::string rx_;
    std::deque<Clock::time_point> rxArrive_;  // when each byte of rx_ has arrived
    Clock::time_point rxLineFree_{};
    std::optional<Clock::time_point> inputWake_;  // the input has more to do then
    std::string tx_;  // bytes not yet taken by the master
    std::deque<Clock::time_point> txDue_;  // when each byte of tx_ has been sent
    Clock::time_point txLineFree_{};
    std::vector<Received> received_;
    std::vector<std::string> sent_;
};

}  // namespace corvadet::regsim
