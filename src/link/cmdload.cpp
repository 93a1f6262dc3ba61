// One builder per table, each a row of data for QueueCommands: its templates as
// {text, answers, time-out in seconds, description token, gate, condition}
// (the last two only where a template has them), its step when not a new run,
// its gate, its status key and progress range, the words it arms.
#include "link/cmdload.h"

#include <algorithm>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/builder.h"
#include "store/keyinit.h"

namespace corvadet {

namespace {

// Shorthand for the shared run state. The arm steps below set their request flags through it, so
// the builders keep no state of their own.
CmdRunState& W() { return gRunState; }

// Stored in gnFileC08, gnFileC16 or gnFileRptChipCard when the read that fills it is armed; the
// other reads use plain flags.
constexpr std::int16_t kRequested = kTransferRequested;

// The read of a token of the caller's.
std::string ReadOf(std::string_view token) { return "*2;+4;" + std::string(token) + ";#H;*3;"; }

// What a read of `token` arms, the same whichever caller queues it (a window's
// builder or the batch's generic read): the token's flag, and the words its
// handler starts from.
void ArmRead(std::string_view token) {
    // Set for whatever token comes in; the three tokens below also need a starting value.
    SetRxFlag(token);
    if (token == "&l") {
        W().gnRxDirPLUCur = 1;  // the first frame starts the file anew
    } else if (token == "&k") {
        ClearKeyTables();  // keys the register does not deliver get their default
    } else if (token == "&N") {
        // The card builders clear this same flag, so a card that arrived earlier is not still
        // marked as arrived when the operators are read.
        gbCardOpeRx = false;
    }
}

// The read of one token, armed as above.
CmdTemplate TokenRead(std::string_view token) { return {ReadOf(token), 1, 2.5, token}; }

// The shared-settings read of a programming run, queued only while `due`.
CmdTemplate SharedRead(std::string_view token, bool due) { return {ReadOf(token), 1, 2.5, token, {}, due}; }

// A token of a record range: the numbers without leading zeros.
std::string RangeToken(std::string_view letter, std::int32_t first, std::int32_t last) {
    // For "&L", 5 and 20 this gives "&L5:20".
    return std::string(letter) + std::to_string(first) + ":" + std::to_string(last);
}

// One more PLU or offer read outstanding, counted only when it went into the
// queue: a read never sent would keep the staging file armed for ever.
bool CountPLURead(bool queued) {
    // The queue call has already returned by the time this runs, and a successful one adds one,
    // even when the PLU settings read went into the queue along with the archive read.
    if (queued) ++gnPLUReadPending;
    return queued;
}

}  // namespace

bool CmdLoadConfig() {
    // TokenRead cannot serve here: it would put "#H;" before "*3;", which this command does not
    // carry. The flag is therefore set directly as well.
    return QueueCommands({.statusKey = "51",
                          .progress = ProgressRange{1, 16},
                          .arm = [] { W().gbRxConfig = true; },
                          .templates = {{"*2;+4;^l;*3;", 1, 2.5, "^l"}}});
}

// The progress range comes from gnNumValute as it stands at the call, so the table sizes must
// already be those of the current register. The same holds for the other builders that use
// OverTable.
bool CmdLoadValute() {
    return QueueCommands({.statusKey = "51",
                          .progress = OverTable(gnNumValute, 0),
                          .arm = [] { ArmRead("&s"); },
                          .templates = {TokenRead("&s")}});
}

bool CmdLoadTestoIcone() {
    return QueueCommands({.statusKey = "49",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { ArmRead("&Z"); },
                          .templates = {TokenRead("&Z")}});
}

// Arming "&k" clears the key tables before any answer has come, so from then on the former keys
// are gone even if the register stays silent.
bool CmdLoadTastiera() {
    return QueueCommands({.statusKey = "73",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { ArmRead("&k"); },
                          .templates = {TokenRead("&k")}});
}

// Two reads in one queueing, each with its own answer. Every template needs its ArmRead in the arm
// step: one added without it would be answered with its flag never set.
bool CmdLoadScontrino() {
    return QueueCommands({.clearStatus = true,
                          .arm =
                              [] {
                                  ArmRead("&q");
                                  ArmRead("&t");
                              },
                          .templates = {TokenRead("&q"), TokenRead("&t")},
                          .resultFromStep = true});
}

// Three reads share one status key and one progress range, which is sized by gnNumScoMag alone.
bool CmdLoadScoMag() {
    return QueueCommands({.statusKey = "68",
                          .progress = OverTable(gnNumScoMag, 1),
                          .arm =
                              [] {
                                  ArmRead("&R");
                                  ArmRead("&T");
                                  ArmRead("&f");
                              },
                          .templates = {TokenRead("&R"), TokenRead("&T"), TokenRead("&f")},
                          .resultFromStep = true});
}

bool CmdLoadRepartiL(std::int16_t first, std::int16_t last) {
    // Set before queueing, so it stays changed even when the read is refused. The upper end is one
    // past the last: 3 to 10 sets 3 and 11, and the token becomes "&L3:10".
    SetPGBRange(first, last + 1);
    // The token is a view of a temporary string that lives only until this call returns, so
    // nothing that outlasts the call may keep the view.
    return CmdLoadParamReparti(RangeToken("&L", first, last), RegisterStep::kStartRun);
}

// Written out instead of using TokenRead because the answer gets 4.5 seconds rather than 2.5. The
// caller's token goes both into the text and beside it as the description.
bool CmdLoadParamReparti(std::string_view token, RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "44",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { W().gbCmdRepartiReq = true; },
                          .templates = {{ReadOf(token), 1, 4.5, token}}});
}

