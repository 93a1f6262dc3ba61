// The departments window opened as the user opens it, through the form
// switcher with the item windows registered, over a folder of registers:
// department records written by hand, the user's picks and typing, and what
// the window left in Reparti.txt, RepFid.txt and the command queue.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <string>

#include "core/formkeys.h"
#include "core/money.h"
#include "core/uihost.h"
#include "ui/items/forms.h"
#include "ui/items/frmreparti.h"
#include "ui/main/formswitch.h"
#include "ui/main/registers_fixture.h"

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

class DepartmentsTest : public RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        ui::ResetFormSwitch();
        ui::RegisterItemForms();
        area_.resize(900, 700);
        area_.show();
        ui::SetFormArea(&area_);
    }
    void TearDown() override {
        ui::ResetFormSwitch();
        ui::SetFormArea(nullptr);
        ResetMoney();
        RegistersTest::TearDown();
    }

    ui::frmReparti& Open() {
        ui::SelectFormKey(K_FRMREPARTI);
        auto* window = dynamic_cast<ui::frmReparti*>(ui::FormShown());
        EXPECT_NE(window, nullptr);
        return *window;
    }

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
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // A click where the control takes it: a check box only on its box and
    // caption, so near its left edge.
    static void Click(QWidget* control) {
        const bool check = qobject_cast<QCheckBox*>(control) != nullptr;
        const QPoint at = check ? QPoint(8, control->height() / 2) : control->rect().center();
        QTest::mouseClick(control, Qt::LeftButton, {}, at);
    }

    QMdiArea area_;
};

}  // namespace corvadet::test
