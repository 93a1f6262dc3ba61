// Answer dispatch: what the register gets back for each answer class and code
// over a pseudo-terminal against the simulated register, the class C data line
// taken apart and its keys remembered, and the handler registry's contract
// (answer record as a data frame, data handler results) on a fake line.
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "link/dispatch.h"
#include "link/fake_port.h"
#include "link/frames.h"
#include "link/handlers.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "link/receive.h"
#include "link/sim_line.h"
#include "platform/profile.h"
#include "regsim/greeting.h"
#include "regsim/wire.h"

namespace corvadet {
namespace {

using Heard = std::vector<std::string>;

class DispatchLine : public test::SimLineTest {
protected:
    void SetUp() override {
        SimLineTest::SetUp();
        ResetAnsFrame();
        ResetCassaConf();
        gCassaDir = dir_.path();
        regsim::Options o = FastOptions();
        o.maxRepeats = 0;  // a frame the PC refuses is not sent again
        ASSERT_NO_FATAL_FAILURE(Begin(o));
        gLink.sngTmoDrain = 0.5;  // room for the register's gaps on a busy machine
        gLink.bCmdTaken = true;   // what the register says answers a command it took
    }

    // The register sends `frames` one after another, each after the PC's
    // answer to the one before; the PC handles them all.
    Heard Exchange(const std::vector<regsim::OutFrame>& frames) {
        sim_->ClearLogs();
        for (const regsim::OutFrame& frame : frames) sim_->QueueFrame(frame);
        EXPECT_TRUE(sim_->WaitSent(1, 3000));
        DrainLine();
        EXPECT_TRUE(sim_->WaitIdle(3000));
        return RegisterHeard();
    }
    Heard Exchange(const std::vector<std::string>& bodies) {
        std::vector<regsim::OutFrame> frames;
        for (const std::string& body : bodies) frames.emplace_back(body);
        return Exchange(frames);
    }
};

TEST_F(DispatchLine, RequestsWithoutAHandlerGetAnEmptyFrameOrAck) {
    // A pending command body is dropped by the first empty frame.
    gLink.strCmd = "*2;";
    gLink.bCmdPending = true;
    EXPECT_EQ(Exchange({"B27"}), Heard{"[0;]"});
    EXPECT_FALSE(gLink.bCmdPending);

    const std::vector<std::string> emptyFrame = {"02", "03", "04", "10", "17", "25", "30", "40", "44"};
    const std::vector<std::string> ack = {"05", "09", "26", "28", "29", "31", "39", "46", "49", "65", "91"};
    std::vector<std::string> bodies;
    Heard expected;
    for (const std::string& code : emptyFrame) {
        bodies.push_back(regsim::RequestBody('B', code));
        expected.push_back("[0;]");
    }
    for (const std::string& code : ack) {
        bodies.push_back(regsim::RequestBody('B', code));
        expected.push_back("ACK");
    }
    gLink.sngLastTime = -100.0;
    EXPECT_EQ(Exchange(bodies), expected);
    EXPECT_GT(gLink.sngLastTime, -100.0);
}

TEST_F(DispatchLine, EveryClassGetsItsAnswer) {
    const struct {
        const char* name;
        std::string body;
        const char* answer;  // nullptr: none
    } cases[] = {
        {"identity outside a greeting: nothing", "A01:003:000:000:C:T:R022002:S", nullptr},
        {"other class A code", "A02", "ACK"},
        {"class D", "D00", "ACK"},
        {"class E without a handler", "E02", "ACK"},
        {"class F without a handler", regsim::DataBody('F', "02", "K1", "K2", "x"), "ACK"},
        {"class C without a handler", regsim::DataBody('C', "99", "0001", "01", "x:"), "ACK"},
        {"class C without a handler nor its keys", "C99", "ACK"},
        {"class F without a handler nor key2's \":\"", "F02:0001", "ACK"},
        {"unknown class", "Z00", "NAK"},
    };
    std::vector<regsim::OutFrame> frames;
    Heard expected;
    for (const auto& c : cases) {
        frames.emplace_back(c.body, c.answer != nullptr);
        if (c.answer != nullptr) expected.push_back(c.answer);
    }
    EXPECT_EQ(Exchange(frames), expected);
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath())) << "no handler, no settings save";
    EXPECT_EQ(ui_.formRefreshes, 0);
}

