// The loyalty circuits window: the ten slots of circuit codes and loyalty
// lines, the subtotal's loyalty lines in their dialog, the load and send for a
// register with the loyalty extension.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/status.h"
#include "people_fixture.h"
#include "ui/support/run_end.h"
#include "platform/profile.h"
#include "ui/core/frmlineefid.h"
#include "ui/people/frmfidelizza.h"

namespace corvadet::ui {
namespace loyalty_test {

constexpr std::size_t kCirCliLength = 12;

// Slot(3, "0000001", "1") gives "0300000011" and CR LF: 2 + 7 + 1 + 2 = 12 bytes. Nothing is
// padded here, so the code must be passed in its full seven characters.
std::string Slot(int n, const std::string& code, const std::string& line) {
    return (n < 10 ? "0" : "") + std::to_string(n) + code + line + "\r\n";
}

// SubFid.txt: three loyalty lines, line k of type k, then CR LF.
std::string Line(char type, const std::string& step1) {
    // One line takes 1 + 1 + 8 + 40 = 50 bytes with its type first, so line k starts at offset 50
    // * k.
    return std::string(1, type) + "1" + step1 + std::string(40, '0');
}
const std::string kSubFid = Line('0', "00000100") + Line('1', "00000200") + Line('2', "00000300") + "\r\n";
const std::string kZeroLines = std::string(150, '0') + "\r\n";

class LoyaltyTest : public test::PeopleTest {
protected:
    // Hides the base class's template. It always writes ten slots; a test that needs a shorter
    // file calls PeopleTest::Open itself.
    frmFidelizza& Open() {
        WriteTable("CirCli.txt", 10, [](int n) { return Slot(n, "0000001", "1"); });
        test::WriteFile(Selected() / "SubFid.txt", kSubFid);
        SetExtension(true);
        return PeopleTest::Open<frmFidelizza>(K_FRMFIDELIZZA);
    }
    // The register's P019_1 with or without the loyalty extension (bit 0x40).
    static void SetExtension(bool on) {
        // Both values have bit 0x01 set and differ in bit 0x40 alone; the file gets them in
        // decimal, 65 or 1.
        const int value = on ? 0x41 : 0x01;
        // The setting is changed in the register's file and in the loaded configuration, so that
        // the two agree. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(profile::WriteString(Selected() / "Cassa.txt", "P0", "19_1", std::to_string(value)));
        gCassaConf.gnP019_1 = static_cast<std::int16_t>(value);
    }
    static std::string Stored(int n) { return Record("CirCli.txt", n, kCirCliLength); }
    static std::string Failure(int slot) {
        return GetLangText("frmFidelizza", "lblSlot") + " " + std::to_string(slot) + "-" + GetLangText("Errori", "8");
    }
};

TEST_F(LoyaltyTest, TenSlotsAreListedAndNoneIsShown) {
    // Three records only, to show that the count of ten does not come from the file.
    WriteTable("CirCli.txt", 3, [](int n) { return Slot(n, "0000001", "1"); });
    frmFidelizza& w = PeopleTest::Open<frmFidelizza>(K_FRMFIDELIZZA);
    EXPECT_EQ(FromQt(w.windowTitle()), GetLangText("frmFidelizza", "frmFidelizza"));
    ASSERT_EQ(w.Chooser()->count(), 10) << "always ten, whatever the file holds";
    EXPECT_EQ(FromQt(w.Chooser()->itemText(0)), "01");
    EXPECT_EQ(FromQt(w.Chooser()->itemText(2)), "03");
    EXPECT_EQ(w.Chooser()->currentIndex(), -1);
    EXPECT_EQ(Text(*w.txtCircolarita), "");
    const std::string before = Table("CirCli.txt");
    // With no slot shown there is no record to write, so the file must stay the same byte for
    // byte.
    Click(*w.cmdSave);
    EXPECT_EQ(Table("CirCli.txt"), before);
    Click(*w.cmdAzzera);
    EXPECT_EQ(Text(*w.txtCircolarita), "") << "no slot, nothing reset";
}

TEST_F(LoyaltyTest, ACircuitCodeIsDigitsAndStarsAndALineZeroToTwo) {
    frmFidelizza& w = Open();
    Choose(*w.Chooser(), 2);
    EXPECT_EQ(Text(*w.txtCircolarita), "0000001");
    struct Case {
        const char* code;
        const char* line;
        const char* stored;  // nullptr: refused
    };
    // Digits alone are filled with zeros on the left: "123" becomes "0000123". A code with a star
    // is filled with blanks on the right, "12*4" to "12*4" and three blanks, and an empty code is
    // stored as seven blanks.
    const Case cases[] = {
        {"123", "2", "030000123" "2"},   {"12*4", "0", "0312*4   " "0"}, {"", "1", "03       " "1"},
        {"12A", "1", nullptr},           {"123", "3", nullptr},          {"123", "A", nullptr},
        {"123", "", nullptr},
    };
    for (const Case& c : cases) {
        // Read again for each case, since the accepted cases before it have changed the record.
        const std::string before = Stored(3);
        Type(*w.txtCircolarita, c.code);
        Type(*w.txtLineaFid, c.line);
        Click(*w.cmdSave);
        if (c.stored != nullptr) {
            EXPECT_EQ(Stored(3), std::string(c.stored) + "\r\n") << c.code << " " << c.line;
        } else {
            EXPECT_EQ(Stored(3), before) << c.code << " " << c.line;
            EXPECT_EQ(Status(), Failure(3)) << c.code << " " << c.line;
        }
    }
}

TEST_F(LoyaltyTest, AResetIsWrittenByTheNextSaveAfterTheQuestion) {
    frmFidelizza& w = Open();
    Choose(*w.Chooser(), 4);
    // The reset fills only the boxes. The record follows when the slot is left and the question is
    // answered Yes.
    Click(*w.cmdAzzera);
    EXPECT_EQ(Text(*w.txtCircolarita), "0000000");
    EXPECT_EQ(Text(*w.txtLineaFid), "0");
    EXPECT_EQ(Stored(5), Slot(5, "0000001", "1")) << "nothing written yet";
    replies = {kMbResYes};
    // Choosing another slot is what triggers the save of slot 5.
    Choose(*w.Chooser(), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(5), Slot(5, "0000000", "0"));
}

// The run the lines start makes the other register current at once: the slot
// is saved before, into the selected register's folder, and nothing reaches
// the other's while the run serves it.
TEST_F(LoyaltyTest, SendQueuesTheCircuitsOnlyBehindASlotThatPassed) {
    frmFidelizza& w = Open();
    Choose(*w.Chooser(), 1);
    // "X" is neither a digit nor a star, so the slot cannot be saved. The first command, "^d", is
    // queued all the same, while "^f" is held back.
    Type(*w.txtCircolarita, "X");
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;^d;*3;", 1, 2.5}}));
    EXPECT_EQ(Stored(2), Slot(2, "0000001", "1"));

    // The slot stays shown after the run, so the next code is typed into slot 2 again.
    test::EndRun(w);
    Type(*w.txtCircolarita, "77");
    replies = {kMbResYes};
    Click(*w.cmdSend);
    // Now that the slot has passed, "^f" follows "^d" as a second entry of its own.
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;^d;*3;", 1, 2.5}, {"*2;+4;^f;*3;", 1, 2.5}}));
    EXPECT_EQ(Stored(2), Slot(2, "0000077", "1"));
    ExpectOtherFolderUntouched();

    // While the run serves the other register (its transfer window holds the
    // keyboard), a pick or Save by the mouse changes nothing.
    const std::string circuits = Table("CirCli.txt");
    EXPECT_FALSE(w.isEnabled()) << "held while the run lasts";
    Choose(*w.Chooser(), 4);
    // Still item 1: the pick made during the run was not taken.
    EXPECT_EQ(w.Chooser()->currentIndex(), 1);
    EXPECT_EQ(Text(*w.txtCircolarita), "77");
    Click(*w.cmdSave);
    EXPECT_EQ(Table("CirCli.txt"), circuits);
    ExpectOtherFolderUntouched();

    test::EndRun(w);
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<test::QueuedCmd>{{"*2;+4;^D;*3;", 1, 2.5}, {"*2;+4;^F;*3;", 1, 2.5}}));
    EXPECT_EQ(w.Chooser()->currentIndex(), 1) << "a load keeps the slot shown";
}

