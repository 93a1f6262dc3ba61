// The phone book window, opened from the tools menu and worked by keyboard:
// what it lists, what typing and choosing a name enable, and PhoneBook.ini
// byte for byte after Add, Modify and Delete.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runmode.h"
#include "link/phonebookini.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/main/frmphonebook.h"
#include "ui/support/keyboard.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

using Strings = std::vector<std::string>;

class PhoneBookTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        gPhoneBookIni = dir_ / "PhoneBook.ini";
    }
    void TearDown() override {
        delete PhoneBookWindow();
        WindowTest::TearDown();
    }

    // The book holding `section` (none at all when null), then the window from the menu.
    frmPhoneBook& Open(const char* section) {
        if (section != nullptr) test::WriteFile(gPhoneBookIni, std::string("[PhoneBook]\r\n") + section);
        if (host_->MainWindow() == nullptr) OpenMain();
        RunMenuEntry("mnuPhoneBook");
        frmPhoneBook* window = PhoneBookWindow();
        if (window == nullptr) throw std::runtime_error("the phone book did not open");
        return *window;
    }

    static Strings Listed(const frmPhoneBook& w) {
        Strings names;
        for (int i = 0; i < w.cbxConnection->count(); ++i) names.push_back(FromQt(w.cbxConnection->itemText(i)));
        return names;
    }

    // Types into the name box as a user does: the box takes the focus, its text is replaced.
    static void TypeName(frmPhoneBook& w, const QString& text) { test::ReplaceText(*w.cbxConnection, FromQt(text)); }
    static void TypeNumber(frmPhoneBook& w, const QString& text) { test::ReplaceText(*w.txtPhoneNumber, FromQt(text)); }
    // Chooses the n-th name of the list (from 0) with the arrow keys.
    static void Choose(frmPhoneBook& w, int n) {
        test::ClickInto(*w.cbxConnection);
        for (int i = 0; i <= n; ++i) test::TypeKey(Qt::Key_Down);
    }
    // Presses a button from the keyboard: the focus on it, then Space.
    static void Press(QPushButton* button) {
        ASSERT_TRUE(button->isEnabled()) << test::Describe(button);
        button->setFocus(Qt::TabFocusReason);
        test::TypeKey(Qt::Key_Space);
    }

    // Which of the number box, Add, Modify and Delete can be used, as "NAMD" with "-" for each that cannot.
    static std::string Usable(const frmPhoneBook& w) {
        std::string s;
        s += w.txtPhoneNumber->isEnabled() ? 'N' : '-';
        s += w.cmdAdd->isEnabled() ? 'A' : '-';
        s += w.cmdModify->isEnabled() ? 'M' : '-';
        s += w.cmdDelete->isEnabled() ? 'D' : '-';
        return s;
    }
};

