/*
 * These tests drive the search, insert, modify and delete routines on the sorted files of
 * fixed-length records, PLU.txt and Offerte.txt. The routines share globals: a count fills
 * glNumRecPLU or glNumRecOff, a search leaves its 1-based place in glPosPLU or glPosOff, and a
 * change then acts on what that search left. So the tests write a file, search, change, and search
 * again after a delete. Results are checked in the bytes on disk, in those globals, and in the
 * boxes and status text that ui collects.
 */
#include "store/pluoffer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>
#include <sys/resource.h>

#include "core/text.h"
#include "store/store_fixture.h"
#include "support/records.h"

namespace corvadet {
namespace {

using test::StoreTest;


class PLUOfferTest : public StoreTest {
protected:
    // Stores the records in the order given, without sorting, so callers must list the codes as
    // the search expects them: 9 before 10 when numeric.
    void WritePLU(std::initializer_list<std::string> codes) {
        std::string bytes;
        for (const std::string& c : codes) bytes += test::Item(c);
        Write("PLU.txt", bytes);
    }
    PLURec rec;
};

// A hit gives the record's own position. A miss gives the place where the code would have to be
// inserted, which is one past the count when it is larger than the codes stored: 35 among three
// records gives 4.
TEST_F(PLUOfferTest, SearchLeavesTheMatchOrTheInsertionPoint) {
    WritePLU({"10", "20", "30"});
    ASSERT_TRUE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 3);
    struct Case {
        std::string code;
        bool found;
        int pos;
    };
    // Neighbouring cases expect different positions, so a search that left glPosPLU as it was
    // would fail here. For example, 25 falls between 20 at 2 and 30 at 3, so it takes position 3.
    const Case cases[] = {{"5", false, 1},  {"35", false, 4}, {"20", true, 2},
                          {"25", false, 3}, {"10", true, 1},  {"30", true, 3},
                          {"15", false, 2}, {"9", false, 1}};  // 9 sorts before 10: both right-aligned
    for (const Case& c : cases) {
        EXPECT_EQ(GetPLU(c.code, rec), c.found) << c.code;
        EXPECT_EQ(glPosPLU, c.pos) << c.code;
        if (c.found) {
            EXPECT_EQ(rec.Bytes(), test::Item(c.code));
        }
    }
}

// An empty file is a valid table to start from: the count succeeds and the first insertion point
// is 1.
TEST_F(PLUOfferTest, InsertsKeepTheFileSorted) {
    Write("PLU.txt", "");
    ASSERT_TRUE(GetPLUNum());
    EXPECT_FALSE(GetPLU("5", rec));
    EXPECT_EQ(glPosPLU, 1);
    // The 87 data bytes are kept, but "xx" stands where the CR LF belongs.
    PLURec item(test::Item("20").substr(0, 87) + "xx");
    ASSERT_TRUE(AddPLU(item));
    EXPECT_EQ(glNumRecPLU, 1);
    EXPECT_EQ(Read("PLU.txt"), test::Item("20"));  // the line end is forced
    // The three codes cover the end, the start and the middle: 30 goes to position 2 after 20, 10
    // to position 1, and 25 to position 3 between 20 and 30.
    for (const char* code : {"30", "10", "25"}) {
        // Each insert takes its place from the miss just before it, so the search has to be
        // repeated for every code.
        ASSERT_FALSE(GetPLU(code, rec));
        PLURec add(test::Item(code));
        ASSERT_TRUE(AddPLU(add)) << code;
    }
    EXPECT_EQ(Read("PLU.txt"), test::Item("10") + test::Item("20") + test::Item("25") + test::Item("30"));
    EXPECT_EQ(glNumRecPLU, 4);
    // The working copy holds the file as it was before the last insert.
    EXPECT_EQ(Read("PLUTemp.txt"), test::Item("10") + test::Item("20") + test::Item("30"));
}

TEST_F(PLUOfferTest, AlphanumericCodesCompareTrimmed) {
    gCassaConf.gnP210 = 1;
    WritePLU({"AB", "B"});
    EXPECT_TRUE(GetPLU("B", rec));
    EXPECT_EQ(glPosPLU, 2);

    // Numeric codes compare as stored: "B" has one blank more in front than "AB".
    gCassaConf.gnP210 = 0;
    // The file order is reversed here because the twelfth byte decides: it is a blank for "B" and
    // an "A" for "AB", and the blank sorts first.
    WritePLU({"B", "AB"});
    EXPECT_TRUE(GetPLU("AB", rec));
    EXPECT_EQ(glPosPLU, 2);
}

TEST_F(PLUOfferTest, TooLongCodeIsRefusedAndLeavesNothingToActOn) {
    WritePLU({"10", "20", "30"});
    // A valid miss comes first, so that the refused search below has an insertion point to cancel.
    ASSERT_FALSE(GetPLU("25", rec));
    EXPECT_EQ(glPosPLU, 3);
    gbInteractive = true;
    // The code has 14 characters and the field holds 13. The search just returns false, without a
    // box even in an interactive run.
    EXPECT_FALSE(GetPLU("12345678901234", rec));
    EXPECT_TRUE(ui.boxes.empty());
    // Position 1 is also what a genuine miss in front of the first record gives, so the number
    // alone does not permit an insert: AddPLU still has to fail below.
    EXPECT_EQ(glPosPLU, 1);
    PLURec add(test::Item("12345678901234"));
    EXPECT_FALSE(AddPLU(add));
    EXPECT_EQ(Read("PLU.txt"), test::Item("10") + test::Item("20") + test::Item("30"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "AddPLU - Bad record number");
}

// A miss permits an insert only. Modify and delete need a hit, and glPosPLU must still be the
// position which that hit left.
TEST_F(PLUOfferTest, ChangesNeedASearchThatFoundTheCode) {
    WritePLU({"10", "20", "30"});
    const std::string before = Read("PLU.txt");
    PLURec change(test::Item("25", "Changed"));
    ASSERT_FALSE(GetPLU("25", rec));
    EXPECT_FALSE(ModPLU(change));  // position 3 holds item 30
    EXPECT_FALSE(DelPLU());
    ASSERT_TRUE(GetPLU("20", rec));
    glPosPLU = 1;  // moved from outside: not the search's position
    EXPECT_FALSE(DelPLU());
    EXPECT_EQ(Read("PLU.txt"), before);

    ASSERT_TRUE(GetPLU("20", rec));
    PLURec modified(test::Item("20", "Changed"));
    ASSERT_TRUE(ModPLU(modified));
    EXPECT_EQ(Read("PLU.txt"), test::Item("10") + test::Item("20", "Changed") + test::Item("30"));
    // No new search is needed here: a successful modify leaves the hit in force, while a delete
    // uses it up.
    ASSERT_TRUE(DelPLU());
    EXPECT_FALSE(DelPLU());  // deleted: search again first
    EXPECT_EQ(Read("PLU.txt"), test::Item("10") + test::Item("30"));
}

// PLU.txt replaced after the search (a load from another window, another
// program): the change acts on the record holding the code searched, wherever it
// is now, or on none; every other record stays as it was, byte for byte.
TEST_F(PLUOfferTest, AChangeAfterTheFileWasReplacedActsOnTheItemSearched) {
    WritePLU({"10", "20", "30", "40"});
    const PLURec changed20(test::Item("20", "Changed"));
    // The search always finds item 20 at position 2 before the file is replaced. In "moved down"
    // that position then holds 10 and item 20 is at 3; in "moved up" it holds 30. Writing or
    // deleting by position alone would hit the wrong item. The flag modify picks ModPLU or DelPLU,
    // and done is the result expected from it.
    const struct {
        const char* name;
        std::vector<std::string> replacement;  // the file written after the search of item 20
        bool modify;
        bool done;
        std::vector<std::string> after;  // PLU.txt after the change ("20*": item 20 changed)
    } cases[] = {
        {"modify, moved down", {"5", "10", "20", "30", "40"}, true, true, {"5", "10", "20*", "30", "40"}},
        {"modify, moved up", {"20", "30", "40"}, true, true, {"20*", "30", "40"}},
        {"modify, in place", {"10", "20", "35"}, true, true, {"10", "20*", "35"}},
        {"modify, gone", {"10", "25", "30", "40"}, true, false, {"10", "25", "30", "40"}},
        {"modify, file shorter", {"10"}, true, false, {"10"}},
        {"delete, moved down", {"5", "10", "20", "30", "40"}, false, true, {"5", "10", "30", "40"}},
        {"delete, moved up", {"20", "30", "40"}, false, true, {"30", "40"}},
        {"delete, gone", {"10", "25", "30", "40"}, false, false, {"10", "25", "30", "40"}},
        {"delete, file empty", {}, false, false, {}},
    };
    const auto file = [](const std::vector<std::string>& codes) {
        std::string bytes;
        for (const std::string& c : codes) bytes += c == "20*" ? test::Item("20", "Changed") : test::Item(c);
        return bytes;
    };
    gbInteractive = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritePLU({"10", "20", "30", "40"});
        ui.boxes.clear();
        // Cleared for each case, so that a message left by an earlier one cannot satisfy the check
        // below.
        ui.SetStatusText("");
        ASSERT_TRUE(GetPLU("20", rec));
        ASSERT_EQ(glPosPLU, 2);
        Write("PLU.txt", file(c.replacement));
        PLURec change = changed20;
        EXPECT_EQ(c.modify ? ModPLU(change) : DelPLU(), c.done);
        EXPECT_EQ(Read("PLU.txt"), file(c.after));
        // The prompt is read only when the check fails, and then there is at least one box to
        // read.
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].prompt;
        if (!c.done) {
            EXPECT_EQ(ui.StatusText(), "Item 20 is no longer in PLU.txt: nothing was changed");
            // Tried again: the same answer, never the record now at the position.
            change = changed20;
            EXPECT_FALSE(c.modify ? ModPLU(change) : DelPLU());
            EXPECT_EQ(Read("PLU.txt"), file(c.after));
        }
    }
}