TEST_F(LoyaltyTest, WithoutTheLoyaltyExtensionNothingIsQueuedButSavesStillWrite) {
    frmFidelizza& w = Open();
    // Open turns the extension on, so it can be switched off only afterwards.
    SetExtension(false);
    Choose(*w.Chooser(), 0);
    Type(*w.txtCircolarita, "5");
    Click(*w.cmdLoad);
    Click(*w.cmdSend);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Stored(1), Slot(1, "0000001", "1")) << "a send that does nothing saves nothing";
    // Saving does not depend on the extension: the same edit that Send left alone is now written.
    Click(*w.cmdSave);
    EXPECT_EQ(Stored(1), Slot(1, "0000005", "1"));
    driver = [](QDialog& dialog) { dynamic_cast<frmLineeFid&>(dialog).cmdAnnulla_Click(); };
    // With the file gone, the lines handed to the dialog are blank. Even a cancelled dialog writes
    // the record back, so the file exists again with 150 blanks.
    std::filesystem::remove(Selected() / "SubFid.txt");
    Click(*w.cmdFidSbt);
    EXPECT_EQ(Table("SubFid.txt"), std::string(150, ' ') + "\r\n") << "the dialog's record is written back";
}

TEST_F(LoyaltyTest, TheSubtotalLinesAreRewrittenOnYesAndLeftAsTheyWereOnCancel) {
    frmFidelizza& w = Open();
    std::string source;
    driver = [&source](QDialog& dialog) {
        auto& lines = dynamic_cast<frmLineeFid&>(dialog);
        source = FromQt(lines.lblSourceDesc->text());
        // Setting the index from code does not count as a user's pick, so the handler that shows
        // the line is called by hand before its type is changed.
        lines.cbxLineaFid->setCurrentIndex(1);
        lines.cbxLineaFid_Click();
        lines.txtTipo->setText(QStringLiteral("2"));
        lines.cmdOk_Click();
    };
    replies = {kMbResYes};
    Click(*w.cmdFidSbt);
    EXPECT_EQ(source, GetLangText("frmLineeFid", "Subtotale"));
    EXPECT_EQ(boxes.size(), 1u);
    std::string changed = kSubFid;
    changed[50] = '2';
    EXPECT_EQ(Table("SubFid.txt"), changed);

    driver = [](QDialog& dialog) {
        auto& lines = dynamic_cast<frmLineeFid&>(dialog);
        lines.cbxLineaFid->setCurrentIndex(0);
        lines.cbxLineaFid_Click();
        lines.txtTipo->setText(QStringLiteral("1"));
        // The type was changed before the cancel, so the comparison below shows that the edit was
        // dropped.
        lines.cmdAnnulla_Click();
    };
    Click(*w.cmdFidSbt);
    EXPECT_EQ(Table("SubFid.txt"), changed);
}

