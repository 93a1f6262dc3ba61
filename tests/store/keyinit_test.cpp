/*
 * Checks how key entries the register did not deliver are given function 110, and how the marks of
 * delivered keys are cleared. Both functions work on entries 0 to 255 of the two levels and leave
 * entry 256 alone.
 */
#include "store/keyinit.h"

#include "store/keytables.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

TEST(KeyInitTest, KeysNotDeliveredGetFunction110AndItsIndex) {
    ResetKeyTableState();
    gaFunzioni[0].nCode = 100;
    gaFunzioni[1].nCode = 110;
    gnNumFunzioni = 2;
    gaKeyLev0[5].bReceived = true;
    gaKeyLev0[5].nCodFun = 42;
    gaKeyLev0[5].nFunIndex = 7;
    gaKeyLev1[256].nCodFun = 9;

    InitKeyTables();
    EXPECT_EQ(gaKeyLev0[0].nCodFun, 110);
    EXPECT_EQ(gaKeyLev0[0].nFunIndex, 1);
    EXPECT_EQ(gaKeyLev1[255].nCodFun, 110);
    EXPECT_EQ(gaKeyLev1[255].nFunIndex, 1);
    EXPECT_EQ(gaKeyLev0[5].nCodFun, 42);  // delivered by the register: kept
    EXPECT_EQ(gaKeyLev0[5].nFunIndex, 7);
    EXPECT_EQ(gaKeyLev1[256].nCodFun, 9);  // the last entry is outside the keys

    // Entry 1 still holds code 110 but now lies beyond the count, so the lookup fails and gives
    // -1. Clearing the received mark is what lets entry 5 be overwritten.
    gnNumFunzioni = 1;  // 110 no longer loaded
    gaKeyLev0[5].bReceived = false;
    InitKeyTables();
    EXPECT_EQ(gaKeyLev0[5].nFunIndex, -1);
    ResetKeyTableState();
}

TEST(KeyInitTest, ClearKeyTablesForgetsWhatWasDelivered) {
    ResetKeyTableState();
    gaKeyLev0[0].bReceived = gaKeyLev1[255].bReceived = gaKeyLev1[256].bReceived = true;
    ClearKeyTables();
    EXPECT_FALSE(gaKeyLev0[0].bReceived);
    EXPECT_FALSE(gaKeyLev1[255].bReceived);
    EXPECT_TRUE(gaKeyLev1[256].bReceived);
    ResetKeyTableState();
}

}  // namespace
}  // namespace corvadet
