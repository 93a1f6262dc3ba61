#include "platform/recordfile.h"

#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet::platform {
namespace {

TEST(RecordFileTest, RecordsLiveAtTheirOffsetAndWritesPastTheEndExtend) {
    test::TempDir dir;
    auto file = dir / "ModPag.txt";
    RecordFile rf(file, 6);
    ASSERT_TRUE(rf.IsOpen());
    EXPECT_TRUE(rf.Put(2, "BBBB\r\n"));  // past the end: record 1 is a gap
    EXPECT_TRUE(rf.Put(1, "AAAA\r\n"));
    EXPECT_EQ(rf.RecordCount(), 2u);
    EXPECT_TRUE(rf.Put(4, "DDDD\r\n"));
    EXPECT_EQ(rf.SizeBytes(), 24u);
    std::string rec;
    EXPECT_TRUE(rf.Get(2, rec));
    EXPECT_EQ(rec, "BBBB\r\n");
    EXPECT_FALSE(rf.Get(5, rec));
    EXPECT_TRUE(rec.empty());
    EXPECT_FALSE(rf.Get(0, rec));
    EXPECT_FALSE(rf.Put(1, "short"));  // a record must have the table's length
    rf.Close();
    EXPECT_EQ(test::ReadFile(file).substr(0, 12), "AAAA\r\nBBBB\r\n");
    EXPECT_EQ(FileLength(file), 24);
    EXPECT_EQ(FileLength(dir / "none"), -1);
}

TEST(RecordFileTest, ReadOnlyOpenOfMissingFileFails) {
    test::TempDir dir;
    RecordFile rf;
    EXPECT_FALSE(rf.Open(dir / "missing.txt", 10, RecordFile::Mode::ReadOnly));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
}

TEST(AtomicFileTest, UncommittedWriterLeavesTargetAndNoTemporary) {
    test::TempDir dir;
    auto file = dir / "PLU.txt";
    test::WriteFile(file, "old");
    {
        AtomicFileWriter w(file);
        ASSERT_TRUE(w.IsOpen());
        w.Write("new content");
    }
    EXPECT_EQ(test::ReadFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_TRUE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(test::ReadFile(file), "new");
}

TEST(ClockTest, FakeClockAdvancesMonotonicAndTickTogether) {
    FakeClock fake;
    SetClock(&fake);
    fake.SetTickMs(1000);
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

}  // namespace
}  // namespace corvadet::platform
