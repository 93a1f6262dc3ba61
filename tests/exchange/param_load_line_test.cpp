// Parameter blocks loaded end to end: what the simulated register delivers
// reaches Cassa.txt (VEKCassa.txt for the memory sizes) when the read ends;
// frames that cannot be read are refused and change nothing; frames of a read
// not asked for are acknowledged and dropped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tablesizes.h"
#include "exchange/param_line.h"

namespace corvadet {
namespace {

// Drives the program's read commands against a simulated register and checks the files they leave.
// A test calls Start first, because it clears the exchange, then gives the register its frames,
// queues a read with a CmdLoad function and lets Run work the line until it is idle. What arrived
// is then read back from the register's folder. Run can succeed although frames were refused, so
// tests that care about refusals also count the NAKs the register heard.
class ParamLoadLine : public test::ParamLineTest {
protected:
    // How many of the register's frames the PC refused.
    int Refused() {
        // A refused frame may be sent and refused again, so tests with a bad frame ask for more
        // than zero and not for an exact count.
        int naks = 0;
        for (const std::string& h : RegisterHeard()) naks += h == "NAK" ? 1 : 0;
        return naks;
    }
};

TEST_F(ParamLoadLine, TheGeneralOptionsAndTheVatRates) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    exchange_.SetTableData("28", {"1:2:3:4:6:7:8:9:10:200:11:12:13:311299:14:15:16:17:5:"});
    exchange_.SetTableData("14", {"22:10:4:0:1:"});
    // One command covers both blocks, so codes 28 and 14 each need data before it runs.
    ASSERT_TRUE(CmdLoadOpGen());
    ASSERT_TRUE(Run());
    EXPECT_EQ(Saved("P2", "14"), "1") << "P214: bit 128 of 200";
    EXPECT_EQ(Saved("P2", "15"), "72") << "P215: 200 and 127";
    EXPECT_EQ(Saved("P6", "01G"), "31");
    EXPECT_EQ(Saved("P6", "01M"), "12");
    EXPECT_EQ(Saved("P6", "01A"), "99");
    EXPECT_EQ(Saved("P0", "19_2"), "5");
    // The five rates are joined in wire order: 22, 10, 4, 0 and 1 give 2210401.
    EXPECT_EQ(Saved("P0", "160") + Saved("P0", "161") + Saved("P0", "162") + Saved("P0", "163") + Saved("P0", "164"),
              "2210401");
}

TEST_F(ParamLoadLine, TheLinkSettingsSetTheLineModeAndTheirOptionalFieldsByLevel) {
    struct Case {
        bool rs485;
        std::string cassaP911;  // before the read: bit E gives protocol level 1
        std::vector<std::string> frames;
        bool rs485After;
        std::string p911_2;
        std::string p681f;
    };
    // No X:Y here, unlike the frames handed straight to a handler: the token map makes the
    // register add two fields after each frame of code 24.
    auto frame = [](const std::string& p911AndMore) {
        return "14:21:22:23:5:1:3:2:1:13:7:text:0:0:0:8:0:0:4:" + p911AndMore;
    };
    // 136 is 128 + 8, and that 8 in the stored P911 decides whether 5 and 6 are read. Where they
    // are not, the file ends up with 0 and 1.
    const std::vector<Case> cases = {
        {false, "128", {frame("128:5:6:")}, false, "0", "1"},  // level 0: the extra fields are not read
        {false, "136", {frame("136:5:6:")}, false, "5", "6"},
        // On the RS-485 line each frame's ACK goes out addressed, in the mode the frame set.
        {true, "130", {frame("2:"), frame("0:"), frame("130:")}, true, "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cassaP911);
        ASSERT_NO_FATAL_FAILURE(Start(107, c.rs485));
        const std::string helloType = c.rs485 ? "2" : "1";
        // Written after Start and before the command, since the protocol level comes from the P911
        // stored before the read.
        test::WriteFile(Folder() / "Cassa.txt",
                        "[P9]\r\n11=" + c.cassaP911 + "\r\n[Communication]\r\nhellotype=" + helloType + "\r\n");
        exchange_.SetTableData("24", c.frames);
        ASSERT_TRUE(CmdLoadCommConf());
        ASSERT_TRUE(Run());
        EXPECT_EQ(gLink.bRS485, c.rs485After);
        EXPECT_EQ(Saved("P9", "14"), "14");
        EXPECT_EQ(Saved("P6", "81C"), "8");
        EXPECT_EQ(Saved("P9", "11_2"), c.p911_2);
        EXPECT_EQ(Saved("P6", "81F"), c.p681f);
    }
}

TEST_F(ParamLoadLine, TheReceiptOptionsInTheirWireOrderAndAReadNotAskedForDropped) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    // Every command also makes the register deliver operator options, which no
    // read asked for.
    exchange_.Map("+4", regsim::TokenKind::kRead, "25");
    exchange_.SetTableData("25", {"7:9:"});
    exchange_.SetTableData("26", {"1:2:3:4:5:"});
    exchange_.SetTableData("27", {"6:7:8:9:"});
    ASSERT_TRUE(CmdLoadScontrino());
    ASSERT_TRUE(Run());
    // The keys are asked for in wire order, 30, 32, 31, 33, so correct storing gives 1234;
    // swapping the middle two would give 1324.
    EXPECT_EQ(Saved("P0", "30") + Saved("P0", "32") + Saved("P0", "31") + Saved("P0", "33"), "1234");
    EXPECT_EQ(Saved("P0", "30_1"), "5");
    EXPECT_EQ(Saved("P0", "20D"), "9");
    EXPECT_EQ(Saved("P3", "10"), "0") << "the operator options were acknowledged and dropped";
    // Dropping is not refusing: the unwanted frames got an ACK, so no NAK may appear.
    EXPECT_EQ(Refused(), 0);
}

TEST_F(ParamLoadLine, ARegisterWideTextBeginningWithAStarIsAValue) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    // A handler that looked only at the first character would take this frame for the end and lose
    // its four values.
    exchange_.SetTableData("55", {"*A:b:c:226:"});
    ASSERT_TRUE(CmdLoadGlbCassa());
    ASSERT_TRUE(Run());
    EXPECT_EQ(Saved("P5", "14"), "*A");
    EXPECT_EQ(Saved("P5", "17"), "226");
}

