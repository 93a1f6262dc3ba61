// One builder per table, each a row of data for QueueCommands: its templates as
// {text, answers, time-out in seconds, description token, gate, condition}
// (the last two only where a template has them), its step when not a new run,
// its gate, its status key and progress range, the words it arms.
#include "link/cmdsend.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "core/cassalist.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/builder.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdqueue.h"
#include "platform/atomic_file.h"
#include "store/pluoffer.h"

namespace corvadet {

namespace {

// Returned by reference, so the assignments in the arm blocks change the shared run state itself.
// Because it is a function and not a captured variable, a block that needs no arguments can do
// without captures.
CmdRunState& W() { return gRunState; }

// The one value the builders below write into a table's gnFileTx word to mark its records as
// wanted.
constexpr std::int16_t kRequested = kTransferRequested;

// Joined to the base folder in PrepareFastPLUFile, not to a register's folder, so a single copy
// exists at a time and each preparation replaces the previous one.
constexpr std::string_view kFastPLUFileName = "FastPLU.txt";

// Seconds between the records a sorted file's send asks for: a batch request's
// send of a whole file may wait on a register busy with its own work for long.
double SortedSendTimeout(bool batch) { return batch ? 180 : 10; }

}  // namespace

bool CmdSendValute() {
    return QueueCommands({.capability = 11,
                          .arm = [] { W().gnFileTxValute = kRequested; },
                          .templates = {TableSendCmd("*P")}});
}

bool CmdSendResto() {
    return QueueCommands({.capability = 12,
                          .arm = [] { W().gnFileTxRResto = kRequested; },
                          .templates = {TableSendCmd("^b")}});
}

bool CmdSendTestoIcone() {
    return QueueCommands({.arm = [] { W().gnFileTxTestoIcone = kRequested; },
                          .templates = {TableSendCmd("*Z")}});
}

// Cursor and phase go back to 0 together, so a new send cannot resume in the middle of an earlier
// one. No gnFileTx word is armed here.
bool CmdSendTastiera() {
    return QueueCommands({.arm = [] { W().gnTxKeyCur = W().gnTxKeyPhase = 0; },
                          .templates = {TableSendCmd("*y")}});
}

// The gate 27 stands on the second template alone, not on the builder, so the first options go out
// whatever that capability says.
bool CmdSendScontrino() {
    return QueueCommands({.clearStatus = true,
                          .templates = {TableSendCmd("*s"),
                                        {"*2;+4;*r;*3;", 1, 2.5, "*r", 27}}});
}

namespace {

// Shared by the full send and the table-only send, so both start at record 1 with the same request
// word. The two option-set builders do not use it, as they touch neither word.
void ArmScoMag() {
    W().gnFileTxScoMag = kRequested;
    W().gnTxScoMagCur = 1;
}

// The discount table and its two option sets, each its own command.
CmdTemplate ScoMagTable() { return TableSendCmd("*Y"); }
// Kept as a function so the full send and the single batch send queue the same template and cannot
// drift apart.
CmdTemplate ScoMagP4101() { return TableSendCmd("*W"); }
CmdTemplate ScoMagP4111() { return TableSendCmd("*m"); }

}  // namespace

// One run carries all three templates, the table first and then its option sets. The arm block
// concerns the table only.
bool CmdSendScoMag(RegisterStep step) {
    return QueueCommands({.step = step, .arm = ArmScoMag, .templates = {ScoMagTable(), ScoMagP4101(), ScoMagP4111()}});
}

// Only this variant shows progress, sized by gnNumScoMag; the full send leaves its progress unset.
bool CmdSendScoMagTable(RegisterStep step) {
    return QueueCommands(
        {.step = step, .progress = OverTable(gnNumScoMag, 1), .arm = ArmScoMag, .templates = {ScoMagTable()}});
}

// No arm block: a table send's word and cursor stay as they are when an option set is sent alone.
bool CmdSendScoMagP4101(RegisterStep step) { return QueueCommands({.step = step, .templates = {ScoMagP4101()}}); }

bool CmdSendScoMagP4111(RegisterStep step) { return QueueCommands({.step = step, .templates = {ScoMagP4111()}}); }

// The range is stored twice, as a working pair (Cur, Last) and as a record of what was asked
// (From, To). For departments 3 to 8, Cur and From become 3, Last and To become 8. Nothing here
// checks that `first` is not above `last`; the caller's values are stored as given.
bool CmdSendReparti(std::int16_t first, std::int16_t last, RegisterStep step) {
    return QueueCommands({.step = step,
                          .arm = [=] {
                              W().gnTxRepCur = W().gnTxRepFrom = first;
                              W().gnTxRepLast = W().gnTxRepTo = last;
                          },
                          .templates = {TableSendCmd("*F")}});
}

// Besides the doubled range, the part and step counters return to 0, so the first department of
// the new range starts from its first part and not from where an earlier send stopped.
bool CmdSendRepartiE(std::int16_t first, std::int16_t last, RegisterStep step) {
    return QueueCommands({.step = step,
                          .capability = 15,
                          .arm = [=] {
                              W().gnRepFidFirst = W().gnTxRepFidFrom = first;
                              W().gnRepFidLast = W().gnTxRepFidTo = last;
                              W().gnTxRepFidPart = W().gnTxRepFidStep = 0;
                          },
                          .templates = {TableSendCmd("^e")}});
}

// This cursor starts at 0, while the circuits' cursor in CmdSendCirCli starts at 1; the two are
// not interchangeable.
bool CmdSendFid(RegisterStep step) {
    return QueueCommands({.step = step,
                          .capability = 15,
                          .arm = [] { W().gnTxSubFidCur = 0; },
                          .templates = {TableSendCmd("^d")}});
}

bool CmdSendCirCli(RegisterStep step) {
    return QueueCommands({.step = step,
                          .capability = 15,
                          .arm = [] {
                              W().gnTxCirCliCur = 1;
                              W().gnFileTxCirCli = kRequested;
                          },
                          .templates = {TableSendCmd("^f")}});
}

// gbCardOpeRx is a global outside the run state, so it has to be cleared here explicitly, next to
// the request word.
bool CmdSendOperatori() {
    return QueueCommands({.arm = [] {
                              gbCardOpeRx = false;
                              W().gnFileTxOperatori = kRequested;
                          },
                          .templates = {TableSendCmd("*H")}});
}

// Each template has its own gate: 16 or 17 for the first, 22 for the second. A gate on the whole
// builder would tie the customer options to the operator ones.
bool CmdSendOpeCamCli() {
    return QueueCommands({.clearStatus = true,
                          .templates = {{"*2;+4;*p;*3;", 1, 2.5, "*p", {16, 17}},
                                        {"*2;+4;*v;*3;", 1, 2.5, "*v", 22}}});
}

bool CmdSendModPag() {
    return QueueCommands({.arm = [] {
                              W().gnFileTxModPag = kRequested;
                              W().gnTxModPagCur = 1;
                          },
                          .templates = {TableSendCmd("*U")}});
}

bool CmdSendTicketAmount() {
    return QueueCommands({.arm = [] { W().gnFileTxTicketAmount = kRequested; },
                          .templates = {TableSendCmd("*a")}});
}

// The cursor is set in the early block and not in an arm block, because it must hold `firstLine`
// even when no register is taken. The progress range is fixed at 1 to 3 whatever line the send
// starts from.
bool CmdSendIntScontrino(std::int16_t firstLine) {
    return QueueCommands({.early = [=] { W().gnTxIntScoFrom = W().gnTxIntScoCur = firstLine; },
                          .statusBeforeStep = true,
                          .statusKey = "26",
                          .progress = ProgressRange{1, 3},
                          .templates = {TableSendCmd("*T")}});
}

namespace {

// Common body of the two public builders below, which differ only in the register step they pass.
// Its time-out of 12.5 s is given explicitly instead of leaving TableSendCmd's default.
bool SendIconePeriodo(RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "59",
                          .progress = ProgressRange{1, 7},
                          .arm = [] { W().gnTxIcoPerCur = 1; },
                          .templates = {TableSendCmd("*N", 12.5)}});
}

}  // namespace

