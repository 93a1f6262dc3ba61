/*
 * Pins a file of fixed-length records numbered from 1, where record n starts at byte (n - 1) *
 * length. The tests write and read through RecordFile, then compare its counts and results with
 * the file on disk. A write that fails part-way must leave the size at a whole number of records.
 */
#include "platform/recordfile.h"

#include "support/tempdir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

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
    // Record 4 ends at byte 4 * 6 = 24, so record 3 takes up its space although it was never
    // written.
    EXPECT_EQ(rf.SizeBytes(), 24u);
    std::string rec;
    EXPECT_TRUE(rf.Get(2, rec));
    EXPECT_EQ(rec, "BBBB\r\n");
    EXPECT_FALSE(rf.Get(5, rec));
    // A failed read empties rec, so the BBBB left by the read before cannot pass for record 5.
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

TEST(RecordFileTest, FailedExtensionLeavesNoPartialRecord) {
    test::TempDir dir;
    auto file = dir / "PLU.txt";
    RecordFile rf(file, 100);
    ASSERT_TRUE(rf.Put(1, std::string(100, 'a')));
    // A file-size limit stops the write part-way, as a full disk would.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Record 2 would fill bytes 100 to 199, so the limit leaves room for only half of it; the size
    // must then be 100 again, not 150.
    small.rlim_cur = 150;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = rf.Put(2, std::string(100, 'b'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(rf.SizeBytes(), 100u);
    EXPECT_EQ(rf.RecordCount(), 1u);
}

}  // namespace
}  // namespace corvadet::platform