// The "^E" counterpart of CmdLoadRepartiL, with the same upper end one past the last and the same
// short-lived token.
bool CmdLoadRepartiE(std::int16_t first, std::int16_t last) {
    SetPGBRange(first, last + 1);
    return CmdLoadParamRepFid(RangeToken("^E", first, last), RegisterStep::kStartRun);
}

// Status key, progress and time-out equal those of CmdLoadParamReparti; the token and the flag
// gbCmdRepFidReq are what set this read apart.
bool CmdLoadParamRepFid(std::string_view token, RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "44",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { W().gbCmdRepFidReq = true; },
                          .templates = {{ReadOf(token), 1, 4.5, token}}});
}

// Capability 15 gates the whole builder, whereas CmdLoadFidF has no gate. Both leave "#H;" out of
// the text and turn the snapshot off.
bool CmdLoadFid(RegisterStep step) {
    return QueueCommands({.step = step,
                          .capability = 15,
                          .progress = ProgressRange{1, 10},
                          .arm = [] { W().gbCmdSubFidReq = true; },
                          .templates = {{"*2;+4;^D;*3;", 1, 2.5, "^D"}},
                          .snapshot = false});
}

bool CmdLoadFidF(RegisterStep step) {
    return QueueCommands({.step = step,
                          .progress = ProgressRange{1, 10},
                          .arm = [] { W().gbRxCirCli = true; },
                          .templates = {{"*2;+4;^F;*3;", 1, 2.5, "^F"}},
                          .snapshot = false});
}

namespace {

// A card command: the card's arrival flag cleared, the command's own flag armed.
bool QueueCard(std::string text, std::string_view token, std::string_view statusKey, bool& arrived,
               bool CmdRunState::*flag, double timeout) {
    // `arrived` is captured by reference, which holds however late the arm step runs because the
    // callers pass globals; a local variable must not be passed here.
    return QueueCommands({.statusKey = statusKey,
                          .arm = [&arrived, flag] {
                              // Cleared before the command's own flag is set, so an earlier card
                              // cannot pass for the answer to this command.
                              arrived = false;
                              W().*flag = true;
                          },
                          .templates = {{std::move(text), 1, timeout, token}}});
}

}  // namespace

