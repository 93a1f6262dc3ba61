// The payment modes window: the record of a payment mode, the meal-ticket
// denominations of the modes 6 to 39, the load, send and clear of the register's
// tables.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/money.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "platform/profile.h"
#include "ui/people/frmmodpag.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace payment_modes_test {

// Plays the user's work in the payment modes window and compares the records of ModPag.txt and
// TicketAmount.txt, the status text and the queued commands with what is expected. Open fills both
// tables before the window opens, and Show picks a mode and then, if wanted, one of its
// denominations. Modes 6 to 39 map to the ticket kinds 1 to 34, so a ticket record is found from
// the mode, the denomination and gnNumTagliTicket together. Queued commands start a run that holds
// the window, so tests call EndRun before they go on. The length is 2 + 30 + 3 + 8 + 8 + 4 + 2
// bytes.
constexpr std::size_t kModPagLength = 57;
// Kind in 2, denomination in 2, amount in 9, CR LF.
constexpr std::size_t kTicketLength = 15;

// Record n of ModPag.txt: number, name in 30, P521, P522, P523, P524, CR LF.
std::string Mode(int n, const std::string& name, const std::string& p521 = "000",
                 const std::string& p522 = "00000000", const std::string& p523 = "00000000",
                 const std::string& p524 = "0000") {
    // P521 starts at column 32, P522 at 35, P523 at 43 and P524 at 51; the substr calls in the
    // tests rely on these offsets. The four values are joined as given, so the caller must pass
    // them at full width.
    return Format(n, "00") + PadRight(name, 30) + p521 + p522 + p523 + p524 + "\r\n";
}

// Record of kind k, denomination t of TicketAmount.txt, its amount k * 100 + t.
std::string Ticket(int kind, int ticket) {
    // The amount tells which record was read: kind 34, denomination 15 gives 000003415, shown as
    // 34.15 at two decimals.
    return Format(kind, "00") + Format(ticket, "00") + Format(kind * 100 + ticket, "000000000") + "\r\n";
}

class PaymentModesTest : public test::PeopleTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    void SetUp() override {
        PeopleTest::SetUp();
        // Amounts are stored as whole numbers without a mark, so the expected texts hold only at
        // two decimals: 1234 stands for 12.34.
        SetCurrencyDec(2);
    }

    frmModPag& Open() {
        // P521 is 008 in these records, so a mode starts with box E alone ticked.
        WriteTable("ModPag.txt", 40, [](int n) { return Mode(n, "Mode " + std::to_string(n), "008"); });
        // The count is read before PeopleTest::Open may open the main window. A test that wants
        // another count opens the main window first and then sets it.
        const int tickets = gnNumTagliTicket;
        WriteTable("TicketAmount.txt", 34 * tickets, [tickets](int r) {
            // Records run through the denominations of one kind before the next kind starts. With
            // 10 denominations, record 24 is kind 23 / 10 + 1 = 3, denomination 23 % 10 + 1 = 4.
            return Ticket((r - 1) / tickets + 1, (r - 1) % tickets + 1);
        });
        return PeopleTest::Open<frmModPag>(K_FRMMODPAG);
    }
    static void Store(int n, const std::string& record) {
        std::string table = Table("ModPag.txt");
        // The record must be kModPagLength bytes long, or the modes after it move. The window
        // shows the new bytes when the mode is next picked.
        table.replace(static_cast<std::size_t>(n - 1) * kModPagLength, kModPagLength, record);
        test::WriteFile(Selected() / "ModPag.txt", table);
    }
    static std::string Stored(int n) { return Record("ModPag.txt", n, kModPagLength); }
    // The record number is (mode - 6) * denominations + denomination: mode 10, denomination 2 of
    // 15 is 4 * 15 + 2 = 62.
    static std::string StoredTicket(int record) { return Record("TicketAmount.txt", record, kTicketLength); }
    // The user picks payment mode `mode`, then denomination `ticket` (none: 0).
    static void Show(frmModPag& w, int mode, int ticket = 0) {
        Choose(*w.Chooser(), mode - 1);
        // The mode has to be picked first, because picking another mode resets the denomination to
        // none.
        if (ticket != 0) Choose(*w.cbxTagliTicket, ticket - 1);
    }
    static void SetP517(int value) {
        // The value goes both to the register's Cassa.txt and to gCassaConf, so that file and
        // memory agree. A failed assertion leaves only this helper, with gCassaConf unchanged, and
        // the test runs on.
        ASSERT_TRUE(profile::WriteString(Selected() / "Cassa.txt", "P5", "17", std::to_string(value)));
        gCassaConf.gnP517 = static_cast<std::int16_t>(value);
    }
    static std::string Failure(int mode) {
        return GetLangText("18", "12") + std::to_string(mode) + "-" + GetLangText("Errori", "8");
    }
    // The words for a typed amount that is no number under the C locale.
    static std::string Unread(int mode) {
        return GetLangText("18", "12") + std::to_string(mode) + "-number not read; the decimal mark is .";
    }
};