TEST_F(LoyaltyTest, LinesThatCannotBeReadAreHandedInAsZeros) {
    frmFidelizza& w = Open();
    const std::filesystem::path file = Selected() / "SubFid.txt";
    std::filesystem::remove(file);
    // A directory under the file's name makes both the reading and the writing back fail.
    std::filesystem::create_directory(file);  // a file that cannot be read
    std::string handedIn;
    driver = [&handedIn](QDialog& dialog) {
        // The lines are collected while the dialog is open, before the cancel, to catch them as
        // they were handed in.
        for (const FidLineRec& line : gFidLines) handedIn += line.Bytes();
        dynamic_cast<frmLineeFid&>(dialog).cmdAnnulla_Click();
    };
    Click(*w.cmdFidSbt);
    // Unreadable lines arrive as zeros, unlike those of a missing file, which come out as blanks.
    EXPECT_EQ(handedIn + "\r\n", kZeroLines);
    // The failed writing back is reported in the status bar with the name of the file.
    EXPECT_EQ(Status(), GetLangText("frmLineeFid", "Subtotale") + "-" + GetLangText("Errori", "filewrite") +
                            " SubFid.txt");
}

TEST_F(LoyaltyTest, TheKeyboardReachesEveryControlAndASwitchSavesAsking) {
    frmFidelizza& w = Open();
    // A slot is chosen before the walk, so that the picture and the keyboard meet filled fields.
    Choose(*w.Chooser(), 5);
    Picture(w, "frmFidelizza");
    test::WalkKeyboard(w, nullptr);
    Type(*w.txtCircolarita, "42");
    CloseThenSwitch(w, K_FRMCAMERIERI);
    // "42" typed into slot 6 is stored as "0000042", its line unchanged.
    EXPECT_EQ(Stored(6), Slot(6, "0000042", "1"));
}

}  // namespace loyalty_test
}  // namespace corvadet::ui
