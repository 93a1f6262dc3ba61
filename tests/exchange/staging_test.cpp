// The PLU archive staged in a batch run: a converted table goes to the
// request's target, a table that cannot be converted logs 004 and copies
// nothing, and a batch read (which counts no outstanding read) ends its table.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/switches.h"
#include "exchange/exchange_fixture.h"
#include "exchange/staging.h"
#include "link/engine_fixture.h"

namespace corvadet {
namespace {

class Staging : public test::ExchangeTest {
protected:
    void LoadTable(const std::vector<std::string>& lines) {
        gRunState.gnFileC08 = -1;
        // Each load is a read command of its own, which the register took.
        ClearFailureLatches();
        gLink.strLastCmd = "*2;+4;&M1:999999999999;#H;*3;";
        for (const std::string& l : lines) Deliver("08", l);
        EXPECT_EQ(Deliver("08", "*").reply, "ACK");
        EXPECT_EQ(gRunState.gnFileC08, -2);
        EXPECT_EQ(gnPLUReadPending, 0);
    }
};

TEST_F(Staging, ABatchTableGoesToTheTargetOnlyWhenConvertedWhole) {
    gbInteractive = false;
    const std::filesystem::path target = dir_ / "out.txt";
    test::WriteFile(target, "old\r\n");
    gstrReqFile = target.string();

    LoadTable({"5:99:2:Milk:0:0:0:1:", "6:1:2"});
    EXPECT_EQ(test::ReadFile(target), "old\r\n");
    EXPECT_FALSE(std::filesystem::exists(TableFilePath("PLU.txt")));
    EXPECT_EQ(test::LoggedCodes(), std::vector<std::string>{"[004]"});

    LoadTable({"5:99:2:Milk:0:0:0:1:"});
    EXPECT_EQ(test::ReadFile(target), ReadTable("PLU.txt"));
    EXPECT_EQ(ReadTable("PLU.txt").size(), 89u);
}

// What a PLU read asks for, by its range: offers alone only when every code
// between its two is an offer's.
TEST(PLUReadOf, OffersAloneOnlyWhenEveryCodeOfTheRangeIsAnOffers) {
    const struct {
        std::string_view statement;
        PLURead read;
    } cases[] = {
        {"&M1:999999999999", PLURead::kItems},
        {"&M", PLURead::kItems},
        {"&M999999990001:999999999999", PLURead::kOffers},
        {"&M 999999990001: 999999999999", PLURead::kOffers},
        {"&M99999999:99999999", PLURead::kOffers},
        // 1000000000000 lies between these two.
        {"&M999999990001:9999999999999", PLURead::kUnknown},
        {"&M999999990001:123456789012", PLURead::kUnknown},
        {"&M99999999000A:999999999999", PLURead::kUnknown},
        {"&M999999990001", PLURead::kUnknown},
    };
    for (const auto& c : cases) EXPECT_EQ(PLUReadOf(c.statement), c.read) << c.statement;
}

}  // namespace
}  // namespace corvadet
