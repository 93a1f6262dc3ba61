// The parameter pages as the user meets them: opened through the navigator in
// the main window over the first register's folder, typed into and clicked,
// with what they wrote read back from Cassa.txt and what they queued.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "platform/profile.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmhello.h"
#include "ui/options/forms.h"
#include "ui/options/frmopgen.h"
#include "ui/support/keyboard.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::test {

class ParamPageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui::RegisterOptionForms();
        ui::gstrDataOra.clear();
    }

    void TearDown() override {
        ui::gstrDataOra.clear();
        WindowTest::TearDown();
    }

    // The page of `key` in a main window of `model` (opened first when none is).
    template <class Window>
    Window& Open(std::string_view key, int model = kEveryNodeModel, std::string_view release = "Z020036") {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(model, release);
        Window& window = OpenForm<Window>(key);
        QApplication::processEvents();
        if (ui::HelloWindow() != nullptr) ui::HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return window;
    }

    // The settings record written to the first register's Cassa.txt and read
    // back into memory, as selecting the register leaves it.
    static void StoreSettings(const CassaConf& conf) {
        gCassaConf = conf;
        ASSERT_TRUE(SaveCassaConf());
        ASSERT_TRUE(LoadCassaConf(false));
    }

    static std::filesystem::path CassaFile() { return Selected() / "Cassa.txt"; }
    static std::string CassaBytes() { return ReadFile(CassaFile()); }
    // One key of Cassa.txt as stored; "?" when it is absent.
    static std::string Stored(const std::string& section, const std::string& key) {
        return profile::GetString(CassaFile(), section, key, "?", 128);
    }
    // Cassa.txt that can no longer be written: a folder stands in its place.
    static void MakeCassaUnwritable() {
        std::filesystem::remove(CassaFile());
        std::filesystem::create_directory(CassaFile());
    }

    // The user goes to the tab that holds `control` (if a tab holds it) by
    // clicking the tab's header.
    static void ShowTabOf(QWidget& control) {
        for (QWidget* page = &control; page != nullptr; page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            const int index = tabs != nullptr ? tabs->indexOf(page) : -1;
            if (index < 0 || tabs->currentIndex() == index) continue;
            QTabBar& bar = *tabs->tabBar();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(index).center());
        }
    }
    // Typing and ticking go to the control's tab first.
    static void Type(QLineEdit& box, const std::string& text) {
        ShowTabOf(box);
        ReplaceText(box, text);
    }
    // Typed over all a masked box holds, from its first position.
    static void TypeMasked(QLineEdit& box, const std::string& digits) { Type(box, digits); }
    static void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    static void Toggle(QAbstractButton& box) {
        ShowTabOf(box);
        ClickInto(box);
        TypeKey(Qt::Key_Space);
    }
    // The user picks item `index` from the list of `combo`.
    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }
    static std::string Text(const QLineEdit& box) { return ui::FromQt(box.text()); }
    static std::string Status() { return Ui().StatusText(); }
};

}  // namespace corvadet::test
