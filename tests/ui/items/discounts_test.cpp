// The discounts and surcharges window: the checks of an entry's two values as
// amounts or percentages, the register-wide parameters saved with or without
// an entry, the change question over both, the fifth type flag by family, and
// what Load and Send queue.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "platform/profile.h"
#include "ui/items/frmscomag.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;
using test::Type;

// 2 digits of entry number, 3 of flags, two values of 8 digits, 30 characters of description and
// CR LF: 2 + 3 + 8 + 8 + 30 + 2 = 53.
constexpr std::size_t kDiscountsLen = 53;

// Works on two files: the entries in ScoMag.txt and the register-wide parameters in section P4 of
// Cassa.txt. One Save covers both, so many tests snapshot one file or both to show what was left
// alone.
class DiscountsTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // Two decimals are what the expected digits rest on: an amount of 12.50 is stored as 1250.
        SetCurrencyDec(2);
        table = gCassaDir / "ScoMag.txt";
        cassa = gCassaDir / "Cassa.txt";
    }

    // Entry 3 with only bit A as `amount` says, a description and two values.
    static void Edit(frmScoMag& w, bool amount, const char* first, const char* second) {
        // The entry is chosen before the boxes are filled, as choosing one shows its stored values
        // and would replace what was typed. Index 2 is entry 3.
        Pick(*w.Chooser(), 2);
        for (QCheckBox* check : w.chkP421) check->setChecked(false);
        w.chkP421[0]->setChecked(amount);
        Type(*w.txtP420, "Promo");
        // txtP423 holds the value that comes first in the record and txtP422 the second, against
        // the order of their numbers.
        Type(*w.txtP423, QString::fromLatin1(first));
        Type(*w.txtP422, QString::fromLatin1(second));
    }

    // A key that is missing reads as "absent", so it can't be mistaken for an empty or zero
    // setting.
    std::string P4(const char* key) const { return profile::GetString(cassa, "P4", key, "absent"); }

    std::filesystem::path table;
    std::filesystem::path cassa;
};

TEST_F(DiscountsTest, TheValuesAreAmountsWithBitAAndPercentagesWithout) {
    const std::string blanks(25, ' ');
    // Both kinds are stored in hundredths over 8 digits. A percentage stops at 100.00, stored as
    // 00010000. An amount stops at 999999.99, which fills the 8 digits; 1000000.00 would need
    // nine, and 99999999 without decimals means 9999999900, ten digits.
    const struct {
        bool amount;
        const char* value;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {false, "100.00", "00010000"},  {false, "100.01", nullptr},    {false, "12.5", "00001250"},
        {true, "999999.99", "99999999"}, {true, "1000000.00", nullptr}, {true, "99999999", nullptr},
        {true, "-1", nullptr},           {false, "-1", nullptr},        {true, "abc", nullptr},
        {false, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.amount ? " as an amount" : " as a percentage"));
        // Read again for each case, because the accepted ones before it have changed record 3.
        const std::string before = test::ReadFile(table);
        auto w = test::Loaded<frmScoMag>();
        Edit(*w, c.amount, c.value, "0");
        Click(w->cmdSave);
        if (c.stored != nullptr) {
            // The flags are 128 with bit A and 000 without. The second value was typed as 0, and
            // "Promo" plus 25 blanks fills the 30 characters of description.
            EXPECT_EQ(test::Record(table, kDiscountsLen, 3),
                      std::string("03") + (c.amount ? "128" : "000") + c.stored + "00000000" + "Promo" + blanks + "\r\n");
            EXPECT_EQ(headless_.StatusText(), "");
        } else {
            EXPECT_EQ(test::ReadFile(table), before);
            EXPECT_EQ(headless_.StatusText(), GetLangText("Errori", "8"));
        }
    }
}