bool CmdSendIconePeriodoEntry() { return SendIconePeriodo(RegisterStep::kStartRun); }

bool CmdSendIconePeriodo() { return SendIconePeriodo(RegisterStep::kNextRegister); }

bool CmdSendGrpRep() {
    return QueueCommands({.capability = 5,
                          .arm = [] { W().gnFileTxGrpRep = kRequested; },
                          .templates = {TableSendCmd("*O")}});
}

bool CmdSendGrpSta() {
    return QueueCommands({.capability = 5,
                          .arm = [] { W().gnFileTxGrpSta = kRequested; },
                          .templates = {TableSendCmd("^i")}});
}

// The cursor alone is armed, at 0; this table has no gnFileTx word set here.
bool CmdSendClientG() {
    return QueueCommands({.capability = 19,
                          .arm = [] { W().gnTxClientGCur = 0; },
                          .templates = {TableSendCmd("*o")}});
}

bool CmdSendGlbCassa() {
    return QueueCommands({.clearStatus = true,
                          .templates = {TableSendCmd("*V"), TableSendCmd("*X")}});
}

// `settingsDue` is worked out once, before queuing, and then drives both the arming of the
// settings read and its template, so the two cannot disagree. It is false for every batch entry. A
// window send of 1 to -1 stores Cur and From as 1, Last and To as -1, and allows 10 s between
// records; the same range from a batch request allows 180 s and reads no settings.
bool CmdSendPLU(std::int32_t first, std::int32_t last, RegisterStep step) {
    const bool batch = IsBatchEntry(step);
    const bool settingsDue = !batch && SharedSettingsReadDue(W().gbRxPLUConf);
    return QueueCommands({.step = step,
                          .statusKey = "23",
                          .progress = ProgressRange{first, PastLast(last)},
                          .arm = [=] {
                              // The order matters: cursor and last are set first, then the
                              // settings read is armed, and From and To are copied from the two
                              // words afterwards, so they repeat what those words hold at that
                              // point.
                              W().gnTxPLUCur = first;
                              W().gnTxPLULast = last;
                              if (settingsDue) ArmPLUSettingsRead();
                              W().gnTxPLUFrom = W().gnTxPLUCur;
                              W().gnFileTxPLU = kRequested;
                              W().gnTxPLUTo = W().gnTxPLULast;
                          },
                          .templates = {PLUSettingsRead(settingsDue), TableSendCmd("*G", SortedSendTimeout(batch))}});
}