TEST_F(PaymentModesTest, ARecordIsWrittenByteForByte) {
    frmModPag& w = Open();
    EXPECT_EQ(w.Chooser()->count(), 40);
    EXPECT_EQ(FromQt(w.Chooser()->itemText(0)), "01");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    Show(w, 2);
    EXPECT_EQ(Text(*w.txtP520), "Mode 2");
    EXPECT_TRUE(w.chkP521E->isChecked());
    Type(*w.txtP520, "Voucher");
    Toggle(*w.chkP521A);
    Toggle(*w.chkP521D);
    // Box E was ticked by the stored 008, so this clears it. What remains is A, D and H: 128 + 16
    // + 1 = 145.
    Toggle(*w.chkP521E);
    Toggle(*w.chkP521H);
    Type(*w.txtP522, "12.34");
    Type(*w.txtP523, "0.5");
    Type(*w.txtP524, "7");
    Click(*w.cmdSave);
    // At two decimals 12.34 becomes 00001234 and 0.5 becomes 00000050; the 7 is filled to four
    // digits.
    EXPECT_EQ(Stored(2), "02Voucher                       145000012340000005000" "07\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PaymentModesTest, TheNumberIsRoundedHalfToEvenAndAStoredOneIsKeptWhole) {
    frmModPag& w = Open();
    Show(w, 3);
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. In this box text that is no
    // number counts as 0, whereas the amount boxes refuse it.
    for (const Case& c : {Case{"2.5", "0002"}, Case{"3.5", "0004"}, Case{"", "0000"}, Case{"x", "0000"}}) {
        Type(*w.txtP524, c.typed);
        Click(*w.cmdSave);
        EXPECT_EQ(Stored(3).substr(51, 4), c.stored) << c.typed;
    }
    Type(*w.txtP524, "-1");
    Click(*w.cmdSave);
    EXPECT_EQ(Status(), Failure(3)) << "the entry's noun runs into its number";

    Store(4, Mode(4, "Mode 4", "008", "99999999", "00000001", "9999"));
    Show(w, 4);
    EXPECT_EQ(Text(*w.txtP524), "9999");
    EXPECT_EQ(Text(*w.txtP522), "999999.99");
    // Saving without typing must give back the same bytes even at the largest values the fields
    // can hold.
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(4), Mode(4, "Mode 4", "008", "99999999", "00000001", "9999"));
}

// A mistyped amount is refused, never stored as 0; an empty box is 0.
TEST_F(PaymentModesTest, AnAmountTooLargeOrNoNumberIsRefusedAndAnEmptyOneIsZero) {
    frmModPag& w = Open();
    Show(w, 5);
    const char* refused[] = {
        "99999999",  // at two decimals beyond any stored amount
        "abc", "12.5O", "12,50",  // the locale's mark is a point
    };
    for (QLineEdit* box : {w.txtP522, w.txtP523}) {
        for (const char* typed : refused) {
            SCOPED_TRACE(FromQt(box->objectName()) + " " + typed);
            // The status is emptied first, so that the message of the previous round cannot
            // satisfy the check below.
            ShowStatusMsg("", "");
            Type(*box, typed);
            Click(*w.cmdSave);
            EXPECT_EQ(Stored(5), Mode(5, "Mode 5", "008"));
            // An amount out of range and a text that is no number have different messages.
            // 99999999 would need ten digits at two decimals, and the field has eight.
            EXPECT_EQ(Status(), std::string(typed) == "99999999" ? Failure(5) : Unread(5));
            // The box is made valid again; otherwise its refusal would still stand when the other
            // box is tested.
            Type(*box, "0");
        }
    }
    Type(*w.txtP522, "");
    Type(*w.txtP523, "1");
    Click(*w.cmdSave);
    // The sixteen bytes from column 35 are P522 and P523: the empty box gives 00000000, and 1
    // gives 00000100.
    EXPECT_EQ(Stored(5).substr(35, 16), "0000000000000100");
}