// The code in the record passed decides the target, not the code searched: item 20 stays as it
// was, item 30 is rewritten, and the position moves to 3.
TEST_F(PLUOfferTest, AModifiedRecordIsWrittenOnlyWhereItsOwnCodeIs) {
    WritePLU({"10", "20", "30"});
    ASSERT_TRUE(GetPLU("20", rec));
    PLURec other(test::Item("30", "Changed"));  // the position holds 20
    ASSERT_TRUE(ModPLU(other));
    EXPECT_EQ(Read("PLU.txt"), test::Item("10") + test::Item("20") + test::Item("30", "Changed"));
    EXPECT_EQ(glPosPLU, 3);
}

TEST_F(PLUOfferTest, DeleteFirstLastAndOnlyRecord) {
    WritePLU({"10", "20", "30"});
    ASSERT_TRUE(GetPLUNum());
    ASSERT_TRUE(GetPLU("10", rec));
    ASSERT_TRUE(DelPLU());
    EXPECT_EQ(Read("PLU.txt"), test::Item("20") + test::Item("30"));
    // The delete itself keeps the count up to date; GetPLUNum is not called again.
    EXPECT_EQ(glNumRecPLU, 2);
    EXPECT_EQ(Read("PLUTemp.txt"), test::Item("10") + test::Item("20") + test::Item("30"));

    ASSERT_TRUE(GetPLU("30", rec));
    ASSERT_TRUE(DelPLU());
    EXPECT_EQ(Read("PLU.txt"), test::Item("20"));
    ASSERT_TRUE(GetPLU("20", rec));
    ASSERT_TRUE(DelPLU());
    EXPECT_EQ(Read("PLU.txt"), "");
    EXPECT_EQ(glNumRecPLU, 0);
}

