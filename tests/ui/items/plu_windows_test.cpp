// The PLU items and offers windows as the user meets them: opened from the
// navigator in the main window, an item shown, their picture, the keyboard
// walk, and the button back to the navigator.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "ui/items/frmgestofferte.h"
#include "ui/items/frmgestplu.h"
#include "ui/items/items_support.h"
#include "ui/items/plu_fixture.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmdocument.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace plu_windows_test {

class CodeWindowsTest : public test::PLUWindowsTest {
protected:
    template <class Window>
    Window& Open(std::string_view key) {
        auto& window = OpenForm<Window>(key);
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return window;
    }

    // Its buttons in view under its frames; the keyboard walk; Return queues nothing.
    void Walk(CodeEditor& window) {
        QPushButton* send = window.cmdSend;
        EXPECT_TRUE(window.rect().contains(QRect(send->mapTo(&window, QPoint(0, 0)), send->size())));
        test::WalkKeyboard(window, nullptr);
        EXPECT_TRUE(Queued().empty()) << "Return queued nothing";
    }
};

TEST_F(CodeWindowsTest, PLUItems) {
    test::WriteFile(Selected() / "PLU.txt", test::FileOf({test::Item("10", "Ten"), test::Item("20", "Twenty")}));
    auto& w = Open<frmGestPLU>(K_FRMGESTPLU);
    test::PickCode(w, 1);
    EXPECT_EQ(w.nEditState, 2);
    Picture(w, "frmGestPLU");
    Walk(w);
}

TEST_F(CodeWindowsTest, Offers) {
    test::PLUItem offer = test::Item("999999990007", "Seven");
    offer.g = "9";
    test::WriteFile(Selected() / "Offerte.txt", test::FileOf({offer}));
    auto& w = Open<frmGestOfferte>(K_FRMGESTOFFERTE);
    test::PickCode(w, 0);
    EXPECT_EQ(w.nEditState, 2);
    Picture(w, "frmGestOfferte");
    Walk(w);
}

// A keyboard's code and Enter reach the combo box, not its line edit: the
// new code shows its defaults, and Add stores it in the selected register's file.
TEST_F(CodeWindowsTest, ANewItemAndANewOfferAreAddedByTheirCodeAndEnter) {
    test::WriteFile(Selected() / "PLU.txt", test::FileOf({test::Item("10", "Ten"), test::Item("20", "Twenty")}));
    test::PLUItem seven = test::Item("999999990007", "Seven");
    seven.e = "00003";
    seven.g = "9";
    test::WriteFile(Selected() / "Offerte.txt", test::FileOf({seven}));
    struct Case {
        std::string_view key;
        const char* file;
        const char* code;
        const char* description;
        std::string record;  // as the register reads it
    };
    const Case cases[] = {
        {K_FRMGESTPLU, "PLU.txt", "30", "Thirty",
         "           30" "000000000" "001" "Thirty                        " "0000" "00000" "000000000" "9" "000"
         "00000" "00000" "\r\n"},
        {K_FRMGESTOFFERTE, "Offerte.txt", "8", "Eight",
         " 999999990008" "000000000" "001" "Eight                         " "0000" "00003" "000000000" "9" "000"
         "00000" "0    " "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = test::ReadFile(Selected() / c.file);
        auto& w = c.key == K_FRMGESTPLU ? static_cast<CodeEditor&>(Open<frmGestPLU>(c.key))
                                        : static_cast<CodeEditor&>(Open<frmGestOfferte>(c.key));
        test::ClickInto(*w.cbxCode);
        test::TypeText(c.code);
        test::TypeKey(Qt::Key_Return);
        EXPECT_EQ(w.nEditState, 4);
        EXPECT_TRUE(w.cmdAdd->isEnabled());
        QLineEdit* description = w.findChild<QLineEdit*>(QStringLiteral("txtP220C"));
        ASSERT_NE(description, nullptr);
        test::ReplaceText(*description, c.description);
        test::Click(w.cmdAdd);
        EXPECT_EQ(w.nEditState, 2);
        EXPECT_EQ(test::ReadFile(Selected() / c.file), before + c.record);
    }
    ExpectOtherFolderUntouched();
}

// The box comes once for the opening; the keys typed after it only keep the
// status bar saying where a register is enabled.
TEST_F(CodeWindowsTest, ARegisterNotEnabledIsToldOnceWhileACodeIsTyped) {
    Configure(kSelected, false);
    auto& w = Open<frmGestPLU>(K_FRMGESTPLU);
    test::ClickInto(*w.cbxCode);
    test::TypeText("1234567890");
    test::TypeKey(Qt::Key_Return);
    const std::string told =
        "The selected register is not enabled: tick its \"Enabled\" box in the Communication window.";
    EXPECT_EQ(Prompts(), std::vector<std::string>{told});
    EXPECT_EQ(Ui().StatusText(), told);
    EXPECT_EQ(w.nEditState, 4);
    EXPECT_FALSE(w.cmdLoad->isEnabled());
    EXPECT_FALSE(w.cmdSend->isEnabled());
}

// The deletion in the register runs over every enabled register, but only
// from a selected register that is enabled, as Load and Send do.
TEST_F(CodeWindowsTest, ADeletionWithTheSelectedRegisterNotEnabledReachesNoRegister) {
    Configure(kSelected, false);
    for (std::string_view key : {K_FRMGESTPLU, K_FRMGESTOFFERTE, K_FRMFMULT}) {
        SCOPED_TRACE(key);
        auto& w = OpenForm<ChildWindow>(key);
        auto* deletion = w.findChild<QPushButton*>(QStringLiteral("cmdDelArc"));
        ASSERT_NE(deletion, nullptr);
        boxes.clear();
        replies = {kMbResYes, kMbResYes};
        test::Click(deletion);
        EXPECT_EQ(Prompts(), std::vector<std::string>{GetLangText("Msg", "82")}) << "no question, nothing queued";
        EXPECT_TRUE(Queued().empty());
        EXPECT_EQ(gCassaDir, Selected()) << "no run started";
    }
    ExpectOtherFolderUntouched();
}

TEST_F(CodeWindowsTest, TheRefreshAfterALoadReadsTheFilesAgain) {
    auto& plu = Open<frmGestPLU>(K_FRMGESTPLU);
    EXPECT_EQ(plu.Rows().RowCount(), 0);
    test::WriteFile(Selected() / "PLU.txt", test::FileOf({test::Item("10"), test::Item("20")}));
    RefreshFormKey();
    EXPECT_EQ(test::ComboItems(plu), (std::vector<std::string>{"10", "20"}));

    auto& offers = Open<frmGestOfferte>(K_FRMGESTOFFERTE);
    test::PLUItem offer = test::Item("999999990003");
    offer.g = "9";
    test::WriteFile(Selected() / "Offerte.txt", test::FileOf({offer}));
    RefreshFormKey();
    EXPECT_EQ(test::ComboItems(offers), std::vector<std::string>{"3"});
}

TEST_F(CodeWindowsTest, TheNavigatorButtonHandsTheKeyboardBack) {
    auto& window = Open<frmGestPLU>(K_FRMGESTPLU);
    QMdiArea* area = window.SubWindow()->mdiArea();
    area->setActiveSubWindow(window.SubWindow());
    test::Click(window.cmdConfForm);
    EXPECT_EQ(area->activeSubWindow(), gfrmDocument->SubWindow());
}

}  // namespace plu_windows_test
}  // namespace corvadet::ui
