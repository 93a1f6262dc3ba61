// The steps every command builder takes, as one routine, so a builder is only
// its table of choices: its templates, its status text, its progress range and
// the transfer words it arms. In this order, each where the builder asks:
//  1. the status message cleared;
//  2. the register step of a run over several registers (GestNextCassa):
//     nothing is queued unless it made a register current;
//  3. a capability gate: nothing is queued when the flag is false;
//  4. the status message: "Msg" key, " - " and "Msg1" "2";
//  5. the navigator's progress range;
//  6. the transfer words armed (read-request flag, file-number word -1, send
//     cursors);
//  7. each template queued (AddCmd) with the description of its token;
//  8. the snapshot (SaveCmdQueue) that the run replays for each further register;
//  9. the result: that of the last template queued (false when none was tried),
//     or, for the builders that queue several reads with nothing between them,
//     true whenever the register step was.
// A refused template does not undo the ones queued before it nor the words
// armed; builders never show a message box and never wait for the register.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet {

enum class RegisterStep {
    kStartRun,      // a new run over every enabled register (window builders)
    kNextRegister,  // the next register not done of a run its caller started
    kResetRun,      // no step: the run is reset (ResetCassaTimers) and the current register serves
};

// A command template and its queue entry.
struct CmdTemplate {
    std::string text{};          // sent verbatim as the command body
    std::int16_t answers = 1;    // answers the command expects
    double timeout = 2.5;        // seconds without link activity while answers are due
    std::string_view token{};    // the token whose description goes with it; empty: none
    int capability = -1;         // queued only while this capability flag is true; -1: always
};

struct ProgressRange {
    std::int16_t min = 1;
    std::int16_t max = 1;
};

struct BuilderSpec {
    bool clearStatus = false;
    RegisterStep step = RegisterStep::kStartRun;
    int capability = -1;                   // the gate of the whole builder; -1: none
    std::string_view statusKey{};          // "Msg" key of the status text; empty: none
    std::optional<ProgressRange> progress{};
    std::function<void()> arm{};           // arms the transfer words
    std::vector<CmdTemplate> templates{};
    bool snapshot = true;
    bool resultFromStep = false;
};

// Runs the steps of `spec`; true when its commands count as queued.
bool QueueCommands(const BuilderSpec& spec);

}  // namespace corvadet