TEST_F(PLUOfferTest, OffersSearchTheirNumberedCode) {
    std::string offers;
    for (int n : {3, 7, 12}) offers += test::Item("99999999" + Format(n, "0000"));
    Write("Offerte.txt", offers);
    ASSERT_TRUE(GetOffNum());
    EXPECT_EQ(glNumRecOff, 3);
    // The number is padded to four digits behind "99999999", so "7" finds 999999990007. That is 12
    // digits in a field of 13, hence the leading blank below.
    EXPECT_TRUE(GetOff("7", rec));
    EXPECT_EQ(glPosOff, 2);
    EXPECT_EQ(rec.Get(PLURec::code), " 999999990007");
    EXPECT_FALSE(GetOff("8", rec));
    // Offer 8 belongs between 7 at position 2 and 12 at position 3.
    EXPECT_EQ(glPosOff, 3);
    PLURec add(test::Item("999999990008"));
    ASSERT_TRUE(AddOfferta(add));
    EXPECT_EQ(glNumRecOff, 4);
    EXPECT_EQ(Read("OffTemp.txt"), offers);

    gbInteractive = true;
    EXPECT_FALSE(GetOff("12345", rec));  // more than four digits: an error
    EXPECT_EQ(glPosOff, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // A prefix check: the box must name the routine, and the rest of the text is left open.
    EXPECT_EQ(ui.boxes[0].prompt.rfind("GetOff - ", 0), 0u);
}

TEST_F(PLUOfferTest, GenuineOldFileIsUpgradedOnCount) {
    // 78-byte records: code 13, A 9, B 3, C 30, D 4, E 4, F 9, G 1, H 3, CR LF.
    auto old = [](const std::string& code, const std::string& e) {
        return PadLeft(code, 13) + "000000100" + "001" + PadRight("Item", 30) + "0000" + e + "000000000" + "9" +
               "000" + "\r\n";
    };
    const std::string oldFile = old("10", "0012") + old("20", "0000");
    ASSERT_EQ(oldFile.size(), 156u);
    Write("PLU.txt", oldFile);
    // Counting is what triggers the upgrade: the old bytes go to PLU.txt.bak and PLU.txt is
    // rewritten, two records of 78 bytes becoming two of 89.
    ASSERT_TRUE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 2);
    EXPECT_EQ(Read("PLU.txt.bak"), oldFile);
    const std::string upgraded = Read("PLU.txt");
    ASSERT_EQ(upgraded.size(), 178u);
    // E gains a leading zero, "0012" becoming "00012", and two new five-digit fields of zeros
    // follow H. These 11 bytes are the difference between 78 and 89.
    EXPECT_EQ(upgraded.substr(0, 89), PadLeft("10", 13) + "000000100" + "001" + PadRight("Item", 30) + "0000" +
                                          "00012" + "000000000" + "9" + "000" + "00000" + "00000" + "\r\n");
}

