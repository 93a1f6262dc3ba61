// The departments window opened as the user opens it, by its navigator node
// in the main window at its first size, with the item windows registered, over
// a folder of registers: department records written by hand, the user's picks
// and typing, and what the window left in Reparti.txt, RepFid.txt and the
// command queue.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "core/formkeys.h"
#include "core/money.h"
#include "core/linkrec.h"
#include "core/uihost.h"
#include "link/reqpending.h"
#include "regsim/greeting.h"
#include "ui/core/qtext.h"
#include "ui/items/forms.h"
#include "ui/items/frmreparti.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmprogress.h"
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

    // The register's side of a department send: after the command it asks
    // for one record after another until the PC's answer ends the table.
    // Its requests come as the link waits for input, so a table goes out
    // within one tick unless the test holds them.
    // What each register got is kept in `departmentsGot` by the register served.
    void AnswerDepartmentRequests() {
        port_.afterFrame = [this](const std::string& body) -> std::vector<std::string> {
            if (body.find("*F;") != std::string::npos) {
                asking_ = true;
                return {regsim::RequestBody('B', "80")};
            }
            if (!asking_) return {};
            std::vector<std::string>& got = departmentsGot[gLink.nCassa];
            got.push_back(body);
            if (body.starts_with('*')) {
                asking_ = false;
                return {};
            }
            if (static_cast<int>(got.size()) == holdAfterRecords) {
                held_ = true;
                return {};
            }
            return {regsim::RequestBody('B', "80")};
        };
    }

    // The register asks for its next record only now (holdAfterRecords
    // stopped it): the moment a test works in is the middle of the table.
    void ReleaseHeldRequest() {
        if (!held_) return;
        held_ = false;
        holdAfterRecords = -1;
        port_.SendLater(regsim::RequestBody('B', "80"));
    }

    // The main timer until the run is over (a passing run ends long before).
    void RunToTheEnd() {
        ReleaseHeldRequest();
        for (int tick = 0; tick < 20000; ++tick) {
            clock_.Advance(10);
            Main().tmrMain_Timer();
            QApplication::processEvents();
            if (tick > 10 && gLink.nState == 0 && !CheckReqPending() && ui::ProgressLoaded() == nullptr) return;
        }
        ADD_FAILURE() << "the run never ended";
    }

    std::map<int, std::vector<std::string>> departmentsGot;
    // After this many records of a register the next request waits for ReleaseHeldRequest.
    int holdAfterRecords = -1;

private:
    bool asking_ = false;
    bool held_ = false;
};

}  // namespace corvadet::test
