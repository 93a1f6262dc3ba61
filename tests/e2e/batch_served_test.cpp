// A night's run over several registers where one register greets but then
// fails the run: it refuses the command frame, answers it with a wrong byte,
// stays silent after its identity, or sits behind a port that is not there
// while a fast PLU file goes to every register. The failing register is named
// (error log, standard error, msg.log), its remaining requests are skipped,
// every other register is served, and the run ends with status 1.
#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/batch_fixture.h"
#include "regsim/bulkstream.h"
#include "regsim/exchange.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::BatchRunTest;
using test::Dept;
using test::Item;
using test::ReadFile;
using test::WriteFile;
using regsim::Answer;
using regsim::EventKind;
using regsim::Reaction;
using regsim::Received;
using regsim::TableExchange;
using regsim::TokenKind;
using Codes = std::vector<std::string>;

std::string ServedDelivered(int n) { return std::to_string(n) + ":DEPT " + std::to_string(n) + ":0:0:0:0:1:0:0:0:0:0:0:0:"; }
std::string ServedStored(int n) { return Dept("000" + std::to_string(n), "DEPT " + std::to_string(n)); }

// A register of its own line (a simulator on a pseudo-terminal of its own).
struct OwnLine {
    explicit OwnLine(int index, regsim::Handler next) {
        regsim::Options o;
        o.registerIndex = index;
        sim = std::make_unique<regsim::Simulator>(o);
        greeting.SetHelloType(1);
        regsim::Identity id;
        id.name = "CASSA " + std::to_string(index + 1);
        greeting.SetIdentity(id);
        sim->SetHandler(greeting.Wrap(std::move(next)));
    }

    std::vector<std::string> Frames() const {
        std::vector<std::string> bodies;
        for (const Received& r : sim->ReceivedLog())
            if (r.kind == EventKind::kFrame) bodies.push_back(r.frame.body);
        return bodies;
    }

    regsim::Greeting greeting;
    std::unique_ptr<regsim::Simulator> sim;
};

class BatchServedTest : public BatchRunTest {
protected:
    // Register 2 (index 1) on port 2: the fixture's simulator, which delivers
    // three departments for "&L".
    void StartServedRegister() {
        exchange_.Map("&L", TokenKind::kRead, "07");
        exchange_.SetTableData("07", {ServedDelivered(1), ServedDelivered(2), ServedDelivered(3)});
        regsim::Options o = LineOptions();
        o.registerIndex = 1;
        StartLine(o, exchange_.Wrap());
        AddRegister(1, false, 2);
    }

    // Register 1 (index 0) on port 1 takes the greeting's empty frame and
    // then answers every command frame as `answer` says.
    void StartFailingRegister(const std::function<Reaction()>& answer) {
        failing_ = std::make_unique<OwnLine>(0, [answer](const Received& e) {
            if (e.kind == EventKind::kFrame && e.frame.body != "0;") return answer();
            return Reaction{};
        });
        ASSERT_TRUE(failing_->sim->Start()) << failing_->sim->LastError();
        AddRegister(0);
        WriteFile(Root() / "setup.ini", "[Ports]\r\nCOM1=" + failing_->sim->SlaveName() +
                                            "\r\nCOM2=" + sim_->SlaveName() + "\r\n");
    }

    // The run: register 1 fails at its first request and is named with
    // `why`; its second request never reaches it; register 2 gets both.
    void ExpectNamedAndNextServed(const std::string& why) {
        WriteBatch({{"&L1:3", ""}, {"*2", ""}});
        EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
        EXPECT_EQ(LoggedCodes(), Codes{"[001]"}) << ReadFile(ErrLog());
        EXPECT_NE(ReadFile(ErrLog()).find("<&L1:3|>"), std::string::npos) << ReadFile(ErrLog());
        const std::string line = "register 1: " + why + " on " + failing_->sim->SlaveName();
        EXPECT_NE(err_.find("corvadet: " + line), std::string::npos) << err_;
        EXPECT_NE(ReadFile(Data() / "msg.log").find(line), std::string::npos);
        const std::vector<std::string> refused = failing_->Frames();
        EXPECT_EQ(std::find(refused.begin(), refused.end(), "0;*2;"), refused.end()) << testing::PrintToString(refused);

        EXPECT_EQ(ReadFile(Folder(1) / "Reparti.txt").substr(0, 3 * ServedStored(1).size()),
                  ServedStored(1) + ServedStored(2) + ServedStored(3));
        const std::vector<std::string> frames = FramesTo(1);
        EXPECT_NE(std::find(frames.begin(), frames.end(), "0;*2;"), frames.end()) << testing::PrintToString(frames);
        EXPECT_TRUE(std::filesystem::exists(Semaphore()));
    }

    TableExchange exchange_;
    std::unique_ptr<OwnLine> failing_;
};

TEST_F(BatchServedTest, ARegisterRefusingItsCommandFrameIsNamedAndTheNextServed) {
    StartServedRegister();
    StartFailingRegister([] { return Reaction{Answer::kNak, {}}; });
    ExpectNamedAndNextServed("refused the command frame");
}

