// The batch request runner, one request at a time for the working register:
// the stepping through the list, the batch panel, and what each kind of
// request queues, arms, imports and refuses.
#include "link/batchrun.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/configlevel_models.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/engine_fixture.h"
#include "link/nextcassa.h"
#include "store/create_clienti.h"
#include "store/import_refusal.h"
#include "store/pluoffer.h"
#include "support/records.h"

namespace corvadet {
namespace {

using Requests = std::vector<std::pair<std::string, std::string>>;

using test::Dept;
using test::Item;

class BatchRunner : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        profile::WriteString(gLangFile, "Msg", "45", "Sending departments");
        gbInteractive = false;
        // Requests run here outside the main timer's tick: the importers'
        // pauses must not run one.
        ui_.onProcessEvents = nullptr;
        test::Enable(0);
        ASSERT_TRUE(GestNextCassa(true));
    }

    static void Load(const Requests& list) {
        ResetBatchRun();
        gnReqIndex = -1;
        for (std::size_t i = 0; i < list.size(); ++i) gaBatchReq[i] = {list[i].first, list[i].second};
        gnReqCount = static_cast<std::int16_t>(list.size());
    }

    // The one request `request` with `target`, carried out; the queue emptied first.
    static bool Exec(const std::string& request, const std::string& target = "") {
        ClearCmdQueue();
        gstrSwR = request;
        gstrReqFile = target;
        return ExecRequest();
    }

    static std::vector<CmdQueueEntry> QueuedEntries() {
        std::vector<CmdQueueEntry> out;
        for (int i = 1; i <= kCmdQueueSize; ++i)
            if (gCmdQueue[static_cast<std::size_t>(i)].nState == kCmdQueued) out.push_back(gCmdQueue[static_cast<std::size_t>(i)]);
        return out;
    }

    static std::vector<std::string> QueuedTemplates() {
        std::vector<std::string> out;
        for (const CmdQueueEntry& e : QueuedEntries()) out.push_back(e.strCmd);
        return out;
    }

    std::string B90(const char* key) { return profile::GetString(CassaTxtPath(), "B90", key, "-"); }
};

TEST_F(BatchRunner, ARefusedRequestIsSkippedAndTheNextRunsInTheSameCall) {
    Load({{"Zz", ""}, {"*F", (dir_ / "missing.txt").string()}, {"*2", ""}});
    ASSERT_TRUE(NextRequest());
    EXPECT_EQ(gnReqIndex, 2);
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*2;"});
    EXPECT_TRUE(gbKeyLock);
    // An unknown code and a missing import file: both refused.
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[003]", "[003]"}));
    EXPECT_NE(test::ReadFile(gLogErrFile).find("<Zz|>"), std::string::npos);

    EXPECT_FALSE(NextRequest()) << "the end of the list";
    EXPECT_FALSE(NextRequest());
    EXPECT_EQ(gnReqIndex, 3) << "the index stays at the end";
}

// A ";" would start a statement of its own in the register's command: the
// request is refused whatever its code makes of the rest of its text.
TEST_F(BatchRunner, ARequestHoldingASemicolonIsRefusedWhateverItsCode) {
    for (const char* request : {"*F;#Z", "*2;", "#L1:5;", "*A;*3", "Zz;"}) {
        std::filesystem::remove(gLogErrFile);
        EXPECT_FALSE(Exec(request, "")) << request;
        EXPECT_TRUE(QueuedEntries().empty()) << request;
        EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[003]"}) << request;
    }
}

