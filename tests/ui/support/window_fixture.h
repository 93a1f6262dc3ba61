// A window test as the user meets the window: the program's main window at
// its first size over registers configured as in RegistersTest, the window
// opened through the navigator by keyboard (or through its menu entry), its
// picture taken where and as large as it is, and the keyboard walk of
// keyboard.h for its controls.
//
//   class ReportsTest : public test::WindowTest {};
//   TEST_F(ReportsTest, Keyboard) {
//       auto& window = OpenForm<ui::frmRapporti>(K_FRMRAPPORTI);
//       Picture(window, "frmRapporti");
//       test::WalkKeyboard(window, nullptr);
//   }
//
// The main timer is stopped: tests tick by hand. Modal windows opened by a
// menu entry run the test's `driver` (ui_fixture.h). The link's port is
// `port_`, a register on the fake line that answers every greeting; the
// status window its first greeting brings up is closed as the user would.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/configlevel.h"
#include "core/globals.h"
#include "link/fake_register.h"
#include "link/port.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmcomm.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmhello.h"
#include "ui/main/frmprogress.h"
#include "ui/main/mainmenu.h"
#include "ui/main/mainwindow.h"
#include "ui/main/qthost.h"
#include "ui/support/keyboard.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/screenshot.h"

namespace corvadet::test {

class WindowTest : public RegistersTest {
protected:
    // A model with every node of the navigator.
    static constexpr int kEveryNodeModel = 113;

    void SetUp() override {
        RegistersTest::SetUp();
        ui::ResetFormSwitch();
        host_ = std::make_unique<ui::QtHost>();
        SetUi(host_.get());
        SetLinkPort(&port_);
        clock_.SetCalendar({2024, 3, 9, 14, 5, 7, 0});
    }

    void TearDown() override {
        delete ui::ProgressLoaded();  // one made without a main window is a window of its own
        host_.reset();
        LinkPort().Close();
        SetLinkPort(nullptr);
        ui::ResetFormSwitch();
        RegistersTest::TearDown();
    }

    // The main window of `model` as the start dialog leaves it, at its first
    // size, the navigator and the communication window in it.
    // The program starts on the first register; the register the fixture
    // selected is then picked in the communication window, as the user picks it.
    ui::frmMain& OpenMain(int model = kEveryNodeModel, std::string_view release = "Z020036") {
        ConfigLevel::Instance().InitOffLine(model, release);
        const int selected = gLink.nCassaSel;
        gLink.nCassaSel = 0;
        // The start dialog's folder is the base folder of the registers' folders.
        gCassaDir = gstrBaseDir;
        gstrCassaFolderTitle = gCassaDir.string();
        host_->ShowMainWindow();
        Main().tmrMain->stop();
        LetGreetingEnd();
        if (selected != 0) {
            auto* comm = dynamic_cast<ui::frmComm*>(ui::FormShown());
            if (comm == nullptr) throw std::runtime_error("the main window opened without the communication window");
            Choose(*comm->cbIndirizzo, selected);
            LetGreetingEnd();
        }
        // Starting on it wrote the other register's settings.
        NoteOtherFolder();
        return Main();
    }

    ui::frmMain& Main() { return *host_->MainWindow(); }

    // The window of `key` opened as the user does: the navigator's node
    // reached by the arrow keys, then Return. The main window opens first
    // when it is not open. Fails the test when another window shows.
    template <class Window>
    Window& OpenForm(std::string_view key) {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain();
        QTreeWidget& tree = *ui::gfrmDocument->tvwConfig;
        QTreeWidgetItem* node = ui::gfrmDocument->NodeOf(key);
        if (node == nullptr) throw std::runtime_error("the navigator has no node " + std::string(key));
        KeyToRow(tree, tree.indexFromItem(node));
        Press(tree, Qt::Key_Return);
        LetGreetingEnd();  // and the window laid out as it shows
        auto* window = dynamic_cast<Window*>(ui::FormShown());
        if (window == nullptr) throw std::runtime_error("the node " + std::string(key) + " opened another window");
        return *window;
    }

    // The communication window greets its register once it is on screen; the
    // status window that brings up is closed as the user would.
    void LetGreetingEnd() {
        // The greeting waits for a timer the window's showing starts.
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            if (ui::HelloWindow() != nullptr) ui::HelloWindow()->cmdEnd_Click();
        }
        // The status window gone for good, the main window is the active one again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }

    // Runs a menu entry (mnuCarica ...) as its click does.
    void RunMenuEntry(std::string_view name) { Main().Menu().Click(name); }

    // The picture of a child window as it stands in the main window: its
    // frame at the size it was given, saved as `name`.png.
    static void Picture(QWidget& window, const std::string& name) {
        QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
        EXPECT_FALSE(SaveScreenshot(frame != nullptr ? *frame : window, name).empty());
    }

    RegisterPort port_{clock_};
    std::unique_ptr<ui::QtHost> host_;
};

}  // namespace corvadet::test