// Same scheme as CmdSendPLU, with the offers' own cursor words and a capability gate. The settings
// flag gbRxPLUConf is the same one the PLU send tests, since both files depend on the same archive
// settings.
bool CmdSendOfferte(std::int32_t first, std::int32_t last, RegisterStep step) {
    const bool batch = IsBatchEntry(step);
    const bool settingsDue = !batch && SharedSettingsReadDue(W().gbRxPLUConf);
    return QueueCommands({.step = step,
                          .capability = 7,
                          // A batch request shows the general transfer text.
                          .statusKey = batch ? "20" : "21",
                          .progress = ProgressRange{first, PastLast(last)},
                          .arm = [=] {
                              W().gnTxOffCur = first;
                              W().gnTxOffLast = last;
                              if (settingsDue) ArmPLUSettingsRead();
                              W().gnTxOffFrom = W().gnTxOffCur;
                              W().gnFileTxOfferte = kRequested;
                              W().gnTxOffTo = W().gnTxOffLast;
                          },
                          .templates = {PLUSettingsRead(settingsDue), TableSendCmd("*L", SortedSendTimeout(batch))}});
}

bool CmdSendDirPLU() {
    // The register's direct keys are read back first (their own step and
    // snapshot), so the send that follows starts from what the register holds.
    return QueueCommands({.capability = 8,
                          .arm = [] {
                              // A queue too full for the read refuses the send's own templates too.
                              static_cast<void>(CmdLoadDirPLU());
                              // Set once CmdLoadDirPLU has returned, whether or not the read could
                              // be queued; the send's own templates then decide the builder's
                              // result.
                              W().gnFileTxDirPLU = kRequested;
                          },
                          .templates = {TableSendCmd("*i"), TableSendCmd("*i")}});
}

