// The steps every command builder takes, shown with a sample builder; the empty
// command of batch identity requests and the identity written to the request's
// target.
#include <string>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/failure.h"
#include "core/configlevel_models.h"
#include "core/identity.h"
#include "core/switches.h"
#include "link/builder.h"
#include "link/cassaload.h"
#include "link/cmdtarget.h"
#include "link/engine_fixture.h"
#include "link/identtarget.h"
#include "link/runstart.h"

namespace corvadet {
namespace {

// The tests set up the shared link state by hand (enabled registers, done marks, the selected
// register, the loaded model), call a builder, then read the queue, the current register and the
// snapshot back from the same globals. Register 0 is selected but kept out of runs, so finding it
// current after a builder ran means that no step was taken or that the step was undone. The later
// tests leave the queue aside: they call the functions that write an identity or a received file
// to the request's target, and look at the files and the log.
class Builder : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::Enable(0, false, 1, false);  // the selected register, not in runs
        gLink.nCassaSel = 0;
    }

    // A model that has some capabilities and lacks others.
    static void MixedModel() {
        // The model that passes the check stays loaded when the loop returns, and the tests rely
        // on that side effect. FAIL leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        for (const CashModel& m : CashModels()) {
            ConfigLevel::Instance().InitOffLine(m.code, "Z020036");
            if (Capability(true) >= 0 && Capability(false) >= 0) return;
        }
        FAIL() << "no model with mixed capabilities";
    }

    // A capability index whose flag the model has (or lacks); -1 when none.
    static int Capability(bool wanted) {
        // The answer is about the model loaded at the moment of the call, so an index must be
        // asked for after MixedModel and not kept across a change of model.
        for (int i = 0; i < kCapabilityCount; ++i)
            if (ConfigLevel::Instance().GetCapability(i) == wanted) return i;
        return -1;
    }

    static int Queued() {
        int n = 0;
        // Queue entries are counted from 1 to kCmdQueueSize; entry 0 is left out. The comparison
        // adds 1 for a queued entry and 0 for another.
        for (int i = 1; i <= kCmdQueueSize; ++i) n += gCmdQueue[static_cast<std::size_t>(i)].nState == kCmdQueued;
        return n;
    }
};

TEST_F(Builder, TheSampleBuilderStartsARunAndQueuesItsCommandWithItsSnapshot) {
    test::Enable(3);
    test::Enable(6);
    // With both marks set, a builder that merely went on with the old run would find no register
    // left. Reaching register 3 therefore proves that the marks were cleared before the step.
    gaCasse[3].bDone = gaCasse[6].bDone = true;  // left over from an earlier run

    ASSERT_TRUE(test::SendDepartments());
    EXPECT_EQ(gnCassaAttiva, 3) << "the first enabled register";
    EXPECT_EQ(gLink.nCassa, 3);
    // Folder names count from one while register indices count from zero, so index 3 works in
    // Cassa4.
    EXPECT_EQ(gCassaDir, dir_ / "Cassa4");
    EXPECT_FALSE(gaCasse[6].bDone) << "a new run";
    EXPECT_EQ(ui_.StatusText(), "Sending departments - in progress");
    EXPECT_TRUE(gRunState.gbCmdRepartiReq);
    EXPECT_EQ(gRunState.gnTxRepTo, 250);
    EXPECT_EQ(gCmdQueue[1], (CmdQueueEntry{kCmdQueued, "*2;+4;*F;*3;", 1, 2.5, "Department send"}));
    EXPECT_EQ(gnCmdCount, 1);
    // The backups equal the live queue and run state, so the snapshot was taken after the command
    // was queued and the words were armed. Taken any earlier, it would lack them.
    EXPECT_EQ(gCmdQueueBackup, gCmdQueue);
    EXPECT_TRUE(gRunStateBackup == gRunState);
}

