#include "core/tablesizes.h"

#include <utility>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/vekcassaconfig.h"

namespace corvadet {
namespace {

TEST(TableSizes, DefaultsAndTheVekFamilysCounts) {
    ResetConfigLevel();
    ConfigLevel::Instance().InitOffLine(114, "R022002");  // a late VEK model: 4 discounts
    ResetVEKCassaConfig();
    gVEKCassaConfig.objNumReparti.lngCurVal = 100;
    gVEKCassaConfig.objNumPlu.lngCurVal = 50000;
    gVEKCassaConfig.objNumOperatori.lngCurVal = 70000;  // does not fit: default kept
    gVEKCassaConfig.objNumCamerieri.lngCurVal = -3;     // no count: default kept
    // A distinct count for each further range, so a size taken from the wrong range shows.
    gVEKCassaConfig.objNumMacro.lngCurVal = 31;
    gVEKCassaConfig.objNumClienti.lngCurVal = 32;
    gVEKCassaConfig.objNumCausaliPag.lngCurVal = 33;
    gVEKCassaConfig.objNumTagliTicket.lngCurVal = 34;
    gVEKCassaConfig.objNumPluDiretti.lngCurVal = 35;
    gVEKCassaConfig.objNumTavoli.lngCurVal = 36;  // no table size of its own
    TakeVEKTableSizes();
    EXPECT_EQ(gnNumFMult, 31);
    EXPECT_EQ(gnNumClienti, 32);
    EXPECT_EQ(gnNumModPag, 33);
    EXPECT_EQ(gnNumTagliTicket, 34);
    EXPECT_EQ(gnNumDirPLU, 35);
    EXPECT_EQ(gnNumGrpSta, 19);
    EXPECT_EQ(gnNumClientGroups, 255);
    EXPECT_EQ(gnNumBollini, 4);
    EXPECT_EQ(gnNumValute, 4);
    EXPECT_EQ(gnNumRResto, 8);
    EXPECT_EQ(gnNumRigheFin, 2);
    EXPECT_EQ(gnNumCamerieri, 20);
    EXPECT_EQ(gnNumReparti, 100);
    EXPECT_EQ(glNumPLU, 50000);
    EXPECT_EQ(gnNumOperatori, 20);
    EXPECT_EQ(gnNumScoMag, 4);
    EXPECT_EQ(gnNumRigheInt, 9);
    EXPECT_EQ(gnNumGrpRep, 12);
    gVEKCassaConfig.objNumPlu.lngCurVal = -1;
    TakeVEKTableSizes();
    EXPECT_EQ(glNumPLU, 50000);

    // A PLU count above the record's maximum (65520 at most) keeps the default: a
    // damaged VEKCassa.txt must not make the PLU table fill the disk.
    struct PluCase {
        std::int32_t max, cur, expected;
    } pluCases[] = {
        {65520, 65520, 65520}, {65520, 65521, 32000}, {3000, 3001, 32000},
        {3000, 3000, 3000},    {2000000000, 2000000000, 32000}, {0, 65521, 32000},
    };
    for (const PluCase& c : pluCases) {
        ResetTableSizes();
        gVEKCassaConfig.objNumPlu.lngMaxVal = c.max;
        gVEKCassaConfig.objNumPlu.lngCurVal = c.cur;
        TakeVEKTableSizes();
        EXPECT_EQ(glNumPLU, c.expected) << c.max << " " << c.cur;
    }

    ResetTableSizes();
    EXPECT_EQ(gnNumReparti, 250);
    EXPECT_EQ(gnNumFMult, 250);
    EXPECT_EQ(gnNumClienti, 100);
    EXPECT_EQ(gnNumModPag, 40);
    EXPECT_EQ(gnNumDirPLU, 250);
    EXPECT_EQ(gnNumOperatori, 20);
    EXPECT_EQ(glNumPLU, 32000);
    EXPECT_EQ(gnNumScoMag, 20);
    EXPECT_EQ(gnNumRigheInt, 6);
    EXPECT_EQ(gnNumTagliTicket, 15);
    EXPECT_EQ(gnNumClientGroups, 255);
    ResetVEKCassaConfig();
    ResetConfigLevel();
}

// The bounds the sizes are taken with are the ones the memory partition
// window refuses a save by.
TEST(TableSizes, ASizeFitsItsCountWithinTheBoundsTheRecordIsTakenWith) {
    const std::pair<std::int32_t, bool> cases[] = {{0, true}, {32767, true}, {32768, false}, {-1, false}};
    for (const auto& [size, fits] : cases) {
        EXPECT_EQ(FitsTableCount(size), fits) << size;
    }
    ResetVEKCassaConfig();
    gVEKCassaConfig.objNumPlu.lngMaxVal = 40000;
    EXPECT_TRUE(FitsPLUCount(40000));
    EXPECT_FALSE(FitsPLUCount(40001));
    gVEKCassaConfig.objNumPlu.lngMaxVal = 0;  // no maximum given: the largest of any model
    EXPECT_TRUE(FitsPLUCount(65520));
    EXPECT_FALSE(FitsPLUCount(65521));
    EXPECT_FALSE(FitsPLUCount(-1));
    ResetVEKCassaConfig();
}

}  // namespace
}  // namespace corvadet
