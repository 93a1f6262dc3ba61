// The keyboard window and the memory partition window as the user meets them:
// a register of a VEK model whose keyboard has four variants, its window opened
// through the navigator in the main window, and the user's picks and clicks.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/uihost.h"
#include "platform/profile.h"
#include "support/tempdir.h"
#include "ui/main/frmhello.h"
#include "ui/options/forms.h"
#include "ui/support/keyboard.h"
#include "ui/support/run_end.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::test::keyboard_partition_fixture {

class RegisterWindowTest : public WindowTest {
protected:
    // VEK_PM60: keyboard layout 4, four keyboard variants.
    static constexpr int kModel = 110;

    void SetUp() override {
        WindowTest::SetUp();
        ui::RegisterOptionForms();
    }

    // The window of `key` in a main window of the model, opened first when none is.
    template <class Window>
    Window& Open(std::string_view key) {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(kModel);
        Window& window = OpenForm<Window>(key);
        QApplication::processEvents();
        if (ui::HelloWindow() != nullptr) ui::HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return window;
    }

    // The user picks item `index` from the list of `combo`.
    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }
    static void Click(QWidget& control) { QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(4, 4)); }
    static void Toggle(QAbstractButton& box) {
        ClickInto(box);
        TypeKey(Qt::Key_Space);
    }

    static std::string Status() { return Ui().StatusText(); }
    static std::string Expected(const char* key1, const char* key2) {
        return GetLangText("Msg", key1) + " - " + GetLangText("Msg1", key2);
    }

    // Every file of the selected register's folder but those named, with its bytes.
    static std::map<std::string, std::string> FolderFiles(std::initializer_list<std::string_view> leftOut = {}) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Selected())) {
            const std::string name = entry.path().filename().string();
            bool skip = false;
            for (std::string_view out : leftOut) skip = skip || name == out;
            if (!skip && entry.is_regular_file()) files[name] = ReadFile(entry.path());
        }
        return files;
    }
};

}  // namespace corvadet::test::keyboard_partition_fixture
