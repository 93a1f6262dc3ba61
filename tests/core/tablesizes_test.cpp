#include "core/tablesizes.h"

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
    TakeVEKTableSizes();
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

    ResetTableSizes();
    EXPECT_EQ(gnNumReparti, 250);
    EXPECT_EQ(glNumPLU, 32000);
    EXPECT_EQ(gnNumScoMag, 20);
    EXPECT_EQ(gnNumRigheInt, 6);
    EXPECT_EQ(gnNumTagliTicket, 15);
    EXPECT_EQ(gnNumClientGroups, 255);
    ResetVEKCassaConfig();
    ResetConfigLevel();
}

}  // namespace
}  // namespace corvadet
