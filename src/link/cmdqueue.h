// The command queue: 128 entries, numbered 1 to 128, each a command template
// waiting for the main timer to send it to the register.
//
// Stand-in until the queue is built: the entries, the counters, and the two
// operations the greeting and the answer dispatch call (cmdqueue.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace corvadet {

struct CmdQueueEntry {
    std::int16_t nState = 0;       // 0 free, -1 queued
    std::string strCmd;            // command template, sent as the command body
    std::int16_t nAnsCount = 0;    // answers the command expects
    double sngTimeout = 0.0;       // seconds the command may stay without link activity
    std::string strDescr;          // language text of the command
};

inline constexpr int kCmdQueueSize = 128;
inline constexpr std::int16_t kCmdFree = 0;
inline constexpr std::int16_t kCmdQueued = -1;

// Entries 1 to 128; entry 0 is never used.
inline std::array<CmdQueueEntry, kCmdQueueSize + 1> gCmdQueue{};

inline std::int16_t gnCmdCur = 0;        // running entry, 0 = none
inline std::int16_t gnCmdCount = 0;      // commands queued in the current run
inline std::int16_t gnCmdCountLast = 0;  // commands of the last finished run

// Queue words that selecting a register resets: a PLU parameter read is due,
// no entry is running, no clear is pending, and the time the queue last moved
// (monotonic seconds).
inline bool gbPLUParPending = false;
inline bool gbCmdQueueRunning = false;
inline bool gbCmdQueueClear = false;
inline double gsngCmdQueueTime = 0.0;

// The register keyboard is held locked by the program.
inline bool gbKeyLock = false;

// Every entry free and the counters at 0.
inline void ResetCmdQueue() {
    gCmdQueue.fill(CmdQueueEntry{});
    gnCmdCur = gnCmdCount = gnCmdCountLast = 0;
    gbPLUParPending = gbCmdQueueRunning = gbCmdQueueClear = false;
    gsngCmdQueueTime = 0.0;
    gbKeyLock = false;
}

// Frees every entry and forgets the running one: flush request and
// entry-running flag false, queued count 0.
void ClearCmdQueue();

// One expected answer of the running command is in: gLink.nAnsPending - 1
// unless it is already 0.
void DecAnsPending();

}  // namespace corvadet
