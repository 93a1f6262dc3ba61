// The phone book as every reader walks it: from key 1 to the first key that is
// missing or empty, deleted entries kept with their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runmode.h"
#include "link/phonebookini.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

// A PhoneBookEntry reduced to what the tests compare. The defaulted == covers the key as well, so
// an entry with the right texts under a renumbered key still fails.
struct Row {
    int key;
    std::string name;
    std::string number;
    bool operator==(const Row&) const = default;
};

// GoogleTest prints rows with this when a comparison fails; a deleted entry under key 2 shows as
// 2:|.
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.key << ":" << r.name << "|" << r.number; }

std::vector<Row> Rows(const std::vector<PhoneBookEntry>& entries) {
    std::vector<Row> rows;
    for (const PhoneBookEntry& e : entries) rows.push_back({e.key, e.name, e.number});
    return rows;
}

// The walk tells a deleted entry from the end of the book by the bar: 2=| has a value, so key 3 is
// still reached, while 2= has none and hides key 3 just as a missing key does.
TEST(PhoneBookIni, ReadsUpToTheFirstMissingOrEmptyKey) {
    struct Case {
        const char* what;
        std::string section;
        std::vector<Row> expected;
    };
    const std::vector<Case> cases = {
        {"a deleted entry keeps its key", "1=Shop|0123\r\n2=|\r\n3=Depot|0456\r\n",
         {{1, "Shop", "0123"}, {2, "", ""}, {3, "Depot", "0456"}}},
        {"a gap ends the book", "1=Shop|0123\r\n3=Depot|0456\r\n", {{1, "Shop", "0123"}}},
        {"an empty value ends the book", "1=Shop|0123\r\n2=\r\n3=Depot|0456\r\n", {{1, "Shop", "0123"}}},
        {"split at the first bar, the number as written", "1=A|1|2 \r\n", {{1, "A", "1|2"}}},
        {"a value without a bar is all name", "1=Hand edited\r\n", {{1, "Hand edited", ""}}},
        {"no section", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::filesystem::path file = dir / "PhoneBook.ini";
        // The section header is written in every case, so the last one is a section without keys.
        test::WriteFile(file, "[PhoneBook]\r\n" + c.section);
        EXPECT_EQ(Rows(ReadPhoneBook(file)), c.expected);
    }
}

TEST(PhoneBookIni, AMissingFileIsAnEmptyBookAndLongValuesAreCut) {
    test::TempDir dir;
    EXPECT_TRUE(ReadPhoneBook(dir / "PhoneBook.ini").empty());

    const std::string name(100, 'n');
    const std::string number(40, '5');
    test::WriteFile(dir / "PhoneBook.ini", "[PhoneBook]\r\n1=" + name + "|" + number + "\r\n");
    const std::vector<PhoneBookEntry> book = ReadPhoneBook(dir / "PhoneBook.ini");
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].name, name);
    // One of the 128 characters is the terminator, leaving 127; name and bar take 101, so 26 of
    // the 40 digits come back.
    EXPECT_EQ(book[0].number, number.substr(0, 127 - 101)) << "read into a 128-character buffer";
}

// The run's phone book file in a folder of the test's own.
class PhoneBookFile : public ::testing::Test {
protected:
    // GetConnection, GetNumber and SetPhoneBookEntry take no path and work on this global, so it
    // has to be set before them and cleared again before the folder goes.
    void SetUp() override { gPhoneBookIni = dir_ / "PhoneBook.ini"; }
    void TearDown() override { gPhoneBookIni.clear(); }
    void Write(const std::string& section) { test::WriteFile(gPhoneBookIni, "[PhoneBook]\r\n" + section); }

    test::TempDir dir_;
};

