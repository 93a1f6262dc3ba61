// The multiple-function keys both ways: the answers of request "56" (a head
// and one line per used step), and the keys the register delivers (data "56"),
// assembled across frames and written at the next head or the end.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/keys.h"
#include "store/defaults.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;

// A FunMul.txt record written out by hand: number, code, flag byte, then the
// sixty steps numbered 01 to 60 with function 000 unless `functions` (by step)
// says otherwise.
std::string KeyRecord(int n, const std::string& code, const std::string& flag,
                      const std::map<int, std::string>& functions = {}) {
    char number[4];
    std::snprintf(number, sizeof number, "%03d", n);
    std::string rec = number + code + std::string(12 - code.size(), ' ') + flag;
    for (int step = 1; step <= 60; ++step) {
        char num[3];
        std::snprintf(num, sizeof num, "%02d", step);
        const auto it = functions.find(step);
        rec += num + (it == functions.end() ? std::string("000") : it->second);
    }
    return rec + "\r\n";
}

class FunMul : public test::ExchangeTest {
protected:
    void ArmSend(std::int16_t first, std::int16_t last) {
        CmdRunState& s = gRunState;
        s.gnTxFunMulCur = s.gnTxFunMulFrom = first;
        s.gnTxFunMulLast = s.gnTxFunMulTo = last;
        s.gnFileTxFunMul = -1;
        s.gnFunMulSlot = -1;
        gLink.nAnsPending = 1;
    }
    void ArmRead() {
        gRunState.gbCmdFunMulReq = true;
        gRunState.gbRxFunMulStarted = false;
        gLink.nAnsPending = 1;
    }
    // Record n of FunMul.txt as it lies in the file.
    std::string Record(int n) { return ReadTable(kFileFunMul).substr(static_cast<std::size_t>(n - 1) * 320, 320); }
};

TEST_F(FunMul, EachKeyGoesAsItsHeadAndItsUsedStepsInSlotOrder) {
    WriteTable(kFileFunMul, {KeyRecord(1, "A:B;C", "128", {{1, "020"}, {4, "021"}, {8, "999"}}),
                             KeyRecord(2, "EMPTY", "000"), KeyRecord(3, "K3", "064", {{60, "005"}})});
    ArmSend(1, 3);
    const Answers once = {"1:1:A B C:128", "2:1:1:20", "2:1:4:21", "2:1:8:999", "1:3:K3:64", "2:3:60:5", "*"};
    EXPECT_EQ(Ask(AnsFunMul, 7), once) << "no separator of the register's inside the code; key 2 not at all";
    EXPECT_EQ(gLink.nAnsPending, 0);
    EXPECT_EQ(gRunState.gnFileTxFunMul, -2);
    EXPECT_EQ(AnsFunMul(), "*") << "a request while no send is armed";

    // The range is put back for the next register, which gets the same answers.
    EXPECT_EQ(gRunState.gnTxFunMulCur, 1);
    EXPECT_EQ(gRunState.gnTxFunMulLast, 3);
    gRunState.gnFileTxFunMul = -1;
    EXPECT_EQ(Ask(AnsFunMul, 7), once);
}

TEST_F(FunMul, AHeadStepsAndTheEndWriteTheKeysAsAssembled) {
    CreateFunMul();
    const std::string defaultKey2 = Record(2);
    ArmRead();
    for (const char* data : {"1:1:KEYONE:0:", "2:1:20:", "2:2:21:", "1:2:KEYTWO:192:"}) {
        EXPECT_EQ(Deliver("56", data).reply, "ACK") << data;
    }
    EXPECT_EQ(Record(1), KeyRecord(1, "KEYONE", "000", {{1, "020"}, {2, "021"}})) << "written at the next head";
    EXPECT_EQ(Record(2), defaultKey2) << "the key being received is not written yet";

    const test::ExchangeTest::Delivery end = Deliver("56", "*");
    EXPECT_EQ(end.result, 0);
    EXPECT_EQ(Record(2), KeyRecord(2, "KEYTWO", "192")) << "its sixty steps cleared";
    EXPECT_FALSE(gRunState.gbCmdFunMulReq);
    EXPECT_EQ(gLink.nAnsPending, 0);
}

TEST_F(FunMul, AReadCutBeforeItsEndLeavesItsLastKeyUnwritten) {
    CreateFunMul();
    const std::string before = ReadTable(kFileFunMul);
    ArmRead();
    Deliver("56", "1:5:FIVE:0:");
    Deliver("56", "2:3:7:");
    EXPECT_EQ(ReadTable(kFileFunMul), before);
}

// A step outside 1..60 cannot be read (NAK, the register repeats it); a key whose
// number or value would be cut into another is acknowledged and not written.
TEST_F(FunMul, KeysThatDoNotFitAreSkippedWholeAndReported) {
    CreateFunMul();
    const std::string defaults = ReadTable(kFileFunMul);
    ArmRead();
    EXPECT_EQ(Deliver("56", "1:1:ONE:0:").reply, "ACK");
    EXPECT_EQ(Deliver("56", "2:61:5:").reply, "NAK");
    EXPECT_EQ(Deliver("56", "2:1:5:").reply, "ACK");

    struct Case {
        std::vector<const char*> frames;
        std::string skipped;  // the number reported
    } cases[] = {
        {{"1:0:ZERO:0:", "2:1:7:"}, "0"},
        {{"1:1234:BIG:0:", "2:1:7:"}, "1234"},
        {{"1:251:PAST:0:"}, "251"},
        {{"1:4:FLAG:1000:"}, "4"},
        {{"1:4:FLAG:-1:"}, "4"},
        {{"1:6:STEP:0:", "2:1:1000:", "2:2:8:"}, "6"},
        {{"1:6:STEP:0:", "2:1:-5:"}, "6"},
    };
    for (const Case& c : cases) {
        ui_.errors.clear();
        for (const char* f : c.frames) EXPECT_EQ(Deliver("56", f).reply, "ACK") << f;
        EXPECT_EQ(Errors(), std::vector<std::string>{
                                "record received and not stored (a value does not fit the table): FunMul.txt " +
                                c.skipped})
            << c.frames.front();
    }
    EXPECT_EQ(Deliver("56", "1:3:THREE:0:").reply, "ACK");
    Deliver("56", "*");

    EXPECT_EQ(Record(1), KeyRecord(1, "ONE", "000", {{1, "005"}})) << "the key before the skipped ones";
    EXPECT_EQ(Record(3), KeyRecord(3, "THREE", "000"));
    for (int n : {2, 4, 6, 123}) {
        EXPECT_EQ(Record(n), defaults.substr(static_cast<std::size_t>(n - 1) * 320, 320)) << n;
    }
    EXPECT_EQ(ReadTable(kFileFunMul).size(), defaults.size());
}

}  // namespace
}  // namespace corvadet
