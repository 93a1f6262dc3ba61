// The operators window: codes, name and right bits of one operator at a
// time, the model's gates, operator 1, the card in the operator's fields.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include <gtest/gtest.h>

#include "core/cassalist.h"
#include "core/formkeys.h"
#include "core/runstate.h"
#include "core/uihost.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "ui/main/formswitch.h"
#include "ui/people/frmoperatori.h"

namespace corvadet::ui {
namespace {

// Drives the operators window through its chooser, fields and buttons, then checks the bytes left
// in Operatori.txt, the commands queued and the questions asked. Open writes twenty records before
// the window opens; Store replaces one afterwards, and the window reads it when that operator is
// picked. Saving or leaving an operator can write its fields back, and Stored reads the result.
// The card test passes its data through the gsCardOpe and gnCardOpeValori globals instead, and
// plays the register's answer itself. The length is 2 + 6 + 30 + 18 + 2 bytes.
constexpr std::size_t kOperatorsLength = 58;

// Record n of Operatori.txt: number, two codes, the name in 30, six flags, CR LF.
std::string Operator(int n, const std::string& codes, const std::string& name, const std::string& flags) {
    // The name must not exceed 30 bytes: the subtraction is unsigned and would wrap to a huge
    // count. Codes must bring six characters and flags eighteen, or the record no longer fits
    // kOperatorsLength.
    return (n < 10 ? "0" : "") + std::to_string(n) + codes + name + std::string(30 - name.size(), ' ') + flags +
           "\r\n";
}

class OperatorsTest : public test::PeopleTest {
protected:
    frmOperatori& Open(int model = kOlderModel) {
        WriteTable("Operatori.txt", 20, [](int n) {
            return Operator(n, "001002", "Operator " + std::to_string(n), "000000000000000000");
        });
        return PeopleTest::Open<frmOperatori>(K_FRMOPERATORI, model);
    }
    static void Store(int n, const std::string& record) {
        std::string table = Table("Operatori.txt");
        // Record n starts at (n - 1) * 58, so operator 3 begins at byte 116. A replacement of
        // another length would shift the records after it.
        table.replace(static_cast<std::size_t>(n - 1) * kOperatorsLength, kOperatorsLength, record);
        test::WriteFile(Selected() / "Operatori.txt", table);
    }
    static std::string Stored(int n) { return Record("Operatori.txt", n, kOperatorsLength); }
    static QCheckBox& Box(frmOperatori& w, const char* name) {
        return *w.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
};

TEST_F(OperatorsTest, OnlyTheShownBitsAreKeptAndTheirLossAsksNothing) {
    frmOperatori& w = Open();
    // Every bit set, flags 4 to 6 as the register delivered them.
    Store(2, Operator(2, "001002", "Operator 2", "255255255001002003"));
    Choose(*w.Chooser(), 1);
    EXPECT_TRUE(Box(w, "chkP322BA").isChecked());
    // Leaving operator 2 is what writes it back, although nothing was typed or saved.
    Choose(*w.Chooser(), 2);
    EXPECT_TRUE(boxes.empty());
    // The last letter of a box's name gives its bit, from A for 128 down to H for 1. The first
    // flag loses 64 and 32 (255 - 96 = 159), the second loses 8 (247), the third 2 and 1 (252),
    // and flags 4 to 6 become 000.
    EXPECT_EQ(Stored(2), "0200100" "2Operator 2                    159247252000000000\r\n");
}

TEST_F(OperatorsTest, CodesAreStoredWithThreeDigitsAndShownAsNumbers) {
    frmOperatori& w = Open();
    Store(3, Operator(3, "123005", "Operator 3", "000000000000000000"));
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(Text(*w.txtP320C), "123") << "a stored code longer than the box takes is shown whole";
    EXPECT_EQ(Text(*w.txtP320S), "5");
    Type(*w.txtP320S, "7");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(3), "03123007Operator 3                    000000000000000000\r\n");
    // Going to another operator and back makes the fields fill again from the stored 007, so the 7
    // checked next is not merely the typed text.
    Choose(*w.Chooser(), 3);
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(Text(*w.txtP320S), "7");

