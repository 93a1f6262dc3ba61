// The steps every command builder takes, as one routine, so a builder is only
// its table of choices: its templates, its status text, its progress range and
// the transfer words it arms. In this order, each where the builder asks:
//  0. caller-given text in a token is checked (IsStatementText): one that would
//     end its statement refuses the whole builder before anything happens;
//  1. the status message cleared;
//  2. the words a few builders set before the step (and, for one of them, the
//     status message and progress range), which stay set whatever the step does;
//  3. the register step of a run over several registers (GestNextCassa):
//     nothing is queued unless it made a register current;
//  4. a capability gate: nothing is queued when the flag is false;
//  5. the status message: "Msg" key, " - " and "Msg1" "2";
//  6. the navigator's progress range;
//  7. the transfer words armed (read-request flag, file-number word -1, send
//     cursors);
//  8. each template queued (AddCmd) with the description of its token, unless
//     its own gate or condition leaves it out;
//  9. the snapshot (SaveCmdQueue) that the run replays for each further register;
// 10. the result: that of the last template queued (false when none was tried),
//     or, for the builders that queue several reads with nothing between them,
//     true whenever the register step was.
// A refused template does not undo the ones queued before it nor the words
// armed; builders never show a message box and never wait for the register.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runstate.h"

namespace corvadet {

// How a builder's commands find their register: each value is one way a run
// starts or goes on, whoever asks. A window starts runs (kStartRun,
// kResetRun); a batch run's requests never do (kNextRegister, kCurrent): the
// main timer replays the request list for each enabled register itself, and a
// request that restarted the stepping or the run's clock would serve the
// first register again and again and never let the run time out.
enum class RegisterStep {
    kStartRun,      // a new run over every enabled register: the first becomes current
    kNextRegister,  // the next register not done of a run under way (its time-out checked)
    kResetRun,      // a new run served by the current register alone: no step, no replay
    kCurrent,       // no step: the register a batch run has made current; the run is left alone
};

// The batch runner's own queue entry: a builder shared with the windows keeps
// to what a batch request queues where the two differ (builder by builder).
inline bool IsBatchEntry(RegisterStep step) { return step == RegisterStep::kCurrent; }

// The step of the builders that take their caller's flag.
inline RegisterStep StepOf(bool first) { return first ? RegisterStep::kStartRun : RegisterStep::kNextRegister; }

// Capability flags of which at least one must be true; none named (-1): no gate.
struct Gate {
    Gate() = default;
    Gate(int flag) : any{flag, -1} {}  // NOLINT: a single index reads as the gate itself
    Gate(int flag, int orFlag) : any{flag, orFlag} {}
    bool Open() const;
    std::array<int, 2> any{-1, -1};
};

// A command template and its queue entry.
struct CmdTemplate {
    std::string text{};          // sent verbatim as the command body
    std::int16_t answers = 1;    // answers the command expects
    double timeout = 2.5;        // seconds without link activity while answers are due
    std::string_view token{};    // the token whose description goes with it; empty: none
    Gate capability{};           // queued only while this gate is open
    bool when = true;            // queued only when true (a condition its builder knows)
    bool raw = false;            // the caller's own statements: the token is not checked
};

// The command that sends a table: "*2;+4;" `token` ";*3;", one answer, its
// time-out in seconds. The windows' builders and the batch runner queue a
// table's send from here, so the two never send it differently. `token` must
// outlive the template (a literal).
inline CmdTemplate TableSendCmd(std::string_view token, double timeout = 2.5) {
    return {"*2;+4;" + std::string(token) + ";*3;", 1, timeout, token};
}

// The fast PLU file's command for `count` records, without its closing
// "*3;": the mode "*1;+4;" and the item "#z" count ";". The PLU window's
// builder and the batch runner queue it from here.
inline constexpr std::string_view kFastPLUMode = "*1;+4;";
inline std::string FastPLUItem(std::int64_t count) { return "#z" + std::to_string(count) + ";"; }

// The navigator's progress range: min to max, or, over a table, 1 to the table
// size `*size` + max, read once the step has made the register current (table
// sizes are the working register's).
struct ProgressRange {
    std::int32_t min = 1;
    std::int32_t max = 1;
    const std::int16_t* size = nullptr;
};
inline ProgressRange OverTable(const std::int16_t& size, std::int32_t extra) { return {1, extra, &size}; }

struct BuilderSpec {
    bool clearStatus = false;
    std::function<void()> early{};         // words set before the register step
    bool statusBeforeStep = false;         // status and progress come before the step too
    RegisterStep step = RegisterStep::kStartRun;
    Gate capability{};                     // the gate of the whole builder
    std::string_view statusKey{};          // "Msg" key of the status text; empty: none
    std::optional<ProgressRange> progress{};
    std::function<void()> arm{};           // arms the transfer words
    std::vector<CmdTemplate> templates{};
    bool snapshot = true;
    bool resultFromStep = false;
};

// Runs the steps of `spec`; true when its commands count as queued.
[[nodiscard]] bool QueueCommands(const BuilderSpec& spec);

// Caller-given text that goes into a template: a token or a range (":" allowed)
// may hold no ";" (it would end the statement and start another, such as a
// closure) and no control byte (which would break the frame); a single value
// (a code, one bound of a range) may not hold ":" either, nor be empty.
bool IsStatementText(std::string_view text);
bool IsSingleValue(std::string_view value);

// What a refused caller text shows: "Msg" "badcmd" - "Msg1" "71"; in a batch
// run batch error 003.
void ShowRefusedText();

// A range "first:last" cut at its first ":" into its two values; false, and
// nothing set, when it holds no ":".
bool SplitRange(std::string_view range, std::string& first, std::string& last);

// The shared settings read before PLU, offer, general-option and communication
// transfers is due unless a programming run is on and has asked for it already
// (`asked`: its read-request flag).
inline bool SharedSettingsReadDue(bool asked) { return !(gbGlobProgRun && asked); }

// The PLU settings read (data code 78), queued by the PLU settings window, the
// batch's "&z" and first by the PLU and offer transfers while `due`; and what
// it arms.
inline CmdTemplate PLUSettingsRead(bool due = true) { return {"*2;+4;&z;#H;*3;", 1, 2.5, "&z", {}, due}; }
inline void ArmPLUSettingsRead() { gRunState.gbRxPLUConf = true; }

// `value` + 1 without overflow (the end of a progress range after the last record).
inline std::int32_t PastLast(std::int32_t value) { return value == INT32_MAX ? value : value + 1; }

}  // namespace corvadet
