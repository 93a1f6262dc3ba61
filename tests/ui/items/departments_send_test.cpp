// A Send of the departments window run to its end by the main timer over two
// enabled registers, the second selected: each register asks for the
// departments and gets its own folder's records; the user's window keeps the
// keyboard once the transfer window is gone.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/linkrec.h"
#include "exchange/exchange.h"
#include "link/handlers.h"
#include "link/reqpending.h"
#include "regsim/greeting.h"
#include "ui/items/departments_fixture.h"
#include "ui/main/frmprogress.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace {

using test::Dept;

// The warnings Qt prints while a test runs.
std::vector<std::string> gQtWarnings;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) gQtWarnings.push_back(message.toStdString());
}

class DepartmentsSend : public test::DepartmentsTest {
protected:
    void SetUp() override {
        DepartmentsTest::SetUp();
        InstallExchangeHandlers();
        gQtWarnings.clear();
        previousHandler_ = qInstallMessageHandler(KeepWarning);
        AnswerDepartmentRequests();
    }
    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        SetHandlerRows({});
        DepartmentsTest::TearDown();
    }

    QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(DepartmentsSend, EachRegisterGetsItsOwnFoldersRecordsAndTheWindowKeepsTheKeyboard) {
    Dept milk{.number = "0001", .description = "Milk", .p123 = "00000150", .p125 = "3"};
    Dept bread{.number = "0002", .description = "Bread"};
    test::WriteFile(Folder(kOther) / "Reparti.txt", milk.Bytes() + bread.Bytes());
    Dept wine{.number = "0001", .description = "Wine", .p129 = "00000999"};
    Dept cheese{.number = "0002", .description = "Cheese", .p128 = "007"};
    WriteReparti(wine.Bytes() + cheese.Bytes());

    frmReparti& w = Open();
    test::ReplaceText(*w.txtFrom, "1");
    test::ReplaceText(*w.txtTo, "2");
    QTest::mouseClick(w.cmdSend, Qt::LeftButton);
    ASSERT_NE(ProgressLoaded(), nullptr) << "the transfer window shows the run";
    RunToTheEnd();

    // Register 1 is the other register, register 2 the selected one.
    EXPECT_EQ(departmentsGot[kOther], (std::vector<std::string>{"1:Milk:0:150:0:0:3:0:0:0:0:0:0:0",
                                                          "2:Bread:0:0:0:0:0:0:0:0:0:0:0:0", "*"}));
    EXPECT_EQ(departmentsGot[kSelected], (std::vector<std::string>{"1:Wine:0:0:0:0:0:0:0:0:0:0:999:0",
                                                             "2:Cheese:0:0:0:0:0:0:0:0:0:7:0:0", "*"}));
    EXPECT_EQ(gCassaDir, Selected()) << "the selected register current again";

    QMdiArea* area = w.SubWindow()->mdiArea();
    EXPECT_EQ(area->activeSubWindow(), w.SubWindow()) << "the navigator took the window over";
    EXPECT_EQ(QApplication::focusWidget(), w.cmdSend);
    for (const std::string& warning : gQtWarnings) EXPECT_EQ(warning.find("QMdiArea"), std::string::npos) << warning;
}

}  // namespace
}  // namespace corvadet::ui