// The history position has one writer, the history handler, once its line is
// stored (tests/exchange/history_test.cpp): the dispatch moves it for no line,
// a history line without a handler that stored it included.
TEST_F(DispatchLine, TheDispatchLeavesTheHistoryPositionToItsHandler) {
    gB90Indi = "0009";
    gB90Pg = "09";
    EXPECT_EQ(Exchange({regsim::DataBody('C', "00", "0001", "01", "SALE 1"), regsim::DataBody('C', "01", "0A3F", "02", "VOID"),
                        regsim::DataBody('C', "00", "ZZZZ", "00", "*"), regsim::DataBody('C', "07", "0003", "01", "1:Dept 1:0:"),
                        regsim::DataBody('C', "02", "0004", "01", "report line"),
                        regsim::DataBody('F', "00", "0005", "01", "line")}),
              (Heard{"ACK", "ACK", "ACK", "ACK", "ACK", "ACK"}));
    EXPECT_EQ(gB90Indi, "0009");
    EXPECT_EQ(gB90Pg, "09");
}

TEST(DataLineTest, SplitsKeysDataAndCutData) {
    const struct {
        std::string body;
        bool ok;
        const char* key1 = "";
        const char* key2 = "";
        const char* data = "";
        const char* cut = "";
    } cases[] = {
        {"C24:K1:K2:a:b:c:d:", true, "K1", "K2", "a:b:c:d:", "a:b:c:"},
        {"C16:0001:01:1:Rossi:x:y", true, "0001", "01", "1:Rossi:x:y", "1:Rossi:"},
        {"C07:ZZZZ:ZZ:*", true, "ZZZZ", "ZZ", "*", ""},
        {"C07:::", true, "", "", "", ""},
        {"C07:a:b:x:y", true, "a", "b", "x:y", ""},
        {"C07:a:b:::", true, "a", "b", "::", ":"},
        {"C07?a:b:", true, "a", "b", "", ""},
        {"C07:a", false},
        {"C07:", false},
        {"C0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::optional<DataLine> line = SplitDataLine(c.body);
        ASSERT_EQ(line.has_value(), c.ok);
        if (!line) continue;
        EXPECT_EQ(line->key1, c.key1);
        EXPECT_EQ(line->key2, c.key2);
        EXPECT_EQ(line->data, c.data);
        EXPECT_EQ(line->dataCut, c.cut);
    }
}

TEST(DataLineTest, EmptyReplyCodesCompareAsText) {
    for (const char* code : {"02", "04", "10", "1Z", "25", "27", "30", "40", "44"}) {
        EXPECT_TRUE(IsEmptyReplyCode(code)) << code;
    }
    for (const char* code : {"01", "05", "09", "26", "28", "29", "31", "39", "45", "65", "99", "", "1"}) {
        EXPECT_FALSE(IsEmptyReplyCode(code)) << code;
    }
}

// The registry's contract, with handlers of the test's own on a fake line that
// acknowledges every frame the PC sends.
struct Calls {
    int answers = 0;
    int dataResult = kDataNothingMore;
    std::vector<std::string> seen;  // key1|key2|data|cut of each data handler call
};
Calls gCalls;

std::string AnswerDept() {
    ++gCalls.answers;
    return "12:Dept 12:0:1";
}
std::string AnswerHistoryStart() { return "XXXX:XX;#H;"; }
std::string AnswerAdvertise() { return ""; }
int StoreData() {
    gCalls.seen.push_back(gstrAnsKey1 + "|" + gstrAnsKey2 + "|" + gstrAnsData + "|" + gstrAnsDataCut);
    if (gCalls.dataResult != kDataMalformed) SendAck();
    return gCalls.dataResult;
}

constexpr HandlerRow kTestRows[] = {
    {.cls = 'B', .code = "80", .answer = AnswerDept},
    {.cls = 'B', .code = "90", .answer = AnswerHistoryStart},
    {.cls = 'E', .code = "01", .answer = AnswerAdvertise},
    {.cls = 'C', .code = "07", .data = StoreData},
    {.cls = 'F', .code = "01", .data = StoreData},
};

class RegistryTest : public test::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ResetAnsFrame();
        gCassaDir = dir_.path();
        gCalls = Calls{};
        SetHandlerRows(kTestRows);
        gLink.bCmdTaken = true;  // what the register says answers a command it took
        platform::SetClock(&clock_);
        SetLinkPort(&port_);
        ASSERT_TRUE(port_.Open());
        port_.onOutput = [this](const std::string& bytes) {
            if (bytes[0] == kEot) port_.in += kAck;
        };
    }
    void TearDown() override {
        SetHandlerRows({});
        LinkTest::TearDown();
    }

    // The register's frame read and dispatched; what the PC wrote back, as
    // frame bodies in brackets or control names.
    std::pair<int, Heard> Dispatch(const std::string& body) {
        port_.written.clear();
        // Each a new frame of the register, as its count says: the same bytes again would be its repeat.
        port_.in = regsim::EncodeFrame(body, 1 + framesSent_++ % 90, 0, std::nullopt);
        EXPECT_EQ(RxFrame(), 0);
        const int r = ParseFrame();
        Heard heard;
        for (const std::string& w : port_.written) {
            if (w[0] == kEot) {
                heard.push_back("[" + regsim::DecodeFrame(w, false).body + "]");
            } else {
                heard.push_back(w == std::string(1, kAck) ? "ACK" : w == std::string(1, kNak) ? "NAK" : "?");
            }
        }
        return {r, heard};
    }

    platform::FakeClock clock_;
    test::FakePort port_{clock_};
    int framesSent_ = 0;
};

