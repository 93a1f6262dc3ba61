// The departments window opened as the user opens it, by its navigator node
// in the main window at its first size, with the item windows registered, over
// a folder of registers: department records written by hand, the user's picks
// and typing, and what the window left in Reparti.txt, RepFid.txt and the
// command queue.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "core/formkeys.h"
#include "core/money.h"
#include "core/uihost.h"
#include "ui/core/qtext.h"
#include "ui/items/forms.h"
#include "ui/items/frmreparti.h"
#include "ui/main/formswitch.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::test {

// One Reparti.txt record from its fields as the file holds them.
struct Dept {
    std::string number = "0000";
    std::string description;  // blank-filled to 30
    std::string p121a = "000", p121b = "000";
    std::string p123 = "00000000", p122 = "00000000", p124 = "00000000";
    std::string p125 = "0", p130 = "00", p126 = "0000", p132 = "00", p127 = "000", p128 = "000";
    std::string p129 = "00000000";

    std::string Bytes() const {
        return number + description + std::string(30 - description.size(), ' ') + p121a + p121b + p123 + p122 +
               p124 + p125 + p130 + p126 + p132 + p127 + p128 + p129 + "\r\n";
    }
};

class DepartmentsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui::RegisterItemForms();
    }
    void TearDown() override {
        ResetMoney();
        WindowTest::TearDown();
    }

    // The main window of a model of the older family (250 departments, every
    // capability of the window), then the window by its node.
    ui::frmReparti& Open(int model = kModel) {
        if (host_->MainWindow() == nullptr || !Main().isVisible()) OpenMain(model);
        auto& w = OpenForm<ui::frmReparti>(K_FRMREPARTI);
        // The status window of the first greeting was closed: the main window
        // is the one the user works in again.
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
        return w;
    }

    static constexpr int kModel = 10;

    // Departments 1 to `count`, department n described "Dept n".
    static std::string Records(int count) {
        std::string file;
        for (int n = 1; n <= count; ++n) {
            Dept d;
            d.number = std::string(4 - std::to_string(n).size(), '0') + std::to_string(n);
            d.description = "Dept " + std::to_string(n);
            file += d.Bytes();
        }
        return file;
    }

    static std::string Reparti() { return ReadFile(gCassaDir / "Reparti.txt"); }
    static void WriteReparti(const std::string& bytes) { WriteFile(gCassaDir / "Reparti.txt", bytes); }

    // The user picks department n in the chooser.
    static void Pick(ui::frmReparti& w, int n) {
        w.Chooser()->setCurrentIndex(n - 1);
        emit w.Chooser()->activated(n - 1);
    }

    // The user replaces the text of a box.
    static void Type(QLineEdit* box, const QString& text) { ReplaceText(*box, ui::FromQt(text)); }

    // A click where the control takes it: a check box only on its box and
    // caption, so near its left edge.
    static void Click(QWidget* control) {
        const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
        const QPoint at = check ? QPoint(8, control->height() / 2) : control->rect().center();
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    // The status bar's message.
    static std::string Status() { return Ui().StatusText(); }
};

}  // namespace corvadet::test