TEST_F(PaymentModesTest, BitsWithoutABoxAreWrittenZeroAndTheirLossCountsAsAChange) {
    frmModPag& w = Open();
    // 64 + 32 + 8 = 104. B and C have no box in this window, so only the 8 can come back from the
    // fields.
    Store(6, Mode(6, "Mode 6", "104"));  // B, C and E
    Show(w, 6);
    for (QCheckBox* box : {w.chkP521A, w.chkP521D, w.chkP521F, w.chkP521G, w.chkP521H}) {
        EXPECT_FALSE(box->isChecked()) << FromQt(box->objectName());
    }
    EXPECT_TRUE(w.chkP521E->isChecked());
    // Nothing was typed, yet leaving asks, because the fields would now give 008 instead of the
    // stored 104. Yes writes that loss to the file.
    replies = {kMbResYes};
    Show(w, 7);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(6), Mode(6, "Mode 6", "008"));
}

TEST_F(PaymentModesTest, TheDenominationsServeTheTicketModesOfAModelThatHasThem) {
    frmModPag& w = Open();
    EXPECT_EQ(w.cbxTagliTicket->count(), 15);
    EXPECT_FALSE(w.cbxTagliTicket->isEnabled()) << "no payment mode shown";
    struct Case {
        int mode;
        bool tickets;  // capability 29
        bool labels;
        bool boxes;
    };
    // The labels follow the mode alone, 6 to 39, while the two fields need the capability as well.
    // Neighbouring cases use different modes, so Show really changes the entry each time.
    const Case cases[] = {{5, true, false, false},  {6, true, true, true},     {39, true, true, true},
                          {40, true, false, false}, {5, false, false, false},  {6, false, true, false},
                          {39, false, true, false}, {40, false, false, false}};
    for (const Case& c : cases) {
        // A late model has no meal-ticket denominations.
        ConfigLevel::Instance().InitOffLine(c.tickets ? kOlderModel : 114, "Z020036");
        Show(w, c.mode);
        EXPECT_EQ(w.Label1[5]->isEnabled(), c.labels) << c.mode << " " << c.tickets;
        EXPECT_EQ(w.Label1[6]->isEnabled(), c.labels) << c.mode << " " << c.tickets;
        EXPECT_EQ(w.cbxTagliTicket->isEnabled(), c.boxes) << c.mode << " " << c.tickets;
        EXPECT_EQ(w.txtTicketAmount->isEnabled(), c.boxes) << c.mode << " " << c.tickets;
        // Clearing the ticket data depends on the model only, so the button stays enabled for
        // modes 5 and 40 as well.
        EXPECT_EQ(w.cmdDelTicketData->isEnabled(), c.tickets) << c.mode;
        EXPECT_EQ(w.chkP521A->isEnabled(), c.tickets) << "capability 22 goes with the late model too";
    }
}

TEST_F(PaymentModesTest, ADenominationIsTheRecordOfItsKind) {
    frmModPag& w = Open();
    Show(w, 39, 15);
    EXPECT_EQ(Text(*w.txtTicketAmount), "34.15");
    Type(*w.txtTicketAmount, "1.25");
    Click(*w.cmdSave);
    // Mode 39 is kind 34, so its denomination 15 is record 33 * 15 + 15 = 510, the last of the
    // table.
    EXPECT_EQ(StoredTicket(510), "3415000000125\r\n");
    EXPECT_EQ(Stored(39), Mode(39, "Mode 39", "008")) << "the payment mode is written as it was";
}

