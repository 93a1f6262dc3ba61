#include "platform/atomic_file.h"

#include "platform/permissions.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <vector>

namespace corvadet::platform {
namespace {

TEST(AtomicFileTest, UncommittedWriterLeavesTargetAndNoTemporary) {
    test::TempDir dir;
    auto file = dir / "PLU.txt";
    test::WriteFile(file, "old");
    {
        AtomicFileWriter w(file);
        ASSERT_TRUE(w.IsOpen());
        ASSERT_TRUE(w.Write("new content"));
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


// A table linked to a shared folder stays linked: the file at the end of the link
// is replaced, by either kind of writer, and no working file is left anywhere.
TEST(AtomicFileTest, WritingThroughALinkReplacesTheLinkedFile) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    fs::create_directories(dir / "shared");
    fs::create_directories(dir / "Cassa1");
    test::WriteFile(dir / "shared" / "PLU.txt", "old");
    const fs::path link = dir / "Cassa1" / "PLU.txt";
    fs::create_symlink("../shared/PLU.txt", link);

    ASSERT_TRUE(WriteFileAtomic(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(dir / "shared" / "PLU.txt"), "new");

    AtomicFileWriter w(link, link.string() + ".tmp");
    ASSERT_TRUE(w.Write("newer") && w.Commit());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test::ReadFile(dir / "shared" / "PLU.txt"), "newer");
    for (const char* folder : {"shared", "Cassa1"})
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / folder), {}), 1) << folder;

    // Links that lead round in a circle name no file: the link written to is replaced.
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    ASSERT_TRUE(WriteFileAtomic(dir / "a", "x"));
    EXPECT_EQ(test::ReadFile(dir / "a"), "x");
    EXPECT_TRUE(fs::is_symlink(dir / "b"));
}

// The new file keeps the old file's permissions, not those of the process's umask.
TEST(AtomicFileTest, TheReplacedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const mode_t oldMask = ::umask(022);
    const fs::path file = dir / "config.ini";
    for (fs::perms mode : {fs::perms(0640), fs::perms(0664)}) {
        test::WriteFile(file, "old");
        fs::permissions(file, mode);
        ASSERT_TRUE(WriteFileAtomic(file, "new"));
        EXPECT_EQ(fs::status(file).permissions(), mode);
        AtomicFileWriter w(file, dir / "config.tmp");
        ASSERT_TRUE(w.Write("newer") && w.Commit());
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
    // A new file gets what the umask leaves.
    ASSERT_TRUE(WriteFileAtomic(dir / "new.ini", "x"));
    EXPECT_EQ(fs::status(dir / "new.ini").permissions(), fs::perms(0644));
    ::umask(oldMask);
}

}  // namespace
// A run killed between creating its temporary file and the rename leaves the
// file behind; the next write of the same file takes it away, and nothing else.
TEST(AtomicFileTest, TheNextWriteRemovesWhatAKilledRunLeft) {
    test::TempDir dir;
    const auto file = dir / "PLU.txt";
    test::WriteFile(file, "old");
    const std::vector<std::string> left = {"PLU.txt.tmpA1b2C3", "PLU.txt.tmpzzzzzz"};
    const std::vector<std::string> kept = {"PLU.txt.tmpAB", "PLU.txt.tmpA1b2C3x", "Reparti.txt.tmpA1b2C3",
                                           "PLU.txt.bak"};
    for (const auto& name : left) test::WriteFile(dir / name, "half");
    for (const auto& name : kept) test::WriteFile(dir / name, "other");
    {
        // A writer of the same file still at work keeps its own.
        AtomicFileWriter open(file);
        ASSERT_TRUE(open.IsOpen());
        EXPECT_TRUE(WriteFileAtomic(file, "new"));
        EXPECT_TRUE(std::filesystem::exists(open.TempPath()));
        for (const auto& name : left) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
        for (const auto& name : kept) EXPECT_EQ(test::ReadFile(dir / name), "other") << name;
    }
    EXPECT_EQ(test::ReadFile(file), "new");
}

// A move onto a symbolic link replaces the file at its end; a move from one
// copies that file and leaves the link; between plain files it is a rename.
TEST(AtomicFileTest, AMoveKeepsLinksWhatTheyAre) {
    test::TempDir dir;
    const auto shared = dir / "shared.txt";
    const auto link = dir / "DirPLU.txt";
    const auto aside = dir / "DirPLU.txt.bak";
    test::WriteFile(shared, "keys");
    std::filesystem::create_symlink("shared.txt", link);

    ASSERT_TRUE(MoveFileKeepingLinks(link, aside));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::ReadFile(aside), "keys");
    EXPECT_EQ(test::ReadFile(shared), "keys");

    test::WriteFile(aside, "back");
    ASSERT_TRUE(MoveFileKeepingLinks(aside, link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::ReadFile(shared), "back");
    EXPECT_FALSE(std::filesystem::exists(aside));

    const auto plain = dir / "plain.txt";
    test::WriteFile(plain, "plain");
    ASSERT_TRUE(MoveFileKeepingLinks(plain, aside));
    EXPECT_EQ(test::ReadFile(aside), "plain");
    EXPECT_FALSE(std::filesystem::exists(plain));
    EXPECT_FALSE(MoveFileKeepingLinks(dir / "missing.txt", aside));
    EXPECT_EQ(test::ReadFile(aside), "plain");
}

// A file the user made read-only is kept by every way of replacing it, which
// says why as opening it for writing does (EACCES), and leaves no work file.
TEST(AtomicFileTest, AReadOnlyTargetIsRefusedAndKept) {
    test::TempDir dir;
    const auto file = dir / "Cassa.txt";
    const auto other = dir / "other.txt";
    test::WriteFile(file, "old");
    test::WriteFile(other, "other");
    std::filesystem::create_symlink("Cassa.txt", dir / "linked.txt");
    ::chmod(file.c_str(), 0444);
    test::PermissionsApply permissions;

    const struct {
        const char* what;
        bool (*replace)(const std::filesystem::path& file, const std::filesystem::path& other);
    } ways[] = {
        {"whole file", [](const auto& f, const auto&) { return WriteFileAtomic(f, "new"); }},
        {"through a link",
         [](const auto& f, const auto&) { return WriteFileAtomic(f.parent_path() / "linked.txt", "new"); }},
        {"named work file",
         [](const auto& f, const auto&) {
             AtomicFileWriter w(f, f.parent_path() / "CasTmp.txt");
             return w.Write("new") && w.Commit();
         }},
        {"moved over", [](const auto& f, const auto& o) { return MoveFileKeepingLinks(o, f); }},
        {"moved away", [](const auto& f, const auto& o) { return MoveFileKeepingLinks(f, o); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        EXPECT_FALSE(way.replace(file, other));
        EXPECT_EQ(test::ReadFile(file), "old");
        EXPECT_EQ(test::ReadFile(other), "other");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << "no work file left";
    }
    errno = 0;
    EXPECT_FALSE(WriteFileAtomic(file, "new"));
    EXPECT_EQ(errno, EACCES) << "the description callers show: \"Permission denied\"";

    ::chmod(file.c_str(), 0644);
    EXPECT_TRUE(WriteFileAtomic(file, "new")) << "writable again";
    EXPECT_EQ(test::ReadFile(file), "new");
}

}  // namespace corvadet::platform