// Shares the text "*2;+4;&a;#H;*3;" with CmdLoadTicketAmount. Only the armed flag tells the two
// answers apart.
bool CmdReadCardOpe() {
    return QueueCard("*2;+4;&a;#H;*3;", "&a", "83", gbCardOpeRx, &CmdRunState::gbRxCardOpe, 2.5);
}
// Reading and writing share the arrival flag gbCardOpeRx, so starting one wipes the result of the
// other. A write gets 10 seconds instead of 2.5.
bool CmdWriteCardOpe() {
    return QueueCard("*2;+4;*a;#H;*3;", "*a", "84", gbCardOpeRx, &CmdRunState::gbRxWrCardOpe, 10);
}
// Shares its text with CmdLoadClientG, again told apart only by the armed flag.
bool CmdReadCardCam() {
    return QueueCard("*2;+4;&b;#H;*3;", "&b", "83", gbCardCamRx, &CmdRunState::gbRxCardCam, 2.5);
}
bool CmdWriteCardCam() {
    return QueueCard("*2;+4;*b;#H;*3;", "*b", "84", gbCardCamRx, &CmdRunState::gbRxWrCardCam, 10);
}

// Marks the transfer as requested through gnFileRptChipCard, not through an arrival flag as
// QueueCard does, and takes the step from the caller.
bool CmdLoadChipCardCli(RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "83",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { W().gnFileRptChipCard = kRequested; },
                          .templates = {{"*2;+4;&c;#H;*3;", 1, 2.5, "&c"}}});
}

// Arming "&N" also clears gbCardOpeRx, the arrival flag of the operator card commands.
bool CmdLoadOperatori() {
    return QueueCommands({.statusKey = "29",
                          .progress = OverTable(gnNumOperatori, 1),
                          .arm = [] { ArmRead("&N"); },
                          .templates = {TokenRead("&N")}});
}

bool CmdLoadOpeCamCli() {
    return QueueCommands({.clearStatus = true,
                          .arm =
                              [] {
                                  ArmRead("&o");
                                  ArmRead("&v");
                              },
                          .templates = {TokenRead("&o"), TokenRead("&v")},
                          .resultFromStep = true});
}

bool CmdLoadModPag() {
    return QueueCommands({.statusKey = "27",
                          .progress = OverTable(gnNumModPag, 1),
                          .arm = [] { ArmRead("&P"); },
                          .templates = {TokenRead("&P")}});
}

// The flag is named directly because "&a" is also the operator card read: ArmRead goes by the
// token alone and could not tell which of the two is meant.
bool CmdLoadTicketAmount() {
    return QueueCommands({.statusKey = "27",
                          .progress = OverTable(gnNumTagliTicket, 1),
                          .arm = [] { W().gbRxTicketAmount = true; },
                          .templates = {{"*2;+4;&a;#H;*3;", 1, 2.5, "&a"}}});
}

bool CmdLoadIntScontrino() {
    return QueueCommands({.statusKey = "25",
                          .progress = ProgressRange{1, 3},
                          .arm = [] { ArmRead("&O"); },
                          .templates = {TokenRead("&O")}});
}

bool CmdLoadIconePeriodo() {
    return QueueCommands({.statusKey = "58",
                          .progress = ProgressRange{1, 7},
                          .arm = [] { ArmRead("&i"); },
                          .templates = {TokenRead("&i")}});
}

bool CmdLoadGrpRep() {
    return QueueCommands({.statusKey = "77",
                          .progress = OverTable(gnNumGrpRep, 1),
                          .arm = [] { ArmRead("&p"); },
                          .templates = {TokenRead("&p")}});
}

// Gated by capability 5, unlike CmdLoadGrpRep, which shares its status key.
bool CmdLoadGrpSta() {
    return QueueCommands({.capability = 5,
                          .statusKey = "77",
                          .progress = OverTable(gnNumGrpSta, 1),
                          .arm = [] { ArmRead("^L"); },
                          .templates = {TokenRead("^L")}});
}

// As with "&a", the token "&b" has a second use, the read in CmdReadCardCam, so the flag is set by
// name and not through ArmRead.
bool CmdLoadClientG() {
    return QueueCommands({.statusKey = "lcligroups",
                          .progress = OverTable(gnNumClientGroups, 1),
                          .arm = [] { W().gbCmdClientGReq = true; },
                          .templates = {{"*2;+4;&b;#H;*3;", 1, 2.5, "&b"}}});
}