TEST_F(PaymentModesTest, TheRecordOfADenominationFollowsTheNumberOfDenominations) {
    OpenMain(kOlderModel);  // the register's table sizes are set as it is selected
    // This must follow OpenMain, which would set the count again, and precede Open, which lays out
    // the table with it.
    gnNumTagliTicket = 10;
    frmModPag& w = Open();
    EXPECT_EQ(w.cbxTagliTicket->count(), 10);
    Show(w, 8, 4);
    EXPECT_EQ(Text(*w.txtTicketAmount), "3.04");
    Type(*w.txtTicketAmount, "2.5");
    Click(*w.cmdSave);
    // Mode 8 is kind 3, and (3 - 1) * 10 + 4 = 24. With 15 denominations the same amount would be
    // record 34.
    EXPECT_EQ(StoredTicket(24), "0304000000250\r\n");
}

TEST_F(PaymentModesTest, PickingAnotherDenominationAsksOnceAndStoresTheOneLeft) {
    frmModPag& w = Open();
    Show(w, 10, 2);
    Type(*w.txtTicketAmount, "7");
    replies = {kMbResYes};
    // Index 4 is denomination 5. The typed 7 belongs to denomination 2, the one being left, and
    // must be stored there before the field shows 5.05.
    Choose(*w.cbxTagliTicket, 4);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(StoredTicket(4 * 15 + 2), "0502000000700\r\n");
    EXPECT_EQ(Text(*w.txtTicketAmount), "5.05");
    EXPECT_EQ(w.nCurTicket, 5);

    Type(*w.txtTicketAmount, "8");
    replies = {kMbResNo};
    Choose(*w.cbxTagliTicket, 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(StoredTicket(4 * 15 + 5), Ticket(5, 5)) << "No keeps the amount stored";
    EXPECT_EQ(Text(*w.txtTicketAmount), "5.01");

    Show(w, 11);
    EXPECT_EQ(w.nCurTicket, 0) << "another payment mode shows no denomination";
    EXPECT_EQ(w.cbxTagliTicket->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtTicketAmount), "");
}

TEST_F(PaymentModesTest, AnAmountMustBeANumberTheFieldCanHoldWhileADenominationIsShown) {
    frmModPag& w = Open();
    Show(w, 12);
    Type(*w.txtTicketAmount, "x");
    Click(*w.cmdSave);
    EXPECT_EQ(Status(), "") << "with no denomination shown the box is ignored";

    Choose(*w.cbxTagliTicket, 0);
    // Unlike P522 and P523, an empty box is refused here. 10000000 would need ten digits at two
    // decimals where the record has nine, while 9999999.9, saved below, just fits as 999999990.
    const struct {
        const char* refused;
        bool unread;  // no number, not one out of range
    } cases[] = {{"", true},    {"x", true},         {"12.5O", true},     {"12,50", true},
                 {"-1", false}, {"10000000", false}, {"999999999", false}};
    for (const auto& [refused, unread] : cases) {
        Type(*w.txtTicketAmount, refused);
        Click(*w.cmdSave);
        EXPECT_EQ(Status(), unread ? Unread(12) : Failure(12)) << refused;
        // Mode 12 is kind 7, so its first denomination is record 6 * 15 + 1 = 91. It must keep its
        // 7.01 after a refusal.
        EXPECT_EQ(StoredTicket(6 * 15 + 1), Ticket(7, 1)) << refused;
    }
    Type(*w.txtTicketAmount, "9999999.9");
    Click(*w.cmdSave);
    EXPECT_EQ(StoredTicket(6 * 15 + 1), "0701999999990\r\n");
}

// The selected register's P517 decides, though the run its first command
// starts serves the other register first, whose bit D is the opposite.
TEST_F(PaymentModesTest, LoadAndSendTakeTheTicketTablesWithBitDOfTheSelectedRegister) {
    // 16 is bit D. Only the other register has it at first, so the first load must not queue the
    // second command.
    ASSERT_TRUE(profile::WriteString(Folder(kOther) / "Cassa.txt", "P5", "17", "16"));
    frmModPag& w = Open();
    Show(w, 3);
    Type(*w.txtP520, "Dropped");
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&P;#H;*3;", 1, 2.5}}));
    EXPECT_EQ(w.Chooser()->currentIndex(), -1) << "a load drops the entry shown";
    EXPECT_EQ(Text(*w.txtP520), "");
    EXPECT_EQ(Stored(3), Mode(3, "Mode 3", "008"));

    test::EndRun(w);
    // Now the selected register has bit D too, and a load queues the ticket table's command after
    // the one for the modes.
    SetP517(16);
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&P;#H;*3;", 1, 2.5}, {"*2;+4;&a;#H;*3;", 1, 2.5}}));

    test::EndRun(w);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*U;*3;", 1, 2.5}, {"*2;+4;*a;*3;", 1, 2.5}}));
    test::EndRun(w);
    SetP517(0);
    Show(w, 4);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*U;*3;", 1, 2.5}}));

    test::EndRun(w);
    // The amount is too large for its field. The entry shown is checked before a send, and its
    // refusal stops the commands as well.
    Type(*w.txtP523, "99999999");
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty()) << "a refused entry sends nothing";
    ExpectOtherFolderUntouched();
}

