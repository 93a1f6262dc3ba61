// The people windows as the user meets them: opened through the navigator in
// the main window, over the first register's folder, with the user's picks,
// typing and clicks played by keyboard and mouse.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "core/globals.h"
#include "core/uihost.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmhello.h"
#include "people_input.h"
#include "ui/people/forms.h"
#include "ui/support/keyboard.h"
#include "ui/support/window_fixture.h"

namespace corvadet::test {

class PeopleTest : public WindowTest, public PeopleInput {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui::RegisterPeopleForms();
    }

    // An older model, whose tables have their default sizes (20 waiters and
    // operators, 255 groups, 8 denominations) and every people window.
    static constexpr int kOlderModel = 10;

    // The window of `key`, in a main window of `model` opened first when none is.
    template <class Window>
    Window& Open(std::string_view key, int model = kOlderModel) {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(model);
        Window& window = OpenForm<Window>(key);
        // The communication window's greeting may come in once the main window
        // is on screen: its status window is closed as the user would.
        QApplication::processEvents();
        if (ui::HelloWindow() != nullptr) ui::HelloWindow()->cmdEnd_Click();
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return window;
    }

    // A table file of the selected register: `count` records made by `record`(n).
    static void WriteTable(std::string_view name, int count, const std::function<std::string(int)>& record) {
        std::string bytes;
        for (int n = 1; n <= count; ++n) bytes += record(n);
        WriteFile(Selected() / std::string(name), bytes);
    }
    static std::string Table(std::string_view name) { return ReadFile(Selected() / std::string(name)); }
    // Record n (from 1) of a table of `length`-byte records.
    static std::string Record(std::string_view name, int n, std::size_t length) {
        return Table(name).substr(static_cast<std::size_t>(n - 1) * length, length);
    }

    // The user picks item `index` from the list of `combo`.
    static void Choose(QComboBox& combo, int index) { test::Choose(combo, index); }

    // The user's close is refused; a switch to `other` closes the window,
    // asking once whether to keep the edits of the entry shown (Yes).
    void CloseThenSwitch(ui::ChildWindow& window, std::string_view other) {
        EXPECT_FALSE(window.SubWindow()->close());
        EXPECT_EQ(ui::FormShown(), &window);
        replies = {kMbResYes};
        ui::SelectFormKey(other);
        EXPECT_EQ(boxes.size(), 1u);
    }

    // What the status bar shows.
    static std::string Status() { return Ui().StatusText(); }
};

}  // namespace corvadet::test
