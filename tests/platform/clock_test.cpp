/*
 * Pins how calendar values are formatted and how a fake clock, once installed with SetClock,
 * answers calls made through GetClock. The fake lives on the test's stack, so SetClock(nullptr)
 * has to run before it goes out of scope.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace corvadet::platform {
namespace {

TEST(ClockTest, FakeClockAdvancesMonotonicAndTickTogether) {
    FakeClock fake;
    SetClock(&fake);
    fake.SetTickMs(1000);
    // The sleep moves the fake's own time on by 250 ms: the tick goes from 1000 to 1250, while
    // Now() counts from 0 and is not moved by SetTickMs.
    GetClock().SleepMs(250);
    EXPECT_DOUBLE_EQ(GetClock().Now(), 0.25);
    EXPECT_EQ(GetClock().TickMs(), 1250u);
    fake.SetCalendar({2026, 3, 7, 9, 5, 3, 120});
    EXPECT_EQ(FormatDate(GetClock().Calendar()), "07/03/2026");
    EXPECT_EQ(FormatTime(GetClock().Calendar()), "09:05:03");
    EXPECT_DOUBLE_EQ(SecondsSinceMidnight(GetClock().Calendar()), 9 * 3600 + 5 * 60 + 3.12);
    SetClock(nullptr);
    double a = GetClock().Now();
    EXPECT_GE(GetClock().Now(), a);
}

TEST(ClockTest, TickWrapsAndCalendarFieldsArePadded) {
    FakeClock fake;
    fake.SetTickMs(0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 passes 2^32 by 16, so the tick reads 0x10 while Now() still counts the
    // full 32 ms.
    fake.Advance(0x20);
    EXPECT_EQ(fake.TickMs(), 0x10u);  // wraps at 2^32 like the system tick count
    EXPECT_DOUBLE_EQ(fake.Now(), 0.032);
    fake.Advance(-5);  // time never runs backwards
    EXPECT_DOUBLE_EQ(fake.Now(), 0.032);
    const CalendarTime midnight{2027, 12, 31, 0, 0, 0, 0};
    EXPECT_EQ(FormatDate(midnight), "31/12/2027");
    EXPECT_EQ(FormatTime(midnight), "00:00:00");
    EXPECT_DOUBLE_EQ(SecondsSinceMidnight(midnight), 0.0);
    EXPECT_DOUBLE_EQ(SecondsSinceMidnight({2027, 12, 31, 23, 59, 59, 999}), 86399.999);
}

}  // namespace
}  // namespace corvadet::platform
