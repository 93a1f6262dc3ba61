// The customers window in the main window, typed at as a keyboard does: a
// code and Enter reach the code box, and the new customer is added to the
// selected register's archive.
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "people_fixture.h"
#include "ui/people/frmclienti.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace customers_enter_test {

class CustomersByKeyboard : public test::PeopleTest {};

TEST_F(CustomersByKeyboard, ANewCustomerIsAddedByItsCodeAndEnter) {
    port_.identity.release = "R022030";  // customers of record version 3
    WriteTable("Clienti.txt", 0, {});
    frmClienti& w = Open<frmClienti>(K_FRMCLIENTI);
    test::ClickInto(*w.cbxCode);
    test::TypeText("15");
    test::TypeKey(Qt::Key_Return);
    EXPECT_EQ(w.nModState(), 4);
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    test::ReplaceText(*w.txtDesc1, "Rossi");
    Click(*w.cmdAdd);
    EXPECT_EQ(w.nModState(), 2);
    EXPECT_EQ(Table("Clienti.txt"), "          15" "Rossi                         " + std::string(30, ' ') +
                                        "0" "0" "0  " "0       " "0  " "0  " + std::string(76, ' ') + "\r\n");
    ExpectOtherFolderUntouched();
}

}  // namespace customers_enter_test
}  // namespace corvadet::ui