TEST_F(Builder, WithNoRegisterLeftNothingIsQueuedOrArmed) {
    EXPECT_FALSE(test::SendDepartments()) << "no register enabled";
    EXPECT_EQ(Queued(), 0);
    // The sample builder sets this word when it succeeds. It stays clear here because arming comes
    // after the register step, and that step found nothing.
    EXPECT_FALSE(gRunState.gbCmdRepartiReq);

    test::Enable(2);
    gaCasse[2].bDone = true;
    // kNextRegister respects the done marks, unlike a new run, which clears them. Register 2 is
    // the only one in runs and is done, so the step fails before the template is looked at.
    const bool next = QueueCommands({.step = RegisterStep::kNextRegister, .templates = {{.text = "*2;+3;#Z;*3;"}}});
    EXPECT_FALSE(next) << "every register of the run is done";
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(gnCassaAttiva, 0) << "the selected register is current again";
}

TEST_F(Builder, CapabilityGatesTheBuilderOrOneOfItsTemplates) {
    ASSERT_NO_FATAL_FAILURE(MixedModel());
    test::Enable(1);
    // The capability sits on the builder itself here, so its lack refuses the whole call.
    EXPECT_FALSE(QueueCommands({.capability = Capability(false), .templates = {{.text = "*2;+4;^m;*3;"}}}));
    EXPECT_EQ(Queued(), 0);

    // Here the builder's own capability is present and just the second template is gated. That
    // template is skipped without counting as a failure: the result is true and one command is
    // queued.
    EXPECT_TRUE(QueueCommands({.capability = Capability(true),
                               .templates = {{.text = "*2;+4;&q;#H;*3;"},
                                             {.text = "*2;+4;&t;#H;*3;", .capability = Capability(false)}}}));
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(gCmdQueue[1].strCmd, "*2;+4;&q;#H;*3;");
}

TEST_F(Builder, AFullQueueRefusesTheLastTemplateButKeepsTheEarlierOneAndTheArmedWords) {
    test::Enable(1);
    std::string filler = "*2;";
    // The loop stops one short of kCmdQueueSize, which leaves a single free entry, number 128. The
    // first read takes it and the second finds the queue full.
    for (int i = 1; i < kCmdQueueSize; ++i) ASSERT_TRUE(AddCmd(filler, 0, 2.5, ""));
    const BuilderSpec twoReads{.arm = [] { gRunState.gbRxScontrinoQ = gRunState.gbRxScontrinoT = true; },
                               .templates = {{.text = "*2;+4;&q;#H;*3;"}, {.text = "*2;+4;&t;#H;*3;"}}};
    EXPECT_FALSE(QueueCommands(twoReads)) << "the result is the last template's";
    EXPECT_EQ(gCmdQueue[128].strCmd, "*2;+4;&q;#H;*3;");
    // Both words stay armed although the second read was refused: arming is not undone when a
    // template finds no room.
    EXPECT_TRUE(gRunState.gbRxScontrinoQ && gRunState.gbRxScontrinoT);

    // The first call used up the last free entry, so the queue is emptied and filled again to give
    // the second call the same single gap.
    ResetCmdQueue();
    for (int i = 1; i < kCmdQueueSize; ++i) ASSERT_TRUE(AddCmd(filler, 0, 2.5, ""));
    // The copy differs from twoReads in this flag alone. The second template is refused again, yet
    // the result is now true because it reports the register step instead of the last template.
    BuilderSpec stepResult = twoReads;
    stepResult.resultFromStep = true;
    EXPECT_TRUE(QueueCommands(stepResult)) << "reads queued together count once the step was taken";
}

