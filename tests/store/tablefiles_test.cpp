/*
 * Pins down how numbered records of fixed length are read from and written to table files. Record
 * n starts at (n - 1) times the record length, which is why gaps have to be filled and bad numbers
 * refused. Calls report failure by returning false, and many also show a box when gbInteractive is
 * set. The tests compare raw file bytes, so padding and line ends count as much as values. The
 * stamp import at the end checks its source lines first, then stores record by record.
 */
#include "store/tablefiles.h"

#include <gtest/gtest.h>

#include "core/runstate.h"
#include "core/text.h"
#include "store/import_refusal.h"
#include "store/store_fixture.h"

namespace corvadet {
namespace {

using test::StoreTest;

class TableFilesTest : public StoreTest {};

TEST_F(TableFilesTest, SaveAppendsPastTheEndAndForcesCrLf) {
    const std::string two = std::string(55, 'a') + "\r\n" + std::string(55, 'b') + "\r\n";
    Write("ModPag.txt", two);
    // All 57 bytes are 'c', the last two included, so the CR LF found afterwards must have been
    // put there by the save.
    ModPagRec rec(std::string(57, 'c'));
    ASSERT_TRUE(SaveModPag(3, rec));
    EXPECT_EQ(Read("ModPag.txt"), two + std::string(55, 'c') + "\r\n");
    EXPECT_EQ(rec.Get(ModPagRec::lineEnd), "\r\n");  // the caller's record too

    ModPagRec back;
    ASSERT_TRUE(GetModPag(2, back));
    EXPECT_EQ(back.Bytes(), std::string(55, 'b') + "\r\n");
}

TEST_F(TableFilesTest, GapBeforeASaveIsFilledWithBlankRecords) {
    RRestoRec rec;
    rec.Set(RRestoRec::number, "4");
    rec.Set(RRestoRec::pieces, "010");
    // A record is 1 + 3 + 2 = 6 bytes, so number 4 starts at byte 18 and three blank records must
    // come before it.
    ASSERT_TRUE(SaveRResto(4, rec));
    EXPECT_EQ(Read("RResto.txt"), "    \r\n    \r\n    \r\n4010\r\n");

    // A read past the end gives a blank record.
    RRestoRec past(std::string("9999\r\n"));
    // The record starts out as 9999, so the blanks show that a read past the end overwrites it and
    // still succeeds.
    ASSERT_TRUE(GetRResto(9, past));
    EXPECT_EQ(past.Bytes(), "    \r\n");
}

TEST_F(TableFilesTest, TicketAmountAddressesPaymentAndTicket) {
    gnNumTagliTicket = 15;
    std::string file;
    for (int r = 1; r <= 20; ++r) file += "0000" + Format(r, "000000000") + "\r\n";
    Write("TicketAmount.txt", file);
    TicketAmountRec rec;
    // With 15 tickets to a payment, payment 2 and ticket 1 give record (2 - 1) * 15 + 1 = 16, and
    // each record's amount is its own number.
    ASSERT_TRUE(GetTicketAmount(2, 1, rec));
    EXPECT_EQ(rec.Get(TicketAmountRec::amount), "000000016");

    // A ticket outside 1..gnNumTagliTicket would land on another payment's record.
    gbInteractive = true;
    EXPECT_FALSE(SaveTicketAmount(1, 16, rec));
    // A payment number that is too high is refused, not answered with a blank record as a read
    // past the end is.
    EXPECT_FALSE(GetTicketAmount(35, 1, rec));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].prompt, "SaveTicketAmount - Bad record number");
    EXPECT_EQ(Read("TicketAmount.txt"), file);
}

TEST_F(TableFilesTest, SaveRepFidWritesItsNumber) {
    RepFidRec rec(std::string(156, '9'));
    ASSERT_TRUE(SaveRepFid("7", rec));
    const std::string file = Read("RepFid.txt");
    // The size is asserted before the cuts below, which would throw on a short file. Record 7
    // starts at 6 * 156 = 936.
    ASSERT_EQ(file.size(), 7u * 156);
    EXPECT_EQ(file.substr(6 * 156, 4), "0007");
    EXPECT_EQ(file.substr(7 * 156 - 2), "\r\n");
    EXPECT_EQ(rec.Get(RepFidRec::number), "0007");
}

TEST_F(TableFilesTest, DepartmentIndexIsText) {
    RepartoRec rec;
    rec.Set(RepartoRec::P120, "Bread");
    ASSERT_TRUE(SaveReparto("2", rec));
    RepartoRec back;
    ASSERT_TRUE(GetReparto(" 2 ", back));
    EXPECT_EQ(back.GetTrimmed(RepartoRec::P120), "Bread");
    EXPECT_FALSE(GetReparto("two", back));
    DirPLURec key;
    EXPECT_FALSE(GetDirPLU("40000", key));  // beyond a 16-bit key number
}