// A generic read queues its token and arms the flag its data code is stored
// under. The reads that store only into the register's settings leave no file
// to copy: a target given to them is refused, never silently unwritten; a
// table read takes it (its handler copies the table there).
TEST_F(BatchRunner, AGenericReadArmsItsFlagAndOnlyATableReadTakesATarget) {
    using C = CmdRunState;
    const struct {
        const char* request;
        bool C::*flag;
        bool takesTarget;
    } cases[] = {
        {"&K", &C::gbRxCamerieri, true},    {"&k", &C::gbRxTastiera, true},   {"&l", &C::gbRxDirPLU, true},
        {"&N", &C::gbRxOperatori, true},    {"&P", &C::gbRxModPag, true},     {"&p", &C::gbRxGrpRep, true},
        {"&R", &C::gbRxScoMag, true},       {"&r", &C::gbRxBollini, true},    {"&s", &C::gbRxValute, true},
        {"&Z", &C::gbRxTestoIcone, true},   {"^L", &C::gbRxGrpSta, true},     {"&i", &C::gbRxIconePeriodo, false},
        {"&m", &C::gbRxCommConf, false},    {"&O", &C::gbRxIntScontrino, false}, {"&o", &C::gbRxOpeCamCliO, false},
        {"&Q", &C::gbRxGlbCassaQ, false},   {"&q", &C::gbRxScontrinoQ, false}, {"&S", &C::gbRxGlbCassaS, false},
        {"&T", &C::gbRxScoMagT, false},     {"&t", &C::gbRxScontrinoT, false}, {"&u", &C::gbRxOpGenU, false},
        {"&v", &C::gbRxOpeCamCliV, false},  {"&W", &C::gbRxOpGenW, false},   {"&z", &C::gbRxPLUConf, false},
    };
    const std::string target = (dir_ / "table.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const std::string templ = std::string("*2;+4;") + c.request + ";#H;*3;";
        std::filesystem::remove(gLogErrFile);
        gRunState = CmdRunState{};
        EXPECT_EQ(Exec(c.request, target), c.takesTarget);
        EXPECT_EQ(QueuedTemplates(), c.takesTarget ? std::vector<std::string>{templ} : std::vector<std::string>{});
        EXPECT_EQ(gRunState.*c.flag, c.takesTarget);
        EXPECT_EQ(test::LoggedCodes(), c.takesTarget ? std::vector<std::string>{} : std::vector<std::string>{"[003]"});

        std::filesystem::remove(gLogErrFile);
        gRunState = CmdRunState{};
        EXPECT_TRUE(Exec(c.request));
        EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{templ});
        EXPECT_TRUE(gRunState.*c.flag);
        EXPECT_TRUE(test::LoggedCodes().empty());
    }
}