TEST_F(RegistryTest, AnswerHandlersRecordGoesOutAsADataFrame) {
    EXPECT_EQ(Dispatch("B80"), std::make_pair(0, Heard{"[12:Dept 12:0:1]"}));
    EXPECT_EQ(gCalls.answers, 1);
    EXPECT_EQ(gstrAnsBody, "B80");

    gLink.sngLastTime = -100.0;
    EXPECT_EQ(Dispatch("B90"), std::make_pair(0, Heard{"[XXXX:XX;#H;]"}));
    EXPECT_GT(gLink.sngLastTime, -100.0) << "the history start stamps the time";
    EXPECT_EQ(Dispatch("E01"), std::make_pair(0, Heard{"[]"})) << "an empty record is an empty data frame";

    // Not acknowledged: the record is sent again, the handler not asked again.
    port_.onOutput = [this](const std::string&) { port_.in += kNak; };
    gLink.nRetries = 1;
    EXPECT_EQ(Dispatch("B80"), std::make_pair(-2, Heard{"[12:Dept 12:0:1]", "[12:Dept 12:0:1]"}));
    EXPECT_EQ(gCalls.answers, 2);
}

TEST_F(RegistryTest, DataHandlerResultDecidesSaveAndRefresh) {
    const struct {
        const char* name;
        int result;
        bool saved;
        int refreshes;
        Heard heard;
    } cases[] = {
        {"nothing more", kDataNothingMore, false, 0, {"ACK"}},
        {"settings only", kDataSaveSettings, true, 0, {"ACK"}},
        {"table done", kDataTableDone, true, 1, {"ACK"}},
        {"malformed data", kDataMalformed, false, 0, {"NAK"}},
    };
    for (const char cls : {'C', 'F'}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(1, cls) + ": " + c.name);
            std::filesystem::remove(CassaTxtPath());
            ui_.formRefreshes = 0;
            gCalls.dataResult = c.result;
            const std::string body = regsim::DataBody(cls, cls == 'C' ? "07" : "01", "0005", "01", "5:Dept:1:2:");
            EXPECT_EQ(Dispatch(body), std::make_pair(c.result == kDataMalformed ? 0 : c.result, c.heard));
            EXPECT_EQ(gCalls.seen.back(), "0005|01|5:Dept:1:2:|5:Dept:1:");
            EXPECT_EQ(std::filesystem::exists(CassaTxtPath()), c.saved);
            EXPECT_EQ(ui_.formRefreshes, c.refreshes);
        }
    }
}

// Before the register took the running command, what it asks for or delivers
// is an earlier command's: acknowledged, handed to no handler, no history key
// kept, no settings saved; the identity and class D are answered as ever.
TEST_F(RegistryTest, BeforeTheCommandIsTakenRequestsAndDeliveriesAreOnlyAcknowledged) {
    gLink.bCmdTaken = false;
    gCalls.dataResult = kDataTableDone;
    gB90Indi = "0001";
    const struct {
        std::string body;
        Heard heard;
    } cases[] = {
        {"B80", {"ACK"}},
        {"B27", {"ACK"}},
        {"E01", {"ACK"}},
        {regsim::DataBody('C', "07", "0005", "01", "5:Dept:1:2:"), {"ACK"}},
        {regsim::DataBody('C', "00", "0A3F", "02", "SALE"), {"ACK"}},
        {regsim::DataBody('F', "01", "0005", "01", "line:"), {"ACK"}},
        {"D00", {"ACK"}},
        {"A01:003:000:000:C:T:R:S", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Dispatch(c.body).second, c.heard);
    }
    EXPECT_EQ(gCalls.answers, 0);
    EXPECT_TRUE(gCalls.seen.empty());
    EXPECT_EQ(gB90Indi, "0001");
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
    EXPECT_EQ(ui_.formRefreshes, 0);

    gLink.bCmdTaken = true;
    EXPECT_EQ(Dispatch("B80").second, Heard{"[12:Dept 12:0:1]"});
    EXPECT_EQ(gCalls.answers, 1);
}

