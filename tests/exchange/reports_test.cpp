// The report receivers: a report read line by line into its file, the report
// replaced whole at its end, the PLU report's two files, a file that cannot be
// written, and the registry of every request and data code.
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/reports.h"

namespace corvadet {
namespace {

// Feeds report lines straight to the receivers through Deliver and checks the reply, the result
// and the files left on disk. A receiver takes lines once its file number in gRunState is -1; the
// lines gather apart from the last report, which is replaced when "*" arrives, and the number then
// reads -2. A read that is cut short or cannot be written leaves no new report. The last test
// reads the handler table itself and compares its codes with two fixed lists.
class Reports : public test::ExchangeTest {};

TEST_F(Reports, AReportReadReplacesTheLastOneWhole) {
    test::WriteFile(dir_ / "Reparti.rpt", "last read\r\n");
    // No read was requested, so the line is turned away and the report on disk stays as it was.
    EXPECT_EQ(Deliver("02", "nobody asked").result, kDataNothingMore);
    EXPECT_EQ(test::ReadFile(dir_ / "Reparti.rpt"), "last read\r\n");

    // -1 marks the report as requested. The count of 7 set below is left over from earlier work
    // and must restart at the first line, not run on to 8.
    gRunState.gnFileRptReparti = -1;
    gLink.nAnsPending = 1;
    glPGBTotal = 7;
    EXPECT_EQ(Deliver("02", "DEPT 1   10,00").result, kDataSaveSettings);
    EXPECT_EQ(glPGBTotal, 1) << "counted from the first line";
    // A report line is kept as plain text: its colons, semicolon and leading blank reach the file
    // unchanged, followed by a line end.
    const Delivery line = Deliver("02", " :total: 10,00;");
    EXPECT_EQ(line.result, kDataSaveSettings);
    EXPECT_EQ(line.reply, "ACK");
    EXPECT_EQ(test::ReadFile(dir_ / "Reparti.rpt"), "last read\r\n") << "until the end the last report stays";
    EXPECT_EQ(ui_.formRefreshes, 0);

    const Delivery end = Deliver("02", "*", "ZZZZ", "ZZ");
    EXPECT_EQ(end.result, kDataTableDone);
    EXPECT_EQ(end.reply, "ACK");
    EXPECT_EQ(test::ReadFile(dir_ / "Reparti.rpt"), "DEPT 1   10,00\r\n :total: 10,00;\r\n");
    EXPECT_EQ(gRunState.gnFileRptReparti, -2);
    EXPECT_EQ(OpenFileNumCount(), 0);
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(ui_.formRefreshes, 1);

    // Requested again and ended at once, the report has no lines. The two-line report from before
    // must still give way to an empty file, not survive as if it were current.
    gRunState.gnFileRptReparti = -1;
    EXPECT_EQ(Deliver("02", "*").result, kDataTableDone);
    EXPECT_EQ(test::ReadFile(dir_ / "Reparti.rpt"), "") << "an empty report";
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Reparti.rpt"));
}

TEST_F(Reports, TheDailyAndThePeriodPLUReportKeepTheirOwnFiles) {
    for (const bool daily : {true, false}) {
        // Both reports arrive under code 04, so this flag alone picks the file. It is set before
        // the first line comes in, and the files are compared after both passes to show that the
        // second left the first intact.
        gbRptDaily = daily;
        gRunState.gnFileRptPLU = -1;
        Deliver("04", daily ? "day" : "period");
        Deliver("04", "*");
    }
    EXPECT_EQ(test::ReadFile(dir_ / "PLUGiorno.rpt"), "day\r\n");
    EXPECT_EQ(test::ReadFile(dir_ / "PLUPeriodo.rpt"), "period\r\n");
}

TEST_F(Reports, AReadCutShortLeavesTheLastReport) {
    test::WriteFile(dir_ / "ClientChipCard.rpt", "last read\r\n");
    gRunState.gnFileRptChipCard = -1;
    Deliver("63", "card 1");
    // Closing without a "*" must drop the line already taken: the number goes back to -2 as after
    // a normal end, but the old report is kept.
    CloseAllFiles();  // the command's time-out
    EXPECT_EQ(gRunState.gnFileRptChipCard, -2);
    EXPECT_EQ(test::ReadFile(dir_ / "ClientChipCard.rpt"), "last read\r\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "no work file left behind: " << name;
    }
}

// In a batch run a report line that cannot be written is reported once and
// not acknowledged, nor is any line after it: an ACK would tell the register
// the line was kept (the register's work ends; the e2e test shows the rest).
TEST_F(Reports, AReportThatCannotBeWrittenIsReportedOnceAndNotAcknowledged) {
    gbInteractive = false;
    // The folder does not exist, so the report file cannot be created. The number is still set to
    // -1, because an unrequested line would also give kDataNothingMore and the test would then
    // pass for the wrong reason.
    gCassaDir = dir_ / "missing";
    gRunState.gnFileRptIVA = -1;
    gLink.nAnsPending = 1;
    const Delivery first = Deliver("03", "VAT 1");
    EXPECT_EQ(first.reply, "");
    EXPECT_EQ(first.result, kDataNothingMore);
    EXPECT_EQ(Deliver("03", "VAT 2").reply, "");
    // Comparing the whole list shows that the second line, though refused as well, adds no second
    // message.
    EXPECT_EQ(Errors(), std::vector<std::string>{"file not written: IVA.rpt"});
    EXPECT_NE(test::ReadFile(gLogErrFile).find("[004]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(gCassaDir / "IVA.rpt"));
}

TEST_F(Reports, EveryCodeOfTheExchangeHasOneHandler) {
    // Requests and data are held in separate sets because a number may serve both: 50 is in each
    // list. Numbers left out count too, so a row for request 65 would fail the comparison at the
    // end.
    const std::set<std::string> requests = {"01", "45", "50", "51", "52", "53", "54", "55", "56", "57", "58",
                                            "59", "60", "61", "62", "63", "64", "66", "67", "68", "69", "70",
                                            "71", "72", "73", "74", "75", "76", "77", "78", "79", "80", "81",
                                            "82", "83", "84", "85", "86", "87", "88", "89", "90", "E01"};
    const std::set<std::string> data = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                        "11", "12", "13", "14", "15", "16", "19", "20", "21", "22", "23",
                                        "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34",
                                        "35", "50", "51", "52", "53", "54", "55", "56", "57", "58", "59",
                                        "60", "61", "62", "63", "64", "67", "68", "69", "70", "71", "78",
                                        "F01"};
    std::set<std::string> seenAnswers;
    std::set<std::string> seenData;
    for (const HandlerRow& row : HandlerRows()) {
        const std::string code(row.code);
        SCOPED_TRACE(std::string(1, row.cls) + code);
        // The length is tested first, so a shorter code fails without its characters being read.
        // The casts are needed because isdigit is undefined for negative char values.
        EXPECT_TRUE(code.size() == 2 && std::isdigit(static_cast<unsigned char>(code[0])) &&
                    std::isdigit(static_cast<unsigned char>(code[1])));
        // Classes B and C by their code alone, the advertising classes E and F with their letter.
        const std::string key = row.cls == 'B' || row.cls == 'C' ? code : std::string(1, row.cls) + code;
        // A row has one function and leaves the other null: classes B and E build an answer, C and
        // F take data. insert reports false for a key already seen, which exposes a second handler
        // for the same code.
        if (row.cls == 'B' || row.cls == 'E') {
            EXPECT_TRUE(seenAnswers.insert(key).second) << "one handler per code";
            EXPECT_NE(row.answer, nullptr);
            EXPECT_EQ(row.data, nullptr);
            if (row.cls == 'B') {
                EXPECT_FALSE(IsEmptyReplyCode(code));
            }
        } else {
            EXPECT_TRUE(row.cls == 'C' || row.cls == 'F');
            EXPECT_TRUE(seenData.insert(key).second) << "one handler per code";
            EXPECT_NE(row.data, nullptr);
            EXPECT_EQ(row.answer, nullptr);
        }
    }
    // The loop catches duplicates and malformed rows; comparing the full sets also catches a code
    // with no row and a row whose code is not listed.
    EXPECT_EQ(seenAnswers, requests);
    EXPECT_EQ(seenData, data);
}

}  // namespace
}  // namespace corvadet