TEST_F(ParamLoadLine, HeaderLinesByTypeWithALineBreakBlankedAndSaved) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    exchange_.SetTableData("10", {"B:X:Y\r\nW:Z:", "D:q:r:s:"});
    ASSERT_TRUE(CmdLoadIntScontrino());
    ASSERT_TRUE(Run());
    CassaConf saved;
    ReadCassaTxt(Folder() / "Cassa.txt", saved);
    EXPECT_EQ(saved.gsIntScontrino[4], "X");
    EXPECT_EQ(saved.gsIntScontrino[5], "Y  W");
    EXPECT_EQ(saved.gsIntScontrino[6], "Z");
    EXPECT_EQ(saved.gsIntScontrino[1], "") << "type D stores nothing";
}

TEST_F(ParamLoadLine, IconPeriodsWithAnEntryOutsideTheTableRefused) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    // The table has entries 0 to 10, so 11 is the first number past its end. The good frame before
    // it must still be saved.
    exchange_.SetTableData("50", {"3:7:010111:311299:", "11:1:020202:020202:"});
    ASSERT_TRUE(CmdLoadIconePeriodo());
    ASSERT_TRUE(Run());
    EXPECT_GT(Refused(), 0);
    // The entry number closes the key: entry 3 is saved under 243, 253 and 263.
    EXPECT_EQ(Saved("P0", "243"), "7");
    EXPECT_EQ(Saved("P0", "253"), "01/01/11");
    EXPECT_EQ(Saved("P0", "263"), "31/12/99");
    // Entry 11 has no key to ask for, so the whole file is searched for its date.
    EXPECT_EQ(test::ReadFile(Folder() / "Cassa.txt").find("02/02/02"), std::string::npos);
}

TEST_F(ParamLoadLine, MemorySizesAreNumbersAndAHugePLUCountKeepsTheDefaultSize) {
    ASSERT_NO_FATAL_FAILURE(Start(107));
    // The first frame fails at its last field. The second differs in the eighth, 100 for the
    // departments, and in the sixteenth, 70000 for the PLU count.
    exchange_.SetTableData("57", {"1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:lots:",
                                  "1:2:3:4:5:6:7:100:9:10:11:12:13:14:15:70000:"});
    ASSERT_TRUE(CmdLoadConfig());
    ASSERT_TRUE(Run());
    EXPECT_GT(Refused(), 0);
    const std::filesystem::path vek = Folder() / "VEKCassa.txt";
    EXPECT_EQ(profile::GetString(vek, "Config", "objNumPlu.lngCurVal", ""), "70000");
    EXPECT_EQ(profile::GetString(vek, "Config", "objNumReparti.lngCurVal", ""), "100");

    // The limit acts when the sizes are loaded, not when they arrive: VEKCassa.txt keeps 70000
    // while the program goes on with 32000. The department count of 100 is taken as it is.
    ASSERT_TRUE(LoadCassaConf(false));
    EXPECT_EQ(gnNumReparti, 100);
    EXPECT_EQ(glNumPLU, 32000) << "70000 is more than any register holds";
}

}  // namespace
}  // namespace corvadet
