// The table and parameter sends against the command tables: templates, answer
// counts, time-outs, gates (whole and partial), steps and armed words.
#include "link/builder_cases.h"
#include "link/cmdsend.h"

namespace corvadet {
namespace {

using test::BuilderCase;
using test::Model;
using test::Step;

// Pairs each send builder with the commands it should leave in the queue and the run-state words
// it should arm. A table row names the call to make, may put leftovers in the state first through
// its setup, and checks the state afterwards through its armed function. The builders write to one
// shared gRunState, so setup, builder and check all meet in the object SendRun() returns. The last
// test stays out of the table and calls two builders directly with registers switched off, to show
// what is already stored when a send comes back false.
CmdRunState& SendRun() { return gRunState; }

// The fixture adds nothing of its own: Run, GiveKeyFiles and ui_ are inherited, and the separate
// name only groups these tests.
class SendBuilders : public test::BuilderCases {};

TEST_F(SendBuilders, QueueWhatTheCommandTablesGive) {
    // Each queued entry holds the command template, the answer count and the time-out, in the
    // order the commands are expected. A time-out belongs to its command, not to the whole send:
    // PLU items expect 2.5 for the settings read and 10 for the items after it. A row that gives
    // no queued entries expects none, as with the gated sends on Model::kLate. Designated
    // initialisers must follow the member order of BuilderCase, so a field added to a row has to
    // go in its declared place, for example status before setup and setup before armed.
    Run({
        {.name = "departments 1 to 250",
         .build = [] { return CmdSendReparti(1, 250); },
         .queued = {{"*2;+4;*F;*3;", 1, 2.5}},
         .armed =
             [] {
                 // Both ends of the range are stored twice. The cursor and the From word start
                 // together at 1, and the Last and To words both take 250, so a builder that
                 // filled just one word of a pair would fail here.
                 EXPECT_EQ(SendRun().gnTxRepCur, 1);
                 EXPECT_EQ(SendRun().gnTxRepFrom, 1);
                 EXPECT_EQ(SendRun().gnTxRepLast, 250);
                 EXPECT_EQ(SendRun().gnTxRepTo, 250);
             },
         .descr = "Department send"},
        {.name = "currencies",
         .build = CmdSendValute,
         .queued = {{"*2;+4;*P;*3;", 1, 2.5}},
         .armed = [] { EXPECT_EQ(SendRun().gnFileTxValute, -1); }},
        {.name = "currencies without capability 11", .build = CmdSendValute, .model = Model::kLate},
        {.name = "change float without capability 12", .build = CmdSendResto, .model = Model::kLate},
        {.name = "receipt options",
         .build = CmdSendScontrino,
         .queued = {{"*2;+4;*s;*3;", 1, 2.5}, {"*2;+4;*r;*3;", 1, 2.5}},
         .status = ""},
        {.name = "receipt options without capability 27: the first set only",
         .build = CmdSendScontrino,
         .queued = {{"*2;+4;*s;*3;", 1, 2.5}},
         .model = Model::kLate,
         .status = ""},
        {.name = "operator, waiter and customer options",
         .build = CmdSendOpeCamCli,
         .queued = {{"*2;+4;*p;*3;", 1, 2.5}, {"*2;+4;*v;*3;", 1, 2.5}},
         .status = ""},
        {.name = "options with capability 16 but neither 17 nor 22: the first set only",
         .build = CmdSendOpeCamCli,
         .queued = {{"*2;+4;*p;*3;", 1, 2.5}},
         .model = Model::kLate,
         .status = ""},
        {.name = "discounts, three sets",
         .build = [] { return CmdSendScoMag(); },
         .queued = {{"*2;+4;*Y;*3;", 1, 2.5}, {"*2;+4;*W;*3;", 1, 2.5}, {"*2;+4;*m;*3;", 1, 2.5}},
         .armed =
             [] {
                 // One file word serves all three discount commands. In this table a file word
                 // that is checked after an accepted send holds -1; the refused customer send in
                 // the last test leaves -2 instead.
                 EXPECT_EQ(SendRun().gnFileTxScoMag, -1);
                 EXPECT_EQ(SendRun().gnTxScoMagCur, 1);
             }},
        {.name = "loyalty departments 3 to 7",
         .build = [] { return CmdSendRepartiE(3, 7); },
         .queued = {{"*2;+4;^e;*3;", 1, 2.5}},
         .setup = [] { SendRun().gnTxRepFidPart = SendRun().gnTxRepFidStep = 4; },
         .armed =
             [] {
                 // The range 3 to 7 uses neither 0 nor 1, so a word left at a common starting
                 // value cannot pass for one the builder stored.
                 EXPECT_EQ(SendRun().gnRepFidFirst, 3);
                 EXPECT_EQ(SendRun().gnTxRepFidFrom, 3);
                 EXPECT_EQ(SendRun().gnRepFidLast, 7);
                 EXPECT_EQ(SendRun().gnTxRepFidTo, 7);
                 // Setup left 4 in both words, so the zeros prove that the builder clears what an
                 // earlier send left behind.
                 EXPECT_EQ(SendRun().gnTxRepFidPart, 0);
                 EXPECT_EQ(SendRun().gnTxRepFidStep, 0);
             }},
        {.name = "loyalty departments without capability 15",
         .build = [] { return CmdSendRepartiE(3, 7); },
         .model = Model::kLate},
        {.name = "loyalty lines from a window",
         .build = [] { return CmdSendFid(RegisterStep::kStartRun); },
         .queued = {{"*2;+4;^d;*3;", 1, 2.5}},
         .setup = [] { SendRun().gnTxSubFidCur = 9; },
         .armed = [] { EXPECT_EQ(SendRun().gnTxSubFidCur, 0); }},
        {.name = "loyalty lines in a batch run: the working register, the run goes on",
         .build = [] { return CmdSendFid(RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;^d;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .setup = [] { gbInteractive = false; }},
        {.name = "loyalty circuits without capability 15", .build = [] { return CmdSendCirCli(RegisterStep::kStartRun); }, .model = Model::kLate},
        {.name = "operators",
         .build = CmdSendOperatori,
         .queued = {{"*2;+4;*H;*3;", 1, 2.5}},
         .setup = [] { gbCardOpeRx = true; },
         .armed =
             [] {
                 // Setup raised this flag, so finding it down shows that the builder lowers it
                 // when it queues the send.
                 EXPECT_FALSE(gbCardOpeRx);
                 EXPECT_EQ(SendRun().gnFileTxOperatori, -1);
             }},
        {.name = "receipt header from line 2",
         .build = [] { return CmdSendIntScontrino(2); },
         .queued = {{"*2;+4;*T;*3;", 1, 2.5}},
         .status = "M26 - in progress",
         .armed =
             [] {
                 // The single argument is the first line, and it goes to the cursor and the From
                 // word alike. The caller passes no end line.
                 EXPECT_EQ(SendRun().gnTxIntScoCur, 2);
                 EXPECT_EQ(SendRun().gnTxIntScoFrom, 2);
             }},
        {.name = "period icons from their window: run reset, then the step",
         .build = CmdSendIconePeriodoEntry,
         .queued = {{"*2;+4;*N;*3;", 1, 12.5}},
         .status = "M59 - in progress",
         .progress = std::pair{1, 7},
         .armed = [] { EXPECT_EQ(SendRun().gnTxIcoPerCur, 1); }},
        {.name = "period icons in a run under way",
         .build = CmdSendIconePeriodo,
         .queued = {{"*2;+4;*N;*3;", 1, 12.5}},
         .step = Step::kNextRegister,
         .status = "M59 - in progress"},
        {.name = "statistics groups without capability 5", .build = CmdSendGrpSta, .model = Model::kLate},
        {.name = "customer groups",
         .build = CmdSendClientG,
         .queued = {{"*2;+4;*o;*3;", 1, 2.5}},
         .setup = [] { SendRun().gnTxClientGCur = 3; },
         .armed = [] { EXPECT_EQ(SendRun().gnTxClientGCur, 0); }},
        {.name = "customer groups without capability 19", .build = CmdSendClientG, .model = Model::kLate},
        {.name = "PLU items 1 to 40000: the settings read, then the items",
         .build = [] { return CmdSendPLU(1, 40000); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;*G;*3;", 1, 10}},
         .status = "M23 - in progress",
         .armed =
             [] {
                 // The flag goes up along with the queued settings read. The next row shows its
                 // use: already up during a programming run, it leaves the read out.
                 EXPECT_TRUE(SendRun().gbRxPLUConf);
                 EXPECT_EQ(SendRun().gnTxPLUCur, 1);
                 EXPECT_EQ(SendRun().gnTxPLUFrom, 1);
                 // A signed 16-bit word ends at 32767, and 40000 stored in one would come back as
                 // -25536.
                 EXPECT_EQ(SendRun().gnTxPLULast, 40000) << "beyond a 16-bit word";
                 EXPECT_EQ(SendRun().gnTxPLUTo, 40000);
                 EXPECT_EQ(SendRun().gnFileTxPLU, -1);
                 // The row for items 100 to 120 expects the bar to run from 100 to 121, one past
                 // the last item. By the same rule this range would need 40001, and the bar has to
                 // stay inactive while the send itself is still queued.
                 EXPECT_FALSE(bPGBActive) << "a range the bar cannot hold is refused, not cut";
             }},
        {.name = "PLU items in a programming run that read the settings already",
         .build = [] { return CmdSendPLU(1, -1); },
         .queued = {{"*2;+4;*G;*3;", 1, 10}},
         .status = "M23 - in progress",
         .setup =
             [] {
                 // Both flags are needed to skip the settings read. The row for items 100 to 120
                 // raises gbRxPLUConf alone and still expects the read in front of the items.
                 gbGlobProgRun = true;
                 SendRun().gbRxPLUConf = true;
             },
         .armed = [] { EXPECT_EQ(SendRun().gnTxPLUTo, -1) << "to the end of the file"; }},
        {.name = "PLU items outside a programming run: the settings are read again",
         .build = [] { return CmdSendPLU(100, 120); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;*G;*3;", 1, 10}},
         .status = "M23 - in progress",
         .progress = std::pair{100, 121},
         .setup = [] { SendRun().gbRxPLUConf = true; }},
        {.name = "offers 1 to the end",
         .build = [] { return CmdSendOfferte(1, -1); },
         .queued = {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;*L;*3;", 1, 10}},
         .status = "M21 - in progress",
         .armed =
             [] {
                 EXPECT_EQ(SendRun().gnTxOffCur, 1);
                 EXPECT_EQ(SendRun().gnTxOffFrom, 1);
                 // The open end stays -1 in both end words. The builder does not turn it into a
                 // record number, so code that reads these words must handle -1 itself.
                 EXPECT_EQ(SendRun().gnTxOffLast, -1);
                 EXPECT_EQ(SendRun().gnTxOffTo, -1);
                 EXPECT_EQ(SendRun().gnFileTxOfferte, -1);
             }},
        {.name = "offers without capability 7", .build = [] { return CmdSendOfferte(1, -1); }, .model = Model::kLate},
        {.name = "direct PLU keys: read back, then sent twice",
         .build = CmdSendDirPLU,
         .queued = {{"*2;+4;&l;#H;*3;", 1, 2.5}, {"*2;+4;*i;*3;", 1, 2.5}, {"*2;+4;*i;*3;", 1, 2.5}},
         .armed =
             [] {
                 // The read-back has its own flag and its own cursor, which starts at key 1, apart
                 // from the file word of the send that follows it.
                 EXPECT_TRUE(SendRun().gbRxDirPLU);
                 EXPECT_EQ(SendRun().gnRxDirPLUCur, 1);
                 EXPECT_EQ(SendRun().gnFileTxDirPLU, -1);
             }},
        {.name = "direct PLU keys without capability 8", .build = CmdSendDirPLU, .model = Model::kLate},
        {.name = "multiple-function keys 1 to 250",
         .build = [] { return CmdSendFunMul(1, 250); },
         .queued = {{"*2;+4;*l;*3;", 1, 2.5}},
         .armed =
             [] {
                 EXPECT_EQ(SendRun().gnTxFunMulCur, 1);
                 EXPECT_EQ(SendRun().gnTxFunMulFrom, 1);
                 EXPECT_EQ(SendRun().gnTxFunMulLast, 250);
                 EXPECT_EQ(SendRun().gnTxFunMulTo, 250);
                 // The slot starts at -1 although the cursor starts at 1, so the two must not be
                 // reset to the same value.
                 EXPECT_EQ(SendRun().gnFunMulSlot, -1);
                 EXPECT_EQ(SendRun().gnFileTxFunMul, -1);
             }},
        {.name = "customers 1 to 70000",
         .build = [] { return CmdSendClienti(1, 70000); },
         .queued = {{"*2;+4;*M;*3;", 1, 180}},
         .armed =
             [] {
                 EXPECT_EQ(SendRun().gnTxCliCur, 1);
                 EXPECT_EQ(SendRun().gnTxCliFrom, 1);
                 // 70000 is too large even for an unsigned 16-bit word, which would keep 4464. The
                 // To word below must hold the full number as well.
                 EXPECT_EQ(SendRun().glTxCliLast, 70000);
                 EXPECT_EQ(SendRun().gnTxCliTo, 70000);
                 EXPECT_EQ(SendRun().gnFileTxClienti, -1);
             }},
        {.name = "waiters without capability 17", .build = CmdSendCamerieri, .model = Model::kLate},
        {.name = "stamps without capability 14", .build = [] { return CmdSendBollini(); }, .model = Model::kLate},
        {.name = "stamps",
         .build = [] { return CmdSendBollini(); },
         .queued = {{"*2;+4;*Q;*3;", 1, 2.5}},
         .armed = [] { EXPECT_EQ(SendRun().gnFileTxBollini, -1); }},
        {.name = "general options with the date and time and the VAT rates",
         .build = [] { return CmdSendOpGen(true, "0503111430"); },
         .queued = {{"/0503111430;*2;+4;*t;*3;", 1, 2.5}, {"*2;+4;*I;*3;", 1, 2.5}},
         .status = "",
         .descr = "Options send"},
        {.name = "general options without the VAT rates",
         .build = [] { return CmdSendOpGen(false); },
         .queued = {{"*2;+4;*t;*3;", 1, 2.5}},
         .status = ""},
        {.name = "communication settings, then the general options",
         .build = CmdSendCommConf,
         .queued = {{"*2;+4;*n;*3;", 1, 20.5}, {"*2;+4;*t;*3;", 1, 2.5}},
         .status = ""},
        {.name = "keyboard",
         .build = CmdSendTastiera,
         .queued = {{"*2;+4;*y;*3;", 1, 2.5}},
         .setup = [] { SendRun().gnTxKeyCur = SendRun().gnTxKeyPhase = 7; },
         .armed =
             [] {
                 // Setup put 7 in both words, so a keyboard send that resumed from an old position
                 // would fail here. This cursor restarts at 0, unlike the price/weight one, which
                 // starts at 1.
                 EXPECT_EQ(SendRun().gnTxKeyCur, 0);
                 EXPECT_EQ(SendRun().gnTxKeyPhase, 0);
             }},
        {.name = "price/weight prefixes",
         .build = CmdSendPrezPeso,
         .queued = {{"*2;+4;^g;*3;", 1, 2.5}},
         .armed =
             [] {
                 EXPECT_EQ(SendRun().gnTxPrezPesoCur, 1);
                 EXPECT_EQ(SendRun().gnFileTxPrezPeso, -1);
             }},
        {.name = "departments while the program holds the keyboard: the unlock is cut",
         .build = [] { return CmdSendReparti(1, 250); },
         .queued = {{"*2;+4;*F;", 1, 2.5}},
         .setup = [] { gbKeyLock = true; }},
    });
}

TEST_F(SendBuilders, TheReceiptHeaderKeepsItsStatusAndCursorWhenNoRegisterIsLeft) {
    GiveKeyFiles();
    // With registers 2 and 5 switched off the step finds none to send to, which makes both
    // builders below return false.
    test::Enable(2, false, 1, false);
    test::Enable(5, false, 1, false);
    // A known text goes in first, so the status checked after the call can only have been written
    // by the builder before it gave up.
    ui_.SetStatusText("before");
    EXPECT_FALSE(CmdSendIntScontrino(4));
    EXPECT_EQ(ui_.StatusText(), "M26 - in progress");
    EXPECT_EQ(SendRun().gnTxIntScoCur, 4);
    EXPECT_EQ(SendRun().gnTxIntScoFrom, 4);

    EXPECT_FALSE(CmdSendClienti(10, 20));
    EXPECT_EQ(SendRun().gnTxCliCur, 10) << "the customer range is stored before the step too";
    EXPECT_EQ(SendRun().glTxCliLast, 20);
    // The range words are therefore no sign that a send is under way: they hold 10 and 20 here
    // although the call failed. The file word tells the two apart, with -1 after the accepted
    // customer send in the table and -2 here.
    EXPECT_EQ(SendRun().gnFileTxClienti, -2) << "but the send is not requested";
}

}  // namespace
}  // namespace corvadet
