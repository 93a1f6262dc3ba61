// The command queue: 128 entries, numbered 1 to 128, each a command template
// waiting for the main timer to send it to the register.
//
// A builder queues its templates (AddCmd) and takes a snapshot (SaveCmdQueue);
// the main timer starts one entry at a time (RunCmdQueue, StartCmd): the
// template becomes the body of the command frame, its answer count is added to
// the answers the link awaits, its time-out becomes the command's. An entry is
// freed when it starts; the running entry's number stays in gnCmdCur. A run
// over several registers puts the snapshot back for each further register
// (RestoreCmdQueue), so the same commands and run-state words start again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/runstate.h"

namespace corvadet {

struct CmdQueueEntry {
    std::int16_t nState = 0;       // 0 free, -1 queued
    std::string strCmd;            // command template, sent as the command body
    std::int16_t nAnsCount = 0;    // answers the command expects
    double sngTimeout = 0.0;       // seconds the command may stay without link activity
    std::string strDescr;          // language text of the command

    bool operator==(const CmdQueueEntry&) const = default;
};

inline constexpr int kCmdQueueSize = 128;
inline constexpr std::int16_t kCmdFree = 0;
inline constexpr std::int16_t kCmdQueued = -1;

using CmdQueue = std::array<CmdQueueEntry, kCmdQueueSize + 1>;

// Entries 1 to 128; entry 0 is never used.
inline CmdQueue gCmdQueue{};

inline std::int16_t gnCmdCur = 0;        // running entry, 0 = none
inline std::int16_t gnCmdCount = 0;      // commands queued in the current run
inline std::int16_t gnCmdCountLast = 0;  // commands of the last finished run

// A PLU parameter read is due after a register change; the flush request (empty
// the queue at the next RunCmdQueue); an entry is running, and the time the
// queue last saw it running (monotonic seconds).
inline bool gbPLUParPending = false;
inline bool gbCmdQueueRunning = false;
inline bool gbCmdQueueClear = false;
inline double gsngCmdQueueTime = 0.0;

// The register keyboard is held locked by the program.
inline bool gbKeyLock = false;

// The snapshot of a builder: the entries and the whole run-state block.
inline CmdQueue gCmdQueueBackup{};
inline CmdRunState gRunStateBackup{};
// The count of PLU and offer reads outstanding lies outside the block but goes
// with it: each register of a run is asked for the same reads again.
inline std::int16_t gnPLUReadPendingBackup = 0;

// Every entry free, the counters at 0, the snapshot empty.
void ResetCmdQueue();

// Queues a command: the lowest free entry gets the template, answer count,
// time-out and description; the wait display starts. While the keyboard is held
// locked a template ending in the unlock "*3;" loses it first (the caller's
// string too), so the register stays locked between commands. False, nothing
// queued and the failure reported, when all 128 entries are in use.
[[nodiscard]] bool AddCmd(std::string& templ, std::int16_t answers, double timeout, const std::string& descr);

// One step of the queue, for every engine state that may start the next
// command: a flush request only empties the queue; a running entry is only
// stamped; otherwise the lowest queued entry is freed and started. When it
// cannot start (link not ready) the run's queued count becomes 0 and the wait
// display ends; the entries after it stay queued.
void RunCmdQueue();

// Loads a command into the link record after the port-ready check: the engine
// goes to state 1 with a greeting due; a non-empty body becomes the pending
// command and its answers are awaited, an empty one is a greeting alone. False
// when the link is not ready (already reported).
bool StartCmd(const std::string& body, std::int16_t answers, double timeout);

// Frees every entry and forgets the running one: flush request and
// entry-running flag false, queued count 0. Whenever entries are dropped this
// way (here, by a flush request, by a register selection that frees them), a
// direct-key send cut short gives the PC's table back (store/dirplu_backup.h).
void ClearCmdQueue();

// What selecting a register does to the queue: a PLU parameter read becomes
// due, no entry counts as running, no flush is pending, the queue time is now;
// with `freeEntries` every entry is freed as well.
void PrepareCmdQueue(bool freeEntries);

// One expected answer of the running command is in: gLink.nAnsPending - 1
// unless it is already 0.
void DecAnsPending();

// The snapshot after queueing; its restore for the next register of a run
// (entries, the run's queued count from the last finished run, the run-state
// block; no flush pending).
void SaveCmdQueue();
void RestoreCmdQueue();

// Greets the register of list entry `index` again after the communication
// window changed its link settings; only while that window is shown, the entry
// is enabled and is the link's register, has a port, the port is ready and the
// engine is idle. The queue is emptied first. A greeting that succeeds shows
// the register status window.
void ReInitComm(int index);

}  // namespace corvadet
