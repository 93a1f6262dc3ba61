// Reports, the PLU report range, history, closure, clear and delete commands
// against the command tables.
#include "core/cassaconf.h"
#include "link/builder_cases.h"
#include "link/cmddelete.h"
#include "link/cmdreport.h"

namespace corvadet {
namespace {

using test::Step;

// Checks the commands that make a register report, close, clear or delete. The first test runs a
// table of builders and compares template, answer count, time-out, register step and armed words.
// The second takes the PLU report through its range dialog with prepared replies: the PLU options
// decide whether the dialog opens, the typed bounds are checked, and only then is a command queued
// and a register taken. Both work on shared globals, mainly gRunState, the command queue and
// gbRptDaily, so each case needs a fresh start.
CmdRunState& ReportRun() { return gRunState; }

// The base supplies both ways of starting used here: Run for the table and StartFrom for the loop
// that drives the dialog by hand.
class ReportBuilders : public test::BuilderCases {};

// The second statement of a template sets the mode: "+2" for reports, "+3" for the closure and
// zeroing, "+4" for programming. CmdClearDel picks it from the token, and letter case counts: "#d"
// gives "*2;+4;#d;*3;" but "#D" gives "*2;+3;#D;*3;". Reports await one answer, while closure,
// clear and delete commands await none.
TEST_F(ReportBuilders, QueueWhatTheCommandTablesGive) {
    // A separator may end a deletion token but not be followed by more. "#l1:250;" is accepted and
    // simply leaves a double separator in the template, while "#l1:9;#Z;" is refused, because it
    // would carry a daily closure along with the deletion.
    Run({
        {.name = "department report",
         .build = [] { return CmdReportA(RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*A;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .status = "M31 - in progress",
         .progress = std::pair{1, 100},
         .armed = [] { EXPECT_EQ(ReportRun().gnFileRptReparti, -1); }},
        {.name = "customer report",
         .build = [] { return CmdReportR(RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*R;#H;*3;", 1, 35}},
         .step = Step::kNextRegister,
         .status = "M39 - in progress",
         .armed = [] { EXPECT_EQ(ReportRun().gnFileRptClienti, -1); }},
        {.name = "financial report",
         .build = [] { return CmdReportF(RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*f;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .status = "M37 - in progress",
         .armed = [] { EXPECT_EQ(ReportRun().gnFileRptFinanziario, -1); }},
        {.name = "ticket report",
         .build = [] { return CmdReportTicket(RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*b;#H;*3;", 1, 2.5}},
         .step = Step::kNextRegister,
         .status = "Mltickrep - in progress",
         .armed = [] { EXPECT_EQ(ReportRun().gnFileRptTicketAmount, -1); }},
        {.name = "customer group report with its range",
         .build = [] { return CmdReportCliGroups("*q1:5", RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*q1:5;#H;*3;", 1, 5}},
         .step = Step::kNextRegister,
         .status = "Mlcligroupsrep - in progress",
         .armed = [] { EXPECT_EQ(ReportRun().gnFileRptClientG, -1); }},
        {.name = "PLU report by a batch token counts as the daily one",
         .build = [] { return CmdGetReportParam("*K1:99", RegisterStep::kNextRegister); },
         .queued = {{"*2;+2;*K1:99;#H;*3;", 1, 20}},
         .step = Step::kNextRegister,
         .status = "M32 - in progress",
         .armed =
             [] {
                 // The word for the report's file is armed with -1, as in the other report rows.
                 EXPECT_EQ(ReportRun().gnFileRptPLU, -1);
                 // The token is "*K", which the dialog test below treats as the period report with
                 // this flag false. Coming from a batch token it counts as daily, so the flag
                 // depends on the way in and not on the token alone.
                 EXPECT_TRUE(gbRptDaily);
             }},
        {.name = "history",
         .build = [] { return CmdLoadStorico(RegisterStep::kNextRegister); },
         .queued = {{"*2;#P;#H;*3;", 1, 10}},
         .step = Step::kNextRegister,
         .status = "M61 - in progress",
         .progress = std::pair{1, 100},
         .setup = [] { glPGBTotal = 7; },
         .armed =
             [] {
                 EXPECT_EQ(ReportRun().gnFileStorico, -1);
                 EXPECT_TRUE(ReportRun().gbCmdStoricoReq);
                 // The setup put 7 here, so a builder that kept the old total would start the new
                 // history read with a count from the last one.
                 EXPECT_EQ(glPGBTotal, 0);
             }},
        {.name = "daily closure",
         .build = [] { return CmdSendChiusura(RegisterStep::kNextRegister); },
         .queued = {{"*2;+3;#Z;*3;", 0, 0.5}},
         .step = Step::kNextRegister,
         .status = "",
         .armed = [] { EXPECT_EQ(ReportRun().gnFileTxChiusura, -1); }},
        {.name = "card clear with a range runs in programming mode",
         .build = [] { return CmdClearDel("#F1:5", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#F1:5;*3;", 0, 25}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "ticket data run in programming mode",
         .build = [] { return CmdClearDel("#d", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#d;*3;", 0, 25}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "a zeroing token runs in closing mode",
         .build = [] { return CmdClearDel("#D", RegisterStep::kNextRegister); },
         .queued = {{"*2;+3;#D;*3;", 0, 25}},
         .step = Step::kNextRegister,
         .status = ""},
        {.name = "delete every PLU item and offer",
         .build = [] { return CmdDelArc("#C", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#C;*3;", 0, 2.5}},
         .step = Step::kNextRegister},
        {.name = "delete a customer range",
         .build = [] { return CmdDelArcCli("#M10:20", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#M10:20;*3;", 0, 2.5}},
         .step = Step::kNextRegister},
        {.name = "delete a customer-group range",
         .build = [] { return CmdDelClientG("#F1:3", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#F1:3;*3;", 0, 2.5}},
         .step = Step::kNextRegister},
        {.name = "delete multiple-function keys from a window starts a run",
         .build = [] { return CmdDelFunMul("#l1:9", RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#l1:9;*3;", 0, 2.5}}},
        {.name = "the keys window's deletion keeps the separator ending its token",
         .build = [] { return CmdDelFunMul("#l1:250;", RegisterStep::kStartRun); },
         .queued = {{"*2;+4;#l1:250;;*3;", 0, 2.5}}},
        {.name = "a deletion token with a statement inside is refused",
         .build = [] { return CmdDelFunMul("#l1:9;#Z;", RegisterStep::kStartRun); },
         .step = Step::kNone,
         .status = "Mbadcmd - not sent"},
        {.name = "delete multiple-function keys in a batch run: the working register",
         .build = [] { return CmdDelFunMul("#l1:9", RegisterStep::kNextRegister); },
         .queued = {{"*2;+4;#l1:9;*3;", 0, 2.5}},
         .step = Step::kNextRegister,
         .setup = [] { gbInteractive = false; }},
        {.name = "a zeroing token holding a closure is refused",
         .build = [] { return CmdClearDel("#D;#Z", RegisterStep::kNextRegister); },
         .step = Step::kNone,
         .status = "Mbadcmd - not sent"},
    });
}

// Follows one call through its possible ends: refused by the options before any dialog, cancelled,
// refused for a bad bound, or queued. Only the last may change the caller's range or take a
// register.
TEST_F(ReportBuilders, ThePLUReportRangeFollowsThePLUOptionsAndTheDialog) {
    const std::string none = "(none)";
    const struct {
        const char* name;
        // "*B" asks for the daily report and "*K" for the period report.
        std::string token;
        // Bit 32 allows the daily report and bit 128 the period one. 160 is 128 + 32, so the daily
        // report passes, while 128 alone refuses it.
        int p210;
        // Also what the dialog offers first: "20:30" is shown as "20" and "30", and an empty range
        // as "1" and "999999999999".
        std::string range;                                  // the caller's range
        // Rows refused by the options carry a reply as well, so a dialog opened by mistake would
        // go on to queue a command and be noticed.
        std::optional<std::pair<std::string, std::string>> reply;  // the dialog's answer; none: cancelled
        std::string shown;                                  // first "|" last shown in the dialog; none: no dialog
        std::string queued;                                 // empty: nothing queued
        // Compared only in rows that queue something; in the others the loop moves on before
        // reaching it.
        bool daily;
        // Differs from the range given in one row, where the accepted reply turns an empty range
        // into "7:9". After a cancel or a refusal the caller keeps its own range.
        std::string rangeAfter;
        // "before" is the text already there when the call starts, so a cancel must leave the
        // status line alone.
        std::string status;
    } cases[] = {
        {"daily report refused without bit 32", "*B", 128, "20:30", std::pair{"20", "30"}, none, "", false, "20:30",
         "M71 - refused"},
        {"daily report with bits 32 and 128", "*B", 160, "20:30", std::pair{"20", "30"}, "20|30",
         "*2;+2;*B20:30;#H;*3;", true, "20:30", "M32 - in progress"},
        {"period report refused without bit 128", "*K", 32, "", std::pair{"1", "5"}, none, "", false, "",
         "M71 - refused"},
        {"period report with bit 128, no range given", "*K", 128, "", std::pair{"7", "9"}, "1|999999999999",
         "*2;+2;*K7:9;#H;*3;", false, "7:9", "M32 - in progress"},
        {"the user cancels", "*B", 32, "1:2", std::nullopt, "1|2", "", false, "1:2", "before"},
        {"a bound typed with a closure in it", "*B", 32, "1:2", std::pair{"1;#Z", "2"}, "1|2", "", false, "1:2",
         "Mbadcmd - not sent"},
        {"a bound typed with a further range", "*B", 32, "1:2", std::pair{"1", "2:3"}, "1|2", "", false, "1:2",
         "Mbadcmd - not sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes first, so that the settings below are made on top of the fresh state and entry 1
        // of the queue is free again for each row.
        StartFrom({});
        // Starts from the opposite of the expected value, so the later comparison passes only if
        // the call really wrote the flag.
        gbRptDaily = !c.daily;
        gCassaConf.gnP210 = static_cast<std::int16_t>(c.p210);
        // Emptied for each row, since the count checked below must cover this call alone.
        ui_.rangeAsks.clear();
        ui_.rangeReply = c.reply;
        // A copy, because the call writes the accepted range back through this argument and the
        // table row is const.
        std::string range = c.range;

        // The result is true exactly when a command was queued, so the queued text also serves as
        // the expected result.
        EXPECT_EQ(CmdGetReportRange(c.token, range, RegisterStep::kNextRegister), !c.queued.empty());
        EXPECT_EQ(range, c.rangeAfter);
        EXPECT_EQ(ui_.StatusText(), c.status);
        if (c.shown == none) {
            EXPECT_TRUE(ui_.rangeAsks.empty());
        } else {
            // Exactly one question: a bad bound is refused outright and not asked for again.
            ASSERT_EQ(ui_.rangeAsks.size(), 1U);
            EXPECT_EQ(ui_.rangeAsks[0].token, c.token);
            EXPECT_EQ(ui_.rangeAsks[0].first + "|" + ui_.rangeAsks[0].last, c.shown);
        }
        if (c.queued.empty()) {
            EXPECT_EQ(gCmdQueue[1].nState, kCmdFree);
            // The mark was set by the fresh start; taking a register for a new run would have
            // cleared it.
            EXPECT_TRUE(gaCasse[2].bDone) << "no step taken";
            continue;
        }
        // The time-out is 15 here, against 20 for the same report asked for by a batch token.
        EXPECT_EQ(gCmdQueue[1], (CmdQueueEntry{kCmdQueued, c.queued, 1, 15, ""}));
        EXPECT_EQ(gnCassaAttiva, 5) << "the next register of the run";
        EXPECT_EQ(ReportRun().gnFileRptPLU, -1);
        EXPECT_EQ(gbRptDaily, c.daily);
        // The snapshot must be taken after the command is queued, as it is what gets put back for
        // the next register; an earlier one would lack this report.
        EXPECT_EQ(gCmdQueueBackup, gCmdQueue);
    }
}

}  // namespace
}  // namespace corvadet