// A window's run that queues nothing never ends: the selected register is
// made current again at once, never left to the register the step took.
TEST_F(Builder, AWindowsRunThatQueuesNothingGivesTheSelectedRegisterBack) {
    ASSERT_NO_FATAL_FAILURE(MixedModel());
    test::Enable(1);
    test::Enable(4);
    // Register 4 is selected and also takes part in runs, while a new run starts with register 1.
    // The two outcomes can thus be told apart: 4 means given back, 1 means left where the step
    // went.
    gLink.nCassaSel = 4;
    SetCassaAttiva();
    EXPECT_FALSE(QueueCommands({.capability = Capability(false), .templates = {{.text = "*2;+4;^m;*3;"}}}));
    EXPECT_EQ(gnCassaAttiva, 4) << "the model lacks the command";

    // A full queue refuses the builder's command, but the run has commands to
    // end with: they stay with the register the run made current.
    std::string filler = "*2;";
    // This loop runs up to and including kCmdQueueSize, so no entry is free. The builder adds
    // nothing of its own, but the queue is not empty, and that is what keeps register 1 current.
    for (int i = 1; i <= kCmdQueueSize; ++i) ASSERT_TRUE(AddCmd(filler, 0, 2.5, ""));
    EXPECT_FALSE(QueueCommands({.templates = {{.text = "*2;+4;&q;#H;*3;"}}}));
    EXPECT_EQ(gnCassaAttiva, 1) << "the queue is full of the run's commands";
    EXPECT_EQ(gLink.nCassa, 1);

    ResetCmdQueue();
    EXPECT_TRUE(QueueCommands({.templates = {{.text = "*2;+4;&q;#H;*3;"}}}));
    EXPECT_EQ(gnCassaAttiva, 1) << "a run that will end begins with the first enabled register";
}

// A window run of several builders (the programming window's Send): one that
// queues nothing does not hand the commands the others queued to the selected
// register; only a run with nothing queued at all gives the selected one back.
TEST_F(Builder, ABuilderThatQueuesNothingLeavesTheRunWithTheRegisterItsCommandsAreFor) {
    ASSERT_NO_FATAL_FAILURE(MixedModel());
    test::Enable(2);
    test::Enable(5, false, 1, false);  // selected, not in runs
    gLink.nCassaSel = 5;
    SetCassaAttiva();
    const BuilderSpec sent{.templates = {{.text = "*2;+4;*F;*3;"}}};
    const BuilderSpec gated{.capability = Capability(false), .templates = {{.text = "*2;+4;^m;*3;"}}};

    // Both results start out as the opposite of what is expected, so the checks below fail if the
    // callback never runs.
    bool first = false;
    bool second = true;
    // The result speaks for the run as a whole: it is true because the first builder queued a
    // command, even though the second returned false.
    EXPECT_TRUE(QueueNewRun([&] {
        first = QueueCommands(sent);
        second = QueueCommands(gated);
    }));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "the model lacks the second builder's command";
    EXPECT_EQ(gnCassaAttiva, 2) << "the register the first builder queued for";
    EXPECT_EQ(gLink.nCassa, 2);
    EXPECT_EQ(gCassaDir, dir_ / "Cassa3");
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(gCmdQueueBackup[1].strCmd, "*2;+4;*F;*3;") << "the run replays the first builder's command";

    // The first run's command must go, since a command still in the queue would count as something
    // to end the run with and register 5 would not be given back.
    ResetCmdQueue();
    EXPECT_FALSE(QueueNewRun([&] {
        (void)QueueCommands(gated);
        (void)QueueCommands(gated);
    }));
    EXPECT_EQ(gnCassaAttiva, 5) << "a run that queued nothing gives the selected register back";
}

TEST_F(Builder, AResetRunServesTheCurrentRegisterWithoutASnapshot) {
    test::Enable(4);
    gaCasse[4].bDone = true;
    gnCassaAttiva = 0;
    // kResetRun clears the done marks but takes no step, so register 0 stays current although
    // register 4 is enabled and free again. With snapshot false, the backup queue keeps its free
    // first entry.
    ASSERT_TRUE(QueueCommands({.step = RegisterStep::kResetRun,
                               .templates = {{.text = "*2;+4;^D;*3;", .token = "^D"}},
                               .snapshot = false}));
    EXPECT_EQ(gnCassaAttiva, 0);
    EXPECT_FALSE(gaCasse[4].bDone) << "the run was reset";
    EXPECT_EQ(gCmdQueue[1].strCmd, "*2;+4;^D;*3;");
    EXPECT_EQ(gCmdQueueBackup[1].nState, kCmdFree) << "no snapshot";
}