TEST_F(PLUOfferTest, FileOfAnotherShapeIsLeftUntouched) {
    gbInteractive = true;
    // Two lines of 50 bytes each, CR LF included, which fits neither the old nor the current
    // record length.
    const std::string fifty = std::string(48, '1') + "\r\n" + std::string(48, '2') + "\r\n";
    Write("PLU.txt", fifty);
    EXPECT_FALSE(GetPLUNum());
    EXPECT_EQ(Read("PLU.txt"), fifty);
    EXPECT_FALSE(std::filesystem::exists(dir / "PLU.txt.bak"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, "GetPLUNum - Bad record length");
    EXPECT_FALSE(ConvRecFile(dir / "PLU.txt"));

    // A torn file: counted by its whole records, never rewritten.
    const std::string torn = test::Item("10") + test::Item("20") + "12345";
    Write("PLU.txt", torn);
    // The file has 183 bytes, two records of 89 and 5 left over. The count reports failure yet
    // still stores 2, and searches go on working; insert, modify and delete all refuse.
    EXPECT_FALSE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 2);
    ASSERT_TRUE(GetPLU("20", rec));
    EXPECT_FALSE(DelPLU());
    PLURec mod(test::Item("20", "x"));
    EXPECT_FALSE(ModPLU(mod));
    ASSERT_FALSE(GetPLU("15", rec));
    PLURec add(test::Item("15"));
    EXPECT_FALSE(AddPLU(add));
    EXPECT_EQ(Read("PLU.txt"), torn);
}

