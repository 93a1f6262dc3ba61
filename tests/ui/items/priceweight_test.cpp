// The price/weight codes window: captions by control name, a code of 1 to 8
// digits stored zero-filled, anything else refused with the slot named, the
// reset button, and the send with no slot chosen.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "ui/items/frmcodiciprezzopeso.h"
#include "ui/items/items_support.h"
#include "ui/support/registers_fixture.h"

namespace corvadet::ui {
namespace {

using test::Click;
using test::Pick;
using test::QueuedCmd;
using test::Type;

// Checks how the window edits a table of fixed records, through the controls and then by reading
// the file back. A record is 12 bytes: two digits of slot, eight of code, CR LF, so code 12 in
// slot 3 is stored as `0300000012`. The chooser counts from 0 and the slots from 1, so index 2 is
// slot 3. Choosing another slot stores the code being left, as Save does, which makes the order of
// picks and typing matter.
constexpr std::size_t kPriceweightLen = 12;

class PriceWeightTest : public test::RegistersTest {
protected:
    void SetUp() override {
        // The base set-up goes first, since the path is built from gCassaDir.
        RegistersTest::SetUp();
        table = gCassaDir / "PrezPeso.txt";
    }
    std::filesystem::path table;
};

// Frame2 and cmdSave have no entry in the language file and so get an empty text. The file must be
// written before the window loads, which is when the captions are read.
TEST_F(PriceWeightTest, CaptionsComeByControlNameAndAnEmptyOneIsSet) {
    test::WriteFile(gLangFile,
                    "[frmCodiciPrezzoPeso]\r\nfrmCodiciPrezzoPeso=Codes\r\nlblSlot=Slot\r\ncmdAzzera=&Reset\r\n"
                    "Frame1=Slots\r\ncmdLoad=&Load\r\ncmdSend=Se&nd\r\n");
    auto w = test::Loaded<frmCodiciPrezzoPeso>();
    EXPECT_EQ(w->windowTitle(), "Codes");
    EXPECT_EQ(w->lblSlot->text(), "Slot");
    EXPECT_EQ(w->cmdAzzera->text(), "&Reset");
    EXPECT_EQ(w->Frame1->title(), "Slots");
    EXPECT_EQ(w->Frame2->title(), "");
    EXPECT_EQ(w->cmdSave->text(), "");
    EXPECT_TRUE(w->cmdSave->isVisibleTo(w.get())) << "an empty caption hides nothing";
    ASSERT_EQ(w->Chooser()->count(), 11);
    EXPECT_EQ(w->Chooser()->itemText(0), "01");
    EXPECT_EQ(w->Chooser()->itemText(10), "11");
}

TEST_F(PriceWeightTest, ACodeIsOneToEightDigits) {
    auto w = test::Loaded<frmCodiciPrezzoPeso>();
    Pick(*w->Chooser(), 2);
    Type(*w->txtCodice, "12");
    // No Save is clicked: moving on to slot 5 is what writes slot 3.
    Pick(*w->Chooser(), 4);
    EXPECT_EQ(test::Record(table, kPriceweightLen, 3), "0300000012\r\n");
    EXPECT_EQ(headless_.StatusText(), "");

    // Signs, a decimal point and a trailing letter are refused even where a number could be parsed
    // from them. The message names slot 5 without a leading zero, and the file must stay byte for
    // byte the same.
    for (const char* refused : {"", "-5", "1.5", "12a", "+5"}) {
        SCOPED_TRACE(refused);
        const std::string before = test::ReadFile(table);
        Type(*w->txtCodice, QString::fromLatin1(refused));
        Click(w->cmdSave);
        EXPECT_EQ(test::ReadFile(table), before);
        EXPECT_EQ(headless_.StatusText(), GetLangText("frmCodiciPrezzoPeso", "lblSlot") + " 5-" + GetLangText("Errori", "8"));
    }
    // Blanks around the digits are dropped before the code is zero-filled.
    Type(*w->txtCodice, " 4321 ");
    Click(w->cmdSave);
    EXPECT_EQ(test::Record(table, kPriceweightLen, 5), "0500004321\r\n");
}

// With no slot chosen Reset leaves the box empty; with one it shows eight zeros. It changes only
// the box, so leaving the slot brings up the question, and after No the record still holds 4711.
TEST_F(PriceWeightTest, ResetClearsTheCodeShownAndNoWritesTheOldOne) {
    auto w = test::Loaded<frmCodiciPrezzoPeso>();
    Click(w->cmdAzzera);
    EXPECT_EQ(w->txtCodice->text(), "") << "no slot chosen";
    Pick(*w->Chooser(), 0);
    Type(*w->txtCodice, "4711");
    Click(w->cmdSave);
    Click(w->cmdAzzera);
    EXPECT_EQ(w->txtCodice->text(), "00000000");
    replies = {kMbResNo};
    Pick(*w->Chooser(), 1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{GetLangText("Msg", "81")});
    EXPECT_EQ(test::Record(table, kPriceweightLen, 1), "0100004711\r\n");
}

// Send is `^g` and Load `^G`, differing only in case. With a slot chosen, a code that is refused
// also stops Send, but Load still queues while "1.5" stands in the box.
TEST_F(PriceWeightTest, SendWithNoSlotWritesNothingAndQueues) {
    auto w = test::Loaded<frmCodiciPrezzoPeso>();
    const std::string before = test::ReadFile(table);
    Click(w->cmdSend);
    EXPECT_EQ(test::ReadFile(table), before);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;^g;*3;", 1, 2.5}}));
    ClearQueue();
    Pick(*w->Chooser(), 0);
    Type(*w->txtCodice, "1.5");
    Click(w->cmdSend);
    EXPECT_TRUE(Queued().empty());
    Click(w->cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;^G;*3;", 1, 2.5}}));
}

}  // namespace
}  // namespace corvadet::ui
