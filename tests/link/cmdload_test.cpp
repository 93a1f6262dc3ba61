// The table and parameter reads and the general commands against the command
// tables: templates, answer counts, time-outs, gates, steps and armed words.
#include "link/builder_cases.h"
#include "link/cmdgeneral.h"
#include "link/cmdload.h"
#include "store/keytables.h"

namespace corvadet {
namespace {

using test::BuilderCase;
using test::Model;
using test::Step;

// Calls each read and general command builder once from a known state and compares what it leaves
// behind with a table row: the queued entries, the register step, the status text, the progress
// pair and the armed words. The results land in globals, above all gRunState, the command queue
// and gnPLUReadPending, so a row's setup dirties them before the build and its armed check reads
// them afterwards. The two tests after the table cover what a row does not show: a queue with room
// for one more command, and a PLU read that finds no register to take it.
CmdRunState& W() { return gRunState; }

// Adds nothing of its own to BuilderCases; the class gives these tests their own suite name, apart
// from the report builders that use the same base.
class ReadBuilders : public test::BuilderCases {};

// A queued triple holds the template, the number of answers awaited and the time-out. For
// departments 1 to 250 the builder writes the range as "1:250" behind "&L", giving
// "*2;+4;&L1:250;#H;*3;" with one answer and 4.5 seconds. Builders that make several reads list
// them in queue order, because the answers are taken in that order.
TEST_F(ReadBuilders, QueueWhatTheCommandTablesGive) {
    // Rows change globals such as gbInteractive and gbGlobProgRun and do not put them back, so a
    // row relies on a fresh start and not on what the row above it left. Without that, the batch
    // row for loyalty lines would turn the windows' rows after it into batch runs.
    Run({
        {.name = "departments 1 to 250: run reset, then the step",
         .build = [] { return CmdLoadRepartiL(1, 250); },
         .queued = {{"*2;+4;&L1:250;#H;*3;", 1, 4.5}},
         .status = "M44 - in progress",
         .progress = std::pair{1, 100},
         .armed = [] { EXPECT_TRUE(W().gbCmdRepartiReq); }},
        {.name = "departments 5 to 9 share the description of \"&L\"",
         .build = [] { return CmdLoadRepartiL(5, 9); },
         .queued = {{"*2;+4;&L5:9;#H;*3;", 1, 4.5}},
         .status = "M44 - in progress",
         .descr = "Department read"},
        {.name = "loyalty departments 2 to 4",
         .build = [] { return CmdLoadRepartiE(2, 4); },
         .queued = {{"*2;+4;^E2:4;#H;*3;", 1, 4.5}},
         .status = "M44 - in progress",
         .armed = [] { EXPECT_TRUE(W().gbCmdRepFidReq); }},
        {.name = "departments by a batch token: the next register",
         .build = [] { return CmdLoadParamReparti("&L1:20", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;&L1:20;#H;*3;", 1, 4.5}},
         .step = Step::kNextRegister,
         .status = "M44 - in progress"},
        {.name = "partition sizes, a read without \"#H;\"",
         .build = CmdLoadConfig,
         .queued = {{"*2;+4;^l;*3;", 1, 2.5}},
         .status = "M51 - in progress",
         .progress = std::pair{1, 16},
         .armed = [] { EXPECT_TRUE(W().gbRxConfig); }},
        {.name = "currencies over the currency count",
         .build = CmdLoadValute,
         .queued = {{"*2;+4;&s;#H;*3;", 1, 2.5}},
         .status = "M51 - in progress",
         .progress = std::pair{1, 4}},
        {.name = "keyboard: the received flags of both key tables cleared",
         .build = CmdLoadTastiera,
         .queued = {{"*2;+4;&k;#H;*3;", 1, 2.5}},
         .status = "M73 - in progress",
         .progress = std::pair{1, 100},
         .setup = [] { gaKeyLev0[3].bReceived = gaKeyLev1[255].bReceived = true; },
         .armed =
             [] {
                 // Read after the build: the word that says a keyboard answer is expected has to
                 // be set by the builder, as the setup leaves it alone.
                 EXPECT_TRUE(W().gbRxTastiera);
                 // The setup marked one key in each table as received, so this passes only if the
                 // builder itself clears the marks. A mark left from an earlier read would make a
                 // key look received before its answer came.
                 EXPECT_FALSE(gaKeyLev0[3].bReceived);
                 // The second table is checked at a high index on purpose: a clearing loop that
                 // ended at 100, the total this read gives to the progress display, would leave
                 // key 255 marked.
                 EXPECT_FALSE(gaKeyLev1[255].bReceived);
             }},
        {.name = "discounts with their two option sets over the discount count",
         .build = CmdLoadScoMag,
         .queued = {{"*2;+4;&R;#H;*3;", 1, 2.5}, {"*2;+4;&T;#H;*3;", 1, 2.5}, {"*2;+4;&f;#H;*3;", 1, 2.5}},
         .status = "M68 - in progress",
         .progress = std::pair{1, 21},
         .armed = [] { EXPECT_TRUE(W().gbRxScoMag && W().gbRxScoMagT && W().gbRxScoMagF); }},
        {.name = "receipt options",
         .build = CmdLoadScontrino,
         .queued = {{"*2;+4;&q;#H;*3;", 1, 2.5}, {"*2;+4;&t;#H;*3;", 1, 2.5}},
         .status = ""},
        {.name = "loyalty lines: the current register only",
         .build = [] { return CmdLoadFid(RegisterStep::kResetRun); },
         .queued = {{"*2;+4;^D;*3;", 1, 2.5}},
         .step = Step::kCurrentOnly,
         .progress = std::pair{1, 10},
         .armed = [] { EXPECT_TRUE(W().gbCmdSubFidReq); }},
        // A batch run's read leaves the run alone: a reset there would clear the
        // done marks of the registers already served and serve them again.
        {.name = "loyalty lines in a batch run: the working register, the run left alone",
         .build = [] { return CmdLoadFid(RegisterStep::kCurrent); },
         .queued = {{"*2;+4;^D;*3;", 1, 2.5}},
         .step = Step::kNone,
         .setup = [] { gbInteractive = false; }},
        {.name = "loyalty circuits in a batch run: the run left alone",
         .build = [] { return CmdLoadFidF(RegisterStep::kCurrent); },
         .queued = {{"*2;+4;^F;*3;", 1, 2.5}},
         .step = Step::kNone,
         .setup = [] { gbInteractive = false; }},
        {.name = "loyalty lines without capability 15",
         .build = [] { return CmdLoadFid(RegisterStep::kResetRun); },
         .step = Step::kCurrentOnly,
         .model = Model::kLate},
        {.name = "loyalty circuits have no gate: the current register only",
         .build = [] { return CmdLoadFidF(RegisterStep::kResetRun); },
         .queued = {{"*2;+4;^F;*3;", 1, 2.5}},
         .step = Step::kCurrentOnly,
         .model = Model::kLate,
         .armed = [] { EXPECT_TRUE(W().gbRxCirCli); }},
        {.name = "price/weight prefixes: the current register only",
         .build = CmdLoadPrezPeso,
         .queued = {{"*2;+4;^G;*3;", 1, 2.5}},
         .step = Step::kCurrentOnly,
         .progress = std::pair{1, 10},
         .armed = [] { EXPECT_TRUE(W().gbRxPrezPeso); }},
        {.name = "operator card read",
         .build = CmdReadCardOpe,
         .queued = {{"*2;+4;&a;#H;*3;", 1, 2.5}},
         .status = "M83 - in progress",
         .setup = [] { gbCardOpeRx = true; },
         .armed =
             [] {
                 // The setup set this to true, so only a clear inside the builder can make it
                 // false.
                 EXPECT_FALSE(gbCardOpeRx);
                 // The operator card and the ticket amounts are both asked for with "&a", so the
                 // template cannot tell the two reads apart. The armed flag is the only difference
                 // between the two rows.
                 EXPECT_TRUE(W().gbRxCardOpe);
                 // Checking that the other flag stays off matters as much as the one above: with
                 // both set, an answer to "&a" could be taken for either read.
                 EXPECT_FALSE(W().gbRxTicketAmount);
             }},
        {.name = "ticket amounts: the operator card's template, their own flag",
         .build = CmdLoadTicketAmount,
         .queued = {{"*2;+4;&a;#H;*3;", 1, 2.5}},
         .status = "M27 - in progress",
         .progress = std::pair{1, 16},
         .armed =
             [] {
                 // The mirror image of the operator card row: the same template and time-out, but
                 // the opposite flag of the pair is armed.
                 EXPECT_TRUE(W().gbRxTicketAmount);
                 // Fails if the builder were written by calling the card read and then adding its
                 // own flag, since that would leave both armed.
                 EXPECT_FALSE(W().gbRxCardOpe);
             }},
        {.name = "waiter card write",
         .build = CmdWriteCardCam,
         .queued = {{"*2;+4;*b;#H;*3;", 1, 10}},
         .status = "M84 - in progress",
         .setup = [] { gbCardCamRx = true; },
         .armed =
             [] {
                 // True from the setup, so the write must clear the received mark itself, just as
                 // the operator card read does with its own.
                 EXPECT_FALSE(gbCardCamRx);
                 // The write waits for one answer like a read, and this flag is what marks it as
                 // outstanding; its time-out is 10 seconds where the card reads have 2.5.
                 EXPECT_TRUE(W().gbRxWrCardCam);
             }},
        {.name = "customer chip card: the next register",
         .build = [] { return CmdLoadChipCardCli(RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;&c;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .status = "M83 - in progress",
         .armed = [] { EXPECT_EQ(W().gnFileRptChipCard, -1); }},
        {.name = "operators",
         .build = CmdLoadOperatori,
         .queued = {{"*2;+4;&N;#H;*3;", 1, 2.5}},
         .status = "M29 - in progress",
         .progress = std::pair{1, 21},
         .setup = [] { gbCardOpeRx = true; },
         .armed = [] { EXPECT_FALSE(gbCardOpeRx); }},
        {.name = "statistics groups",
         .build = CmdLoadGrpSta,
         .queued = {{"*2;+4;^L;#H;*3;", 1, 2.5}},
         .status = "M77 - in progress",
         .progress = std::pair{1, 20},
         .armed = [] { EXPECT_TRUE(W().gbRxGrpSta); }},
        {.name = "statistics groups without capability 5", .build = CmdLoadGrpSta, .model = Model::kLate},
        {.name = "customer groups",
         .build = CmdLoadClientG,
         .queued = {{"*2;+4;&b;#H;*3;", 1, 2.5}},
         .status = "Mlcligroups - in progress",
         .progress = std::pair{1, 256},
         .armed = [] { EXPECT_TRUE(W().gbCmdClientGReq); }},
        {.name = "PLU settings with the caller's flag false",
         .build = [] { return CmdLoadPLUConf(false); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "PLU items: run reset, the settings, then the items into the staging file",
         .build = [] { return CmdLoadPLU("&M1:500"); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M1:500;#H;*3;", 1, 20}},
         .status = "M22 - in progress",
         .progress = std::pair{1, 100},
         .armed =
             [] {
                 // The settings read goes into the queue ahead of the items, and its flag is armed
                 // in the same call.
                 EXPECT_TRUE(W().gbRxPLUConf);
                 // Words that stand for a file hold -1 once armed, where plain flags hold true;
                 // the chip card and customer rows check theirs in the same way.
                 EXPECT_EQ(W().gnFileC08, -1);
                 // Two commands are queued but the count is 1: the item read is counted and the
                 // settings read is not. The offers row, which queues no settings read, ends with
                 // the same count.
                 EXPECT_EQ(gnPLUReadPending, 1);
             }},
        {.name = "PLU items by a batch token: the same status and progress as the windows' read",
         .build = [] { return CmdLoadZParam("&M1:99", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M1:99;#H;*3;", 1, 20}},
         .step = Step::kNextRegister,
         .status = "M22 - in progress",
         .progress = std::pair{1, 100},
         .armed = [] { EXPECT_EQ(W().gnFileC08, -1); }},
        {.name = "offers in a programming run that read the settings already",
         .build = [] { return CmdLoadOfferte(1, 50, "&M999999990001:999999990050"); },
         .queued = {{"*2;+4;&M999999990001:999999990050;#H;*3;", 1, 20}},
         .status = "M20 - in progress",
         .progress = std::pair{1, 51},
         .setup =
             [] {
                 // With this and the next flag set, the builder leaves out the "&z" read that the
                 // PLU item rows queue first, and a single command remains. The progress total of
                 // 51 is one more than the 50 offers asked for.
                 gbGlobProgRun = true;
                 // Stands for settings already asked for earlier in the same programming run. It
                 // is set in the setup, so the armed check below looks at the pending count and
                 // not at this flag.
                 W().gbRxPLUConf = true;
             },
         .armed = [] { EXPECT_EQ(gnPLUReadPending, 1); }},
        {.name = "multiple-function keys: run reset, then \"&H\"",
         .build = CmdLoadFunMul,
         .queued = {{"*2;+4;&H;#H;*3;", 1, 2.5}},
         .status = "M10 - in progress",
         .progress = std::pair{1, 100},
         .setup = [] { W().gbRxFunMulStarted = true; },
         .armed =
             [] {
                 // The setup left this true, as after an earlier read of the keys. The builder
                 // must drop it, or the new read would begin as one already under way.
                 EXPECT_FALSE(W().gbRxFunMulStarted);
                 // Armed by the same call that clears the started mark above, so a fresh request
                 // and an old start are never seen together.
                 EXPECT_TRUE(W().gbCmdFunMulReq);
             }},
        {.name = "customers 1 to 20: run reset, then the read",
         .build = [] { return CmdLoadClienti("1", "20"); },
         .queued = {{"*2;+4;&I1:20;#H;*3;", 1, 5}},
         .status = "M56 - in progress",
         .armed = [] { EXPECT_EQ(W().gnFileC16, -1); }},
        {.name = "general options in a programming run that read the shared set already",
         .build = CmdLoadOpGen,
         .queued = {{"*2;+4;&W;#H;*3;", 1, 2.5}},
         .status = "",
         .setup =
             [] {
                 // Together with the next flag this keeps the shared options from being read twice
                 // in one programming run: only "&W" is queued.
                 gbGlobProgRun = true;
                 // This is the flag that the "&u" read arms, as the communication settings row
                 // shows. Finding it set, the builder skips that read.
                 W().gbRxOpGenU = true;
             }},
        {.name = "communication settings, then the shared general options",
         .build = CmdLoadCommConf,
         .queued = {{"*2;+4;&m;#H;*3;", 1, 2.5}, {"*2;+4;&u;#H;*3;", 1, 2.5}},
         .status = "",
         .armed = [] { EXPECT_TRUE(W().gbRxCommConf && W().gbRxOpGenU); }},
        {.name = "advertising messages, a read without \"#H;\"",
         .build = CmdLoadAdvertise,
         .queued = {{"*2;+4;&d;*3;", 1, 2.5}},
         .progress = std::pair{1, 3},
         .armed = [] { EXPECT_TRUE(W().gbRxAdvertise); }},
        {.name = "a batch read arms the flag of its token",
         .build = [] { return CmdLoadParam("&N"); },
         .queued = {{"*2;+4;&N;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .armed = [] { EXPECT_TRUE(W().gbRxOperatori); }},
        {.name = "a batch token that would start a closure is refused before any step",
         .build = [] { return CmdLoadParam("&N;#Z"); },
         .step = Step::kNone,
         .status = "Mbadcmd - not sent"},
        {.name = "a customer code holding \":\" is refused",
         .build = [] { return CmdLoadClienti("1:5", "9"); },
         .step = Step::kNone,
         .status = "Mbadcmd - not sent"},
        {.name = "keyboard lock for the caller's run",
         .build = [] { return CmdKeyLock(true, false); },
         .queued = {{"*2;", 0, 2.5}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "keyboard unlock starting a run",
         .build = [] { return CmdKeyLock(false, true); },
         .queued = {{"*3;", 0, 2.5}},
         .status = ""},
        {.name = "the keyboard lock is never shortened while the keyboard is held",
         .build = [] { return CmdKeyLock(true, false); },
         .queued = {{"*2;", 0, 2.5}},
         .step = Step::kNextRegister,
         .status = "",
         .setup = [] { gbKeyLock = true; }},
        {.name = "a raw command as it stands",
         .build = [] { return CmdSendRaw("@1"); },
         .queued = {{"+4;@1;", 0, 2.5}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "the customer card command", .build = CmdCardCli, .step = Step::kNone},
        {.name = "card clear: run reset, then \"#F\" in programming mode",
         .build = CmdClearCard,
         .queued = {{"*2;+4;#F;*3;", 0, 25}},
         .status = ""},
    });
}

// With room for only one more command, a builder that makes several reads can succeed in part, and
// the two builders here report that differently. CmdLoadOpeCamCli returns true as soon as one read
// is queued, while CmdLoadGlbCassa returns the result of its last read.
TEST_F(ReadBuilders, SeveralReadsCountAsQueuedOnceARegisterWasTaken) {
    GiveKeyFiles();
    ResetCassaTimers();
    // Not const, because AddCmd takes the caller's string by reference and may shorten it. A lone
    // "*2;" is never cut, so the same string can be used for the whole loop.
    std::string filler = "*2;";
    // Runs from 1 to 127, which leaves exactly one of the 128 entries free.
    for (int i = 1; i < kCmdQueueSize; ++i) ASSERT_TRUE(AddCmd(filler, 0, 2.5, ""));
    EXPECT_TRUE(CmdLoadOpeCamCli()) << "only the first of its two reads found room";
    // Entries count from 1, so 128 is the last one. Finding the "&o" read there shows which of the
    // two reads got the place.
    EXPECT_EQ(gCmdQueue[128].strCmd, "*2;+4;&o;#H;*3;");

    // The queue is full by now, so it has to be emptied before it is filled again to 127 entries;
    // otherwise the first AddCmd below would fail.
    ResetCmdQueue();
    for (int i = 1; i < kCmdQueueSize; ++i) ASSERT_TRUE(AddCmd(filler, 0, 2.5, ""));
    // The same single free entry as before, yet false here: an earlier read taking it does not
    // count.
    EXPECT_FALSE(CmdLoadGlbCassa()) << "the result of its last read";
    // A false result therefore does not mean that nothing changed, and a caller must not take the
    // run state to be untouched.
    EXPECT_TRUE(gRunState.gbRxGlbCassaS) << "the words stay armed";
}

// The counterpart to the PLU rows above, where a queued item read leaves the pending count at 1.
TEST_F(ReadBuilders, APLUReadNeverQueuedIsNotCountedAsOutstanding) {
    GiveKeyFiles();
    // Both registers are given these settings, since one left as it was could still take the read
    // and the call would then queue it.
    test::Enable(2, false, 1, false);
    test::Enable(5, false, 1, false);
    EXPECT_FALSE(CmdLoadPLU("&M1:9"));
    // Counting a read that never entered the queue would leave an answer outstanding that cannot
    // arrive.
    EXPECT_EQ(gnPLUReadPending, 0);
}

}  // namespace
}  // namespace corvadet