TEST_F(DiscountsTest, BitAReadsTheSameDigitsEitherWay) {
    auto w = test::Loaded<frmScoMag>();
    Edit(*w, true, "12.50", "3");
    Click(w->cmdSave);
    // Skips the entry number and takes 19 characters: flags 128, then 00001250 for 12.50 and
    // 00000300 for 3.
    EXPECT_EQ(test::Record(table, kDiscountsLen, 3).substr(2, 19), "1280000125000000300");
    // Clearing the bit changes the flags from 128 to 000 and leaves the 16 digits of the values as
    // they were.
    w->chkP421[0]->setChecked(false);
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(table, kDiscountsLen, 3).substr(2, 19), "0000000125000000300");
    // Going to another entry and back shows the values as read from the file, which is why the
    // typed "3" returns as "3.00".
    Pick(*w->Chooser(), 3);
    Pick(*w->Chooser(), 2);
    EXPECT_EQ(w->txtP423->text(), "12.50");
    EXPECT_EQ(w->txtP422->text(), "3.00");
}

TEST_F(DiscountsTest, TheRegisterWideValuesTakeZeroToTwenty) {
    for (const char* box : {"txtP4101B", "txtP4111(0)", "txtP4111(5)"}) {
        SCOPED_TRACE(box);
        // No entry is chosen in this new window, so the first Save writes the parameters without
        // touching the table.
        auto w = test::Loaded<frmScoMag>();
        auto* target = w->findChild<QLineEdit*>(box);
        ASSERT_NE(target, nullptr);
        Type(*target, "20");
        Click(w->cmdSave);
        EXPECT_EQ(headless_.StatusText(), "");

        const std::string settings = test::ReadFile(cassa);
        const std::string entries = test::ReadFile(table);
        // A copy, not a reference: it keeps the values in memory from before the refused Save, to
        // show that the refusal changed neither the files nor gCassaConf.
        const CassaConf held = gCassaConf;
        Edit(*w, false, "5", "5");  // a valid entry is not written either
        Type(*target, "21");
        Click(w->cmdSave);
        EXPECT_EQ(headless_.StatusText(), GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"));
        EXPECT_EQ(test::ReadFile(cassa), settings);
        EXPECT_EQ(test::ReadFile(table), entries);
        EXPECT_EQ(gCassaConf.gnP4101B, held.gnP4101B);
        EXPECT_EQ(gCassaConf.gnP4111, held.gnP4111);
    }
    // The three boxes map to the keys 101B, 1111 and 1116; the index in txtP4111 is added to 1111,
    // so (5) gives 1116. All still hold 20 after the refused 21s.
    EXPECT_EQ(P4("101B"), "20");
    EXPECT_EQ(P4("1111"), "20");
    EXPECT_EQ(P4("1116"), "20");
}

TEST_F(DiscountsTest, AnAmountThatIsNoNumberIsRefusedNotStoredAsZero) {
    auto w = test::Loaded<frmScoMag>();
    // A good amount is stored first. Were a bad one then taken as zero, 1250 would change and the
    // file comparison would catch it.
    Type(*w->txtP4101A, "12.50");
    Click(w->cmdSave);
    ASSERT_EQ(P4("101A"), "1250");
    const std::string settings = test::ReadFile(cassa);
    // The second ends in the letter O, not a zero, so reading the leading digits and stopping
    // there is not enough. The third uses a comma, which is not taken as the decimal point here.
    for (const char* typed : {"abc", "12.5O", "12,50"}) {
        SCOPED_TRACE(typed);
        Type(*w->txtP4101A, typed);
        Click(w->cmdSave);
        EXPECT_EQ(headless_.StatusText(), GetLangText("Msg", "9") + " - " + GetLangText("Msg1", "3"));
        EXPECT_EQ(test::ReadFile(cassa), settings);
    }
}

TEST_F(DiscountsTest, SaveWithNoEntryWritesTheSettingsAlone) {
    const std::string entries = test::ReadFile(table);
    auto w = test::Loaded<frmScoMag>();
    Type(*w->txtP4101A, "12.34");
    Type(*w->txtP4101B, "7");
    Click(w->cmdSave);
    EXPECT_EQ(P4("101A"), "1234");
    EXPECT_EQ(P4("101B"), "7");
    EXPECT_EQ(test::ReadFile(table), entries);
    // Saving without an entry chosen is a normal case and raises no message box.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DiscountsTest, NoKeepsTheRecordAndTheSettingsAsTheyWere) {
    auto w = test::Loaded<frmScoMag>();
    const std::string entries = test::ReadFile(table);
    const std::int16_t p4101b = gCassaConf.gnP4101B;
    Pick(*w->Chooser(), 2);
    Type(*w->txtP420, "Changed");
    Type(*w->txtP4101B, "9");
    // A single reply for two pending changes, the entry's description and 101B: one question
    // covers both, and No drops both.
    replies = {kMbResNo};
    Pick(*w->Chooser(), 3);
    EXPECT_EQ(Prompts(), std::vector<std::string>{GetLangText("Msg", "81")});
    EXPECT_EQ(test::ReadFile(table), entries);
    EXPECT_EQ(gCassaConf.gnP4101B, p4101b);
    // No does not skip the settings file: the key must be present with the value held before the
    // edit, not read as "absent".
    EXPECT_EQ(P4("101B"), std::to_string(p4101b)) << "the old value written";

    // A settings change alone asks as well; Yes writes it.
    boxes.clear();
    Type(*w->txtP4101B, "9");
    replies = {kMbResYes};
    Pick(*w->Chooser(), 4);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(P4("101B"), "9");
}

TEST_F(DiscountsTest, TheFifthFlagIsTheVekFamilysAlone) {
    // Record 3 stored with bits A, D and E (128 + 16 + 8).
    const std::string blanks(30, ' ');
    const std::string stored = std::string("03") + "152" + "00001200" + "00000000" + blanks + "\r\n";
    ASSERT_EQ(stored.size(), kDiscountsLen);
    // Model 10 loses the bit worth 8, so 152 becomes 128 + 16 = 144; model 113 keeps 152.
    for (const auto& [model, p421] : {std::pair{10, "144"}, std::pair{113, "152"}}) {
        SCOPED_TRACE(model);
        ConfigLevel::Instance().InitOffLine(model, "Z020036");
        // Put back for each model, since the Save under model 10 has already dropped the bit from
        // the file.
        test::WriteFile(table, test::WithRecord(test::ReadFile(table), kDiscountsLen, 3, stored));
        auto w = test::Loaded<frmScoMag>();
        Pick(*w->Chooser(), 2);
        // isVisibleTo asks whether the box would show along with its window, so the window itself
        // need not be on screen.
        EXPECT_EQ(w->chkP421[4]->isVisibleTo(w.get()), model == 113);
        // Nothing was edited, yet Save writes the record from the boxes, which is how the hidden
        // flag gets lost.
        Click(w->cmdSave);
        EXPECT_EQ(test::Record(table, kDiscountsLen, 3).substr(0, 5), std::string("03") + p421);
    }
}

TEST_F(DiscountsTest, LoadAndSendQueueTheThreeSets) {
    auto w = test::Loaded<frmScoMag>();
    Pick(*w->Chooser(), 0);
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&R;#H;*3;", 1, 2.5},
                                                 {"*2;+4;&T;#H;*3;", 1, 2.5},
                                                 {"*2;+4;&f;#H;*3;", 1, 2.5}}));
    // An entry was chosen before Load, so -1 shows that Load itself cleared the choice.
    EXPECT_EQ(w->Chooser()->currentIndex(), -1) << "nothing shown until the refresh";
    ClearQueue();
    // Load left no entry chosen, so one is picked again before Send; the "abc" typed later goes
    // into this entry.
    Pick(*w->Chooser(), 0);
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*Y;*3;", 1, 2.5},
                                                 {"*2;+4;*W;*3;", 1, 2.5},
                                                 {"*2;+4;*m;*3;", 1, 2.5}}));
    // An entry that fails its checks sends nothing.
    ClearQueue();
    Type(*w->txtP423, "abc");
    Click(w->cmdSend);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(DiscountsTest, SettingsThatCannotBeWrittenSendNothing) {
    auto w = test::Loaded<frmScoMag>();
    Pick(*w->Chooser(), 0);
    std::filesystem::remove(cassa);
    // A directory in place of Cassa.txt can't be opened for writing, so the settings fail to save
    // while the entry table stays writable. Send must then stop before it queues a command.
    std::filesystem::create_directory(cassa);
    Click(w->cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(headless_.StatusText(), GetLangText("Msg", "SettingsNotSaved"));
}

}  // namespace
}  // namespace corvadet::ui
