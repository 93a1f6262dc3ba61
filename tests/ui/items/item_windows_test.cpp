// The six smaller item windows as the user meets them: opened from the
// navigator in the main window, their picture, the keyboard walk; the
// discounts window's button back to the navigator.
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "core/navigator.h"
#include "ui/items/forms.h"
#include "ui/items/frmbollini.h"
#include "ui/items/frmcodiciprezzopeso.h"
#include "ui/items/frmfmult.h"
#include "ui/items/frmgestdirplu.h"
#include "ui/items/frmgrprep.h"
#include "ui/items/frmscomag.h"
#include "ui/items/items_support.h"
#include "ui/main/frmdocument.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

class ItemWindowsTest : public test::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterItemForms();
    }

    // The window of `key` from its node, in the main window again once the
    // status window of the first greeting is closed.
    template <class Window>
    Window& Open(std::string_view key) {
        auto& window = OpenForm<Window>(key);
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return window;
    }

    // Its buttons in view under its frames; the keyboard walk.
    template <class Window>
    void Walk(Window& window) {
        QPushButton* send = window.cmdSend;
        EXPECT_TRUE(window.rect().contains(QRect(send->mapTo(&window, QPoint(0, 0)), send->size())));
        test::WalkKeyboard(window, nullptr);
        EXPECT_TRUE(Queued().empty()) << "Return queued nothing";
    }
};

TEST_F(ItemWindowsTest, Discounts) {
    auto& w = Open<frmScoMag>(K_FRMSCOMAG);
    test::Pick(*w.Chooser(), 2);
    Picture(w, "frmScoMag");
    Walk(w);
}

TEST_F(ItemWindowsTest, Groups) {
    OpenMain(11);  // VORTENA: both halves
    auto& w = Open<frmGrpRep>(K_FRMGRPREP);
    test::Pick(*w.cbxGrpRep, 0);
    test::Pick(*w.cbxGrpSta, 0);
    Picture(w, "frmGrpRep");
    Walk(w);
}

TEST_F(ItemWindowsTest, DirectKeys) {
    auto& w = Open<frmGestDirPLU>(K_FRMGESTDIRPLU);
    test::Pick(*w.cbxNumDirPLU, 0);
    Picture(w, "frmGestDirPLU");
    Walk(w);
}

TEST_F(ItemWindowsTest, PriceWeightCodes) {
    auto& w = Open<frmCodiciPrezzoPeso>(K_FRMPREZZOPESO);
    test::Pick(*w.Chooser(), 0);
    Picture(w, "frmCodiciPrezzoPeso");
    Walk(w);
}

TEST_F(ItemWindowsTest, MultipleFunctionKeys) {
    // The model's function table beside the program.
    std::filesystem::copy_file(std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Cod113.eng", dir_ / "Cod113.eng");
    auto& w = Open<frmFMult>(K_FRMFMULT);
    test::Pick(*w.Chooser(), 0);
    w.lbxFunzioni->setCurrentRow(0);
    test::Pick(*w.cbxFunzione, 5);
    Picture(w, "frmFMult");
    Walk(w);
}

TEST_F(ItemWindowsTest, Stamps) {
    auto& w = Open<frmBollini>(K_FRMBOLLINI);
    test::Pick(*w.Chooser(), 0);
    Picture(w, "frmBollini");
    Walk(w);
}

TEST_F(ItemWindowsTest, TheDiscountsWindowHandsTheKeyboardBackToTheNavigator) {
    auto& window = Open<frmScoMag>(K_FRMSCOMAG);
    QMdiArea* area = window.SubWindow()->mdiArea();
    area->setActiveSubWindow(window.SubWindow());
    ASSERT_EQ(area->activeSubWindow(), window.SubWindow());
    test::Click(window.cmdConfForm);
    EXPECT_EQ(area->activeSubWindow(), gfrmDocument->SubWindow());
    EXPECT_EQ(gstrFormKey, K_FRMSCOMAG) << "the window stays open";
}

}  // namespace
}  // namespace corvadet::ui
