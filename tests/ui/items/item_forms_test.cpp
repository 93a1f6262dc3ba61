// The road a user takes to the item windows: the navigator's node in the main
// window opens the registered window beside the navigator.
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QComboBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "core/navigator.h"
#include "ui/items/forms.h"
#include "ui/items/frmreparti.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmdocument.h"
#include "ui/main/main_fixture.h"
#include "ui/support/screenshot.h"

namespace corvadet::ui {
namespace {

class ItemForms : public test::MainWindowTest {};

TEST_F(ItemForms, TheDepartmentsNodeOpensTheDepartmentsWindowBesideTheNavigator) {
    RegisterItemForms();
    Open(test::kVortenaPlus);
    test::WriteFile(gCassaDir / "Reparti.txt",
                    "0001Milk                          129192000001500000022500001234311002007009250"
                    "00000990\r\n");
    frmDocument& navigator = *gfrmDocument;
    QTreeWidgetItem* node = navigator.NodeOf(K_FRMREPARTI);
    ASSERT_NE(node, nullptr);
    navigator.NodeOf(K_FRMGESTREPARTI)->setExpanded(true);
    navigator.tvwConfig->scrollToItem(node);
    QTest::mouseClick(navigator.tvwConfig->viewport(), Qt::LeftButton, {},
                      navigator.tvwConfig->visualItemRect(node).center());

    auto* window = dynamic_cast<frmReparti*>(FormShown());
    ASSERT_NE(window, nullptr);
    const QRect room = navigator.SubWindow()->geometry();
    const QRect placed = window->SubWindow()->geometry();
    EXPECT_EQ(placed.left(), room.right() + 1);
    EXPECT_EQ(placed.top(), room.top());
    EXPECT_EQ(placed.height(), room.height());
    // The frames scroll in the room; the buttons stay in view under them.
    QPushButton* send = window->cmdSend;
    EXPECT_TRUE(window->rect().contains(QRect(send->mapTo(window, QPoint(0, 0)), send->size())));

    window->Chooser()->setCurrentIndex(0);
    emit window->Chooser()->activated(0);
    test::SaveScreenshot(*window->SubWindow(), "frmReparti");
}

}  // namespace
}  // namespace corvadet::ui
