// The six smaller item windows as the user meets them: opened from the
// navigator in the main window beside it, their picture, and the discounts
// window's button back to the navigator.
#include <QMdiArea>
#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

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
#include "ui/main/formswitch.h"
#include "ui/main/frmdocument.h"
#include "ui/main/main_fixture.h"
#include "ui/support/screenshot.h"

namespace corvadet::ui {
namespace {

class ItemWindowsTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterItemForms();
        Open(test::kVortenaPlus);
    }

    // The window of `key`, opened by its node.
    template <class Window>
    Window& OpenNode(std::string_view key) {
        frmDocument& navigator = *gfrmDocument;
        QTreeWidgetItem* node = navigator.NodeOf(key);
        EXPECT_NE(node, nullptr) << key;
        if (node == nullptr) throw std::runtime_error("no node");
        navigator.tvwConfig->setCurrentItem(node);
        navigator.tvwConfig_NodeClick(node);
        auto* window = dynamic_cast<Window*>(FormShown());
        if (window == nullptr) throw std::runtime_error("another window");
        return *window;
    }

    // Opened beside the navigator, its buttons in view; its picture.
    template <class Window>
    Window& Show(std::string_view key) {
        Window& window = OpenNode<Window>(key);
        const QRect room = gfrmDocument->SubWindow()->geometry();
        const QRect placed = window.SubWindow()->geometry();
        EXPECT_EQ(placed.left(), room.right() + 1);
        EXPECT_EQ(placed.height(), room.height());
        QPushButton* send = window.cmdSend;
        EXPECT_TRUE(window.rect().contains(QRect(send->mapTo(&window, QPoint(0, 0)), send->size())));
        return window;
    }

    static void Picture(QWidget& window, const std::string& name) {
        EXPECT_FALSE(test::SaveScreenshot(*static_cast<ChildWindow&>(window).SubWindow(), name).empty());
    }
};

TEST_F(ItemWindowsTest, Discounts) {
    auto& w = Show<frmScoMag>(K_FRMSCOMAG);
    test::Pick(*w.Chooser(), 2);
    Picture(w, "frmScoMag");
}

TEST_F(ItemWindowsTest, Groups) {
    auto& w = Show<frmGrpRep>(K_FRMGRPREP);
    test::Pick(*w.cbxGrpRep, 0);
    Picture(w, "frmGrpRep");
}

TEST_F(ItemWindowsTest, DirectKeys) {
    auto& w = Show<frmGestDirPLU>(K_FRMGESTDIRPLU);
    test::Pick(*w.cbxNumDirPLU, 0);
    Picture(w, "frmGestDirPLU");
}

TEST_F(ItemWindowsTest, PriceWeightCodes) {
    auto& w = Show<frmCodiciPrezzoPeso>(K_FRMPREZZOPESO);
    test::Pick(*w.Chooser(), 0);
    Picture(w, "frmCodiciPrezzoPeso");
}

TEST_F(ItemWindowsTest, MultipleFunctionKeys) {
    // The model's function table beside the program.
    std::filesystem::copy_file(std::filesystem::path(CORVADET_SOURCE_DIR) / "data" / "Cod113.eng", dir_ / "Cod113.eng");
    auto& w = Show<frmFMult>(K_FRMFMULT);
    test::Pick(*w.Chooser(), 0);
    w.lbxFunzioni->setCurrentRow(0);
    test::Pick(*w.cbxFunzione, 5);
    Picture(w, "frmFMult");
}

TEST_F(ItemWindowsTest, Stamps) {
    auto& w = Show<frmBollini>(K_FRMBOLLINI);
    test::Pick(*w.Chooser(), 0);
    Picture(w, "frmBollini");
}

TEST_F(ItemWindowsTest, TheDiscountsWindowHandsTheKeyboardBackToTheNavigator) {
    auto& window = OpenNode<frmScoMag>(K_FRMSCOMAG);
    QMdiArea* area = window.SubWindow()->mdiArea();
    area->setActiveSubWindow(window.SubWindow());
    ASSERT_EQ(area->activeSubWindow(), window.SubWindow());
    test::Click(window.cmdConfForm);
    EXPECT_EQ(area->activeSubWindow(), gfrmDocument->SubWindow());
    EXPECT_EQ(gstrFormKey, K_FRMSCOMAG) << "the window stays open";
}

}  // namespace
}  // namespace corvadet::ui