bool CmdLoadGlbCassa() {
    return QueueCommands({.clearStatus = true,
                          .arm =
                              [] {
                                  ArmRead("&Q");
                                  ArmRead("&S");
                              },
                          .templates = {TokenRead("&Q"), TokenRead("&S")}});
}

// Queues the settings read unconditionally; QueuePLURead sends the same read ahead of the archive
// only while it is due.
bool CmdLoadPLUConf(bool first) {
    return QueueCommands({.clearStatus = true,
                          .step = StepOf(first),
                          .arm = ArmPLUSettingsRead,
                          .templates = {PLUSettingsRead()}});
}

namespace {

// The PLU archive read of `token` (items, offers or both in one stream, data
// "08"), after the PLU settings unless a programming run has read them: what
// the PLU and offer windows, the programming window and the batch queue, with
// the status and progress range of what is read.
bool QueuePLURead(std::string_view token, std::string_view statusKey, ProgressRange progress, RegisterStep step) {
    // Taken once, before anything is armed: the arm step and the template's condition must agree,
    // and asking again after arming could give another answer.
    const bool settingsDue = SharedSettingsReadDue(W().gbRxPLUConf);
    return QueueCommands({.step = step,
                          .statusKey = statusKey,
                          .progress = progress,
                          .arm = [=] {
                              // Armed only together with its template; otherwise a flag would wait
                              // for an answer nobody asked for.
                              if (settingsDue) ArmPLUSettingsRead();
                              W().gnFileC08 = kRequested;
                          },
                          .templates = {PLUSettingsRead(settingsDue), {ReadOf(token), 1, 20, token}}});
}

}  // namespace

// Goes through CmdLoadZParam, which does not count, and adds the outstanding read itself.
bool CmdLoadPLU(std::string_view token) {
    return CountPLURead(CmdLoadZParam(token, RegisterStep::kStartRun));
}

// `min` and `max` shape only the progress range; the token alone decides what is read, so the
// caller has to keep the two in step.
bool CmdLoadOfferte(std::int32_t min, std::int32_t max, std::string_view token) {
    return CountPLURead(QueuePLURead(token, "20", ProgressRange{min, PastLast(max)}, RegisterStep::kStartRun));
}

bool CmdLoadPLUAll() {
    // With bit 0 of gnP210 clear, codes are read as numbers. The upper end takes in the offers
    // too, whose codes begin at 999999990000.
    if ((gCassaConf.gnP210 & 1) == 0) return CmdLoadPLU("&M1:999999999999");
    // A code length below 0 in a damaged settings file reads as none.
    const auto length = static_cast<std::size_t>(std::max<int>(gCassaConf.gnP211, 0));
    // The range runs from a blank, which sorts below digits and letters, to a row of Z: a gnP211
    // of 6 gives "&M :ZZZZZZ". The limit at 0 must come before the cast, since a negative length
    // would turn into a huge size and the string could not be built.
    return CmdLoadPLU("&M :" + std::string(length, 'Z'));
}

bool CmdLoadPLURange(const std::string& first, const std::string& last) {
    return CmdLoadPLU("&M" + first + ":" + last);
}

// Covers offers 0 to 9999, the whole span behind the prefix 99999999. The 1 and 100 serve only the
// progress range.
bool CmdLoadOfferteAll() { return CmdLoadOfferte(1, 100, "&M999999990000:999999999999"); }

bool CmdLoadOfferteRange(std::int32_t first, std::int32_t last) {
    // Padding to four digits keeps the code at twelve: offers 5 to 20 give
    // "&M999999990005:999999990020". Numbers above 9999 do not fit this form.
    return CmdLoadOfferte(first, last, "&M99999999" + Format(first, "0000") + ":99999999" + Format(last, "0000"));
}

// Leaves gnPLUReadPending alone; a caller whose read must be counted goes through CmdLoadPLU.
bool CmdLoadZParam(std::string_view token, RegisterStep step) {
    return QueuePLURead(token, "22", ProgressRange{1, 100}, step);
}

// Arming "&l" sets gnRxDirPLUCur to 1, so each new read starts the file over instead of continuing
// an earlier one.
bool CmdLoadDirPLU() {
    return QueueCommands({.arm = [] { ArmRead("&l"); }, .templates = {TokenRead("&l")}});
}