// While a run serves the other register, its folder is the one in use: the
// payment mode and denomination shown stay, and neither folder is written.
TEST_F(PaymentModesTest, WhileTheRunServesTheOtherRegisterNothingIsReadOrWritten) {
    frmModPag& w = Open();
    Show(w, 7, 2);
    Type(*w.txtTicketAmount, "3");
    // The send finds the amount of mode 7, denomination 2 edited and asks. Yes stores it in record
    // 15 + 2 = 17 before the run takes over.
    replies = {kMbResYes};
    Click(*w.cmdSend);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(StoredTicket(15 + 2), "0202000000300\r\n");
    // The copies are taken after that save, so a later difference can only come from the attempts
    // made during the run.
    const std::string modes = Table("ModPag.txt");
    const std::string tickets = Table("TicketAmount.txt");

    EXPECT_FALSE(w.isEnabled()) << "held while the run lasts";
    Choose(*w.cbxTagliTicket, 5);
    EXPECT_EQ(w.nCurTicket, 2);
    EXPECT_EQ(w.cbxTagliTicket->currentIndex(), 1);
    Choose(*w.Chooser(), 9);
    // Index 6 is still mode 7: the pick is put back, just as the denomination stays at index 1.
    EXPECT_EQ(w.Chooser()->currentIndex(), 6);
    Click(*w.cmdSave);
    EXPECT_EQ(Text(*w.txtTicketAmount), "3");
    EXPECT_EQ(Table("ModPag.txt"), modes);
    EXPECT_EQ(Table("TicketAmount.txt"), tickets);
    ExpectOtherFolderUntouched();

    // Once the run is over the kept entry can be edited and saved again without being picked anew.
    test::EndRun(w);
    Type(*w.txtTicketAmount, "4");
    Click(*w.cmdSave);
    EXPECT_EQ(StoredTicket(15 + 2), "0202000000400\r\n");
}

TEST_F(PaymentModesTest, TheTicketDataAreClearedWhateverIsShownAndAfterAFinishedRun) {
    frmModPag& w = Open();
    const std::vector<test::QueuedCmd> clear = {{"*2;+4;#d6:39;*3;", 0, 25}};
    for (int mode : {0, 3, 20}) {
        if (mode != 0) Show(w, mode);
        test::EndRun(w);
        Click(*w.cmdDelTicketData);
        EXPECT_EQ(Queued(), clear) << mode;
    }
    EXPECT_TRUE(boxes.empty()) << "no question";
    test::EndRun(w);
    // The finished mark on the register must not keep a new clear from being queued; the same
    // single command is expected.
    gaCasse[kSelected].bDone = true;  // served by a run that has ended
    Click(*w.cmdDelTicketData);
    EXPECT_EQ(Queued(), clear);
}

TEST_F(PaymentModesTest, TheKeyboardReachesEveryControlAndASwitchSavesAsking) {
    frmModPag& w = Open();
    Show(w, 6, 3);
    Picture(w, "frmModPag");
    test::WalkKeyboard(w, nullptr);
    Type(*w.txtTicketAmount, "4");
    CloseThenSwitch(w, K_FRMCAMERIERI);
    // Mode 6 is kind 1, so denomination 3 is record 3. The Yes given on the switch stores the 4 as
    // 400 hundredths.
    EXPECT_EQ(StoredTicket(3), "0103000000400\r\n");
}

}  // namespace payment_modes_test
}  // namespace corvadet::ui