// Both the slot word and the file word receive the request value, beside the doubled range that
// CmdSendReparti also uses.
bool CmdSendFunMul(std::int16_t first, std::int16_t last) {
    return QueueCommands({.arm = [=] {
                              W().gnTxFunMulCur = W().gnTxFunMulFrom = first;
                              W().gnTxFunMulLast = W().gnTxFunMulTo = last;
                              W().gnFunMulSlot = kRequested;
                              W().gnFileTxFunMul = kRequested;
                          },
                          .templates = {TableSendCmd("*l")}});
}

// Works in two stages. The early block stores the range even when no register is taken; the arm
// block later copies it to From and To. A batch send of 5 to -1 shows status 56 and a progress
// range starting at 5, while a window passes an empty key and no range. The 180 s time-out holds
// for both, unlike the PLU and offer sends.
bool CmdSendClienti(std::int32_t first, std::int32_t last, RegisterStep step) {
    return QueueCommands({.early = [=] {
                              W().gnTxCliCur = first;
                              W().glTxCliLast = last;
                          },
                          .step = step,
                          // A batch request shows its progress over the customers it sends.
                          .statusKey = IsBatchEntry(step) ? "56" : "",
                          .progress = IsBatchEntry(step) ? std::optional(ProgressRange{first, PastLast(last)})
                                                         : std::nullopt,
                          .arm = [] {
                              // Needs no captures, because it reads the range back from the words
                              // the early block has filled; moving that block's assignments after
                              // this one would copy an old range.
                              W().gnFileTxClienti = kRequested;
                              W().gnTxCliFrom = W().gnTxCliCur;
                              W().gnTxCliTo = W().glTxCliLast;
                          },
                          .templates = {TableSendCmd("*M", 180)}});
}

bool CmdSendCamerieri() {
    return QueueCommands({.capability = 17,
                          .arm = [] { W().gnFileTxCamerieri = kRequested; },
                          .templates = {TableSendCmd("*J")}});
}

bool CmdSendBollini(RegisterStep step) {
    return QueueCommands({.step = step,
                          .capability = 14,
                          .arm = [] { W().gnFileTxBollini = kRequested; },
                          .templates = {TableSendCmd("*Q")}});
}

// The clock setting is a prefix of the first template and not a command of its own: a `dateTime`
// of D gives "/D;*2;+4;*t;*3;", none gives "*2;+4;*t;*3;". The string is inserted unchecked, so
// its format is the caller's duty. `withVAT` is the second template's condition; its gate is left
// empty.
bool CmdSendOpGen(bool withVAT, const std::optional<std::string>& dateTime) {
    const std::string prefix = dateTime ? "/" + *dateTime + ";" : std::string();
    return QueueCommands({.clearStatus = true,
                          .templates = {{prefix + "*2;+4;*t;*3;", 1, 2.5, "*t"},
                                        {"*2;+4;*I;*3;", 1, 2.5, "*I", {}, withVAT}}});
}

// The first template gets 20.5 s, the general options after it TableSendCmd's default.
bool CmdSendCommConf() {
    return QueueCommands({.clearStatus = true,
                          .templates = {TableSendCmd("*n", 20.5), TableSendCmd("*t")}});
}

