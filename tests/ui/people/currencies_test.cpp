// The currencies window: the rate, setting and text of one currency, its load
// and send, and the program's currency decimals, applied as they are typed.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/formkeys.h"
#include "core/globals.h"
#include "core/money.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "platform/profile.h"
#include "ui/people/frmmodpag.h"
#include "ui/people/frmvalute.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace currencies_test {

// 1 for the number, 15 for the rate, 1 for the setting, 8 for the text and 2 for CR LF.
constexpr std::size_t kValutaLength = 27;

// Record n of Valute.txt: number, rate in 15, setting, text in 8, CR LF.
std::string Currency(int n, const std::string& rate, const std::string& setting, const std::string& text) {
    // The number must have one digit and the text at most 8 characters. A longer text would wrap
    // the unsigned 8 - size() round to a huge length, and the string constructor would throw.
    return std::to_string(n) + rate + setting + text + std::string(8 - text.size(), ' ') + "\r\n";
}

class CurrenciesTest : public test::PeopleTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    // Some tests switch the separator to a comma. It is a global, so it is put back here for the
    // tests that follow.
    void TearDown() override {
        gDecSep = '.';
        PeopleTest::TearDown();
    }
    // The rates are written with a comma although the tests start with a point, so a rate that is
    // shown with a point has been converted on the way. The table is rewritten on every call,
    // which also undoes earlier saves.
    frmValute& Open() {
        WriteTable("Valute.txt", 4, [](int n) { return Currency(n, "000000,00000000", "0", "CUR" + std::to_string(n)); });
        return PeopleTest::Open<frmValute>(K_FRMVALUTE);
    }
    static std::string Stored(int n) { return Record("Valute.txt", n, kValutaLength); }
    // The default tells a key that is missing from one that holds 0.
    static std::string StoredDecimals() { return profile::GetString(BaseConfigIni(), "Locale", "CurrencyDecimals", "absent"); }
};

TEST_F(CurrenciesTest, ARateIsStoredWithSixIntegerDigitsAndTheLocalesSeparator) {
    frmValute& w = Open();
    ASSERT_EQ(w.Chooser()->count(), 4);
    EXPECT_EQ(FromQt(w.Chooser()->itemText(3)), "4");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    Choose(*w.Chooser(), 1);
    EXPECT_EQ(Text(*w.txtP530), "000000.00000000");
    EXPECT_EQ(Text(*w.txtP531), "CUR2");
    // Four integer digits are filled up to six and two decimals to eight, so 1936.27 is stored as
    // 001936.27000000, 15 characters in all.
    Type(*w.txtP530, "1936.27");
    Type(*w.txtP531, "Lire");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(2), Currency(2, "001936.27000000", "0", "Lire"));

    // With the other separator in force the same rate is typed and stored with a comma, without
    // opening the window again.
    gDecSep = ',';
    Type(*w.txtP530, "1936,27");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(2), Currency(2, "001936,27000000", "0", "Lire"));
}

TEST_F(CurrenciesTest, AStoredRateIsReadWithEitherSeparator) {
    frmValute& w = Open();
    test::WriteFile(Selected() / "Valute.txt", Currency(1, "001936,27000000", "0", "A") +
                                                  Currency(2, "000012.50000000", "0", "B"));
    // The file was replaced behind the open window, so the window must read it again before a
    // currency is chosen.
    w.ShowConf();
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(Text(*w.txtP530), "001936.27000000");
    Choose(*w.Chooser(), 1);
    EXPECT_EQ(Text(*w.txtP530), "000012.50000000");
    Click(*w.cmdSave);
    Choose(*w.Chooser(), 0);
    // Nothing was typed, yet the save rewrites the rate: the comma of the file becomes the point
    // in force and the digits stay.
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(1), Currency(1, "001936.27000000", "0", "A")) << "the rate kept, not read as 0";
}

TEST_F(CurrenciesTest, ARateTheFieldCannotHoldIsRefused) {
    frmValute& w = Open();
    Choose(*w.Chooser(), 2);
    const std::string before = Stored(3);
    // "1000000" has seven integer digits where the field holds six, and "1,5" uses the separator
    // that is not in force. The text is changed each time as well, to show that a refused rate
    // holds back the whole record.
    for (const char* refused : {"", "x", "-1", "1000000", "1,5"}) {
        Type(*w.txtP530, refused);
        Type(*w.txtP531, "Changed");
        Click(*w.cmdSave);
        EXPECT_EQ(Stored(3), before) << refused;
        EXPECT_EQ(Status(), GetLangText("19", "5") + " 3-" + GetLangText("Errori", "8")) << refused;
    }
    // The largest rate the field holds, with all 14 digits used. The text typed in the last
    // refused round is still in its box and is saved with it.
    Type(*w.txtP530, "999999.99999999");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(3), Currency(3, "999999.99999999", "0", "Changed"));
}