// Every request a window can make too goes through the window's builder: the
// same text, answers and time-out as the command tables give for a batch
// request, the same words armed. One row per request code, expected bytes
// written out by hand.
TEST_F(BatchRunner, EachRequestQueuesWhatItsBuilderQueuesAndArmsItsWords) {
    struct Entry {
        std::string text;
        std::int16_t answers;
        double timeout;
    };
    const struct {
        const char* request;
        std::vector<Entry> queued;
        std::function<bool()> armed;
    } cases[] = {
        {"*Q", {{"*2;+4;*Q;*3;", 1, 2.5}}, [] { return gRunState.gnFileTxBollini == kTransferRequested; }},
        {"*Y", {{"*2;+4;*Y;*3;", 1, 2.5}}, [] { return gRunState.gnFileTxScoMag == kTransferRequested; }},
        {"*W", {{"*2;+4;*W;*3;", 1, 2.5}}, [] { return true; }},
        {"*m", {{"*2;+4;*m;*3;", 1, 2.5}}, [] { return true; }},
        {"*F", {{"*2;+4;*F;*3;", 1, 2.5}}, [] { return gRunState.gnTxRepTo == gnNumReparti; }},
        {"^e", {{"*2;+4;^e;*3;", 1, 2.5}}, [] { return gRunState.gnTxRepFidTo == gnNumReparti; }},
        {"^d", {{"*2;+4;^d;*3;", 1, 2.5}}, [] { return gRunState.gnTxSubFidCur == 0; }},
        {"^f", {{"*2;+4;^f;*3;", 1, 2.5}}, [] { return gRunState.gnFileTxCirCli == kTransferRequested; }},
        // A batch request sends the file as it stands, without the PLU settings read first.
        {"*G", {{"*2;+4;*G;*3;", 1, 180}},
         [] { return gRunState.gnFileTxPLU == kTransferRequested && !gRunState.gbRxPLUConf; }},
        {"*L", {{"*2;+4;*L;*3;", 1, 180}},
         [] { return gRunState.gnFileTxOfferte == kTransferRequested && !gRunState.gbRxPLUConf; }},
        {"*M", {{"*2;+4;*M;*3;", 1, 180}}, [] { return gRunState.gnFileTxClienti == kTransferRequested; }},
        {"#z", {{"*1;+4;#z2;*3;", 1, 60}}, [] { return gLink.bPLUSendReq && gRunState.gnTxPLUTo == 2; }},
        {"&z", {{"*2;+4;&z;#H;*3;", 1, 2.5}}, [] { return gRunState.gbRxPLUConf; }},
        // The direct keys' handler starts the file anew at the read's first frame.
        {"&l", {{"*2;+4;&l;#H;*3;", 1, 2.5}}, [] { return gRunState.gbRxDirPLU && gRunState.gnRxDirPLUCur == 1; }},
        {"&M1:99", {{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M1:99;#H;*3;", 1, 20}},
         [] { return gRunState.gbRxPLUConf && gRunState.gnFileC08 == kTransferRequested; }},
        {"*A", {{"*2;+2;*A;#H;*3;", 1, 2.5}}, [] { return gRunState.gnFileRptReparti == kTransferRequested; }},
        {"*K1:9", {{"*2;+2;*K1:9;#H;*3;", 1, 20}}, [] { return gRunState.gnFileRptPLU == kTransferRequested; }},
        {"#C", {{"*2;+4;#C;*3;", 0, 2.5}}, [] { return true; }},
        {"#N5:9", {{"*2;+4;#N5:9;*3;", 0, 2.5}}, [] { return true; }},
        {"#D", {{"*2;+3;#D;*3;", 0, 25}}, [] { return true; }},
        {"&c", {{"*2;+4;&c;#H;*3;", 1, 2.5}}, [] { return gRunState.gnFileRptChipCard == kTransferRequested; }},
    };
    gbFillSample = true;
    std::filesystem::remove(gCassaDir / "Clienti.txt");
    CreateClienti();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        test::WriteFile(PLUFilePath(), Item("10") + Item("20"));
        test::WriteFile(OfferFilePath(), Item("999999990001"));
        gRunState = CmdRunState{};
        gLink.bPLUSendReq = false;
        std::filesystem::remove(gLogErrFile);
        ResetBatchRunner();
        ASSERT_TRUE(Exec(c.request));
        const std::vector<CmdQueueEntry> queued = QueuedEntries();
        ASSERT_EQ(queued.size(), c.queued.size());
        for (std::size_t i = 0; i < queued.size(); ++i) {
            EXPECT_EQ(queued[i].strCmd, c.queued[i].text);
            EXPECT_EQ(queued[i].nAnsCount, c.queued[i].answers);
            EXPECT_EQ(queued[i].sngTimeout, c.queued[i].timeout);
        }
        EXPECT_TRUE(c.armed());
        EXPECT_TRUE(test::LoggedCodes().empty());
        EXPECT_EQ(gCmdQueueBackup, gCmdQueue) << "the snapshot the next register replays";
    }
}

// A model without what a request needs: the window builder's gate holds for
// the batch too (the loyalty sends were gated there already), and the
// request is refused naming the register that works and what its model lacks
// in a shop's words, never ended as done. Register 2 works, register 1 is done.
TEST_F(BatchRunner, ARequestTheRegistersModelCannotTakeIsRefusedAndNamed) {
    for (const CashModel& m : CashModels()) {
        if (m.late) ConfigLevel::Instance().InitOffLine(m.code, "Z020036");
    }
    test::Enable(1);
    gaCasse[0].bDone = true;
    ASSERT_TRUE(GestNextCassa(false));
    test::WriteFile(OfferFilePath(), Item("999999990001"));
    const struct {
        const char* request;
        const char* line;
    } cases[] = {
        {"*Q", "register 2: request *Q refused: the register's model has no stamps"},
        {"^e", "register 2: request ^e refused: the register's model has no loyalty"},
        {"*L", "register 2: request *L refused: the register's model has no offers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        std::filesystem::remove(gLogErrFile);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Exec(c.request));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(QueuedEntries().empty());
        EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[003]"});
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
        EXPECT_EQ(err.find("capability"), std::string::npos) << err;
    }
}

TEST_F(BatchRunner, ADroppedCommandHoldsTheListAndAnAbortOrCloseEmptiesIt) {
    Load({{"*2", ""}});
    gaCasse[0].bHelloFailed = true;
    EXPECT_FALSE(NextRequest());
    EXPECT_EQ(gnReqIndex, -1);
    EXPECT_EQ(gnReqCount, 1);

    gaCasse[0].bHelloFailed = false;
    gbCloseReq = true;
    EXPECT_FALSE(NextRequest());
    EXPECT_EQ(gnReqCount, 0);
    gbCloseReq = false;
    EXPECT_FALSE(NextRequest()) << "the list stays empty";
    EXPECT_TRUE(QueuedEntries().empty());
}

TEST_F(BatchRunner, TheBatchPanelShowsTheRegisterAndTheRequest) {
    gaCasse[0].strIdent2 = "NEXA";
    gnBaudIndex = 3;
    Exec("*2", "x.txt");
    EXPECT_EQ(ui_.label2, (std::map<int, std::string>{
                              {0, "1"}, {1, "3"}, {2, "NEXA"}, {3, "0"}, {4, "0"}, {5, "*2"}, {6, "x.txt"}}));
    Exec("#H", "/out/h.txt|XXXX:XX");
    EXPECT_EQ(ui_.label2[5], "#H|XXXX:XX");
    EXPECT_EQ(ui_.label2[6], "/out/h.txt");
}

TEST_F(BatchRunner, DepartmentsGoFromTheFolderOrAsTheImportedRange) {
    ASSERT_TRUE(Exec("*F"));
    ASSERT_EQ(QueuedEntries(), (std::vector<CmdQueueEntry>{{kCmdQueued, "*2;+4;*F;*3;", 1, 2.5, "Department send"}}));
    EXPECT_EQ(gRunState.gnTxRepCur, 1);
    EXPECT_EQ(gRunState.gnTxRepFrom, 1);
    EXPECT_EQ(gRunState.gnTxRepLast, gnNumReparti);
    EXPECT_EQ(gRunState.gnTxRepTo, gnNumReparti);
    EXPECT_EQ(gPGB.min, 1);
    EXPECT_EQ(gPGB.max, gnNumReparti + 1);
    EXPECT_EQ(ui_.StatusText(), "Sending departments - in progress");
    EXPECT_EQ(gCmdQueueBackup, gCmdQueue) << "the snapshot the next register replays";

    const std::filesystem::path source = dir_ / "dept.txt";
    test::WriteFile(source, Dept("0012", "Twelve") + Dept("0005", "Five"));
    ASSERT_TRUE(Exec("*F", source.string()));
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*2;+4;*F;*3;"});
    EXPECT_EQ(gRunState.gnTxRepCur, 5);
    EXPECT_EQ(gRunState.gnTxRepTo, 12);
    EXPECT_EQ(gPGB.max, 13);
    EXPECT_EQ(test::ReadFile(gCassaDir / "Reparti.txt").substr(11 * 89, 89), Dept("0012", "Twelve"));
    EXPECT_TRUE(test::LoggedCodes().empty());
}

// An import file is taken only as lines of the table's width ending in CR LF.
// A file as a shop makes it by hand (an editor that strips trailing blanks, a
// Linux file ending its lines in LF alone), an empty file or one short line
// is refused whole for every importing request: 003, the reason noted, nothing
// stored, nothing queued. Part of a line after whole lines (a last line
// saved without its CR LF) refuses the file too: it is a line the shop wrote.
TEST_F(BatchRunner, AnImportFileOfAnyOtherLinesIsRefusedWholeAndNothingIsSent) {
    // One good line of each request's file, without its CR LF (README, "Import files").
    const struct {
        const char* request;
        const char* table;
        std::string line;
    } codes[] = {
        {"*F", "Reparti.txt", Dept("0001", "BREAD").substr(0, 87)},
        {"*Y", "ScoMag.txt", "010010000050000000000DISCOUNT FOR REGULAR CUSTOMERS"},
        {"^e", "RepFid.txt", "0001" + std::string(150, '0')},
        {"^d", "SubFid.txt", std::string(150, '0')},
        {"^f", "CirCli.txt", "0100001001"},
        {"*Q", "Bollini.txt", "11000100000200000300000400001002003004"},
        {"*m", "Cassa.txt", "0105"},
        {"*W", "Cassa.txt", "0000500003"},
    };
    const std::string missing = (dir_ / "missing.txt").string();
    const std::filesystem::path file = dir_ / "import.txt";
    for (const auto& c : codes) {
        const std::string& l = c.line;
        const std::string shorter = l.substr(0, l.size() - 1);
        const struct {
            const char* what;
            std::string bytes;
            std::string why;
        } cases[] = {
            {"empty", "", "it is empty"},
            {"one short line", shorter + "\r\n", "line 1 holds"},
            {"unpadded lines", shorter + "\r\n" + shorter + "\r\n" + shorter + "\r\n", "line 1 holds"},
            {"LF-ended lines", l + "\n" + l + "\n" + l + "\n", "line 1 holds"},
            {"a bad second line", l + "\r\n" + shorter + "\n" + l + "\r\n", "line 2 holds"},
        };
        for (const auto& k : cases) {
            const std::string table = test::ReadFile(gCassaDir / c.table);
            test::WriteFile(file, k.bytes);
            std::filesystem::remove(gLogErrFile);
            EXPECT_FALSE(Exec(c.request, file.string())) << c.request << " " << k.what;
            EXPECT_TRUE(QueuedEntries().empty()) << c.request << " " << k.what;
            EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[003]"}) << c.request << " " << k.what;
            EXPECT_EQ(ImportRefusal().rfind(k.why, 0), 0u) << c.request << " " << k.what << ": " << ImportRefusal();
            EXPECT_EQ(test::ReadFile(gCassaDir / c.table), table) << c.request << " " << k.what;
        }
        std::filesystem::remove(gLogErrFile);
        EXPECT_FALSE(Exec(c.request, missing)) << c.request;
        EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[003]"}) << c.request;

        const std::string table = test::ReadFile(gCassaDir / c.table);
        for (const std::string& last : {l.substr(0, 3), l}) {
            test::WriteFile(file, l + "\r\n" + last);
            std::filesystem::remove(gLogErrFile);
            EXPECT_FALSE(Exec(c.request, file.string())) << c.request;
            EXPECT_TRUE(QueuedEntries().empty()) << c.request;
            EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[003]"}) << c.request;
            EXPECT_EQ(ImportRefusal().rfind("line 2 holds " + std::to_string(last.size()) + " characters and no line end",
                                            0),
                      0u)
                << c.request << ": " << ImportRefusal();
            EXPECT_EQ(test::ReadFile(gCassaDir / c.table), table) << c.request;
        }

        // Whole lines: taken and sent.
        test::WriteFile(file, l + "\r\n" + l + "\r\n");
        EXPECT_TRUE(Exec(c.request, file.string())) << c.request;
        EXPECT_FALSE(QueuedEntries().empty()) << c.request;
    }
}

TEST_F(BatchRunner, WithoutATargetTheFoldersTableIsSentWithItsWords) {
    const struct {
        const char* request;
        const char* templ;
        std::int16_t CmdRunState::*word;
        std::int16_t value;
    } cases[] = {
        {"*m", "*2;+4;*m;*3;", nullptr, 0},
        {"*W", "*2;+4;*W;*3;", nullptr, 0},
        {"*Q", "*2;+4;*Q;*3;", &CmdRunState::gnFileTxBollini, kTransferRequested},
        {"*Y", "*2;+4;*Y;*3;", &CmdRunState::gnFileTxScoMag, kTransferRequested},
        {"*Y", "*2;+4;*Y;*3;", &CmdRunState::gnTxScoMagCur, 1},
        {"^e", "*2;+4;^e;*3;", &CmdRunState::gnTxRepFidTo, gnNumReparti},
    };
    for (const auto& c : cases) {
        gRunState = CmdRunState{};
        gRunState.gnTxRepFidPart = 2;
        ASSERT_TRUE(Exec(c.request)) << c.request;
        EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{c.templ}) << c.request;
        if (c.word != nullptr) {
            EXPECT_EQ(gRunState.*c.word, c.value) << c.request;
        }
    }
    EXPECT_EQ(gRunState.gnTxRepFidPart, 0) << "a department's parts start from the first";
}

TEST_F(BatchRunner, HistoryKeysAreCheckedStoredAndWritten) {
    const std::string file = (dir_ / "out" / "h.txt").string();
    const struct {
        const char* keys;
        bool accepted;
        const char* indi;
        const char* pg;
        int type;
    } cases[] = {
        {"XXXX:XX", true, "XXXX", "XX", 1},
        {"****:**", true, "****", "**", 2},
        {"00af:01", true, "00AF", "01", 0},
        {"PPPP:PP", true, "0010", "02", 0},  // the keys last received stay
        {"12G4:01", false, "0010", "02", 1},  // not hexadecimal: the previous keys rewritten
        {"XXXX:XY", false, "0010", "02", 1},
        {"0012:0;#Z", false, "0010", "02", 1},  // a page that would end the answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::filesystem::remove(gLogErrFile);
        ResetBatchRun();
        gstrHistTarget.clear();
        gB90Indi = "0010";
        gB90Pg = "02";
        gnB90Type = 1;
        EXPECT_EQ(Exec("#H", file + "|" + c.keys), c.accepted);
        EXPECT_EQ(B90("indi"), c.indi);
        EXPECT_EQ(B90("pg"), c.pg);
        EXPECT_EQ(B90("type"), Format(c.type, "0"));
        if (c.accepted) {
            EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*2;#P;#H;*3;"});
            EXPECT_EQ(gstrHistTarget, file);
            EXPECT_EQ(gstrReqFile, file);
            EXPECT_TRUE(gbLoadStorico);
            EXPECT_TRUE(test::LoggedCodes().empty());
        } else {
            EXPECT_TRUE(QueuedEntries().empty());
            EXPECT_FALSE(gbLoadStorico);
            EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"});
        }
    }

    // No "|" in the target, or keys whose ":" is not the fifth character:
    // refused, and the settings file is not touched.
    for (const std::string& target : {file, file + "|XXX:XX"}) {
        std::filesystem::remove(gLogErrFile);
        std::filesystem::remove(CassaTxtPath());
        EXPECT_FALSE(Exec("#H", target)) << target;
        EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"}) << target;
        EXPECT_FALSE(std::filesystem::exists(CassaTxtPath())) << target;
    }
}

TEST_F(BatchRunner, ARangeNamesCodesThatMustBeInTheFile) {
    gbFillSample = true;
    std::filesystem::remove(gCassaDir / "Clienti.txt");
    CreateClienti();  // customers 1 to 100
    test::WriteFile(PLUFilePath(), Item("10") + Item("20") + Item("30"));

    ASSERT_TRUE(Exec("*M5:7"));
    EXPECT_EQ(QueuedEntries(), (std::vector<CmdQueueEntry>{{kCmdQueued, "*2;+4;*M;*3;", 1, 180, ""}}));
    EXPECT_EQ(gRunState.gnTxCliCur, 5);
    EXPECT_EQ(gRunState.glTxCliLast, 7);
    EXPECT_EQ(gRunState.gnFileTxClienti, kTransferRequested);
    ASSERT_TRUE(Exec("*M"));
    EXPECT_EQ(gRunState.gnTxCliCur, 1);
    EXPECT_EQ(gRunState.glTxCliLast, -1) << "to the end of the file";
    ASSERT_TRUE(Exec("*G20:30"));
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*2;+4;*G;*3;"});
    EXPECT_EQ(gRunState.gnTxPLUCur, 2);
    EXPECT_EQ(gRunState.gnTxPLUTo, 3);
    EXPECT_EQ(gRunState.gnFileTxPLU, kTransferRequested);

    // A code not in the file, or no offers at all: refused; the next request
    // of the list runs at once.
    // Each refusal's line names the register, the request, the code and the file.
    std::filesystem::remove(gLogErrFile);
    Load({{"*M5:700", ""}, {"*G10:25", ""}, {"*G1:2", ""}, {"*L", ""}, {"*2", ""}});
    ClearCmdQueue();
    ASSERT_TRUE(NextRequest());
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*2;"});
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[003]", "[003]", "[003]", "[003]"}));
    const std::string msgLog = test::ReadFile(gstrBaseDir / "msg.log");
    const std::string next = "; nothing is sent to the register";
    for (const std::string& line :
         {"register 1: request *M5:700: customer code 700 is not in " + (gCassaDir / "Clienti.txt").string() + next,
          "register 1: request *G10:25: PLU code 25 is not in " + PLUFilePath().string() + next,
          "register 1: request *G1:2: PLU codes 1 and 2 are not in " + PLUFilePath().string() + next,
          "register 1: request *L: " + OfferFilePath().string() + " holds no offer" + next})
        EXPECT_NE(msgLog.find(line), std::string::npos) << line << "\n" << msgLog;

    // A range without ":" is a run-time error of the request.
    std::filesystem::remove(gLogErrFile);
    EXPECT_FALSE(Exec("*G20"));
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"});
}

TEST_F(BatchRunner, TheFastPLUFileIsPreparedOnceForTheRegistersItsStreamReaches) {
    test::Enable(2);
    test::Enable(5);
    test::Enable(0, false, 1, false);
    ASSERT_TRUE(GestNextCassa(true));
    ASSERT_EQ(gnCassaAttiva, 2);
    test::WriteFile(PLUFilePath(), Item("10") + Item("20") + Item("30"));

    ASSERT_TRUE(Exec("#z"));
    EXPECT_EQ(QueuedEntries(), (std::vector<CmdQueueEntry>{{kCmdQueued, "*1;+4;#z3;*3;", 1, 60, ""}}));
    EXPECT_TRUE(gLink.bPLUSendReq);
    EXPECT_EQ(gstrFastPLUFile, dir_ / "FastPLU.txt");
    EXPECT_EQ(test::ReadFile(gstrFastPLUFile), test::ReadFile(PLUFilePath()));
    EXPECT_EQ(gRunState.gnTxPLUCur, 1);
    EXPECT_EQ(gRunState.gnTxPLULast, 3);
    ASSERT_TRUE(Exec("#z20:30"));
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*1;+4;#z2;*3;"});

    // The first register could not be reached: no stream of the request has
    // begun, so the next register queues it itself.
    gnReqIndex = 0;
    gLink.bPLUSendReq = false;
    gaCasse[2].bDone = true;
    ASSERT_TRUE(GestNextCassa(false));
    ASSERT_EQ(gnCassaAttiva, 5);
    test::WriteFile(PLUFilePath(), Item("10") + Item("20") + Item("30"));
    ASSERT_TRUE(Exec("#z"));
    EXPECT_EQ(QueuedTemplates(), std::vector<std::string>{"*1;+4;#z3;*3;"});
    EXPECT_TRUE(gLink.bPLUSendReq);

    // Its stream began and goes on to every later register: the same request
    // there has nothing to queue.
    NoteFastPLUStreamBegun();
    std::filesystem::remove(gstrFastPLUFile);
    gLink.bPLUSendReq = false;
    EXPECT_TRUE(Exec("#z"));
    EXPECT_TRUE(QueuedEntries().empty());
    EXPECT_FALSE(gLink.bPLUSendReq);
    EXPECT_FALSE(std::filesystem::exists(gstrFastPLUFile));
}

// A file none of whose records is taken is the wrong file: the folder keeps
// its table (it used to be emptied), the rejected lines are listed and the
// request is refused.
TEST_F(BatchRunner, AnImportThatRejectsEveryRecordKeepsTheTableAndIsRefused) {
    test::Enable(0);
    ASSERT_TRUE(GestNextCassa(true));
    const std::string kept = Item("10") + Item("40");
    test::WriteFile(PLUFilePath(), kept);
    // Department 000: every item is rejected.
    std::string bad = Item("20") + Item("30");
    for (std::size_t at = 13 + 9; at < bad.size(); at += bad.size() / 2) bad.replace(at, 3, "000");
    const std::filesystem::path source = dir_ / "items.txt";
    test::WriteFile(source, bad);

    EXPECT_FALSE(Exec("*G", source.string()));
    EXPECT_EQ(test::LoggedCodes(), (std::vector<std::string>{"[009]", "[003]"}))
        << "the rejected lines, then the request that did not run";
    EXPECT_TRUE(QueuedEntries().empty());
    EXPECT_EQ(test::ReadFile(PLUFilePath()), kept);
}

TEST_F(BatchRunner, WithTheSharedPLUFileTheFirstRegisterImportsAndTheOthersCopyIt) {
    test::Enable(1);
    test::Enable(4);
    test::Enable(0, false, 1, false);
    gbGlobPLU = true;
    gstrGlobPLUDir = dir_ / "Cassa1";
    ASSERT_TRUE(GestNextCassa(true));
    ASSERT_EQ(gnCassaAttiva, 1);
    const std::filesystem::path source = dir_ / "items.txt";
    test::WriteFile(source, Item("30") + Item("10"));

    ASSERT_TRUE(Exec("*G", source.string()));
    EXPECT_EQ(test::ReadFile(gstrGlobPLUDir / "PLU.txt"), Item("10") + Item("30")) << "the shared file imported";

    gaCasse[1].bDone = true;
    ASSERT_TRUE(GestNextCassa(false));
    ASSERT_EQ(gnCassaAttiva, 4);
    test::WriteFile(source, Item("99"));
    ASSERT_TRUE(Exec("*G", source.string()));
    EXPECT_EQ(test::ReadFile(gCassaDir / "PLU.txt"), Item("10") + Item("30")) << "copied, the target not imported";
    EXPECT_EQ(test::ReadFile(gstrGlobPLUDir / "PLU.txt"), Item("10") + Item("30"));
}

}  // namespace
}  // namespace corvadet