// A byte 13 stored inside a field of record 1 makes the first line look short. A
// file of whole 89-byte records, each ending in CR LF, is current all the same: it
// is counted, not refused and never "upgraded" into scrambled records.
TEST_F(PLUOfferTest, AStrayCarriageReturnInRecordOneIsNoOldFile) {
    gbInteractive = true;
    const std::string crInText = test::Item("10", "A\rB") + test::Item("20");
    Write("PLU.txt", crInText);
    EXPECT_TRUE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 2);
    EXPECT_EQ(Read("PLU.txt"), crInText);
    EXPECT_TRUE(ui.boxes.empty());

    // 78 current records (a length that divides by 78 too) whose first line ends at
    // byte 78 because H of record 1 ends in a byte 13.
    std::string crInH;
    for (int i = 1; i <= 78; ++i) {
        std::string item = test::Item(std::to_string(i * 10));
        // The fields before H take 74 bytes, so H fills indexes 74 to 76. A line end starting at
        // index 76 would finish at byte 78, just as in an old record.
        if (i == 1) item[76] = '\r';
        crInH += item;
    }
    Write("PLU.txt", crInH);
    EXPECT_TRUE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 78);
    EXPECT_TRUE(Read("PLU.txt") == crInH);  // (not printed: 78 records)
    EXPECT_FALSE(std::filesystem::exists(dir / "PLU.txt.bak"));
    EXPECT_FALSE(ConvRecFile(dir / "PLU.txt"));
    EXPECT_TRUE(Read("PLU.txt") == crInH);
}

TEST_F(PLUOfferTest, FailedWriteLeavesThePLUFileWhole) {
    WritePLU({"10", "20", "30"});
    const std::string before = Read("PLU.txt");
    ASSERT_FALSE(GetPLU("25", rec));
    // Room for the working copy (the old size) but not for the longer new file.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that AddPLU can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The old file has 267 bytes and the limit is 277, while four records need 356. Only the soft
    // limit is lowered, so it can be raised again afterwards.
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PLURec add(test::Item("25"));
    const bool added = AddPLU(add);
    // Limit and signal handler are restored before the checks, so that a failing check cannot
    // leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(added);
    EXPECT_EQ(Read("PLU.txt"), before);
    EXPECT_EQ(glNumRecPLU, 0);  // not counted up
    // PLUTemp.txt may remain: its name does not contain ".tmp".
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PLUOfferTest, SharedPLUFileIsChangedInTheSharedFolder) {
    const auto shared = dir / "Cassa1";
    const auto working = dir / "Cassa2";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(working);
    gbGlobPLU = true;
    gstrGlobPLUDir = shared;
    // The table is read and changed in the shared folder, but the working copy PLUTemp.txt goes to
    // this one, as the last four checks show.
    gCassaDir = working;
    test::WriteFile(shared / "PLU.txt", test::Item("10"));
    ASSERT_TRUE(GetPLUNum());
    ASSERT_FALSE(GetPLU("20", rec));
    PLURec add(test::Item("20"));
    ASSERT_TRUE(AddPLU(add));
    EXPECT_EQ(test::ReadFile(shared / "PLU.txt"), test::Item("10") + test::Item("20"));
    EXPECT_EQ(test::ReadFile(working / "PLUTemp.txt"), test::Item("10"));
    EXPECT_FALSE(std::filesystem::exists(working / "PLU.txt"));
    EXPECT_FALSE(std::filesystem::exists(shared / "PLUTemp.txt"));
}

TEST_F(PLUOfferTest, MissingFileFailsThroughTheErrorPath) {
    gbInteractive = true;
    // An arbitrary count, to show that a failed count leaves the old value alone. A failed search,
    // in contrast, does set the position, to 1.
    glNumRecPLU = 7;
    EXPECT_FALSE(GetPLUNum());
    EXPECT_EQ(glNumRecPLU, 7);
    EXPECT_FALSE(GetPLU("10", rec));
    EXPECT_EQ(glPosPLU, 1);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].prompt, "GetPLUNum - File not found");
    EXPECT_EQ(ui.boxes[1].prompt, "GetPLU - File not found");
}

}  // namespace
}  // namespace corvadet
