// End to end both ways: blocks loaded from the simulated register and sent back
// carry what it delivered, and the advertising lines it delivers reach
// VEKAdvertise.txt by their rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/param_line.h"

namespace corvadet {
namespace {

using Answers = std::vector<std::string>;

struct Block {
    std::string dataCode;
    Answers delivered;
    std::string requestCode;
    Answers sent;  // what goes back, "*" included for the blocks sent group by group
};

class ParamRoundTripLine : public test::ParamLineTest {
protected:
    // Loads `blocks` with the read builders, then sends them back with the send
    // builders: each block goes back as it came.
    void RoundTrip(const std::vector<Block>& blocks, const std::vector<bool (*)()>& loads,
                   const std::vector<bool (*)()>& sends) {
        // A register greeted before, whose release holds nine receipt header lines.
        ASSERT_NO_FATAL_FAILURE(Start(107, false, "R05038007"));
        gaCasse[0].strVersion = "R05038007";
        ASSERT_TRUE(profile::WriteString(BaseConfigIni(), "Casse", "C0", CassaLine(gaCasse[0])));
        for (const Block& b : blocks) exchange_.SetTableData(b.dataCode, b.delivered);
        for (bool (*load)() : loads) ASSERT_TRUE(load());
        ASSERT_TRUE(Run());
        exchange_.Clear();
        for (bool (*send)() : sends) ASSERT_TRUE(send());
        ASSERT_TRUE(Run());
        for (const Block& b : blocks) EXPECT_EQ(exchange_.Answers(b.requestCode), b.sent) << b.dataCode;
    }
};

TEST_F(ParamRoundTripLine, OptionBlocksLoadedThenSentBackCarryWhatWasDelivered) {
    RoundTrip(
        {
            {"28", {"1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14:15:16:17:5:"},
             "76", {"1:2:3:4:6:7:8:9:10:130:11:12:13:050309:14:15:16:17:5"}},
            {"14", {"22:10:4:0:1:"}, "89", {"22:10:4:0:1"}},
            {"26", {"1:2:3:4:5:"}, "74", {"1:2:3:4:5"}},
            {"12", {"P:Q:0:5:6:R:S:"}, "87", {"P:Q:0:5:6:R:S"}},
            {"55", {"x:y:z:226:"}, "55", {"x:y:z:226"}},
            {"25", {"7:4:"}, "73", {"7:4"}},
            {"29", {"999:2:00012:"}, "77", {"999:2:00012"}},
        },
        {CmdLoadOpGen, CmdLoadScontrino, CmdLoadGlbCassa, CmdLoadOpeCamCli},
        {[] { return CmdSendOpGen(true); }, CmdSendScontrino, CmdSendGlbCassa, CmdSendOpeCamCli});
}

TEST_F(ParamRoundTripLine, InMemoryTablesLoadedThenSentBackCarryWhatWasDelivered) {
    RoundTrip(
        {
            {"10", {"A:a1:a2:a3:", "B:b1:b2:b3:", "C:c1:c2:c3:", "F:f1:f2:"},
             "85", {"A:a1:a2:a3", "B:b1:b2:b3", "C:c1:c2:c3", "F:f1:f2", "*"}},
            {"01", {"0:1:10:20:2:3:5:4:Hello:SALE:", "1:4:0:0:1:1:3:0:Bye::"},
             "01", {"0:1:10:20:2:3:5:4:Hello:SALE", "1:4:0:0:1:1:3:0:Bye:", "*"}},
        },
        {CmdLoadIntScontrino, CmdLoadAdvertise}, {[] { return CmdSendIntScontrino(0); }, CmdSendAdvertise});
    // The icon periods: a period delivered goes back as it came, the others unset.
    exchange_.Clear();
    exchange_.SetTableData("50", {"1:5:010111:311299:"});
    ASSERT_TRUE(CmdLoadIconePeriodo());
    ASSERT_TRUE(Run());
    ASSERT_TRUE(CmdSendIconePeriodoEntry());
    ASSERT_TRUE(Run());
    const Answers periods = exchange_.Answers("50");
    ASSERT_EQ(periods.size(), 11u);
    EXPECT_EQ(periods[0], "1:5:010111:311299");
    EXPECT_EQ(periods[1], "2:0:000000:000000");
}

TEST_F(ParamRoundTripLine, AdvertisingLinesReachTheFileByTheirRules) {
    const std::string rolling66(66, 'r');
    ASSERT_NO_FATAL_FAILURE(Start(107));
    exchange_.SetTableData("01", {
                                     "0:1:2:3:4:1:5:0:Hello::",
                                     "1:2:3:4:5:6:0:3::Bye:",
                                     "5:3:3:3:3:3:66:0:" + rolling66 + "::",        // line 5 is line 0
                                     "0:3:3:3:3:3:67:0:" + rolling66 + "r::",       // 67 bytes: not kept
                                     "0:-1:3:3:3:3:0:0:::",                         // refused: nothing kept
                                 });
    ASSERT_TRUE(CmdLoadAdvertise());
    ASSERT_TRUE(Run());
    int naks = 0;
    for (const std::string& h : RegisterHeard()) naks += h == "NAK" ? 1 : 0;
    EXPECT_GT(naks, 0);
    gaAdvertise = {};
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise[0], (AdvertiseLine{3, 3, 3, 3, 3, rolling66, ""}));
    EXPECT_EQ(gaAdvertise[1], (AdvertiseLine{2, 3, 4, 5, 6, "", "Bye"}));

    // The end alone writes the file again from the lines held.
    std::filesystem::remove(AdvertiseFile());
    gaAdvertise[1].Modo = 4;
    exchange_.SetTableData("01", {});
    ASSERT_TRUE(CmdLoadAdvertise());
    ASSERT_TRUE(Run());
    const auto held = gaAdvertise;
    gaAdvertise = {};
    LoadAdvertise();
    EXPECT_EQ(gaAdvertise, held);
}

}  // namespace
}  // namespace corvadet