// A byte that can begin no answer is line noise, skipped while the ACK is
// awaited: a register that sends only such bytes has acknowledged nothing.
TEST_F(BatchServedTest, ARegisterAnsweringGarbageForTheAckIsNamedAndTheNextServed) {
    StartServedRegister();
    StartFailingRegister([] {
        regsim::OutFrame garbage("Q", false);
        garbage.raw = true;
        return Reaction{Answer::kNone, {garbage}};
    });
    ExpectNamedAndNextServed("did not acknowledge the command frame");
}

// Four sends of the command frame, each met by the ACK time-out of 5 s.
TEST_F(BatchServedTest, ARegisterSilentAfterItsIdentityIsGivenUpAfterItsAckTimeOuts) {
    StartServedRegister();
    StartFailingRegister([] { return Reaction{Answer::kNone, {}}; });
    const auto start = std::chrono::steady_clock::now();
    ExpectNamedAndNextServed("did not acknowledge the command frame");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(70));
}

class BatchFastPLUTest : public BatchRunTest {
protected:
    // Registers 1 to 3 (indices 0 to 2) on ports 1 to 3; the port of register
    // `missing` names no device. Each other register has a line of its own
    // that takes the fast PLU stream.
    void StartRegisters(int missing) {
        std::string ports = "[Ports]\r\n";
        for (int index = 0; index < 3; ++index) {
            AddRegister(index, false, index + 1);
            std::string device = (Root() / ("ttyUSB" + std::to_string(index))).string();
            if (index != missing) {
                lines_[index] = std::make_unique<OwnLine>(index, bulk_[index].Wrap());
                ASSERT_TRUE(lines_[index]->sim->Start()) << lines_[index]->sim->LastError();
                device = lines_[index]->sim->SlaveName();
            }
            ports += "COM" + std::to_string(index + 1) + "=" + device + "\r\n";
        }
        WriteFile(Root() / "setup.ini", ports);
        // The night's PLU file, imported by the register whose request begins the stream.
        const std::filesystem::path source = Root() / "plu.txt";
        WriteFile(source, Item("10") + Item("20") + Item("30"));
        WriteBatch({{"#z", source.string()}, {"*2", ""}});
    }

    // Every register but `missing` took the three items and the request after
    // the stream; the missing one is named once for each request it had.
    void ExpectOthersStreamed(int missing) {
        EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
        // The stream's greeting, and on the second port also the later request's.
        const Codes codes = LoggedCodes();
        EXPECT_EQ(codes.size(), missing == 0 ? 1u : 2u) << ReadFile(ErrLog());
        for (const std::string& code : codes) EXPECT_EQ(code, "[001]");
        EXPECT_NE(err_.find("register " + std::to_string(missing + 1) + ": "), std::string::npos) << err_;
        for (int index = 0; index < 3; ++index) {
            if (index == missing) continue;
            EXPECT_EQ(bulk_[index].Records(index).size(), 3u) << "register " << index + 1;
            EXPECT_TRUE(bulk_[index].Ended(index)) << "register " << index + 1;
            const std::vector<std::string> heard = bulk_[index].Heard(index);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), "*"), 1) << "one stream: " << testing::PrintToString(heard);
            const std::vector<std::string> frames = lines_[index]->Frames();
            EXPECT_EQ(std::count(frames.begin(), frames.end(), "0;*2;"), 1)
                << "register " << index + 1 << ": " << testing::PrintToString(frames);
        }
    }

    regsim::BulkStream bulk_[3];
    std::unique_ptr<OwnLine> lines_[3];
};

TEST_F(BatchFastPLUTest, TheFirstPortMissingCostsTheOtherRegistersNothing) {
    StartRegisters(0);
    ExpectOthersStreamed(0);
}

TEST_F(BatchFastPLUTest, TheSecondPortMissingCostsTheOtherRegistersNothing) {
    StartRegisters(1);
    ExpectOthersStreamed(1);
}

}  // namespace
}  // namespace corvadet

namespace corvadet {
namespace {

// The run's time-out passes while the first of three registers is still at
// its requests: each register left is named on a line of its own, with its
// own number in the columns, and none is served after it.
TEST_F(BatchRunTest, TheRunsTimeOutNamesEveryRegisterLeft) {
    regsim::Options o = LineOptions();
    o.rs485 = true;
    o.registerIndex = 0;
    o.moreRegisters = {1, 2};
    StartLine(o);
    for (int index : {0, 1, 2}) AddRegister(index, true);
    profile::WriteString(Data() / "config.ini", "Generiche", "commandstimeout", "2");
    // Each request takes the line's settling time at least: the list outlasts 2 s.
    WriteBatch(test::Requests(8, {"@1", ""}));

    EXPECT_EQ(RunProgram(JobLine()), 1) << err_;
    EXPECT_EQ(LoggedCodes(), (Codes{"[007]", "[007]", "[007]"})) << ReadFile(ErrLog());
    const std::string log = ReadFile(ErrLog());
    for (int index : {0, 1, 2}) {
        EXPECT_NE(log.find("  1  " + std::to_string(index) + "  0\r\n"), std::string::npos) << log;
        EXPECT_NE(err_.find("corvadet: register " + std::to_string(index + 1) + ": not served, the run's time-out of 2 s passed"),
                  std::string::npos)
            << err_;
    }
    for (int index : {1, 2}) {
        const std::vector<std::string> frames = FramesTo(index);
        EXPECT_EQ(std::find(frames.begin(), frames.end(), "0;+4;@1;"), frames.end()) << index;
    }
}

}  // namespace
}  // namespace corvadet
