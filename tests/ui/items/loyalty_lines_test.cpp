// The loyalty-lines dialog opened from the departments window: what each
// line stores and shows, the checks that keep the user on a line, when the
// lines come back, and RepFid.txt after it closes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/money.h"
#include "ui/core/frmlineefid.h"
#include "ui/items/departments_fixture.h"
#include "ui/support/screenshot.h"
#include "ui/support/typing.h"
#include "ui/support/test_locale.h"

namespace corvadet::ui {
namespace {

// One loyalty line from its fields as the file holds them.
std::string Line(const char* type, const char* calculation, const char* step1, const char* step2,
                 const char* threshold1, const char* threshold2, const char* value1, const char* value2) {
    // The std::string around the first argument makes the whole chain a string concatenation; two
    // char pointers cannot be added. The arguments stand in file order: one character of type, one
    // of calculation, then six fields of eight digits, 50 characters in all. Nothing checks the
    // widths, so a short literal would shift the fields after it.
    return std::string(type) + calculation + step1 + step2 + threshold1 + threshold2 + value1 + value2;
}

const std::string kZeroLine = Line("0", "0", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000");
// Every field holds a different value, so a field lost or swapped with another on the way through
// the dialog changes the bytes compared.
const std::string kLine1 = Line("1", "2", "00000500", "00001000", "00002000", "00003000", "00000004", "00000005");

class LoyaltyLines : public test::DepartmentsTest {
    // The values typed and shown here are written with the point of the C
    // locale; the comma locale has tests of its own.
    test::TestLocale cLocale_{"C"};

protected:
    void SetUp() override {
        DepartmentsTest::SetUp();
        // With two decimals a step typed as 3 is stored as 300; the expected steps below depend on
        // it.
        SetCurrencyDec(2);
        WriteReparti(Records(6));
    }

    static std::string RepFid() { return test::ReadFile(gCassaDir / "RepFid.txt"); }
    // A record is the department number in four digits, three lines of 50 characters and CR LF,
    // 156 bytes.
    static std::string Record(const char* number, const std::string& a, const std::string& b, const std::string& c) {
        return std::string(number) + a + b + c + "\r\n";
    }

    // Opens the dialog on department n; `play` plays the user in it.
    void OpenLines(int n, std::function<void(frmLineeFid&)> play) {
        // The departments window is opened once per test. A second OpenLines goes through the same
        // window, so it also shows what the window kept from the first.
        frmReparti& w = window_ != nullptr ? *window_ : Open();
        window_ = &w;
        Pick(w, n);
        // The driver must be set before the click that opens the dialog. The cast to a reference
        // throws if some other dialog comes up, so play never runs on the wrong one.
        driver = [play](QDialog& dialog) { play(dynamic_cast<frmLineeFid&>(dialog)); };
        // The tests read the variables that play captured by reference straight after this call,
        // so play has to be over when the click returns.
        Click(w.cmdRepFid);
    }

    static void PickLine(frmLineeFid& d, int line) {
        d.cbxLineaFid->setCurrentIndex(line);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is
        // sent by hand once the index is in place. Lines count from 0.
        emit d.cbxLineaFid->activated(line);
    }

    frmReparti* window_ = nullptr;
};

TEST_F(LoyaltyLines, APercentageIsStoredInHundredthsAndShownWithTwoDecimals) {
    test::WriteFile(gCassaDir / "RepFid.txt", Record("0001", kZeroLine, kZeroLine, kZeroLine));
    replies = {kMbResYes};
    OpenLines(1, [](frmLineeFid& d) {
        EXPECT_FALSE(d.txtTipo->isEnabled()) << "no line selected at the start";
        EXPECT_EQ(d.lblSourceDesc->text(), QStringLiteral("Loyalty lines of the department"));
        PickLine(d, 0);
        Type(d.txtTipo, "2");
        Type(d.txtValore1, "12.5");
        test::SaveScreenshot(d, "frmLineeFid");
        Click(d.cmdOk);
    });
    // With type 2 the value is a percentage: 12.5 times 100 is 1250, filled with zeros to eight
    // digits.
    const std::string line = Line("2", "0", "00000000", "00000000", "00000000", "00000000", "00001250", "00000000");
    EXPECT_EQ(RepFid(), Record("0001", line, kZeroLine, kZeroLine));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"});

    QString shown;
    // The second opening reads the stored 1250 back, which shows as 12.50 and not as the 12.5 that
    // was typed.
    OpenLines(1, [&shown](frmLineeFid& d) {
        PickLine(d, 0);
        shown = d.txtValore1->text();
    });
    EXPECT_EQ(shown, QStringLiteral("12.50"));
}

TEST_F(LoyaltyLines, AValueOutOfRangeKeepsTheUserOnTheLineAndStoresTheFieldsThatPassed) {
    const std::string file = Record("0001", kZeroLine, kLine1, kZeroLine);
    test::WriteFile(gCassaDir / "RepFid.txt", file);
    std::string kept;
    int stayedOn = -1;
    std::string status;
    OpenLines(1, [&](frmLineeFid& d) {
        PickLine(d, 0);
        Type(d.txtTipo, "2");
        Type(d.txtStep1, "3");
        // One hundredth above 100, the smallest step past a full percentage that two decimals can
        // express.
        Type(d.txtValore1, "100.01");
        PickLine(d, 1);
        stayedOn = d.cbxLineaFid->currentIndex();
        // Taken before OK is clicked, so the text is the one set by the refused change of line.
        status = Status();
        kept = d.WorkingCopy()[0].Bytes();
        Click(d.cmdOk);  // refused again: the dialog stays
        EXPECT_TRUE(d.isVisible());
        Click(d.cmdAnnulla);
    });
    EXPECT_EQ(stayedOn, 0);
    EXPECT_EQ(status, "Line 0-value out of range");
    // Type 2 and step 3 (stored as 300) passed and are in the working copy; the refused value
    // leaves its field at zero.
    EXPECT_EQ(kept, Line("2", "0", "00000300", "00000000", "00000000", "00000000", "00000000", "00000000"));
    EXPECT_EQ(RepFid(), file) << "Cancel drops every edit";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LoyaltyLines, WholeValuesRoundHalvesToEven) {
    test::WriteFile(gCassaDir / "RepFid.txt", Record("0001", kZeroLine, kZeroLine, kZeroLine));
    replies = {kMbResYes};
    OpenLines(1, [](frmLineeFid& d) {
        PickLine(d, 2);
        Type(d.txtTipo, "0");
        Type(d.txtValore1, "12.5");
        Type(d.txtValore2, "13.5");
        Click(d.cmdOk);
    });
    // With type 0 the values are whole numbers. 12.5 gives 12, where rounding halves up would give
    // 13; 13.5 gives 14, where cutting the decimals would give 13.
    const std::string line = Line("0", "0", "00000000", "00000000", "00000000", "00000000", "00000012", "00000014");
    EXPECT_EQ(RepFid(), Record("0001", kZeroLine, kZeroLine, line));
}

TEST_F(LoyaltyLines, TheLargestStepShowsWholeAndComesBackUnchanged) {
    const std::string line = Line("0", "0", "99999999", "00000000", "00000000", "00000000", "00000000", "00000000");
    const std::string file = Record("0001", line, kZeroLine, kZeroLine);
    test::WriteFile(gCassaDir / "RepFid.txt", file);
    QString shown;
    OpenLines(1, [&shown](frmLineeFid& d) {
        PickLine(d, 0);
        shown = d.txtStep1->text();
        Click(d.cmdOk);
    });
    // Eight nines over 100 take nine characters with the point. A box that held only eight would
    // cut the last digit, and OK would then see a change.
    EXPECT_EQ(shown, QStringLiteral("999999.99"));
    EXPECT_TRUE(boxes.empty()) << "nothing changed: no question";
    EXPECT_EQ(RepFid(), file);
}

TEST_F(LoyaltyLines, TheLinesComeBackUnchangedUnlessConfirmed) {
    const std::string file = Record("0001", kLine1, kLine1, kLine1);
    test::WriteFile(gCassaDir / "RepFid.txt", file);
    const std::vector<std::pair<const char*, std::function<void(frmLineeFid&)>>> ways = {
        {"OK with no line", [](frmLineeFid& d) { Click(d.cmdOk); }},
        {"Cancel", [](frmLineeFid& d) {
             PickLine(d, 1);
             Click(d.cmdClear);
             Click(d.cmdAnnulla);
         }},
        {"the close box", [](frmLineeFid& d) {
             PickLine(d, 1);
             Click(d.cmdClear);
             d.close();
         }},
        {"No", [](frmLineeFid& d) {
             PickLine(d, 1);
             Click(d.cmdClear);
             // This way gets as far as the question, because the cleared line differs from the
             // file; the reply No drops the change.
             Click(d.cmdOk);
         }},
    };
    for (const auto& [what, play] : ways) {
        boxes.clear();
        replies = {kMbResNo};
        OpenLines(1, play);
        EXPECT_EQ(RepFid(), file) << what;
    }
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Save the changes?"}) << "only No was asked";
}

TEST_F(LoyaltyLines, KeyboardReturnConfirmsAndEscapeCancels) {
    const std::string file = Record("0001", kLine1, kLine1, kLine1);
    test::WriteFile(gCassaDir / "RepFid.txt", file);
    bool closedByReturn = false;
    OpenLines(1, [&closedByReturn](frmLineeFid& d) {
        EXPECT_TRUE(d.cmdOk->isDefault());
        // In a QDialog an auto-default button becomes the default while it has the focus, so
        // Return on Clear or Cancel would press that button instead of OK.
        for (QPushButton* button : {d.cmdClear, d.cmdAnnulla}) EXPECT_FALSE(button->autoDefault());
        for (QLabel* label : {d.lblTipo, d.lblCalcolo, d.lblStep1, d.lblStep2, d.lblSoglia1, d.lblSoglia2,
                              d.lblValore1, d.lblValore2, d.lblLineaFid}) {
            EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
        }
        PickLine(d, 0);
        test::ClickInto(*d.txtValore1);
        test::TypeKey(Qt::Key_Return);
        // Read inside play, while the dialog is certain to exist.
        closedByReturn = !d.isVisible() && d.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(closedByReturn);
    bool cancelled = false;
    OpenLines(1, [&cancelled](frmLineeFid& d) {
        PickLine(d, 2);
        // The line is changed first, so that Escape has something to drop.
        Click(d.cmdClear);
        test::ClickInto(*d.txtTipo);
        test::TypeKey(Qt::Key_Escape);
        cancelled = !d.isVisible() && d.result() == QDialog::Rejected;
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(RepFid(), file);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LoyaltyLines, LinesThatCannotBeReadAreHandedInAsZeros) {
    test::WriteFile(gCassaDir / "RepFid.txt", Record("0001", kLine1, kLine1, kLine1));
    OpenLines(1, [](frmLineeFid& d) { Click(d.cmdOk); });
    std::filesystem::remove(gCassaDir / "RepFid.txt");
    // A directory under the file's name makes both the read and the later write fail, while the
    // path still exists.
    std::filesystem::create_directory(gCassaDir / "RepFid.txt");
    std::vector<std::string> handedIn;
    OpenLines(2, [&handedIn](frmLineeFid& d) {
        for (const FidLineRec& line : d.WorkingCopy()) handedIn.push_back(line.Bytes());
        Click(d.cmdOk);
    });
    EXPECT_EQ(handedIn, (std::vector<std::string>{kZeroLine, kZeroLine, kZeroLine}));
    // No field was edited, yet OK still leads to a write, and its failure is reported for
    // department 2.
    EXPECT_EQ(Status(), "Department 2-file not written: RepFid.txt");
}

}  // namespace
}  // namespace corvadet::ui