bool CmdSendPrezPeso() {
    return QueueCommands({.arm = [] {
                              W().gnTxPrezPesoCur = 1;
                              W().gnFileTxPrezPeso = kRequested;
                          },
                          .templates = {TableSendCmd("^g")}});
}

bool CmdSendAdvertise() {
    return QueueCommands({.arm = [] { W().gnTxAdvCur = 1; }, .templates = {TableSendCmd("*d")}});
}

bool CmdSendPLUConf() { return QueueCommands({.templates = {TableSendCmd("*z")}}); }

// Expects no answers (count 0) and has a short time-out of 0.5 s; it arms nothing, as no records
// follow.
bool CmdEnableHeader() { return QueueCommands({.templates = {{"*2;+4;#a;*3;", 0, 0.5, "#a"}}}); }

// Every code is followed by a colon, the last one too: codes 12 and 7 give the list "12:7:" and
// the template "*2;#S12:7:;*3".
bool CmdSendKeyMacro(const std::vector<int>& codes) {
    // Tested before QueueCommands, so an empty macro starts no run and leaves the queue as it was.
    if (codes.empty()) return false;
    std::string list;
    for (const int code : codes) list += std::to_string(code) + ":";
    const std::string templ = "*2;#S" + list + ";*3";
    // The whole template is its own description's token.
    return QueueCommands({.templates = {{templ, 0, 2.5, templ, {}, true, true}}});
}

namespace {

// Queues `command` for the file the armed word streams; disarms it and gives
// the selected register back when the queue refuses it.
bool QueueFileSend(const std::string& mode, const std::string& command, std::int16_t answers, double timeout,
                   bool& armed) {
    // `armed` refers to a flag in gLink and is raised before the command enters the queue, so a
    // queued command never stands there without its file armed. The description is looked up by
    // the bare command, without the mode prefix and the closing "*3;".
    armed = true;
    std::string templ = mode + command + "*3;";
    if (!AddCmd(templ, answers, timeout, GetCmdDescr(command))) {
        armed = false;
        // A window's run that queued nothing never ends; a batch run goes on
        // with the register it has made current.
        if (gbInteractive) SetCassaAttiva();
        return false;
    }
    // Reached only when the command was accepted, so a refused one causes no save.
    SaveCmdQueue();
    return true;
}

}  // namespace

// The range words are written before queuing and keep the new values when the queue refuses the
// command; only the armed flag is taken back. `count` goes into the command text through
// FastPLUItem and is not compared with the range.
bool CmdSendPLUFast(std::int32_t first, std::int32_t last, std::int64_t count) {
    W().gnTxPLUCur = W().gnTxPLUFrom = first;
    W().gnTxPLULast = W().gnTxPLUTo = last;
    return QueueFileSend(std::string(kFastPLUMode), FastPLUItem(count), 1, 60.0, gLink.bPLUSendReq);
}

// gstrFastPLUFile is set before anything can fail, so it names the copy even after a false return;
// callers must go by the result. The file is held whole in memory between reading and writing.
bool PrepareFastPLUFile() {
    gstrFastPLUFile = gstrBaseDir / kFastPLUFileName;
    // An older copy never stands in for this one, even when this one cannot be written.
    std::error_code ec;
    std::filesystem::remove(gstrFastPLUFile, ec);
    std::string bytes;
    // The write is tried only after a complete read. Either failure falls through to the same
    // report, which names the copy even when the source was what could not be read.
    if (platform::ReadWholeFile(PLUFilePath(), bytes) && platform::WriteFileAtomic(gstrFastPLUFile, bytes)) return true;
    ReportUnwrittenFile(gstrFastPLUFile);
    return false;
}

// The register counts icons from 0: index 1 sends "*2;+4;#u0;*3;". The index is not checked, so
// callers must pass at least 1.
bool CmdSendIcon(int index) {
    return QueueFileSend("*2;+4;", "#u" + Format(index - 1, "0") + ";", 1, 2.5, gLink.bIcoSendReq);
}

}  // namespace corvadet
