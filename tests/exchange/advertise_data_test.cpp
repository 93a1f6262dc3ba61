// The advertising lines a VEK register delivers as class "F" frames: the lines
// kept by their rules, VEKAdvertise.txt written at the end frame (also with no
// line before it), and the frames that cannot be a line refused whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/exchange_fixture.h"
#include "exchange/params.h"
#include "store/advertise.h"

namespace corvadet {
namespace {

// Each test starts with a read armed and one command pending, so a test that needs the opposite
// state has to clear it itself.
class AdvertiseData : public test::ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        ConfigLevel::Instance().InitOffLine(107, "R013000");
        // The advertising lines live in the global gaAdvertise, so without this reset a test would
        // start from the texts an earlier one left.
        ResetAdvertise();
        gRunState.gbRxAdvertise = true;
        // One pending command, so that the end frame has something to count down to 0.
        gLink.nAnsPending = 1;
    }

    // Feeds one class "F" frame with `data` after a fixed header and returns its result with the
    // replies sent. The replies are joined, so comparing with "ACK" also proves there was exactly
    // one: two would read "ACKACK", none "".
    Delivery Line(const std::string& data) {
        port_.written.clear();
        Delivery d;
        d.result = GestAnsF("F01:0001:01:" + data, "01");
        for (const std::string& w : port_.written) {
            d.reply += w == std::string(1, kAck) ? "ACK" : w == std::string(1, kNak) ? "NAK" : "?";
        }
        return d;
    }

    // What the file holds, read back.
    static std::array<AdvertiseLine, kAdvertiseLines> FileLines() {
        // LoadAdvertise fills gaAdvertise itself, so the lines held are put aside and restored.
        // Otherwise a test comparing the file with gaAdvertise afterwards would compare the file
        // with itself.
        const auto held = gaAdvertise;
        LoadAdvertise();
        const auto read = gaAdvertise;
        gaAdvertise = held;
        return read;
    }
};

TEST_F(AdvertiseData, TwoLinesThenTheEndWriteBoth) {
    // The wire order is line number, five values, the lengths of the two texts, then the texts:
    // here 5 for "Hello" and 4 for "Sale".
    EXPECT_EQ(Line("0:1:2:3:4:5:5:4:Hello:Sale:").reply, "ACK");
    EXPECT_EQ(Line("1:2:3:4:5:6:3:0:Bye::").result, kDataNothingMore);
    EXPECT_FALSE(std::filesystem::exists(AdvertiseFile())) << "nothing written before the end";

    const Delivery end = Line("*");
    EXPECT_EQ(end.result, kDataTableDone);
    EXPECT_EQ(end.reply, "ACK");
    EXPECT_FALSE(gRunState.gbRxAdvertise);
    EXPECT_EQ(gLink.nAnsPending, 0);
    const AdvertiseLine first{1, 2, 3, 4, 5, "Hello", "Sale"};
    const AdvertiseLine second{2, 3, 4, 5, 6, "Bye", ""};
    EXPECT_EQ(FileLines(), (std::array<AdvertiseLine, 2>{first, second}));
}

// The cases run on one line without a reset, so their order matters: a value that is not taken
// shows as the one the case before left. In the second case 256, 300 and 999 leave 1, 3 and 5
// standing, while both 7s are taken.
TEST_F(AdvertiseData, EachValueKeptByItsRule) {
    gaAdvertise[0] = {9, 9, 9, 9, 9, "old rolling", "old"};
    const std::string rolling66(66, 'r');
    const std::string rolling67(67, 'r');
    struct Case {
        std::string data;
        AdvertiseLine line0;
    };
    const std::vector<Case> cases = {
        {"5:1:2:3:4:5:66:3:" + rolling66 + ":abc:", {1, 2, 3, 4, 5, rolling66, "abc"}},  // line 5 is line 0
        {"0:256:7:300:7:999:67:23:" + rolling67 + ":" + std::string(23, 'b') + ":",
         {1, 7, 3, 7, 5, rolling66, "abc"}},  // 67 and 23 announce nothing: only an empty text is taken
        {"0:1:2:3:4:5:67:23:::", {1, 2, 3, 4, 5, "", ""}},
        {"0:1:2:3:4:5:4:2:abc:ab:", {1, 2, 3, 4, 5, "", "ab"}},  // a length that differs keeps the old text
        {"0:1:2:3:4:5:4:2:\xe9t\xe9\xe9:ab:", {1, 2, 3, 4, 5, "\xe9t\xe9\xe9", "ab"}},  // lengths count bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.substr(0, 30));
        EXPECT_EQ(Line(c.data).reply, "ACK");
        EXPECT_EQ(gaAdvertise[0], c.line0);
    }
}

TEST_F(AdvertiseData, TheEndAloneRewritesTheFileFromTheLinesHeld) {
    gaAdvertise[1] = {4, 0, 0, 1, 1, "held", ""};
    EXPECT_EQ(Line("*").result, kDataTableDone);
    EXPECT_EQ(FileLines()[1], gaAdvertise[1]);
}

TEST_F(AdvertiseData, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directories(AdvertiseFile());  // a folder where the file should be
    // The read still ends as done; the failed write shows only in the error list.
    EXPECT_EQ(Line("*").result, kDataTableDone);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("VEKAdvertise.txt"), std::string::npos);
}

// Two frames lack nothing but range: 99999 and 70000 exceed 16 bits and refuse the frame, whereas
// a readable 999 only leaves its own value unchanged. The first frame misses its closing colon,
// the next two carry a negative number.
TEST_F(AdvertiseData, AFrameThatCannotBeALineIsRefusedWhole) {
    gaAdvertise[0] = {9, 9, 9, 9, 9, "old", "o"};
    const auto before = gaAdvertise;
    for (const std::string data : {"0:1:2:3:4:5:3:1:new:n", "0:1:-2:3:4:5:3:1:new:n:", "-1:1:2:3:4:5:3:1:new:n:",
                                   "0:1:2:3:4:99999:3:1:new:n:", "0:1:2:3:4:5:70000:1:new:n:"}) {
        SCOPED_TRACE(data);
        EXPECT_EQ(Line(data).reply, "NAK");
        EXPECT_EQ(gaAdvertise, before);
        EXPECT_TRUE(gRunState.gbRxAdvertise);
    }
    // Without an armed read the same kind of frame is acknowledged but changes nothing, and the
    // end frame writes no file.
    gRunState.gbRxAdvertise = false;
    EXPECT_EQ(Line("0:1:2:3:4:5:3:1:new:n:").reply, "ACK") << "no read armed: dropped";
    EXPECT_EQ(gaAdvertise, before);
    EXPECT_EQ(Line("*").result, kDataNothingMore);
    EXPECT_FALSE(std::filesystem::exists(AdvertiseFile()));
}

}  // namespace
}  // namespace corvadet