TEST_F(PhoneBookFile, LookupsWalkTheBookAsEveryReaderDoes) {
    struct Case {
        const char* book;
        const char* name;
        std::string number;
        int index;
    };
    // On a hit the index is the entry's key. On a miss it is the key at which the walk stopped: 4
    // after three entries, 2 when key 2 is missing, 1 for an empty book.
    const std::vector<Case> connections = {
        {"1=Shop|0123\r\n2=|\r\n3=Depot| 04 56\r\n", "Depot", "04 56", 3},  // the number trimmed
        {"1=Shop|0123\r\n2=|\r\n3=Depot|0456\r\n", "shop", "", 4},         // case counts: one past the last
        {"1=Shop|0123\r\n2=|\r\n3=Depot|0456\r\n", "", "", 2},             // an empty name: the deleted entry
        {"1=Shop|0123\r\n3=Depot|0456\r\n", "Depot", "", 2},                 // behind a gap: unreachable
        {"1=Shop\r\n", "Shop", "", 1},                                         // no bar: all name, no number
        {"", "Shop", "", 1},
    };
    for (const Case& c : connections) {
        SCOPED_TRACE(testing::Message() << c.book << " / " << c.name);
        Write(c.book);
        // No lookup here expects -7, so the check on the index also proves that a miss sets it.
        int index = -7;
        EXPECT_EQ(GetConnection(c.name, index), c.number);
        EXPECT_EQ(index, c.index);
    }

    Write("1=Shop|0123\r\n2=|\r\n3=Depot| 04 56\r\n5=Far|999\r\n");
    // GetNumber returns the text untrimmed, unlike GetConnection. Key 5 is in the file, but the
    // walk stops at the missing key 4 and does not find it; 0 and -1 lie below the first key.
    const std::vector<std::pair<int, std::string>> numbers = {
        {1, "0123"}, {2, ""}, {3, " 04 56"}, {4, ""}, {5, ""}, {0, ""}, {-1, ""},
    };
    for (const auto& [index, number] : numbers) EXPECT_EQ(GetNumber(index), number) << index;

    std::filesystem::remove(gPhoneBookIni);
    int index = 0;
    EXPECT_EQ(GetConnection("Shop", index), "");
    EXPECT_EQ(index, 1) << "no file: an empty book";
    EXPECT_EQ(GetNumber(1), "");
}

// Deleting writes a bare bar instead of removing the line, so Depot keeps key 2 and stays
// reachable, and key 1 can be filled again. The first write also creates the file and its section.
TEST_F(PhoneBookFile, EntriesAreWrittenInPlaceOrAfterTheLast) {
    EXPECT_TRUE(SetPhoneBookEntry("Shop", "0123", 1));
    EXPECT_EQ(test::ReadFile(gPhoneBookIni), "[PhoneBook]\r\n1=Shop|0123\r\n");
    EXPECT_TRUE(SetPhoneBookEntry("Depot", "0456", 2));
    EXPECT_TRUE(SetPhoneBookEntry("", "", 1));
    EXPECT_EQ(test::ReadFile(gPhoneBookIni), "[PhoneBook]\r\n1=|\r\n2=Depot|0456\r\n");
    EXPECT_TRUE(SetPhoneBookEntry("Shop", "0789", 1));
    EXPECT_EQ(test::ReadFile(gPhoneBookIni), "[PhoneBook]\r\n1=Shop|0789\r\n2=Depot|0456\r\n");
}

TEST_F(PhoneBookFile, AnEntryThatWouldNotReadBackIsRefused) {
    Write("1=Shop|0123\r\n");
    const std::string before = test::ReadFile(gPhoneBookIni);
    const std::string longest(kPhoneBookNameMax, 'n');
    // A bar in the name would move the split: Shop|Back with 0123 would read back as name Shop and
    // number Back|0123. Key 0 lies before the start of the walk, so an entry there would not be
    // found.
    const struct {
        const char* what;
        std::string name;
        std::string number;
        int index;
    } refused[] = {
        {"a bar in the name", "Shop|Back", "0123", 1},
        {"longer than a read returns", longest + "x", std::string(kPhoneBookNumberMax, '5'), 2},
        {"no such key", "Depot", "0456", 0},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(SetPhoneBookEntry(c.name, c.number, c.index)) << c.what;
        EXPECT_EQ(test::ReadFile(gPhoneBookIni), before) << c.what;
    }
    // The longest name and number the window takes fit a read whole.
    ASSERT_TRUE(SetPhoneBookEntry(longest, std::string(kPhoneBookNumberMax, '5'), 2));
    int index = 0;
    EXPECT_EQ(GetConnection(longest, index), std::string(kPhoneBookNumberMax, '5'));
    EXPECT_EQ(index, 2);
}

}  // namespace
}  // namespace corvadet
