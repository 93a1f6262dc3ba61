// The multiple-function keys window: steps set from the function table by
// code, cleared, the flags, the change question over the steps, and the range
// of a send and of a deletion in the register.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "core/status.h"
#include "ui/items/frmfmult.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;
using test::Type;

// 18 bytes of head, then 60 steps of five characters make 318, which leaves two bytes at the end
// of each record.
constexpr std::size_t kMultifunctionLen = 320;
constexpr std::size_t kSteps = 18;  // where the steps begin

class MultiFunctionTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // The function table of the model (SAVOLT, code 10) and language; the
        // code 12 is the second item, not the twelfth.
        test::WriteFile(dir_ / "Cod10.eng",
                        "[Funzioni]\r\nC1=20|1|A|Twenty\r\nC2=12|1|B|Twelve\r\nC3=7|1|C|Seven\r\n");
        table = gCassaDir / "FunMul.txt";
    }

    // Step `row` of the key shown takes the function of item `item`.
    static void SetStep(frmFMult& w, int row, int item) {
        // The row comes first, because the function picked goes to the step that is current.
        w.lbxFunzioni->setCurrentRow(row);
        Pick(*w.cbxFunzione, item);
    }

    std::filesystem::path table;
};

TEST_F(MultiFunctionTest, AStepTakesTheCodeOfTheFunctionChosen) {
    auto w = test::Loaded<frmFMult>();
    ASSERT_EQ(w->cbxFunzione->count(), 3);
    EXPECT_EQ(w->cbxFunzione->itemText(1), "Twelve");
    // Item 2 of the chooser is key 3, so the third record of the table is read below.
    Pick(*w->Chooser(), 2);
    ASSERT_EQ(w->lbxFunzioni->count(), 60);
    SetStep(*w, 4, 1);
    // Row 4 is step 05 and item 1 is code 012. A window that stored the item's place in the list
    // instead of its code would show 001 or 002.
    EXPECT_EQ(w->lbxFunzioni->item(4)->text(), "05-012 Twelve");
    EXPECT_EQ(w->lbxFunzioni->currentRow(), 4);
    SetStep(*w, 0, 0);
    Click(w->cmdSave);
    const std::string rec = test::Record(table, kMultifunctionLen, 3);
    EXPECT_EQ(rec.substr(0, 3), "003");
    EXPECT_EQ(rec.substr(kSteps, 5), "01020");
    // A step is two digits of its own number and three of the function code. The fifth one starts
    // at 18 + 4 * 5 = 38.
    EXPECT_EQ(rec.substr(kSteps + 4 * 5, 5), "05012");

    w->lbxFunzioni->setCurrentRow(0);
    Click(w->cmdDel);
    EXPECT_EQ(w->lbxFunzioni->item(0)->text(), "01");
    Click(w->cmdSave);
    // A deleted step keeps its number and its place in the record; the code alone goes to 000.
    EXPECT_EQ(test::Record(table, kMultifunctionLen, 3).substr(kSteps, 5), "01000");
}

TEST_F(MultiFunctionTest, TheFlagsAreOneByteOfTwoBits) {
    auto w = test::Loaded<frmFMult>();
    Pick(*w->Chooser(), 0);
    // Flag A counts 128 and flag B 64, so both give 192. The sum is stored as three decimal
    // digits.
    for (const auto& [a, b, stored] : {std::tuple{true, false, "128"}, std::tuple{true, true, "192"},
                                        std::tuple{false, false, "000"}}) {
        w->chkFlagA->setChecked(a);
        w->chkFlagB->setChecked(b);
        Type(*w->txtCodice, " K1 ");
        Click(w->cmdSave);
        // The text box is trimmed and filled with blanks to twelve characters: 3 + 12 + 3 makes
        // the 18 bytes compared.
        EXPECT_EQ(test::Record(table, kMultifunctionLen, 1).substr(0, 18), std::string("001K1          ") + stored);
    }
}

TEST_F(MultiFunctionTest, ChangedStepsAloneAskAndNoRestoresThemAll) {
    auto w = test::Loaded<frmFMult>();
    const std::string before = test::ReadFile(table);
    Pick(*w->Chooser(), 1);
    SetStep(*w, 0, 2);
    // Row 59 is the last step. Changing both ends shows that two changed steps still bring a
    // single question.
    SetStep(*w, 59, 0);
    replies = {kMbResNo};
    // Moving to another key is what brings up the question about the one being left.
    Pick(*w->Chooser(), 2);
    EXPECT_EQ(Prompts(), std::vector<std::string>{GetLangText("Msg", "81")});
    EXPECT_EQ(test::ReadFile(table), before);
    Pick(*w->Chooser(), 1);
    EXPECT_EQ(w->lbxFunzioni->item(0)->text(), "01");
}

TEST_F(MultiFunctionTest, SendDeletesTheRangeThenSendsIt) {
    auto w = test::Loaded<frmFMult>();
    w->chkAll->setChecked(true);
    Click(w->cmdSend);
    // The deletion of 1 to 250 has to come before the send in the queue; the other way round it
    // would wipe what was just sent.
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;#l1:250;*3;", 0, 2.5}, {"*2;+4;*l;*3;", 1, 2.5}}));

    ClearQueue();
    w->chkAll->setChecked(false);
    // Only the leading number is used, so the semicolon typed after it cannot add a command to the
    // string queued.
    Type(*w->txtFrom, "3;#Z");
    Type(*w->txtTo, "5");
    Click(w->cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;#l3:5;*3;", 0, 2.5}, {"*2;+4;*l;*3;", 1, 2.5}}));

    // Below the first key, first above last, and past key 250: each must queue nothing.
    for (const auto& [from, to] : {std::pair{"0", "5"}, std::pair{"7", "5"}, std::pair{"1", "251"}}) {
        SCOPED_TRACE(std::string(from) + ".." + to);
        ClearQueue();
        Type(*w->txtFrom, from);
        Type(*w->txtTo, to);
        Click(w->cmdSend);
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(headless_.StatusText(), GetLangText("Msg", "8") + " - " + GetLangText("Msg1", "6"));
    }
}

TEST_F(MultiFunctionTest, TheDeletionAsksAndKeepsItsSecondSeparator) {
    auto w = test::Loaded<frmFMult>();
    w->chkAll->setChecked(true);
    const std::string before = test::ReadFile(table);
    replies = {kMbResNo};
    Click(w->cmdDelArc);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, test::DeletionQuestion("1,2,"));
    EXPECT_EQ(boxes[0].title, GetLangText("Msg", "74"));
    EXPECT_TRUE(Queued().empty());
    replies = {kMbResYes};
    Click(w->cmdDelArc);
    // The two semicolons after 250 are compared as they stand; the deletion that goes with a send,
    // above, has one.
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;#l1:250;;*3;", 0, 2.5}}));
    // The deletion is meant for the register, so the local table keeps its bytes.
    EXPECT_EQ(test::ReadFile(table), before);
}

TEST_F(MultiFunctionTest, LoadReadsEveryKey) {
    auto w = test::Loaded<frmFMult>();
    Pick(*w->Chooser(), 4);
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&H;#H;*3;", 1, 2.5}}));
    // After Load no key is selected, although one was picked before.
    EXPECT_EQ(w->Chooser()->currentIndex(), -1);
}

}  // namespace
}  // namespace corvadet::ui
