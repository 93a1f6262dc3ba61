// The stamps window: the type deciding how the four P431 values read, the
// ranges of both values, a stored type the list lacks kept, and what Load and
// Send queue.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "core/money.h"
#include "ui/items/frmbollini.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;
using test::Type;

// Drives the stamps window over the current folder's Bollini.txt and judges it by the bytes it
// leaves there. A test loads the window, picks an entry, fills boxes and clicks a button; the
// outcome is then read from the file, the status text or, for Load and Send, the command queue.
// Chooser rows count from 0 and records from 1, so row 1 is record 2. A record is 38 characters
// and a line end: number, type, four values of six digits, four counts of three.
constexpr std::size_t kStampsLen = 40;

class StampsTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // The amounts below depend on these two globals: with two decimals and a comma, "12,50" is
        // stored as 001250 and "12.50" is refused.
        SetCurrencyDec(2);
        gDecSep = ',';
        table = gCassaDir / "Bollini.txt";
    }

    // Entry 2 of type `type`, its first row set to `value` and `count`.
    static void Edit(frmBollini& w, int type, const char* value, const char* count) {
        Pick(*w.Chooser(), 1);
        w.cbxP430->setCurrentIndex(type);
        Type(*w.txtP431[0], QString::fromLatin1(value));
        Type(*w.txtP432[0], QString::fromLatin1(count));
    }

    std::filesystem::path table;
};

TEST_F(StampsTest, TheTypeMakesTheValuesAmountsOrWholeNumbers) {
    // The limits follow from the field widths: 9999,99 becomes 999999 and just fills six digits,
    // while 10000,00 would need seven. A count has three, so 999 passes and 1000 does not.
    const struct {
        int type;
        const char* value;
        const char* count;
        const char* stored;  // the record's first 8 and the first P432, nullptr: refused
    } cases[] = {
        {0, "12,50", "5", "2" "0" "001250" "005"},
        {1, "12", "999", "2" "1" "000012" "999"},
        {0, "9999,99", "", "2" "0" "999999" "000"},
        {0, "10000,00", "1", nullptr},
        {1, "1000000", "1", nullptr},
        {0, "-1", "1", nullptr},
        {1, "5", "1000", nullptr},
        // An amount that is no number is refused, never stored as 0.
        {0, "abc", "1", nullptr},
        {0, "12,5O", "1", nullptr},
        {0, "12.50", "1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.count);
        // Read anew for each case, since the accepted ones change the file for those after them.
        const std::string before = test::ReadFile(table);
        auto w = test::Loaded<frmBollini>();
        Edit(*w, c.type, c.value, c.count);
        Click(w->cmdSave);
        if (c.stored != nullptr) {
            const std::string rec = test::Record(table, kStampsLen, 2);
            // The first 8 characters are number, type and first value; the first count starts at 2
            // + 4 * 6 = 26.
            EXPECT_EQ(rec.substr(0, 8) + rec.substr(26, 3), c.stored);
            EXPECT_EQ(headless_.StatusText(), "");
        } else {
            EXPECT_EQ(test::ReadFile(table), before);
            EXPECT_EQ(headless_.StatusText(), GetLangText("22", "6") + " 2-" + GetLangText("Errori", "8"));
        }
    }
}

TEST_F(StampsTest, AWholeRecordIsWrittenAsTyped) {
    auto w = test::Loaded<frmBollini>();
    Pick(*w->Chooser(), 3);
    w->cbxP430->setCurrentIndex(0);
    const char* values[] = {"1", "2,5", "0,01", ""};
    const char* counts[] = {"1", "22", "333", "0"};
    for (int i = 0; i < frmBollini::kRows; ++i) {
        Type(*w->txtP431[i], QString::fromLatin1(values[i]));
        Type(*w->txtP432[i], QString::fromLatin1(counts[i]));
    }
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(table, kStampsLen, 4), "40000100000250000001000000001022333000\r\n");
    // Leaving the entry and coming back refills the boxes, so "2,50" for the typed "2,5" proves
    // that the stored value is shown.
    Pick(*w->Chooser(), 0);
    Pick(*w->Chooser(), 3);
    EXPECT_EQ(w->txtP431[1]->text(), "2,50");
    EXPECT_EQ(w->txtP432[2]->text(), "333");
}

TEST_F(StampsTest, AStoredTypeTheListLacksIsKept) {
    const std::string stored = "37000012000000000000000000001002003004\r\n";
    test::WriteFile(table, test::WithRecord(test::ReadFile(table), kStampsLen, 3, stored));
    auto w = test::Loaded<frmBollini>();
    Pick(*w->Chooser(), 2);
    EXPECT_EQ(w->cbxP430->currentIndex(), -1);
    EXPECT_EQ(w->txtP431[0]->text(), "12") << "read as a whole number";
    // Saved with no type selected in the list: the 7 must come from the record, not from the index
    // -1.
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(table, kStampsLen, 3), stored);
}

TEST_F(StampsTest, LoadDropsTheEntryAndSendQueues) {
    auto w = test::Loaded<frmBollini>();
    Pick(*w->Chooser(), 0);
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&r;#H;*3;", 1, 2.5}}));
    EXPECT_EQ(w->Chooser()->currentIndex(), -1);
    ClearQueue();
    // Load left the chooser without an entry, so one is picked again before Send.
    Pick(*w->Chooser(), 0);
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*Q;*3;", 1, 2.5}}));
}

}  // namespace
}  // namespace corvadet::ui
