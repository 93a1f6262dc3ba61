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

}  // namespace
}  // namespace corvadet::platform
