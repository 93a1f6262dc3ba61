// The rows of the parameter pages against the naming rule of their controls
// and the keys of Cassa.txt, and the page gates of the options of operators,
// waiters and customers.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "parampage_fixture.h"
#include "platform/profile.h"
#include "ui/options/frmglbcassa.h"
#include "ui/options/frmopecamcli.h"
#include "ui/options/frmopgen.h"
#include "ui/core/paramrows.h"

namespace corvadet::ui {
namespace parampage_test {

// The name serves only to label failures. The rows are a span, a view that owns nothing, so a
// copied Page still looks at the table its window class hands out.
struct Page {
    const char* name;
    std::span<const ParamRow> rows;
};

// Each test here that loops over Pages() covers a page as soon as it is listed. The vector is
// built anew on every call, which copies the spans but not the rows.
std::vector<Page> Pages() {
    return {{"frmOpeCamCli", frmOpeCamCli::PageRows()},
            {"frmOpGen", frmOpGen::PageRows()},
            {"frmGlbCassa", frmGlbCassa::PageRows()}};
}

// What the rule makes of a control's name, written out by hand: the
// parameter, and the bit for a box of one bit (0 otherwise).
struct Named {
    std::string param;
    int bit = 0;
};

// The tests run in a fixed order: an index in parentheses first, then a part of the date, then the
// letter of a bit, and last the "_n" ending. The order matters for chkP019_1(0): the parenthesis
// settles it as P019_1 before the underscore could be taken for an index.
Named ByRule(const ParamRow& row) {
    std::string stem(row.control.substr(3));  // chk, txt, cbx, msk, lbl
    const std::size_t open = stem.find('(');
    if (open != std::string::npos) {
        // std::stoi stops at the closing parenthesis, so "0)" reads as 0. Index 0 is the highest
        // bit: chkP019(0) gives P019 with 128, and an index of 3 would give 128 >> 3 = 16. A row
        // of another kind keeps bit 0.
        const int index = std::stoi(stem.substr(open + 1));
        return {stem.substr(0, open), row.kind == FieldKind::kBit ? 128 >> index : 0};
    }
    // Part 0, 1 or 2 picks G, M or A, so mskP601 stands for P601G, P601M and P601A in turn. A
    // negative part marks a row that is no part of a date.
    if (row.part >= 0) return {stem + "GMA"[row.part]};
    if (row.kind == FieldKind::kBit) {
        // The last letter counts from A as the highest bit: chkP311F gives P311 and 128 >> 5 = 4.
        // A row of kind kBit without an index must therefore end in a letter from A to H.
        const char letter = stem.back();
        return {stem.substr(0, stem.size() - 1), 128 >> (letter - 'A')};
    }
    // "_n" is an element of an indexed parameter where the register has no
    // sub-parameter of that name.
    const std::size_t under = stem.rfind('_');
    // For example, txtP348_0 turns into P348(0), as long as FindCassaParam knows no P348_0.
    if (under != std::string::npos && !FindCassaParam(stem)) {
        return {stem.substr(0, under) + "(" + stem.substr(under + 1) + ")"};
    }
    return {stem};
}

TEST(ParamRowsTest, EveryRowNamesTheParameterAndBitItsControlNameSays) {
    for (const Page& page : Pages()) {
        for (const ParamRow& row : page.rows) {
            const Named named = ByRule(row);
            EXPECT_EQ(named.param, std::string(row.param)) << page.name << " " << row.control;
            // ByRule leaves 0 for the other kinds, which is no bit to compare, so RowBit is asked
            // only for boxes of one bit.
            if (row.kind == FieldKind::kBit) {
                EXPECT_EQ(RowBit(row), named.bit) << page.name << " " << row.control;
            }
            // The values don't matter here. The object is only there so that a row can be resolved
            // to an address in it, as a number or as a text.
            CassaConf conf;
            const bool found = ParamNumberOf(conf, row) != nullptr || ParamTextOf(conf, row) != nullptr;
            EXPECT_TRUE(found) << page.name << " " << row.control << ": no member for " << row.param;
        }
    }
}

TEST(ParamRowsTest, ControlNamesAreUniqueButForTheMaskedDate) {
    for (const Page& page : Pages()) {
        std::set<std::string_view> names;
        for (const ParamRow& row : page.rows) {
            // The rows of one date share a single control, so only its part 0 goes into the set.
            // Without this, parts 1 and 2 would fail as duplicates.
            if (row.part > 0) continue;
            EXPECT_TRUE(names.insert(row.control).second) << page.name << " " << row.control;
        }
    }
}

class ParamRowsFileTest : public test::RegistersTest {};

// A distinct value through each row's member lands under the key Cassa.txt
// keeps the parameter by.
TEST_F(ParamRowsFileTest, RowsReachTheKeysOfCassaTxt) {
    struct Case {
        std::string_view control;
        const char* section;
        const char* key;
    };
    // The key is not always the digits of the name: the elements of P016 are kept as 160 to 164,
    // those of P348 as 48(0) and 48(1), and the first part of the date as 01G.
    const Case cases[] = {
        {"chkP019_1(0)", "P0", "19_1"}, {"chkP019_2(0)", "P0", "19_2"}, {"chkP019(0)", "P0", "19"},
        {"txtP348_0", "P3", "48(0)"},   {"txtP348_1", "P3", "48(1)"},   {"mskP601", "P6", "01G"},
        {"chkP015", "P0", "15"},        {"chkP041", "P0", "41"},        {"txtP630", "P6", "30"},
        {"chkP510A", "P5", "10"},       {"cbxP513", "P5", "13"},        {"chkP310", "P3", "10"},
        {"chkP311F", "P3", "11"},       {"cbxP215", "P2", "15"},        {"txtP216", "P2", "16"},
        {"txtP016(0)", "P0", "160"},    {"txtP016(1)", "P0", "161"},    {"txtP016(2)", "P0", "162"},
        {"txtP016(3)", "P0", "163"},    {"txtP016(4)", "P0", "164"},
    };
    // Working on a copy leaves the global configuration as the fixture set it.
    CassaConf conf = gCassaConf;
    // It is raised before each use, so the first row gets 42 and no two parameters share a value.
    // A row tied to a neighbour's member would show up as the wrong number under its key.
    std::int16_t value = 41;
    std::vector<std::pair<const Case*, std::int16_t>> written;
    for (const Case& c : cases) {
        for (const Page& page : Pages()) {
            for (const ParamRow& row : page.rows) {
                if (row.control != c.control || row.part > 0) continue;
                std::int16_t* member = ParamNumberOf(conf, row);
                ASSERT_NE(member, nullptr) << c.control;
                *member = ++value;
                written.emplace_back(&c, value);
            }
        }
    }
    // A control found on no page, or on two, changes this count, so a misspelt name in the table
    // can't pass unnoticed.
    ASSERT_EQ(written.size(), std::size(cases));
    // The date's other parts by name.
    const std::pair<const char*, const char*> dateParts[] = {{"P601M", "01M"}, {"P601A", "01A"}};
    for (const auto& [param, key] : dateParts) {
        // The member access binds tighter than .*, so this takes the number pointer of the
        // parameter found and applies it to conf.
        conf.*FindCassaParam(param).number = ++value;
        ASSERT_TRUE(WriteCassaTxt(Folder(0) / "Check.txt", conf));
        EXPECT_EQ(profile::GetString(Folder(0) / "Check.txt", "P6", key, "?"), std::to_string(value)) << param;
    }
    // All values are checked against one final write, so a parameter overwritten by another one's
    // key is caught as well. The "?" default can't equal a number, so a missing key fails too.
    ASSERT_TRUE(WriteCassaTxt(Folder(0) / "Check.txt", conf));
    for (const auto& [c, v] : written) {
        EXPECT_EQ(profile::GetString(Folder(0) / "Check.txt", c->section, c->key, "?"), std::to_string(v)) << c->control;
    }
}

TEST(ParamRowsTest, TextRowsReachTheirKeys) {
    const std::pair<std::string_view, std::string CassaConf::*> cases[] = {
        {"P050C", &CassaConf::gstrP050C}, {"P050P", &CassaConf::gstrP050P}, {"P511", &CassaConf::gstrP511},
        {"P514", &CassaConf::gstrP514},   {"P519", &CassaConf::gstrP519},
    };
    // Comparing the pointers to members is enough to show which text a name leads to; nothing is
    // written to a file.
    for (const auto& [param, member] : cases) EXPECT_EQ(FindCassaParam(param).text, member) << param;
}

// The options of operators, waiters and customers: which controls a set of
// capabilities leaves enabled (the page gate first, then the control's own).
TEST(OpeCamCliGatesTest, ThePageGateComesBeforeTheControlsAndPairsNeedBoth) {
    struct Case {
        std::set<int> capabilities;
        bool usable;
        std::set<std::string_view> enabled;
    };
    const std::set<std::string_view> all = {"chkP310",  "chkP311F", "chkP311G", "chkP311H", "chkP050A",
                                            "chkP050B", "chkP050C", "txtP050C", "txtP050P"};
    // Every usable set holds 16 or 17, while {18, 22} holds neither and leaves the page shut. The
    // pairs show in chkP050A, which needs 22 beside 16: {16, 18} enables chkP310 but not chkP050A.
    const Case cases[] = {
        {{16, 17, 18, 22}, true, all},
        {{17, 18}, true, {"chkP311F", "chkP311G", "chkP311H"}},
        {{17, 22}, true, {"chkP311F", "chkP311G", "chkP311H", "chkP050C", "txtP050C", "txtP050P"}},
        {{16, 22}, true, {"chkP310", "chkP050A", "txtP050C", "txtP050P"}},
        {{16, 18}, true, {"chkP310"}},
        {{18, 22}, false, {}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        const auto capability = [&c](int n) { return c.capabilities.count(n) != 0; };
        EXPECT_EQ(frmOpeCamCli::PageUsable(capability), c.usable);
        std::set<std::string_view> enabled;
        for (const ParamRow& row : frmOpeCamCli::PageRows()) {
            // BoundGatesHold looks at the row alone, so the page gate is applied here first.
            // Collecting into a set lets several rows of one control count once.
            if (c.usable && BoundGatesHold(row, capability)) enabled.insert(row.control);
        }
        EXPECT_EQ(enabled, c.enabled) << "capabilities " << c.capabilities.size();
    }
}

}  // namespace parampage_test
}  // namespace corvadet::ui
