// The direct PLU keys window: the code list from the PLU file, a key's code
// selected and written back right-aligned, a pick written at once, and what
// Load and Send queue.
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "ui/core/qtext.h"
#include "ui/items/frmgestdirplu.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;

// A record is 13 characters of code, 3 digits of key number and CR LF: 13 + 3 + 2 = 18. StoreKey
// and the Record calls must agree on this length, or they would cut the file at the wrong places.
constexpr std::size_t kDirectkeysLen = 18;

// A PLU record whose 13-character code field holds `code` as given.
std::string PluRecord(const std::string& code) {
    // The record comes to 89 bytes: 13 of code, 74 zeros as filler and CR LF. `code` may have at
    // most 13 characters; a longer one would wrap the unsigned subtraction and make the string
    // constructor throw.
    return code + std::string(13 - code.size(), ' ') + std::string(89 - 13 - 2, '0') + "\r\n";
}

// Gives the tests a three-item PLU file to fill the code list from and a direct keys file to write
// into. Tests that need an assigned key call StoreKey before they load the window.
class DirectKeysTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        keys = gCassaDir / "DirPLU.txt";
        plu = gCassaDir / "PLU.txt";
        // Three items, codes right-aligned as the PLU file keeps them.
        test::WriteFile(plu, PluRecord("          123") + PluRecord("         4567") + PluRecord("   8001234567"));
    }

    // Key `n` holding `code` (13 characters as stored).
    void StoreKey(int n, const std::string& code) {
        // Three digits and the terminator, so `n` must stay below 1000.
        char number[4];
        std::snprintf(number, sizeof number, "%03d", n);
        test::WriteFile(keys, test::WithRecord(test::ReadFile(keys), kDirectkeysLen, n, code + number + "\r\n"));
    }

    std::filesystem::path keys;
    std::filesystem::path plu;
};

TEST_F(DirectKeysTest, TheCodeListHoldsNoItemThenThePluCodes) {
    auto w = test::Loaded<frmGestDirPLU>();
    // The entry for no PLU at index 0 plus the three items, so the item in PLU record n sits at
    // index n.
    ASSERT_EQ(w->cbxCodDirPLU->count(), 4);
    EXPECT_EQ(FromQt(w->cbxCodDirPLU->itemText(0)), "(no PLU)");
    EXPECT_EQ(w->cbxCodDirPLU->itemText(1), "123");
    EXPECT_EQ(w->cbxCodDirPLU->itemText(3), "8001234567");
    EXPECT_EQ(w->cbxNumDirPLU->count(), 250);
    EXPECT_EQ(w->cbxNumDirPLU->itemText(249), "250");
    EXPECT_FALSE(w->cmdSave->isVisibleTo(w.get()));

    // With an empty PLU file the entry for no PLU is still listed.
    test::WriteFile(plu, "");
    auto empty = test::Loaded<frmGestDirPLU>();
    EXPECT_EQ(empty->cbxCodDirPLU->count(), 1);
}

TEST_F(DirectKeysTest, AKeysCodeIsSelectedAndWrittenBackRightAligned) {
    // Stored left-aligned on purpose, so that the rewrite to right-aligned can be seen in the
    // file.
    StoreKey(7, "4567         ");
    auto w = test::Loaded<frmGestDirPLU>();
    // Index 6 is key 7, since the keys are listed from 1. Choosing the key is enough to rewrite
    // its record: no code is picked and no button clicked before the file is compared.
    Pick(*w->cbxNumDirPLU, 6);
    EXPECT_EQ(w->cbxCodDirPLU->currentIndex(), 2);
    EXPECT_EQ(test::Record(keys, kDirectkeysLen, 7), "         4567007\r\n");

    // Item 0 frees the key; another code replaces it at once.
    Pick(*w->cbxCodDirPLU, 0);
    // Freeing a key blanks its 13 code characters but keeps the record and its number.
    EXPECT_EQ(test::Record(keys, kDirectkeysLen, 7), std::string(13, ' ') + "007\r\n");
    Pick(*w->cbxCodDirPLU, 3);
    EXPECT_EQ(test::Record(keys, kDirectkeysLen, 7), "   8001234567007\r\n");
    Pick(*w->cbxNumDirPLU, 7);
    EXPECT_EQ(w->cbxCodDirPLU->currentIndex(), 0) << "a free key";

    // The refresh after a load only clears the two choices.
    w->ShowConf();
    EXPECT_EQ(w->cbxNumDirPLU->currentIndex(), -1);
    // -1 means no choice at all, unlike index 0, which stands for a free key.
    EXPECT_EQ(w->cbxCodDirPLU->currentIndex(), -1);
    Pick(*w->cbxCodDirPLU, 1);  // no key chosen: nothing written
    EXPECT_EQ(test::Record(keys, kDirectkeysLen, 7), "   8001234567007\r\n");
}

TEST_F(DirectKeysTest, ACodeTheListLacksSelectsNothingAndWritesNothing) {
    // 999 is in none of the three PLU records. The odd alignment matters too: a rewrite on
    // selection would change these bytes and show up in the comparison.
    StoreKey(2, "   999       ");
    auto w = test::Loaded<frmGestDirPLU>();
    const std::string before = test::ReadFile(keys);
    Pick(*w->cbxNumDirPLU, 1);
    // Not index 0: showing the key as free would hide that it holds an unknown code.
    EXPECT_EQ(w->cbxCodDirPLU->currentIndex(), -1);
    EXPECT_EQ(test::ReadFile(keys), before);
}

TEST_F(DirectKeysTest, ThirtyTwoThousandItemsAreListed) {
    std::string file;
    for (int i = 1; i <= 32000; ++i) {
        const std::string code = std::to_string(i);
        file += PluRecord(std::string(13 - code.size(), ' ') + code);
    }
    test::WriteFile(plu, file);
    StoreKey(1, "        31999");
    auto w = test::Loaded<frmGestDirPLU>();
    // 32000 items and the entry for no PLU. Because that entry takes index 0, code 31999 from
    // record 31999 is found at index 31999.
    ASSERT_EQ(w->cbxCodDirPLU->count(), 32001);
    Pick(*w->cbxNumDirPLU, 0);
    EXPECT_EQ(w->cbxCodDirPLU->currentIndex(), 31999);
    EXPECT_EQ(w->cbxCodDirPLU->currentText(), "31999");
}

TEST_F(DirectKeysTest, LoadAndSendQueueTheDirectKeys) {
    auto w = test::Loaded<frmGestDirPLU>();
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&l;#H;*3;", 1, 2.5}}));
    // Emptied so that the first command expected below is known to come from Send and not from the
    // Load before it.
    ClearQueue();
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&l;#H;*3;", 1, 2.5},
                                                 {"*2;+4;*i;*3;", 1, 2.5},
                                                 {"*2;+4;*i;*3;", 1, 2.5}}));
}

TEST_F(DirectKeysTest, AKeyThatCannotBeWrittenIsToldInTheStatusBar) {
    auto w = test::Loaded<frmGestDirPLU>();
    std::filesystem::remove(keys);
    // Writing to /dev/full fails with no space left on the device. The link replaces the file
    // after the window has loaded, so the failure comes from the picks.
    std::filesystem::create_symlink("/dev/full", keys);
    Pick(*w->cbxNumDirPLU, 6);
    Pick(*w->cbxCodDirPLU, 1);
    // The message names key 7, the number shown in the list, not its index 6.
    EXPECT_EQ(headless_.StatusText(), GetLangText("15", "1") + " 7-" + GetLangText("Errori", "filewrite") + " DirPLU.txt");
}

}  // namespace
}  // namespace corvadet::ui