TEST_F(CurrenciesTest, TheSettingIsZeroUnlessItIsTwo) {
    frmValute& w = Open();
    // Currency 1 holds a blank in place of a setting. It is shown as 0, and saving it writes that
    // 0 into the record.
    test::WriteFile(Selected() / "Valute.txt", Currency(1, "000001.00000000", " ", "A") +
                                                  Currency(2, "000001.00000000", "2", "B"));
    w.ShowConf();
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(FromQt(w.cbxP532->currentText()), "0");
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(1), Currency(1, "000001.00000000", "0", "A"));
    Choose(*w.Chooser(), 1);
    EXPECT_EQ(FromQt(w.cbxP532->currentText()), "2");
    // The setting is changed without any typing, and leaving the currency must still notice it and
    // ask.
    w.cbxP532->setCurrentIndex(0);
    replies = {kMbResYes};
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(boxes.size(), 1u) << "a changed setting asks";
    EXPECT_EQ(Stored(2), Currency(2, "000001.00000000", "0", "B"));
}

TEST_F(CurrenciesTest, TheDecimalsApplyAtOnceToEveryWindowAndAreKept) {
    frmValute& w = Open();
    EXPECT_EQ(StoredDecimals(), "0") << "the opening applies the stored value again";
    // Three decimals make a scale of 10 * 10 * 10 = 1000, and both the stored key and the scale
    // follow the typing, with no Save.
    Type(*w.txtCurrencyDecimals, "3");
    EXPECT_EQ(StoredDecimals(), "3") << "before any button";
    EXPECT_EQ(glMoneyScale, 1000);

    test::WriteFile(Selected() / "ModPag.txt",
                    "01Cash" + std::string(26, ' ') + "008" + "00012345" + "00000000" + "0000\r\n");
    auto& modes = PeopleTest::Open<frmModPag>(K_FRMMODPAG);
    // The stored 00012345 counts minor units, so at a scale of 1000 it is shown as 12.345.
    Choose(*modes.Chooser(), 0);
    EXPECT_EQ(Text(*modes.txtP522), "12.345");
    gDecSep = ',';
    // Showing the entry again is enough to pick up the new separator; the window stays open.
    modes.ShowEntry("1");
    EXPECT_EQ(Text(*modes.txtP522), "12,345");

    auto& again = PeopleTest::Open<frmValute>(K_FRMVALUTE);
    EXPECT_EQ(Text(*again.txtCurrencyDecimals), "3");
    // An emptied box counts as 0 decimals, which gives a scale of 1.
    Type(*again.txtCurrencyDecimals, "");
    EXPECT_EQ(StoredDecimals(), "0");
    EXPECT_EQ(glMoneyScale, 1);
}

TEST_F(CurrenciesTest, WithNoStoredDecimalsTheOpeningKeepsTheOnesInForce) {
    // The section is deleted before the main window opens and again after it, so that the
    // currencies window finds no stored decimals whatever the opening in between did.
    ASSERT_TRUE(profile::DeleteSection(BaseConfigIni(), "Locale"));
    OpenMain(kOlderModel);
    ASSERT_TRUE(profile::DeleteSection(BaseConfigIni(), "Locale"));
    // Scale and mask are set together so that they agree on two decimals. The window must take its
    // 2 from them and write nothing to the ini file.
    glMoneyScale = 100;
    gMoneyMask = "0.00";
    frmValute& w = Open();
    EXPECT_EQ(Text(*w.txtCurrencyDecimals), "2");
    EXPECT_EQ(glMoneyScale, 100);
    EXPECT_EQ(StoredDecimals(), "absent");
}

TEST_F(CurrenciesTest, LoadKeepsTheCurrencyShownAndSendNeedsCapabilityEleven) {
    frmValute& w = Open();
    Choose(*w.Chooser(), 0);
    Type(*w.txtP531, "Kept");
    // The typed text isn't saved yet. The load must leave both the choice and that text in place.
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;&s;#H;*3;", 1, 2.5}}));
    EXPECT_EQ(w.Chooser()->currentIndex(), 0);
    EXPECT_EQ(Text(*w.txtP531), "Kept");

    test::EndRun(w);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;*P;*3;", 1, 2.5}}));
    // After the send the typed text is in the table, and the rate, written with a comma by Open(),
    // now has the point.
    EXPECT_EQ(Stored(1), Currency(1, "000000.00000000", "0", "Kept"));

    test::EndRun(w);
    // The entry shown is in order, so only the capability of the model can keep the queue empty.
    ConfigLevel::Instance().InitOffLine(114, "Z020036");  // a late model: no currencies to send
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(CurrenciesTest, TheKeyboardReachesEveryControlAndASwitchSavesAsking) {
    frmValute& w = Open();
    Choose(*w.Chooser(), 0);
    Picture(w, "frmValute");
    test::WalkKeyboard(w, nullptr);
    Type(*w.txtP531, "Euro");
    CloseThenSwitch(w, K_FRMCAMERIERI);
    // The text starts after the number, the rate and the setting, at 1 + 15 + 1 = 17, and is
    // filled with blanks to 8.
    EXPECT_EQ(Stored(1).substr(17, 8), "Euro    ");
}

}  // namespace currencies_test
}  // namespace corvadet::ui
