// The history's read position taken from Storico.txt itself: the keys of its
// last whole history line, wherever that line stands in the file.
#include "link/history_position.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace corvadet {
namespace {

using test::TempDir;

std::string Keys(const std::optional<HistoryKeys>& keys) { return keys ? keys->indi + ":" + keys->pg : "none"; }

TEST(HistoryPosition, TheLastWholeHistoryLineWithAnAddressGivesTheKeys) {
    const std::string sale = "C00:0007:01:SALE 7\r\n";
    const std::string end = "C00:ZZZZ:ZZ:*\r\n";
    // Beyond the 64 KiB read back at a time, and across its edge.
    const std::string far(70 * 1024, 'x');
    const struct Case {
        const char* what;
        std::string file;
        std::string keys;
    } cases[] = {
        {"a whole read", "C00:0006:01:SALE 6\r\n" + sale + end, "0007:01"},
        {"a read cut short", "C00:0006:01:SALE 6\r\n" + sale, "0007:01"},
        {"an append cut short", sale + "C01:0008:01:SA", "0007:01"},
        {"a void line", sale + "C01:0008:02:VOID\r\n" + end, "0008:02"},
        {"a report line is no history", sale + "C02:0009:01:REPARTO\r\n", "0007:01"},
        {"keys with a control byte", sale + "C00:00\x01" "9:01:X\r\n", "0007:01"},
        {"far back", sale + far + "\r\n" + end, "0007:01"},
        {"across the edge", "y\r\n" + sale + std::string(64 * 1024 - 10, 'x') + "\r\n", "0007:01"},
        {"a long last line without its LF", sale + far, "0007:01"},
        {"no history line", far + "\r\n" + end, "none"},
        {"empty", "", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test::WriteFile(dir / "Storico.txt", c.file);
        EXPECT_EQ(Keys(LastStoredHistoryKeys(dir / "Storico.txt")), c.keys);
    }
    TempDir dir;
    EXPECT_EQ(Keys(LastStoredHistoryKeys(dir / "Storico.txt")), "none") << "no file";
}

}  // namespace
}  // namespace corvadet
