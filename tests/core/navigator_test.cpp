/*
 * Checks the progress bar state kept in the globals gPGB and bPGBActive: setting a range, stepping
 * through it and ending the operation. The state outlives a test, so the fixture resets it on both
 * sides.
 */
#include "core/navigator.h"

#include <gtest/gtest.h>

namespace corvadet {
namespace {

class ProgressBar : public ::testing::Test {
protected:
    void SetUp() override { ResetNavigatorState(); }
    void TearDown() override { ResetNavigatorState(); }
    static void ExpectBar(int min, int max, int value) {
        EXPECT_EQ(gPGB.min, min);
        EXPECT_EQ(gPGB.max, max);
        EXPECT_EQ(gPGB.value, value);
    }
};

TEST_F(ProgressBar, ARangeIsTakenWhateverTheOldOneWas) {
    SetPGBRange(0, 5);
    SetPGBRange(10, 20);  // new minimum above the old maximum
    EXPECT_TRUE(bPGBActive);
    ExpectBar(10, 20, 10);
    SetPGBRange(1, 3);  // new maximum below the old minimum
    EXPECT_TRUE(bPGBActive);
    ExpectBar(1, 3, 1);
}

TEST_F(ProgressBar, ARefusedRangeLeavesTheFlagFalseAndALaterOneWorks) {
    // Refused are a range of no length (1..1), a reversed one (5..2) and one that starts below
    // zero (-3..10).
    for (auto [min, max] : {std::pair<int, int>{1, 1}, {5, 2}, {-3, 10}}) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        SetPGBRange(static_cast<std::int16_t>(min), static_cast<std::int16_t>(max));
        EXPECT_FALSE(bPGBActive);
        SetPGBRange(2, 9);
        EXPECT_TRUE(bPGBActive);
        ExpectBar(2, 9, 2);
    }
}

TEST_F(ProgressBar, StepsWrapAtTheEndAndMinusOneEndsTheOperation) {
    SetPGBRange(5, 7);
    IncPGBValue();
    IncPGBValue();
    EXPECT_EQ(gPGB.value, 7);
    // At the maximum 7 the next step goes back to the minimum 5.
    IncPGBValue();
    EXPECT_EQ(gPGB.value, 5);
    SetPGBValue(6);
    EXPECT_EQ(gPGB.value, 6);
    SetPGBValue(-1);
    EXPECT_FALSE(bPGBActive);
    // Ending keeps the range and puts the value back to its minimum.
    ExpectBar(5, 7, 5);
}

}  // namespace
}  // namespace corvadet
