// The PLU items and offers windows as the user meets them: opened from the
// navigator in the main window, an item shown, their picture, the keyboard
// walk, and the button back to the navigator.
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "ui/items/frmgestofferte.h"
#include "ui/items/frmgestplu.h"
#include "ui/items/items_support.h"
#include "ui/items/plu_fixture.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmdocument.h"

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
    test::WriteFile(Folder(0) / "PLU.txt", test::FileOf({test::Item("10", "Ten"), test::Item("20", "Twenty")}));
    auto& w = Open<frmGestPLU>(K_FRMGESTPLU);
    test::PickCode(w, 1);
    EXPECT_EQ(w.nEditState, 2);
    Picture(w, "frmGestPLU");
    Walk(w);
}

TEST_F(CodeWindowsTest, Offers) {
    test::PLUItem offer = test::Item("999999990007", "Seven");
    offer.g = "9";
    test::WriteFile(Folder(0) / "Offerte.txt", test::FileOf({offer}));
    auto& w = Open<frmGestOfferte>(K_FRMGESTOFFERTE);
    test::PickCode(w, 0);
    EXPECT_EQ(w.nEditState, 2);
    Picture(w, "frmGestOfferte");
    Walk(w);
}

TEST_F(CodeWindowsTest, TheRefreshAfterALoadReadsTheFilesAgain) {
    auto& plu = Open<frmGestPLU>(K_FRMGESTPLU);
    EXPECT_EQ(plu.Rows().RowCount(), 0);
    test::WriteFile(Folder(0) / "PLU.txt", test::FileOf({test::Item("10"), test::Item("20")}));
    RefreshFormKey();
    EXPECT_EQ(test::ComboItems(plu), (std::vector<std::string>{"10", "20"}));

    auto& offers = Open<frmGestOfferte>(K_FRMGESTOFFERTE);
    test::PLUItem offer = test::Item("999999990003");
    offer.g = "9";
    test::WriteFile(Folder(0) / "Offerte.txt", test::FileOf({offer}));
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