TEST_F(TableFilesTest, SaveDirPLUReplacesOnlyTheCode) {
    std::string file;
    // Each record is 13 characters of code, two blanks and CR LF, 18 bytes in all.
    for (int k = 1; k <= 5; ++k) file += std::string(13, ' ') + Format(k, "0") + "  \r\n";
    file.replace(5 * 18 - 2, 2, "\rX");  // record 5 with an odd line end, kept as read
    Write("DirPLU.txt", file);
    ASSERT_TRUE(SaveDirPLU(5, " 123 "));
    std::string expected = file;
    // The code is trimmed and set to the right of its 13 places, from byte 4 * 18 = 72. The odd
    // line end of record 5 stays, since only the code is replaced.
    expected.replace(4 * 18, 13, "          123");
    EXPECT_EQ(Read("DirPLU.txt"), expected);
    // Fourteen characters do not fit the field, so the save is refused and the code is not cut
    // short.
    EXPECT_FALSE(SaveDirPLU(5, "12345678901234"));
    EXPECT_EQ(Read("DirPLU.txt"), expected);
}

TEST_F(TableFilesTest, MissingFolderFailsWithTheLabelInInteractiveRunsOnly) {
    gCassaDir = dir / "missing";
    ModPagRec rec;
    EXPECT_FALSE(SaveModPag(1, rec));
    EXPECT_TRUE(ui.boxes.empty());

    gbInteractive = true;
    EXPECT_FALSE(SaveModPag(1, rec));
    ValutaRec currency;
    EXPECT_FALSE(GetValuta(1, currency));
    RepartoRec dept;
    // This failure adds no box, so the count below stays at the two from SaveModPag and GetValuta.
    EXPECT_FALSE(SaveReparto("1", dept));  // silent in both modes
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].prompt, "SaveModPag - Path not found");
    EXPECT_EQ(ui.boxes[0].style, kMbOkOnly);
    EXPECT_EQ(ui.boxes[1].prompt, "GetValuta - Path not found");
}

TEST_F(TableFilesTest, RecordNumberBelowOneIsRefused) {
    gbInteractive = true;
    OpeRec rec;
    EXPECT_FALSE(GetOpe(0, rec));
    EXPECT_FALSE(SaveOpe(-1, rec));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].prompt, "SaveOpe - Bad record number");
}

std::string Stamp(const std::string& number, const std::string& values) {
    return number + "1" + values + "\r\n";
}

TEST_F(TableFilesTest, ImportBolliniChecksAndStoresEachRecord) {
    const std::string zeros = Stamp("1", std::string(36, '0'));
    // The values are four fields of 6 and four of 3. Blanks around a number are dropped and zeros
    // put in front, so " 12   " becomes 000012, while "abc   " counts as 0.
    const std::string stamp2 = Stamp("2", " 12   " "000001" "999999" "abc   " " 5 " "7  " "999" "000");
    ASSERT_EQ(stamp2.size(), 40u);
    std::int32_t count = 0;
    // 81 bytes: two lines and a byte after them, which is no stamp to drop.
    Write("in.txt", stamp2 + zeros + "x");
    EXPECT_FALSE(ImportBollini(dir / "in.txt", count));
    EXPECT_EQ(ImportRefusal(), "line 3 holds 1 character and no line end, where each line must be 38 characters and "
                               "CR LF (40 bytes)");
    EXPECT_FALSE(std::filesystem::exists(dir / "Bollini.txt"));
    // Stamp 2 comes first in the source but is stored second, because the place follows the
    // number.
    Write("in.txt", stamp2 + zeros);
    ASSERT_TRUE(ImportBollini(dir / "in.txt", count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(glPGBTotal, 2);
    EXPECT_EQ(Read("Bollini.txt"),
              zeros + Stamp("2", "000012" "000001" "999999" "000000" "005" "007" "999" "000"));
}

TEST_F(TableFilesTest, ImportBolliniStopsAtTheFirstBadValue) {
    // Number 0 is the bad value. Stamp 1 is already stored by then and stays, stamp 3 is never
    // reached, and the count still gives all three source lines.
    Write("in.txt", Stamp("1", std::string(36, '0')) + Stamp("0", std::string(36, '0')) +
                        Stamp("3", std::string(36, '0')));
    std::int32_t count = 0;
    EXPECT_FALSE(ImportBollini(dir / "in.txt", count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Read("Bollini.txt"), Stamp("1", std::string(36, '0')));

    Write("empty.txt", "");
    EXPECT_FALSE(ImportBollini(dir / "empty.txt", count));
    EXPECT_EQ(count, 0);
    // A negative value is an error, whereas letters are taken as 0.
    Write("negative.txt", Stamp("1", "-00001" + std::string(30, '0')));
    EXPECT_FALSE(ImportBollini(dir / "negative.txt", count));
}

}  // namespace
}  // namespace corvadet