TEST_F(RegistryTest, ALineWithoutItsKeysIsRefusedToItsHandler) {
    gCalls.dataResult = kDataTableDone;
    for (const std::string body : {"C07", "C07:0001", "F01:"}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Dispatch(body).second, Heard{"NAK"});
        EXPECT_TRUE(gCalls.seen.empty()) << "the handler is not called";
    }
    EXPECT_FALSE(std::filesystem::exists(CassaTxtPath()));
    EXPECT_EQ(ui_.formRefreshes, 0);
}

TEST_F(RegistryTest, KeysWithAControlByteAreNotRememberedAndTheSettingsStillSave) {
    gB90Indi = "0001";
    gB90Pg = "01";
    gCalls.dataResult = kDataTableDone;
    for (const std::string& key1 : {std::string("0A\r\n"), std::string("0A\x7f" "1")}) {
        std::filesystem::remove(CassaTxtPath());
        EXPECT_EQ(Dispatch(regsim::DataBody('C', "07", key1, "02", "x:")), std::make_pair(0, Heard{"ACK"}));
        EXPECT_EQ(gCalls.seen.back(), key1 + "|02|x:|") << "the handler still sees the line as it came";
        EXPECT_EQ(gB90Indi, "0001");
        EXPECT_EQ(gB90Pg, "01");
        EXPECT_TRUE(std::filesystem::exists(CassaTxtPath())) << "the table's settings are saved";
    }
    EXPECT_EQ(Dispatch(regsim::DataBody('C', "07", "0A3F", "0\t", "x:")), std::make_pair(0, Heard{"ACK"}));
    EXPECT_EQ(gB90Indi, "0001") << "a control byte in key2 keeps both keys";
}

TEST_F(RegistryTest, ASettingsSaveThatFailsIsReported) {
    profile::WriteString(gLangFile, "Msg", "SettingsNotSaved", "not saved");
    // A folder where Cassa.txt should be: the file cannot be written.
    std::filesystem::create_directory(CassaTxtPath());
    gCalls.dataResult = kDataSaveSettings;
    EXPECT_EQ(Dispatch(regsim::DataBody('C', "07", "0005", "01", "x:")), std::make_pair(1, Heard{"ACK"}));
    EXPECT_EQ(ui_.statusHistory, std::vector<std::string>{CassaTxtPath().string() + "-not saved"});

    std::filesystem::remove(CassaTxtPath());
    ui_.statusHistory.clear();
    EXPECT_EQ(Dispatch(regsim::DataBody('C', "07", "0005", "01", "x:")).first, 1);
    EXPECT_TRUE(ui_.statusHistory.empty()) << "a save that works says nothing";
}

TEST(HandlerRegistryTest, ProgramRowsAreWellFormed) {
    SetHandlerRows({});
    std::set<std::pair<char, std::string_view>> seen;
    for (const HandlerRow& row : HandlerRows()) {
        SCOPED_TRACE(std::string(1, row.cls) + std::string(row.code));
        EXPECT_TRUE(row.code.size() == 2 && std::isdigit(static_cast<unsigned char>(row.code[0])) &&
                    std::isdigit(static_cast<unsigned char>(row.code[1])));
        EXPECT_TRUE(seen.insert({row.cls, row.code}).second) << "one handler per code";
        const bool answers = row.cls == 'B' || row.cls == 'E';
        const bool stores = row.cls == 'C' || row.cls == 'F';
        EXPECT_TRUE(answers || stores) << "a class the dispatch routes";
        EXPECT_EQ(row.answer != nullptr, answers);
        EXPECT_EQ(row.data != nullptr, stores);
        if (row.cls == 'B') {
            EXPECT_FALSE(IsEmptyReplyCode(row.code)) << "these codes have no handler";
        }
    }
}

}  // namespace
}  // namespace corvadet