bool CmdLoadFunMul() { return CmdLoadParamFunMul("&H", RegisterStep::kStartRun); }

bool CmdLoadParamFunMul(std::string_view token, RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "10",
                          .progress = ProgressRange{1, 100},
                          .arm = [] {
                              // Cleared before the request is flagged, so a read cut short earlier
                              // cannot leave it set for this one.
                              W().gbRxFunMulStarted = false;
                              W().gbCmdFunMulReq = true;
                          },
                          .templates = {{ReadOf(token), 1, 2.5, token}}});
}

bool CmdLoadClienti(const std::string& first, const std::string& last) {
    // Both ends are checked before the token is built, because a ":" or ";" inside a code would
    // split the range or start another statement. On refusal nothing is queued or armed.
    if (!IsSingleValue(first) || !IsSingleValue(last)) {
        ShowRefusedText();
        return false;
    }
    return CmdLoadParamClienti("&I" + first + ":" + last, RegisterStep::kStartRun);
}

// Takes a finished token such as "&I100:200" and allows 5 seconds for the answer.
bool CmdLoadParamClienti(std::string_view token, RegisterStep step) {
    return QueueCommands({.step = step,
                          .statusKey = "56",
                          .progress = ProgressRange{1, 100},
                          .arm = [] { W().gnFileC16 = kRequested; },
                          .templates = {{ReadOf(token), 1, 5, token}}});
}

bool CmdLoadCamerieri() {
    return QueueCommands({.arm = [] { ArmRead("&K"); }, .templates = {TokenRead("&K")}});
}

bool CmdLoadBollini() {
    return QueueCommands({.arm = [] { ArmRead("&r"); }, .templates = {TokenRead("&r")}});
}

bool CmdLoadOpGen() {
    // "&u" is needed here and in CmdLoadCommConf, so a programming run that has already read it
    // can skip it. The answer is fixed before arming, which itself sets the flag of "&u".
    const bool sharedDue = SharedSettingsReadDue(W().gbRxOpGenU);
    return QueueCommands({.clearStatus = true,
                          .arm = [=] {
                              if (sharedDue) ArmRead("&u");
                              ArmRead("&W");
                          },
                          .templates = {SharedRead("&u", sharedDue), TokenRead("&W")},
                          .resultFromStep = true});
}

// The shared read stands last here, not first as in CmdLoadOpGen; when it is not due, "&m" is the
// only command sent.
bool CmdLoadCommConf() {
    const bool sharedDue = SharedSettingsReadDue(W().gbRxOpGenU);
    return QueueCommands({.clearStatus = true,
                          .arm = [=] {
                              ArmRead("&m");
                              if (sharedDue) ArmRead("&u");
                          },
                          .templates = {TokenRead("&m"), SharedRead("&u", sharedDue)}});
}

// The one builder here that uses RegisterStep::kResetRun. Like CmdLoadFid and CmdLoadFidF it sends
// no "#H;" and takes no snapshot.
bool CmdLoadPrezPeso() {
    return QueueCommands({.step = RegisterStep::kResetRun,
                          .progress = ProgressRange{1, 10},
                          .arm = [] { W().gbRxPrezPeso = true; },
                          .templates = {{"*2;+4;^G;*3;", 1, 2.5, "^G"}},
                          .snapshot = false});
}

// Written out because the text has no "#H;", which TokenRead would add.
bool CmdLoadAdvertise() {
    return QueueCommands({.progress = ProgressRange{1, 3},
                          .arm = [] { W().gbRxAdvertise = true; },
                          .templates = {{"*2;+4;&d;*3;", 1, 2.5, "&d"}}});
}

// Arms through ArmRead like the windows' builders, so a batch read of "&k" clears the key tables
// too. The lambda copies the view, not its characters: the caller's text must live until the arm
// step has run.
bool CmdLoadParam(std::string_view token) {
    return QueueCommands(
        {.step = RegisterStep::kNextRegister, .arm = [=] { ArmRead(token); }, .templates = {TokenRead(token)}});
}

}  // namespace corvadet