TEST_F(Builder, TheEmptyCommandTakesItsWriteModeFromTheTarget) {
    test::Enable(2);
    // The text after the first bar is the write mode, and just 1 and 2 are taken as such; 7 or
    // nothing gives 0. In "a|b|2" the part after the first bar is "b", so the mode is 0 and the
    // file is "a"; reading from the last bar would give 2.
    const struct {
        std::string target;
        bool toTarget;
        int mode;
        std::string file;
    } cases[] = {
        {"", false, 0, ""},
        {"ident.txt", true, 0, "ident.txt"},
        {"ident.txt|1", true, 1, "ident.txt"},
        {"ident.txt|2", true, 2, "ident.txt"},
        {"ident.txt|7", true, 0, "ident.txt"},
        {"ident.txt|", true, 0, "ident.txt"},
        {"a|b|2", true, 0, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The queue is emptied for each case because the check below looks at entry 1, which the
        // previous case's command would still occupy.
        ResetCmdQueue();
        ResetCassaTimers();
        ui_.statusHistory.clear();
        gstrReqFile = c.target;
        // No case expects 5, so a mode left unwritten shows up, also for the empty target, where 0
        // must be stored although no identity is asked for.
        gnIdentWriteMode = 5;
        ASSERT_TRUE(CmdQueueTarget(RegisterStep::kNextRegister));
        EXPECT_EQ(gbIdentToTarget, c.toTarget);
        EXPECT_EQ(gnIdentWriteMode, c.mode);
        EXPECT_EQ(gstrReqFile, c.file);
        // The empty command still takes a queue entry, with no answers to wait for, and it is part
        // of the snapshot.
        EXPECT_EQ(gCmdQueue[1], (CmdQueueEntry{kCmdQueued, "", 0, 2.5, ""}));
        EXPECT_EQ(gCmdQueueBackup, gCmdQueue);
        ASSERT_FALSE(ui_.statusHistory.empty());
        EXPECT_EQ(ui_.statusHistory[0], "") << "the status message is cleared first";
    }
}

TEST_F(Builder, TheIdentityGoesToTheTargetInEachWriteMode) {
    gbInteractive = false;
    const std::string target = (dir_ / "ident.txt").string();
    gstrIdentBody = "A01:003:000:000:CASSA 1:TRIVALDEJ:R022002:SN1";
    // Target, ask and mode are set anew for each write, because WriteIdentToTarget takes the ask
    // back. The register number matters in mode 2, where it becomes part of the file name.
    auto write = [&](int mode, int cassa) {
        gstrReqFile = target;
        gbIdentToTarget = true;
        gnIdentWriteMode = static_cast<std::int16_t>(mode);
        gLink.nCassa = static_cast<std::int16_t>(cassa);
        WriteIdentToTarget();
        EXPECT_FALSE(gbIdentToTarget) << "the ask is taken";
    };
    const std::string line = gstrIdentBody + "\r\n";

    test::WriteFile(target, "old\r\n");
    write(0, 1);
    EXPECT_EQ(test::ReadFile(target), line) << "recreated";
    write(1, 1);
    EXPECT_EQ(test::ReadFile(target), line + line) << "appended";
    // Mode 2 puts gLink.nCassa into the name as it stands: 4 gives ident4.txt. This differs from
    // the register folders, where index 3 belongs to Cassa4.
    write(2, 4);
    write(2, 12);
    EXPECT_EQ(test::ReadFile(dir_ / "ident4.txt"), line);
    EXPECT_EQ(test::ReadFile(dir_ / "ident12.txt"), line);
    EXPECT_EQ(test::ReadFile(target), line + line) << "untouched by mode 2";

    // Not asked, or an interactive run: nothing is written.
    std::filesystem::remove(target);
    gstrReqFile = target;
    // The last write cleared the ask, so this call covers the case "not asked"; the next one sets
    // the ask again but in an interactive run.
    WriteIdentToTarget();
    gbInteractive = true;
    gbIdentToTarget = true;
    WriteIdentToTarget();
    EXPECT_FALSE(std::filesystem::exists(target));

    // A control byte from the line would break the one line of the file.
    gbInteractive = false;
    gstrIdentBody = std::string("A01:003:000:000:CA\r\nSSA");
    write(0, 0);
    // The CR and the LF inside the name become one space each, which keeps the length of the text,
    // and the sole line break is the one added at the end.
    EXPECT_EQ(test::ReadFile(target), "A01:003:000:000:CA  SSA\r\n");
}

TEST_F(Builder, AReceivedFileIsCopiedToTheRequestTargetAndAFailedCopyIsLogged) {
    gbInteractive = false;
    gCassaDir = dir_ / "Cassa1";
    std::filesystem::create_directories(gCassaDir);
    const std::filesystem::path target = dir_ / "out.txt";
    test::WriteFile(gCassaDir / "Storico.txt", "0001:01:sale\r\n");
    test::WriteFile(target, "old\r\n");
    gstrReqFile = target.string();

    CopyToRequestTarget("\\Storico.txt");
    EXPECT_EQ(test::ReadFile(target), "0001:01:sale\r\n") << "the leading separator names the folder's file";
    EXPECT_TRUE(test::LoggedCodes().empty());

    // The folder holds no Reparti.rpt. The failure is logged and the target's old content
    // survives, so a target must not be emptied before its source is found.
    CopyToRequestTarget("Reparti.rpt");
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"}) << "nothing to copy";
    EXPECT_EQ(test::ReadFile(target), "0001:01:sale\r\n") << "the target keeps what it held";

    // Once its command has failed, a read copies nothing more to its target.
    test::WriteFile(gCassaDir / "Storico.txt", "0001:02:half\r\n");
    CopyToRequestTarget("Storico.txt");
    EXPECT_EQ(test::ReadFile(target), "0001:01:sale\r\n");
    EXPECT_EQ(test::LoggedCodes().size(), 1U);

    // The failed copy above left a latch set that silences later copies and their log entries.
    // Without clearing it, the unwritable target below would go unreported.
    ClearFailureLatches();  // the next command
    gstrReqFile = (dir_ / "missing" / "out.txt").string();
    CopyToRequestTarget("Storico.txt");
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[004]", "[004]"})) << "the target cannot be written";

    // No target, or an interactive run: nothing copied, nothing logged.
    gstrReqFile.clear();
    CopyToRequestTarget("Reparti.rpt");
    gbInteractive = true;
    gstrReqFile = target.string();
    CopyToRequestTarget("Reparti.rpt");
    EXPECT_EQ(test::LoggedCodes().size(), 2U);
}

// Only a dot in the last path part marks an extension, and of several dots the last one counts. A
// name without an extension gets the number at its end, and 0 is written like any other number.
TEST(PerRegisterTarget, TheNumberGoesBeforeTheExtension) {
    EXPECT_EQ(PerRegisterTarget("out/ident.txt", 3), std::filesystem::path("out/ident3.txt"));
    EXPECT_EQ(PerRegisterTarget("ident", 11), std::filesystem::path("ident11"));
    EXPECT_EQ(PerRegisterTarget("dir.d/ident", 2), std::filesystem::path("dir.d/ident2")) << "a folder's dot is no extension";
    EXPECT_EQ(PerRegisterTarget("ident.a.txt", 0), std::filesystem::path("ident.a0.txt"));
}

}  // namespace
}  // namespace corvadet
