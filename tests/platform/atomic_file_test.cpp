#include "platform/atomic_file.h"

#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace corvadet::platform {
namespace {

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

TEST(AtomicFileTest, FailedRenameKeepsTargetAndRemovesTheWorkFile) {
    test::TempDir dir;
    // A folder that is not empty cannot be replaced by a file: the rename fails.
    auto target = dir / "Reparti.txt";
    std::filesystem::create_directory(target);
    test::WriteFile(target / "inside", "x");
    AtomicFileWriter w(target, dir / "RepTmp.txt");
    ASSERT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.Write("records"));
    EXPECT_FALSE(w.Commit());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(std::filesystem::exists(dir / "RepTmp.txt"));
    EXPECT_FALSE(w.Write("more"));  // nothing is written after a failed commit
}

// A stale working copy left as a link to the target (or to any other file) is
// replaced, never written through: until the commit the target stays as it was.
TEST(AtomicFileTest, AWorkFileThatLinksElsewhereIsNotWrittenThrough) {
    test::TempDir dir;
    auto target = dir / "Clienti.txt";
    auto work = dir / "Clienti.txt.tmp";
    test::WriteFile(target, "customers");
    std::filesystem::create_symlink("Clienti.txt", work);
    {
        AtomicFileWriter w(target, work);
        ASSERT_TRUE(w.IsOpen());
        EXPECT_TRUE(w.Write("new"));
        EXPECT_EQ(test::ReadFile(target), "customers");
    }
    EXPECT_EQ(test::ReadFile(target), "customers");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(work)));

    std::filesystem::create_symlink("Clienti.txt", work);
    AtomicFileWriter w(target, work);
    ASSERT_TRUE(w.Write("new") && w.Commit());
    EXPECT_EQ(test::ReadFile(target), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
}

}  // namespace
}  // namespace corvadet::platform
