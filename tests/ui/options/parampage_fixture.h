// The parameter pages as the user meets them: opened through the navigator in
// the main window over the first register's folder, typed into and clicked,
// with what they wrote read back from Cassa.txt and what they queued.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

    static void Type(QLineEdit& box, const std::string& text) {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, ui::ToQt(text));
    }
    // Typed into a masked box from its first position.
    static void TypeMasked(QLineEdit& box, const std::string& digits) {
        box.setFocus();
        box.clear();
        box.setCursorPosition(0);
        QTest::keyClicks(&box, ui::ToQt(digits));
    }
    static void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    static void Toggle(QAbstractButton& box) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Space);
    }
    // The user picks item `index` from the list of `combo`.
    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }
    static std::string Text(const QLineEdit& box) { return ui::FromQt(box.text()); }
    static std::string Status() { return Ui().StatusText(); }
};

}  // namespace corvadet::test
