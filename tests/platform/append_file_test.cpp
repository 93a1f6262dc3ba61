// Appending to a growing file: an append that cannot be written whole (here a
// file-size limit stands in for a full disk) leaves the file as it was.
#include "platform/append_file.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace corvadet::platform {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(AppendWhole, AppendsAndCreates) {
    TempDir dir;
    const std::filesystem::path file = dir / "Storico.txt";
    EXPECT_TRUE(AppendWhole(file, "one\r\n"));
    EXPECT_TRUE(AppendWhole(file, "two\r\n"));
    EXPECT_EQ(ReadFile(file), "one\r\ntwo\r\n");
    EXPECT_FALSE(AppendWhole(dir.path(), "x")) << "a folder is no file to append to";
}

TEST(AppendWhole, AnAppendThatDoesNotFitLeavesNoPartOfIt) {
    TempDir dir;
    const std::filesystem::path file = dir / "Storico.txt";
    ASSERT_TRUE(AppendWhole(file, "0123456789"));

    // Writes past 16 bytes fail (EFBIG) instead of raising the signal.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool appended = AppendWhole(file, "a line too long to fit\r\n");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(appended);
    EXPECT_EQ(ReadFile(file), "0123456789");
}

// What a kill in the middle of an append left (a last line without its LF, no
// longer than a line can be) is cut off before the next line; a longer last
// line is text of another kind and stays.
TEST(AppendLine, AnUnfinishedLastLineIsCutOffFirst) {
    const struct Case {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        {"whole lines", "one\r\n", "one\r\nnew\r\n"},
        {"an append cut short", "one\r\nnew\r", "one\r\nnew\r\n"},
        {"the first line cut short", "ne", "new\r\n"},
        {"a last line longer than any", "one\r\n" + std::string(9, 'x'), "one\r\n" + std::string(9, 'x') + "new\r\n"},
        {"no file", "", "new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path file = dir / "Storico.txt";
        if (!c.before.empty()) test::WriteFile(file, c.before);
        EXPECT_TRUE(AppendLine(file, "new\r\n", 8));
        EXPECT_EQ(ReadFile(file), c.after);
    }
}

}  // namespace
}  // namespace corvadet::platform
