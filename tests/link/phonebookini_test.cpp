// The phone book as every reader walks it: from key 1 to the first key that is
// missing or empty, deleted entries kept with their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/phonebookini.h"
#include "support/tempdir.h"

namespace corvadet {
namespace {

struct Row {
    int key;
    std::string name;
    std::string number;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.key << ":" << r.name << "|" << r.number; }

std::vector<Row> Rows(const std::vector<PhoneBookEntry>& entries) {
    std::vector<Row> rows;
    for (const PhoneBookEntry& e : entries) rows.push_back({e.key, e.name, e.number});
    return rows;
}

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
    EXPECT_EQ(book[0].number, number.substr(0, 127 - 101)) << "read into a 128-character buffer";
}

}  // namespace
}  // namespace corvadet
