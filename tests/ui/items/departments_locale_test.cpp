// The departments window run as a shop in Italy runs it, whatever locale the
// suite has: the environment names it_IT.UTF-8 before the main window starts,
// the C library's locale follows it as the application object makes it
// follow, and the toolkit's default locale is Italian. A price typed with a
// comma is stored and sent as typed; one typed with a point is refused,
// saying the number was not read.
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/money.h"
#include "exchange/exchange.h"
#include "link/handlers.h"
#include "ui/items/departments_fixture.h"
#include "ui/support/test_locale.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace {

using test::Dept;

class DepartmentsUnderACommaLocale : public test::DepartmentsTest {
protected:
    void SetUp() override {
        DepartmentsTest::SetUp();
        InstallExchangeHandlers();
        AnswerDepartmentRequests();
    }
    void TearDown() override {
        SetHandlerRows({});
        DepartmentsTest::TearDown();
    }

    // Departments 1 to 6 in the selected register's folder, the window on department 5.
    frmReparti& OpenOnFive() {
        WriteReparti(Records(6));
        frmReparti& w = Open();
        EXPECT_EQ(gDecSep, ',') << "the main window took the environment's decimal mark";
        Pick(w, 5);
        return w;
    }

private:
    test::TestLocale locale_{"it_IT.UTF-8"};
};

TEST_F(DepartmentsUnderACommaLocale, APriceTypedWithACommaIsStoredAndSentAsTyped) {
    SetCurrencyDec(2);
    frmReparti& w = OpenOnFive();
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    test::ReplaceText(*w.txtP123, "1,50");
    test::ReplaceText(*w.txtP129, "1.234,5");
    test::ClickInto(*w.cmdSave);
    test::TypeKey(Qt::Key_Space);

    Dept five{.number = "0005", .description = "Dept 5", .p123 = "00000150", .p129 = "00123450"};
    const std::string records = Records(6);
    EXPECT_EQ(Reparti(), records.substr(0, 4 * 89) + five.Bytes() + records.substr(5 * 89));
    EXPECT_EQ(Status(), "");
    ExpectOtherFolderUntouched();

    Pick(w, 6);
    Pick(w, 5);
    EXPECT_EQ(w.txtP123->text(), QStringLiteral("1,50"));
    EXPECT_EQ(w.txtP129->text(), QStringLiteral("1234,50"));

    test::ReplaceText(*w.txtFrom, "5");
    test::ReplaceText(*w.txtTo, "5");
    QTest::mouseClick(w.cmdSend, Qt::LeftButton);
    RunToTheEnd();
    EXPECT_EQ(departmentsGot[kSelected], (std::vector<std::string>{"5:Dept 5:0:150:0:0:0:0:0:0:0:0:123450:0", "*"}));
}

TEST_F(DepartmentsUnderACommaLocale, APriceTypedWithAPointIsRefusedAsNoNumber) {
    SetCurrencyDec(2);
    frmReparti& w = OpenOnFive();
    const std::string records = Records(6);
    for (const char* typed : {"1.50", "12.5O", "abc"}) {
        test::ReplaceText(*w.txtP123, typed);
        test::ClickInto(*w.cmdSave);
        test::TypeKey(Qt::Key_Space);
        EXPECT_EQ(Reparti(), records) << typed;
        EXPECT_EQ(Status(), "Department 5-number not read; the decimal mark is ,") << typed;
    }
    // A number out of range still says so.
    test::ReplaceText(*w.txtP123, "-1");
    test::ClickInto(*w.cmdSave);
    test::TypeKey(Qt::Key_Space);
    EXPECT_EQ(Reparti(), records);
    EXPECT_EQ(Status(), "Department 5-value out of range");
}

}  // namespace
}  // namespace corvadet::ui