TEST_F(PhoneBookTest, OpensWithNothingChosenAndIsUsedByKeyboard) {
    frmPhoneBook& w = Open("1=Shop|0123\r\n2=Depot|0456\r\n");
    EXPECT_EQ(FromQt(w.windowTitle()), "Phone book");
    EXPECT_EQ(FromQt(w.cmdAdd->text()), "&Add");
    EXPECT_EQ(FromQt(LabelText(w.lblPhoneNumber->text())), "Number");
    EXPECT_EQ(w.lblPhoneNumber->buddy(), w.txtPhoneNumber);
    EXPECT_EQ(w.cbxConnection->currentIndex(), -1);
    EXPECT_EQ(w.cbxConnection->currentText(), QString());
    EXPECT_EQ(Usable(w), "----");
    EXPECT_EQ(w.cbxConnection->completer(), nullptr);
    EXPECT_FALSE(test::SaveScreenshot(w, "frmPhoneBook").empty());
    // Its buttons write the book: none is pressed by Return. OK only closes: Escape does too.
    test::WalkKeyboard(w, nullptr);
    test::Press(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PhoneBookTest, AddWritesTheFirstDeletedOrMissingKey) {
    const struct {
        const char* what;
        const char* book;  // null: no file
        Strings listed;
        std::string after;
    } cases[] = {
        {"a deleted entry is reused", "1=Shop|0123\r\n2=|\r\n3=Depot|0456\r\n", {"Shop", "Depot"},
         "[PhoneBook]\r\n1=Shop|0123\r\n2=Home|0789\r\n3=Depot|0456\r\n"},
        {"none deleted: one past the last", "1=Shop|0123\r\n2=Depot|0456\r\n", {"Shop", "Depot"},
         "[PhoneBook]\r\n1=Shop|0123\r\n2=Depot|0456\r\n3=Home|0789\r\n"},
        {"a gap ends the book", "1=Shop|0123\r\n3=Depot|0456\r\n", {"Shop"},
         "[PhoneBook]\r\n1=Shop|0123\r\n3=Depot|0456\r\n2=Home|0789\r\n"},
        {"no book yet", nullptr, {}, "[PhoneBook]\r\n1=Home|0789\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(gPhoneBookIni);
        delete PhoneBookWindow();
        frmPhoneBook& w = Open(c.book);
        EXPECT_EQ(Listed(w), c.listed);
        TypeName(w, QStringLiteral("Home"));
        EXPECT_EQ(Usable(w), "NA--") << "a new name";
        TypeNumber(w, QStringLiteral("0789"));
        Press(w.cmdAdd);
        EXPECT_EQ(test::ReadFile(gPhoneBookIni), c.after);
        Strings listed = c.listed;
        listed.push_back("Home");
        EXPECT_EQ(Listed(w), listed);
        EXPECT_EQ(Usable(w), "N-MD");
    }
}

TEST_F(PhoneBookTest, TypingLooksTheNameUpAsWritten) {
    frmPhoneBook& w = Open("1=Shop|0123\r\n2=|\r\n3=Depot|0456\r\n");
    const struct {
        const char* typed;
        const char* shown;  // the name box after typing
        const char* number;
        const char* usable;
    } cases[] = {
        {"Depot", "Depot", "0456", "N--D"},  // found: its number, to delete
        {"depot", "depot", "", "NA--"},      // case counts: a new name
        {"De|pot", "Depot", "0456", "N--D"}, // a bar cannot be typed
        {"", "", "", "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeName(w, QString::fromLatin1(c.typed));
        EXPECT_EQ(FromQt(w.cbxConnection->currentText()), c.shown);
        EXPECT_EQ(FromQt(w.txtPhoneNumber->text()), c.number);
        EXPECT_EQ(Usable(w), c.usable);
    }
    // Leaving the box after typing a listed name chooses nothing: typing runs only its own handler.
    TypeName(w, QStringLiteral("Shop"));
    test::TypeKey(Qt::Key_Tab);
    EXPECT_EQ(Usable(w), "N--D");

    // Name and number are kept to what a read of the file returns whole.
    TypeName(w, QString(80, u'n'));
    EXPECT_EQ(w.cbxConnection->currentText().size(), kPhoneBookNameMax);
    TypeNumber(w, QString(80, u'5'));
    EXPECT_EQ(w.txtPhoneNumber->text().size(), kPhoneBookNumberMax);
}

TEST_F(PhoneBookTest, ModifyWritesTheChosenEntryInPlace) {
    frmPhoneBook& w = Open("1=Shop|0123\r\n2=Depot|0456\r\n");
    Choose(w, 1);
    EXPECT_EQ(FromQt(w.cbxConnection->currentText()), "Depot");
    EXPECT_EQ(FromQt(w.txtPhoneNumber->text()), "0456");
    EXPECT_EQ(Usable(w), "N-MD");
    TypeNumber(w, QStringLiteral("0999"));
    Press(w.cmdModify);
    EXPECT_EQ(test::ReadFile(gPhoneBookIni), "[PhoneBook]\r\n1=Shop|0123\r\n2=Depot|0999\r\n");
    EXPECT_EQ(Usable(w), "N--D");
}

TEST_F(PhoneBookTest, DeleteLeavesTheKeySoTheLaterEntriesStayReachable) {
    frmPhoneBook& w = Open("1=Shop|0123\r\n2=Depot|0456\r\n3=Far|999\r\n");
    Choose(w, 0);
    EXPECT_EQ(FromQt(w.txtPhoneNumber->text()), "0123");
    Press(w.cmdDelete);
    EXPECT_EQ(test::ReadFile(gPhoneBookIni), "[PhoneBook]\r\n1=|\r\n2=Depot|0456\r\n3=Far|999\r\n");
    EXPECT_EQ(Listed(w), (Strings{"Depot", "Far"}));
    EXPECT_EQ(w.cbxConnection->currentIndex(), -1);
    EXPECT_EQ(w.cbxConnection->currentText(), QString());
    EXPECT_EQ(w.txtPhoneNumber->text(), QString());
    EXPECT_EQ(Usable(w), "----");
    EXPECT_EQ(GetNumber(3), "999");

    // Opened again: the deleted entry is not listed, the later ones are.
    w.close();
    delete PhoneBookWindow();
    EXPECT_EQ(Listed(Open(nullptr)), (Strings{"Depot", "Far"}));
}

TEST_F(PhoneBookTest, ABookThatCannotBeWrittenSaysSoAndListsNothingNew) {
    frmPhoneBook& w = Open("1=Shop|0123\r\n");
    // The file's folder turns out to be a file: nothing can be written there.
    test::WriteFile(dir_ / "blocked", "");
    gPhoneBookIni = dir_ / "blocked" / "PhoneBook.ini";
    TypeName(w, QStringLiteral("Home"));
    TypeNumber(w, QStringLiteral("0789"));
    Press(w.cmdAdd);
    EXPECT_EQ(Prompts(), Strings{"the phone book could not be saved"});
    EXPECT_EQ(Listed(w), Strings{"Shop"});
    EXPECT_EQ(Usable(w), "NA--") << "Add may be tried again";
}

}  // namespace
}  // namespace corvadet::ui
