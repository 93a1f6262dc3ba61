// The customers window as the user meets it: opened from the navigator in
// each record version, used by keyboard alone, pictured, refreshed after the
// register delivered the customers, and closed only by the form switcher.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "people_fixture.h"
#include "ui/main/formswitch.h"
#include "ui/people/frmclienti.h"
#include "ui/support/typing.h"

namespace corvadet::ui {
namespace customers_window_test {

// One customer of version 3: code, first description, the rest defaults.
std::string Version3(const std::string& code, const std::string& desc1) {
    return std::string(12 - code.size(), ' ') + code + desc1 + std::string(30 - desc1.size(), ' ') +
           std::string(30, ' ') + "0" "0" "0  " "0       " "0  " "0  " + std::string(76, ' ') + "\r\n";
}

struct VersionCase {
    const char* name;
    int model;
    const char* release;
    bool desc3, loyalty, chipCard;
};

class CustomersWindow : public test::PeopleTest {
protected:
    // Customers of record version 3 unless a test chooses otherwise.
    void SetUp() override {
        PeopleTest::SetUp();
        port_.identity.release = "R022030";
    }

    // The window of a register of record version `v`: the controls of its
    // version, a picture, and the keyboard walk over a new customer's fields.
    void ExpectVersion(const VersionCase& v) {
        // The register greets with its release, which chooses the record version.
        port_.identity.release = v.release;
        WriteTable("Clienti.txt", 0, {});
        frmClienti& w = Open<frmClienti>(K_FRMCLIENTI, v.model);
        EXPECT_EQ(ui::FromQt(w.windowTitle()), "Customers");
        EXPECT_EQ(w.txtDesc3->isVisibleTo(&w), v.desc3);
        EXPECT_EQ(w.txtCF_PIVA->isVisibleTo(&w), v.desc3);
        EXPECT_EQ(w.txtClientG->isVisibleTo(&w), v.desc3);
        EXPECT_EQ(w.txtLineaFid->isVisibleTo(&w), v.loyalty);
        EXPECT_EQ(w.txtSaldoPunti->isVisibleTo(&w), v.loyalty);
        EXPECT_EQ(w.fraChipCard->isVisibleTo(&w), v.chipCard);
        EXPECT_TRUE(w.txtFMult->isVisibleTo(&w));
        EXPECT_TRUE(w.txtIVA->isVisibleTo(&w));
        EXPECT_TRUE(w.chkCliFlag[0]->isVisibleTo(&w));
        EXPECT_FALSE(w.chkCliFlag[1]->isVisibleTo(&w));
        EXPECT_FALSE(w.cmdSave->isVisibleTo(&w));
        // A new customer, so that the fields take the focus in the walk.
        QTest::keyClicks(w.cbxCode->lineEdit(), "15");
        QTest::keyClick(w.cbxCode->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w.nModState(), 4);
        Picture(w, v.name);
        test::WalkKeyboard(w, nullptr);
    }
};

TEST_F(CustomersWindow, Version1KeyboardAndPicture) {
    ExpectVersion({"frmClienti_v1", 10, "R022001", false, false, false});
}

TEST_F(CustomersWindow, Version3KeyboardAndPicture) { ExpectVersion({"frmClienti_v3", 10, "R022030", true, false, true}); }

TEST_F(CustomersWindow, Version4KeyboardAndPicture) { ExpectVersion({"frmClienti", 3, "R030000", true, true, true}); }

TEST_F(CustomersWindow, TheRefreshAfterALoadReadsTheArchiveAgain) {
    WriteTable("Clienti.txt", 1, [](int) { return Version3("10", "Ten"); });
    frmClienti& w = Open<frmClienti>(K_FRMCLIENTI);
    ASSERT_EQ(w.Rows().RowCount(), 1);
    QTest::keyClicks(w.cbxCode->lineEdit(), "10");
    QTest::keyClick(w.cbxCode->lineEdit(), Qt::Key_Return);
    test::ReplaceText(*w.txtDesc2, "unsaved");
    WriteTable("Clienti.txt", 2, [](int n) { return n == 1 ? Version3("10", "Ten") : Version3("20", "Twenty"); });
    ui::RefreshFormKey();
    EXPECT_EQ(w.Rows().RowCount(), 2);
    EXPECT_EQ(w.Rows().Text(1), "20");
    EXPECT_EQ(w.nModState(), 0);
    EXPECT_EQ(w.txtDesc1->text(), "");
    EXPECT_TRUE(boxes.empty()) << "the refresh drops an unsaved edit unasked";
}

// The selected register not enabled: the window says so once as it opens,
// and typing a code says nothing more.
TEST_F(CustomersWindow, ARegisterNotEnabledIsToldOnceNotPerCharacter) {
    Configure(kSelected, false);
    SetCassaAttiva();
    WriteTable("Clienti.txt", 1, [](int) { return Version3("10", "Ten"); });
    const auto notEnabled = [this] {
        const std::vector<std::string> prompts = Prompts();
        return std::count(prompts.begin(), prompts.end(), GetLangText("Msg", "82"));
    };
    frmClienti& w = Open<frmClienti>(K_FRMCLIENTI);
    EXPECT_EQ(notEnabled(), 1);
    EXPECT_FALSE(w.cmdLoad->isEnabled());
    EXPECT_FALSE(w.cmdSend->isEnabled());
    test::ClickInto(*w.cbxCode);
    test::TypeText("1234567890");
    EXPECT_EQ(notEnabled(), 1);
    EXPECT_EQ(ui::FromQt(w.cbxCode->currentText()), "1234567890");
}

TEST_F(CustomersWindow, OnlyTheFormSwitcherClosesItAndAnEditIsOfferedFirst) {
    WriteTable("Clienti.txt", 1, [](int) { return Version3("10", "Ten"); });
    frmClienti& w = Open<frmClienti>(K_FRMCLIENTI);
    QTest::keyClicks(w.cbxCode->lineEdit(), "10");
    QTest::keyClick(w.cbxCode->lineEdit(), Qt::Key_Return);
    test::ReplaceText(*w.txtDesc2, "kept");
    CloseThenSwitch(w, K_FRMGCLIENTI);
    EXPECT_EQ(Record("Clienti.txt", 1, 169).substr(42, 4), "kept");
}

}  // namespace customers_window_test
}  // namespace corvadet::ui