    Type(*w.txtP320S, "ab");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(3).substr(2, 6), "123ab ") << "text that is no number is stored as typed";
}

TEST_F(OperatorsTest, OperatorOnesFirstTwoFlagsCannotBeChanged) {
    frmOperatori& w = Open();
    Store(1, Operator(1, "001002", "Operator 1", "128128128000000000"));
    Choose(*w.Chooser(), 0);
    // Two frames are locked while operator 1 is shown, yet the boxes checked below still display
    // the stored 128 bits.
    EXPECT_FALSE(w.Frame5->isEnabled());
    EXPECT_FALSE(w.Frame4->isEnabled());
    EXPECT_TRUE(w.Frame3->isEnabled());
    EXPECT_TRUE(Box(w, "chkP322AA").isChecked());
    EXPECT_TRUE(Box(w, "chkP322BA").isChecked());
    // The lock goes with the operator shown, so it must be lifted when another one is picked.
    Choose(*w.Chooser(), 1);
    EXPECT_TRUE(w.Frame5->isEnabled());
    EXPECT_TRUE(w.Frame4->isEnabled());
}

TEST_F(OperatorsTest, ARightTheModelLacksIsGreyedAndKeepsItsBit) {
    frmOperatori& w = Open(114);  // a late model: no customer rights
    Store(4, Operator(4, "001002", "Operator 4", "000000064000000000"));
    Choose(*w.Chooser(), 3);
    QCheckBox& customers = Box(w, "chkP322CB");
    EXPECT_FALSE(customers.isEnabled());
    EXPECT_TRUE(customers.isChecked());
    EXPECT_TRUE(Box(w, "chkP322CA").isEnabled());
    Click(*w.cmdSave);
    // The first three flags start at column 2 + 6 + 30 = 38. Saving must not take a greyed box for
    // a cleared one, or the 64 would turn into 000.
    EXPECT_EQ(Stored(4).substr(38, 9), "000000064");
}

TEST_F(OperatorsTest, TheCardButtonsServeOneEnabledRegisterAndAnOperatorShown) {
    frmOperatori& w = Open();
    struct Case {
        int enabledRegisters;
        bool chosen;
        bool expected;
    };
    // The case without an operator has to come first: nothing in the loop drops the choice, so
    // operator 5 stays shown once it is picked.
    const Case cases[] = {{1, false, false}, {1, true, true}, {2, true, false}, {0, true, false}};
    for (const Case& c : cases) {
        gaCasse[kSelected].bEnabled = c.enabledRegisters >= 1;
        Configure(kOther, c.enabledRegisters == 2);
        if (c.chosen) Choose(*w.Chooser(), 4);
        for (QPushButton* button : {w.cmdRead, w.cmdWrite, w.cmdClear}) {
            EXPECT_EQ(button->isEnabled(), c.expected) << c.enabledRegisters << " registers, " << c.chosen;
        }
    }
}

TEST_F(OperatorsTest, ALoadDropsTheOperatorShownUnsaved) {
    frmOperatori& w = Open();
    const std::string before = Table("Operatori.txt");
    Choose(*w.Chooser(), 2);
    Type(*w.txtP321, "Dropped");
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&N;#H;*3;", 1, 2.5}}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtP321), "");
    EXPECT_EQ(Table("Operatori.txt"), before);

    // The load's run has to end first, because the queue compared below must hold the send alone.
    test::EndRun(w);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*H;*3;", 1, 2.5}}));
}

TEST_F(OperatorsTest, TheCardStandsInTheOperatorsFields) {
    // The card buttons work only while one register alone is enabled: a card
    // is read from, and written through, that one register.
    Configure(kOther, false);
    frmOperatori& w = Open();
    Choose(*w.Chooser(), 5);
    Click(*w.cmdRead);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&a;#H;*3;", 1, 2.5}}));
    gsCardOpeNumero = "0012";
    gsCardOpeChiave = "KEY";
    // Elements 1 to 3 carry the flags that have boxes: 128 ticks AA, 64 ticks BB and 4 ticks CF.
    // The 9s behind them have no box.
    gnCardOpeValori = {0, 128, 64, 4, 9, 9, 9};
    gsCardOpeData = "311299";
    gbCardOpeRx = true;
    // The window takes the card over on this refresh, so the globals and gbCardOpeRx must be set
    // before it.
    RefreshFormKey();
    EXPECT_EQ(Text(*w.txtP320C), "0012");
    EXPECT_EQ(Text(*w.txtP320S), "KEY");
    EXPECT_EQ(Text(*w.txtP321), "Operator 6") << "the card leaves the name";
    EXPECT_TRUE(Box(w, "chkP322AA").isChecked());
    EXPECT_TRUE(Box(w, "chkP322BB").isChecked());
    EXPECT_TRUE(Box(w, "chkP322CF").isChecked());
    EXPECT_FALSE(Box(w, "chkP322AH").isChecked());
    EXPECT_EQ(ui::FromQt(w.mskData->displayText()), "31/12/99");

    test::EndRun(w);
    // The leading blank is dropped on the way to the card, which gets 5 and not the three digits
    // the file would hold.
    Type(*w.txtP320C, " 5");
    Toggle(Box(w, "chkP322AH"));
    Click(*w.cmdWrite);
    EXPECT_EQ(gsCardOpeNumero, "5");
    EXPECT_EQ(gsCardOpeChiave, "KEY");
    // The 128 read from the card plus the toggled AH bit, 1, gives 129. The 9s are not carried
    // over from the read.
    EXPECT_EQ(gnCardOpeValori, (std::array<std::int16_t, 7>{0, 129, 64, 4, 0, 0, 0}));
    EXPECT_EQ(gsCardOpeTesto, "Operator 6");
    EXPECT_EQ(gsCardOpeData, "311299");
    EXPECT_FALSE(gbCardOpeRx);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*a;#H;*3;", 1, 10}}));

    // Once the card's run is over, leaving the operator asks: the card's
    // values are in its fields.
    test::EndRun(w);
    replies = {kMbResNo};
    Choose(*w.Chooser(), 6);
    EXPECT_EQ(boxes.size(), 1u);
    // No leaves the record as Open wrote it, which also shows that neither reading nor writing the
    // card touched the file.
    EXPECT_EQ(Stored(6), Operator(6, "001002", "Operator 6", "000000000000000000"));
}

TEST_F(OperatorsTest, TheUserCannotCloseItAndASwitchSavesAsking) {
    frmOperatori& w = Open();
    Choose(*w.Chooser(), 1);
    Picture(w, "frmOperatori");
    test::WalkKeyboard(w, nullptr);
    Type(*w.txtP321, "Ezio");
    // CloseThenSwitch expects exactly one question and answers Yes, so an unsaved edit must be
    // pending when it is called.
    CloseThenSwitch(w, K_FRMCAMERIERI);
    EXPECT_EQ(Stored(2), "02001002Ezio                          000000000000000000\r\n");
}

}  // namespace
}  // namespace corvadet::ui
