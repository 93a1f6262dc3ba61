// The offers window: an offer added to an empty file, found again by its
// number with or without leading zeros, the fields stored as the register
// reads them, the edit states, and what Load, Send and the deletion in the
// register queue.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/langtext.h"
#include "core/runstate.h"
#include "core/text.h"
#include "ui/items/frmgestofferte.h"
#include "ui/items/items_support.h"
#include "ui/items/plu_fixture.h"

namespace corvadet::ui {
namespace offers_window_test {

using test::Click;
using test::CodesIn;
using test::ComboItems;
using test::EnterCode;
using test::FileOf;
using test::Item;
using test::PickCode;
using test::QueuedCmd;
using test::Type;
using Codes = std::vector<std::string>;
using Queue = std::vector<QueuedCmd>;

test::PLUItem Offer(int number, const std::string& description = "") {
    // An offer's code is eight nines and its number in four digits, so offer 7 is 999999990007. E
    // and G get the values that the window itself gives a new offer, as the first test below
    // shows.
    test::PLUItem offer = Item("99999999" + Format(number, "0000"), description);
    offer.e = "00003";
    offer.g = "9";
    return offer;
}

class OffersTest : public test::PLUEditTest {
protected:
    std::unique_ptr<frmGestOfferte> Open(const std::vector<test::PLUItem>& offers) {
        // The file is written before the window loads, since the list is filled from it. The
        // records go in as given, so the caller lists the offers in order of number.
        test::WriteFile(OfferFile(), FileOf(offers));
        return test::Loaded<frmGestOfferte>();
    }
};

TEST_F(OffersTest, AnOfferAddedToAnEmptyFileIsFoundByItsNumber) {
    auto w = Open({});
    EXPECT_FALSE(w->cmdSend->isEnabled());
    EnterCode(*w, "7");
    // State 4 is a number not in the file, shown with its defaults; after the add it becomes 2, an
    // offer as stored.
    EXPECT_EQ(w->nEditState, 4);
    EXPECT_EQ(w->boxes.txtP220B->text(), "1");
    EXPECT_EQ(w->boxes.txtP220E->text(), "3");
    EXPECT_EQ(w->boxes.txtP220C->text(), "");
    EXPECT_EQ(w->boxes.txtP220H->text(), "0");
    // D, F and G have no box for the user in this window, but they still have their places in the
    // record checked below.
    EXPECT_TRUE(w->boxes.txtP220D->isHidden());
    EXPECT_TRUE(w->boxes.txtP220F->isHidden());
    EXPECT_TRUE(w->boxes.txtP220G->isHidden());
    Type(*w->boxes.txtP220C, "Seven");
    Click(w->cmdAdd);
    EXPECT_EQ(w->nEditState, 2);
    // The number typed as 7 is stored as the full twelve-digit code in a field of 13. Eb, the last
    // field, is "0" followed by blanks, unlike the zero-filled numbers before it.
    EXPECT_EQ(test::ReadFile(OfferFile()),
              " 999999990007" "000000000" "001" "Seven                         " "0000" "00003" "000000000" "9" "000"
              "00000" "0    \r\n");
    EXPECT_EQ(ComboItems(*w), Codes{"7"});
    EXPECT_TRUE(w->cmdSend->isEnabled());

    // The window is emptied first, so the description found next must come from the lookup and not
    // from the add.
    EnterCode(*w, "");
    EnterCode(*w, "0007");
    EXPECT_EQ(w->nEditState, 2);
    EXPECT_EQ(w->boxes.txtP220C->text(), "Seven");
    // Five digits, or not a number: nothing happens.
    for (const char* typed : {"12345", "1x"}) {
        SCOPED_TRACE(typed);
        EnterCode(*w, typed);
        // State 1, not 4: such a text is not taken as a new number, so no defaults appear.
        EXPECT_EQ(w->nEditState, 1);
        EXPECT_EQ(w->boxes.txtP220C->text(), "");
    }
}

TEST_F(OffersTest, EAndEbAreStoredAsTheRegisterReadsThem) {
    auto w = Open({Offer(3, "Three"), Offer(9, "Nine")});
    EnterCode(*w, "5");
    Type(*w->boxes.txtP220E, "12");
    Type(*w->boxes.txtP220Eb, "12");
    Type(*w->boxes.txtP220Ea, "4");
    Click(w->cmdAdd);
    EXPECT_EQ(ComboItems(*w), (Codes{"3", "5", "9"}));
    // Offer 5 goes between 3 and 9, which makes it the second record.
    const std::string rec = test::Record(OfferFile(), kPLURecLen, 2);
    EXPECT_EQ(rec.substr(0, 13), " 999999990005");
    EXPECT_EQ(rec.substr(59, 5), "00012");
    EXPECT_EQ(rec.substr(77, 5), "00004");
    // E and Ea are filled with zeros on the left, Eb with blanks on the right. The same 12 is
    // therefore "00012" in one field and "12   " in the other.
    EXPECT_EQ(rec.substr(82, 5), "12   ");
}

TEST_F(OffersTest, OffersOutOfRangeAreRefused) {
    const struct {
        const char* what;
        // A pointer to member names the box before any window exists; each pass applies it to the
        // boxes of its own new window.
        QLineEdit* PLUBoxes::*box;
        QString text;
    } cases[] = {
        {"department 0", &PLUBoxes::txtP220B, "0"},
        {"department above the count", &PLUBoxes::txtP220B, QString::number(gnNumReparti + 1)},
        {"H above the multiple-function keys", &PLUBoxes::txtP220H, QString::number(gnNumFMult + 1)},
        {"a separator in the description", &PLUBoxes::txtP220C, "a;b"},
        {"Eb not a number", &PLUBoxes::txtP220Eb, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Open({Offer(3)});
        EnterCode(*w, "4");
        Type(*(w->boxes.*c.box), c.text);
        Click(w->cmdAdd);
        EXPECT_EQ(headless_.StatusText(), test::StatusOf("5", "3"));
        EXPECT_EQ(CodesIn(OfferFile()), Codes{"999999990003"});
        // The refused offer still counts as new and stays in the window.
        EXPECT_EQ(w->nEditState, 4);
    }
    auto w = Open({Offer(3)});
    EnterCode(*w, "3");
    // GestAdd is called directly because the offer shown is already stored. The reason in the
    // status is then another one than for a field out of range.
    w->GestAdd();
    EXPECT_EQ(headless_.StatusText(), test::StatusOf("5", "7"));
}

TEST_F(OffersTest, TheStatesDecideTheButtonsAndTheFields) {
    auto w = Open({Offer(1, "One")});
    test::WalkEditStates(*w, *w->boxes.txtP220C, "1", "2");
}

TEST_F(OffersTest, DeletingTheLastShowsTheNewLastAndTheOnlyEmptiesTheWindow) {
    auto w = Open({Offer(1, "One"), Offer(2, "Two")});
    PickCode(*w, 1);
    Click(w->cmdDel);
    EXPECT_EQ(ComboItems(*w), Codes{"1"});
    EXPECT_EQ(w->cbxCode->currentText(), "1");
    EXPECT_EQ(w->boxes.txtP220C->text(), "One");
    Click(w->cmdDel);
    EXPECT_EQ(ComboItems(*w), Codes{});
    EXPECT_EQ(test::ReadFile(OfferFile()), "");
    EXPECT_EQ(w->nEditState, 0);
    EXPECT_EQ(w->cbxCode->currentText(), "");
}

TEST_F(OffersTest, LoadAndDeleteTakeOfferNumbers) {
    const struct {
        bool all;
        const char* from;
        const char* to;
        const char* range;  // nullptr: refused
    } cases[] = {
        {true, "", "", "999999990000:999999999999"},
        {false, "3", "12", "999999990003:999999990012"},
        {false, "3;#Z", "12", "999999990003:999999990012"},
        {false, "0", "9999", "999999990000:999999999999"},
        {false, "5", "3", nullptr},
        {false, "0", "10000", nullptr},
        {false, "-1", "3", nullptr},
    };
    auto w = Open({Offer(1)});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
        ClearQueue();
        headless_.SetStatusText("");
        if (c.all) {
            w->chkAll->setChecked(true);
            // setChecked does not emit clicked, so the handler is called by hand.
            w->chkAll_Click();
        } else {
            test::SetRange(*w, c.from, c.to);
        }
        Click(w->cmdLoad);
        if (c.range == nullptr) {
            EXPECT_EQ(Queued(), Queue{});
            EXPECT_EQ(headless_.StatusText(), test::StatusOf("8", "6"));
            // A refused case ends here, as the lines below build a std::string from range, which
            // must not be null.
            continue;
        }
        // The range is made of full codes: 3 to 12 becomes 999999990003 to 999999990012. The
        // bounds need not be in the file, which holds offer 1 alone.
        EXPECT_EQ(Queued(), (Queue{{"*2;+4;&z;#H;*3;", 1, 2.5}, {"*2;+4;&M" + std::string(c.range) + ";#H;*3;", 1, 20}}));
        ClearQueue();
        replies = {kMbResYes};
        Click(w->cmdDelArc);
        // With all offers chosen, the deletion command carries one semicolon more than with a
        // typed range.
        const std::string end = c.all ? ";" : "";
        EXPECT_EQ(Queued(), (Queue{{"*2;+4;#L" + std::string(c.range) + end + ";*3;", 0, 2.5}}));
    }
    ClearQueue();
    replies = {kMbResNo};
    Click(w->cmdDelArc);
    EXPECT_EQ(Queued(), Queue{});
}

TEST_F(OffersTest, SendTakesPositionsAndSilentlyRefusesAnOfferNotInTheFile) {
    // The numbers differ from the positions on purpose: offers 4 and 7 are records 2 and 3, so the
    // two cannot be confused below.
    auto w = Open({Offer(1), Offer(4), Offer(7)});
    test::SetRange(*w, "4", "7");
    Click(w->cmdSend);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(gRunState.gnTxOffFrom, 2);
    EXPECT_EQ(gRunState.gnTxOffTo, 3);
    // Offer 2 is not in the file, and 12345 has more digits than an offer number can have.
    for (const auto& [from, to] : {std::pair{"2", "7"}, std::pair{"4", "12345"}}) {
        SCOPED_TRACE(from);
        ClearQueue();
        // The status is blanked first, so the check below shows that the refusal itself writes
        // nothing there.
        headless_.SetStatusText("");
        test::SetRange(*w, from, to);
        Click(w->cmdSend);
        EXPECT_EQ(Queued(), Queue{});
        EXPECT_EQ(headless_.StatusText(), "");
        EXPECT_TRUE(boxes.empty());
    }
}

}  // namespace offers_window_test
}  // namespace corvadet::ui
