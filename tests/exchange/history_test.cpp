// The history file: every history frame appended to Storico.txt, the end
// frame last, up to the size limit; a frame not stored leaves the history keys
// at the last line stored.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "exchange/exchange_fixture.h"
#include "exchange/history.h"
#include "link/dispatch.h"

namespace corvadet {
namespace {

using test::ReadFile;
using test::WriteFile;

class History : public test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        gB90Indi = "0001";
        gB90Pg = "01";
        gbInteractive = false;  // the batch error log takes the codes
    }
    void ArmRead() {
        gRunState.gbCmdStoricoReq = true;
        gRunState.gnFileStorico = -1;
        gLink.nAnsPending = 1;
    }
    std::filesystem::path File() { return TableFilePath("Storico.txt"); }
    std::string Keys() { return gB90Indi + ":" + gB90Pg; }
    int Logged(const std::string& code) {
        const std::string log = std::filesystem::exists(gLogErrFile) ? ReadFile(gLogErrFile) : "";
        int n = 0;
        for (std::size_t at = log.find(code); at != std::string::npos; at = log.find(code, at + 1)) ++n;
        return n;
    }
};

TEST_F(History, EveryFrameIsAppendedTheEndFrameLastAndTheKeysSaved) {
    ArmRead();
    EXPECT_EQ(Deliver("00", "a:", "0002", "01").result, -1);
    EXPECT_EQ(Deliver("01", "b:", "0002", "02").result, -1);
    const test::ExchangeTest::Delivery end = Deliver("00", "*", "ZZZZ", "ZZ");
    EXPECT_EQ(end.result, 1);
    EXPECT_EQ(end.reply, "ACK");
    EXPECT_EQ(ReadFile(File()), "C00:0002:01:a:\r\nC01:0002:02:b:\r\nC00:ZZZZ:ZZ:*\r\n");
    EXPECT_FALSE(gRunState.gbCmdStoricoReq);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(Keys(), "0002:02");
    EXPECT_NE(ReadFile(dir_ / "Cassa.txt").find("pg=02"), std::string::npos) << "the settings saved";
    EXPECT_EQ(ui_.formRefreshes, 0);

    // A frame with no read pending is appended; its end completes no command.
    gLink.nAnsPending = 1;
    Deliver("00", "c:", "0003", "01");
    EXPECT_EQ(Deliver("00", "*", "ZZZZ", "ZZ").result, 1);
    EXPECT_EQ(gLink.nAnsPending, 1);
    EXPECT_EQ(ReadFile(File()).substr(47), "C00:0003:01:c:\r\nC00:ZZZZ:ZZ:*\r\n");
}

// The limit counts in units of 1,024,000 bytes and is looked at when a read
// begins: a file at the limit takes the whole read, though it grows past it;
// a read begun over it stores nothing and refuses every frame (an ACK would
// tell the register the line was delivered), reported once per read, and the
// keys stay at the last line stored.
TEST_F(History, AReadBegunOverTheLimitRefusesItsFramesAndOneBegunAtItIsStoredWhole) {
    glHstLimit = 1;
    WriteFile(File(), std::string(1024000, 'h'));
    ArmRead();
    EXPECT_EQ(Deliver("00", "a:", "0005", "01").reply, "ACK");
    EXPECT_EQ(Deliver("00", "b:", "0005", "02").reply, "ACK");
    EXPECT_EQ(Deliver("00", "*", "ZZZZ", "ZZ").result, 1);
    EXPECT_EQ(std::filesystem::file_size(File()), 1024000u + 2 * 16u + 15u) << "the read crossing the limit is whole";
    EXPECT_EQ(Keys(), "0005:02");
    EXPECT_FALSE(gRunState.gbCmdStoricoReq);
    EXPECT_EQ(Logged("[010]"), 0);

    // The next read begins over the limit.
    ArmRead();
    EXPECT_EQ(Deliver("00", "c:", "0005", "03").reply, "NAK");
    EXPECT_EQ(Deliver("00", "c:", "0005", "03").reply, "NAK");
    EXPECT_EQ(Deliver("00", "*", "ZZZZ", "ZZ").reply, "NAK");
    EXPECT_EQ(std::filesystem::file_size(File()), 1024000u + 2 * 16u + 15u);
    EXPECT_EQ(Keys(), "0005:02");
    EXPECT_TRUE(gRunState.gbCmdStoricoReq) << "the end was not stored: the command ends by its time-out";
    EXPECT_EQ(Logged("[010]"), 1);
    EXPECT_EQ(ui_.StatusText(), "The history file has reached its size limit: history not stored");

    // A limit of 0 (or below) is none.
    for (int limit : {0, -3}) {
        glHstLimit = limit;
        ArmRead();
        EXPECT_EQ(Deliver("00", "c:", "0005", "03").reply, "ACK");
        EXPECT_EQ(Keys(), "0005:03");
    }
    EXPECT_EQ(std::filesystem::file_size(File()), 1024000u + 4 * 16u + 15u);
}

TEST_F(History, AFileThatCannotBeWrittenRefusesTheFramesIsReportedOnceAndKeepsTheKeys) {
    std::filesystem::create_directory(File());
    ArmRead();
    EXPECT_EQ(Deliver("00", "a:", "0007", "01").reply, "NAK");
    EXPECT_EQ(Deliver("00", "b:", "0007", "02").reply, "NAK");
    EXPECT_EQ(Keys(), "0001:01");
    EXPECT_EQ(Errors(), std::vector<std::string>{"file not written: " + File().string()});
    EXPECT_EQ(Logged("[004]"), 1);
}

// The position is where the last history line stored stands: the end markers
// (key1 "ZZZZ" or key2 "ZZ") do not move it, nor the keys of a table, report
// or class F line, which would make the next read skip lines or bring them again.
TEST_F(History, OnlyAStoredHistoryLineMovesThePosition) {
    ArmRead();
    gLink.bCmdTaken = true;
    for (const auto& [code, key1, key2, data] : {std::tuple{"00", "0001", "01", "SALE 1"}, {"01", "0A3F", "02", "VOID"},
                                                 {"00", "ZZZZ", "00", "*"}, {"00", "0002", "ZZ", "*"},
                                                 {"07", "0003", "01", "1:Dept 1:0:"}, {"02", "0004", "01", "report"}})
        EXPECT_EQ(Deliver(code, data, key1, key2).reply, "ACK") << code << " " << key1;
    static_cast<void>(GestAnsF("F00:0005:01:line", "00"));
    EXPECT_EQ(Keys(), "0A3F:02");
}

}  // namespace
}  // namespace corvadet
