// The communication window over register folders without a line: what its
// boxes save (ranges, bits, the register list, config.ini), the run time-out,
// the phone-book entry, the greeting type, the register change and the load
// and send buttons' queue.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <tuple>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/formkeys.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/runmode.h"
#include "core/status.h"
#include "link/cassaload.h"
#include "ui/core/qtext.h"
#include "ui/main/frmcomm.h"
#include "ui/support/registers_fixture.h"
#include "ui/support/keyboard.h"
#include "ui/support/typing.h"
#include "ui/support/window_fixture.h"

namespace corvadet::ui {
namespace {

using test::QueuedCmd;

// Works the communication window and judges it by what it leaves behind: keys in the register's
// Cassa.txt and in config.ini, globals, prompts, status text and queued commands. CommTest makes
// the window itself, over files and a model that are prepared before Open because loading reads
// them; clicks and picks then run the window's handlers, and Key and ConfigKey read the result
// back. CommWindowTest and CommStartTest go through the main window and the navigator instead, for
// scrolling, access keys and what happens on closing.
constexpr int kVek = 113;  // a model of the VEK family
constexpr int kZur = 10;   // a model of the older family
// One text for a refusal, whichever box caused it; the range test compares the whole status text
// with it.
constexpr const char* kRefused = "Some values are out of range - the settings were not saved";

class CommTest : public test::RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // A global that an earlier test may have left true; the time-out test checks that opening
        // the window sets it.
        gbFormLoaded = false;
        gPhoneBookIni = dir_ / "PhoneBook.ini";
    }

    // The caller owns the window. A test that closes it through Unload has to release the pointer
    // first.
    std::unique_ptr<frmComm> Open() {
        auto window = std::make_unique<frmComm>();
        window->Load();
        window->show();
        return window;
    }

    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to reach handlers tied to it.
    static void Pick(QComboBox* box, int item) {
        box->setCurrentIndex(item);
        emit box->activated(item);
    }

    // Goes through the typing helper because setText does not send textEdited, the signal of a
    // user's edit.
    static void Type(QLineEdit* box, const QString& text) { test::ReplaceText(*box, FromQt(text)); }

    std::string CassaTxt(int index = kSelected) const { return test::ReadFile(Folder(index) / "Cassa.txt"); }
    std::string Key(const char* section, const char* key, int index = kSelected) const {
        return profile::GetString(Folder(index) / "Cassa.txt", section, key, "<none>");
    }
    std::string ConfigKey(const char* section, const char* key) const {
        return profile::GetString(BaseConfigIni(), section, key, "<none>");
    }
};

TEST_F(CommTest, ValuesOutOfTheirRangeSaveNothing) {
    struct Case {
        const char* what;
        int model;
        // A function and not a pointer, since the table is built before any window exists and each
        // case opens its own.
        std::function<QLineEdit*(frmComm&)> box;
        const char* text;
        const char* section = nullptr;  // accepted: where the value lands
        const char* key = nullptr;
    };
    const auto p013 = [](frmComm& w) { return w.txtP013; };
    const auto p923 = [](frmComm& w) { return w.txtP923; };
    // The inner lambda copies i, because it is called long after the outer one has returned.
    const auto pages = [](int i) { return [i](frmComm& w) { return w.txtMemPages[i]; }; };
    // The cases sit at the edges: P013 takes 99 but neither 100 nor 99.6, which rounding would
    // turn into 100. For P923 a 0 is refused on the older family and accepted on the VEK one, so
    // the model matters as much as the text. The 40000 is above 32767, the most a signed 16-bit
    // word holds.
    const std::vector<Case> cases = {
        {"P013 100", kZur, p013, "100"},
        {"P013 99.6, refused before it is rounded", kZur, p013, "99.6"},
        {"P910 4", kZur, [](frmComm& w) { return w.txtP910; }, "4"},
        {"P921 100", kZur, [](frmComm& w) { return w.txtP921; }, "100"},
        {"P922N 1000", kZur, [](frmComm& w) { return w.txtP922N; }, "1000"},
        {"P923 0 on the older family", kZur, p923, "0"},
        {"P923 11", kVek, p923, "11"},
        {"history pages 0", kVek, pages(0), "0"},
        {"customer pages beyond a word", kVek, pages(1), "40000"},
        {"P923 0 on the VEK family", kVek, p923, "0", "P9", "23"},
        {"deferred invoice pages 0", kVek, pages(2), "0", "P6", "81F"},
        {"P013 99", kZur, p013, "99", "P0", "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        // Written afresh for each case, so that a value accepted in one does not carry over into
        // the next.
        test::WriteFile(Selected() / "Cassa.txt", "[P9]\r\n11=128\r\n23=5\r\n[P6]\r\n81F=4\r\n[P0]\r\n13=7\r\n");
        auto window = Open();
        // Taken after the window has opened, so the comparison covers the click on Save alone.
        const std::string before = CassaTxt();
        // Emptied first: a refusal left from the case before would otherwise pass for this one's.
        Ui().SetStatusText("");
        c.box(*window)->setText(QString::fromLatin1(c.text));
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        if (c.section == nullptr) {
            EXPECT_EQ(Ui().StatusText(), kRefused);
            EXPECT_EQ(CassaTxt(), before);
        } else {
            EXPECT_EQ(Ui().StatusText(), "");
            EXPECT_EQ(Key(c.section, c.key), c.text);
        }
    }
}

TEST_F(CommTest, TheLineIsRS485UnlessBitAIsSetWithoutBitG) {
    struct Case {
        bool a, g;
        bool rs485;
        const char* p911;
    };
    // Box A stands for 128 and box G for 2, so both together are saved as 130. Only A without G,
    // the plain 128, switches RS485 off; with neither box set the value is 0 and the line is
    // RS485.
    for (const Case& c : {Case{true, false, false, "128"}, Case{true, true, true, "130"}, Case{false, false, true, "0"}}) {
        SCOPED_TRACE(c.p911);
        auto window = Open();
        // Both boxes are set in each case, because the window opens on the file the previous case
        // saved.
        window->chkP911A->setChecked(c.a);
        window->chkP911G->setChecked(c.g);
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        EXPECT_EQ(gLink.bRS485, c.rs485);
        EXPECT_EQ(Key("P9", "11"), c.p911);
        EXPECT_EQ(gaCasse[kSelected].strRS485, c.rs485 ? "1" : "0");
    }
}

TEST_F(CommTest, TheRunTimeOutTakesOnlyAWholeSecondOrMore) {
    auto window = Open();
    EXPECT_TRUE(gbFormLoaded);
    EXPECT_EQ(window->txtCmdTimeout->text(), "1800") << "the default";
    EXPECT_EQ(gsngCmdTimeout, 1800);

    // No button is clicked here: the edit itself reaches config.ini and the global.
    Type(window->txtCmdTimeout, "120");
    EXPECT_EQ(ConfigKey("Generiche", "commandstimeout"), "120");
    EXPECT_EQ(gsngCmdTimeout, 120);

    Type(window->txtCmdTimeout, "");
    EXPECT_EQ(window->txtCmdTimeout->text(), "120") << "a cleared box is refilled";

    // Zero, a fraction below one second, a negative number, a text that is no number, and one too
    // large for 32 bits: each leaves the 120 taken before in both places.
    for (const char* text : {"0", "0.4", "-5", "x", "99999999999"}) {
        SCOPED_TRACE(text);
        // Pasted whole, so no shorter text on the way is taken.
        window->txtCmdTimeout->setText(QString::fromLatin1(text));
        // setText does not send textEdited, so it is sent by hand, once, with the whole text in
        // the box.
        emit window->txtCmdTimeout->textEdited(window->txtCmdTimeout->text());
        EXPECT_EQ(gsngCmdTimeout, 120);
        EXPECT_EQ(ConfigKey("Generiche", "commandstimeout"), "120");
    }

    // The next opening reads it back.
    window.reset();
    // The window is a temporary that lives to the end of this statement, long enough for its box
    // to be read.
    EXPECT_EQ(Open()->txtCmdTimeout->text(), "120");
}

TEST_F(CommTest, PortSpeedAndEnableBoxesWriteConfigIni) {
    // Configured but not enabled: its enable box can still be clicked, unlike that of register 3,
    // which is not configured.
    Configure(kOther, false);
    auto window = Open();
    // The rows count from 0 and the stored numbers from 1: speed row 1 is saved as 2, port row 2
    // as 3.
    Pick(window->cbBaud, 1);
    EXPECT_EQ(ConfigKey("Communication", "baud"), "2");

    Pick(window->cbPorta, 2);
    EXPECT_EQ(gnComPort, 3);
    EXPECT_EQ(ConfigKey("Casse", "C1"), "||||3|0|0|1|1");

    QTest::mouseClick(window->chkEna[kSelected], Qt::LeftButton);
    EXPECT_FALSE(gaCasse[kSelected].bEnabled);
    // Only the last field of the line, the enabled flag, went from 1 to 0; the port in the fifth
    // field is still the 3 picked above.
    EXPECT_EQ(ConfigKey("Casse", "C1"), "||||3|0|0|1|0");
    EXPECT_TRUE(window->chkEna[kOther]->isEnabled());
    EXPECT_FALSE(window->chkEna[2]->isEnabled()) << "register 3 is not configured";
    EXPECT_TRUE(window->chkConf[kOther]->isChecked());
}

// The port list names the device setup.ini maps each port to; what is
// written back is the port's number alone.
TEST_F(CommTest, ThePortListNamesEachMappedDeviceAndWritesThePortNumber) {
    // Appended to what setup.ini already holds, so its other sections stay. COM2 has no key and
    // COM4 an empty one, the two ways a port can lack a device.
    test::WriteFile(gSetupIni, test::ReadFile(gSetupIni) + "\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\nCOM3=/dev/pts/7\r\nCOM4=\r\n");
    Configure(kOther, false);
    auto window = Open();
    ASSERT_EQ(window->cbPorta->count(), frmComm::kPorts);
    EXPECT_EQ(window->cbPorta->itemText(0), QStringLiteral("com1 (/dev/ttyUSB0)"));
    EXPECT_EQ(window->cbPorta->itemText(1), QStringLiteral("com2"));
    EXPECT_EQ(window->cbPorta->itemText(2), QStringLiteral("com3 (/dev/pts/7)"));
    EXPECT_EQ(window->cbPorta->itemText(3), QStringLiteral("com4")) << "an empty device is no mapping";

    Pick(window->cbPorta, 2);
    EXPECT_EQ(ConfigKey("Casse", "C1"), "||||3|0|0|1|1");
    Pick(window->cbPorta, 0);
    EXPECT_EQ(gnComPort, 1);
    EXPECT_EQ(ConfigKey("Casse", "C1"), "||||1|0|0|1|1");
}

TEST_F(CommTest, ThePhoneBookEntryIsItsKeyNotItsRow) {
    // Entry 1 is empty and drops out of the list, so rows 0 and 1 hold keys 2 and 3. Were the row
    // saved in place of the key, "Shop" would come back as 1.
    test::WriteFile(gPhoneBookIni, "[PhoneBook]\r\n1=|\r\n2=Depot|0456\r\n3=Shop|0123\r\n");
    // 129 is box A's 128 and box H's 1; H has to be set for the phone list to show.
    test::WriteFile(Selected() / "Cassa.txt", "[P9]\r\n11=129\r\n[Communication]\r\nPhoneBookIndex=3\r\n");
    auto window = Open();
    ASSERT_EQ(window->cbxNumTel->count(), 2) << "the deleted entry is not offered";
    EXPECT_EQ(window->cbxNumTel->currentText(), "Shop");
    EXPECT_FALSE(window->cbxNumTel->isHidden());

    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_EQ(Key("Communication", "PhoneBookIndex"), "3");

    // The first row is "Depot", so key 2 is expected in the file, not 0.
    window->cbxNumTel->setCurrentIndex(0);
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_EQ(Key("Communication", "PhoneBookIndex"), "2");

    QTest::mouseClick(window->chkP911H, Qt::LeftButton);
    EXPECT_TRUE(window->cbxNumTel->isHidden());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    // With box H off the index is saved as 0, though the list still had an entry selected.
    EXPECT_EQ(Key("Communication", "PhoneBookIndex"), "0");
}

TEST_F(CommTest, TheGreetingTypeChangesOnlyWhenTheUserConfirms) {
    test::WriteFile(Selected() / "Cassa.txt", "[P9]\r\n11=128\r\n[Communication]\r\nhellotype=0\r\n");
    auto window = Open();
    EXPECT_FALSE(window->chkHelloType->isChecked());

    // The reply is laid out before the click, because the question is asked and answered inside
    // it.
    replies = {kMbResNo};
    QTest::mouseClick(window->chkHelloType, Qt::LeftButton);
    ASSERT_EQ(Prompts(), (std::vector<std::string>{"Change how this register is greeted?"}));
    EXPECT_FALSE(window->chkHelloType->isChecked()) << "No puts the box back";
    EXPECT_EQ(gCassaConf.gnHelloType, 0);

    replies = {kMbResYes};
    QTest::mouseClick(window->chkHelloType, Qt::LeftButton);
    EXPECT_TRUE(window->chkHelloType->isChecked());
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_EQ(Key("Communication", "hellotype"), "1");
}

TEST_F(CommTest, LoadAndSendQueueOnlyForAnEnabledRegister) {
    auto window = Open();
    QTest::mouseClick(window->cmdLoad, Qt::LeftButton);
    // One click queues two reads, &m before &u, and the order counts in the comparison.
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&m;#H;*3;", 1, 2.5}, {"*2;+4;&u;#H;*3;", 1, 2.5}}));
    EXPECT_TRUE(boxes.empty());

    ClearQueue();
    Configure(kSelected, false);
    // The new window is made before the assignment deletes the old one, and it opens on the
    // register already disabled.
    window = Open();
    QTest::mouseClick(window->cmdLoad, Qt::LeftButton);
    QTest::mouseClick(window->cmdSend, Qt::LeftButton);
    // Two copies of the same text, one for each of the two clicks.
    EXPECT_EQ(Prompts(), (std::vector<std::string>(2, GetLangText("Msg", "82"))));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(CommTest, AnotherRegisterAsksToKeepTheEditsAndLoadsItsFolder) {
    test::WriteFile(Folder(kOther) / "Cassa.txt", "[P9]\r\n11=128\r\n[P0]\r\n13=42\r\n");
    auto window = Open();
    // Saved once so that the file has the form the window writes; a later difference could then
    // only come from the edit.
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    const std::string before = CassaTxt(kSelected);
    window->txtP013->setText("17");
    replies = {kMbResNo};
    Pick(window->cbIndirizzo, kOther);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Save the changes?"}));
    EXPECT_EQ(CassaTxt(kSelected), before) << "the edit was dropped";
    EXPECT_EQ(gaCasse[kSelected].strP013, "0");
    // The folder, the PLU folder and the index used by the link are separate globals, and the pick
    // has to move all three.
    EXPECT_EQ(gCassaDir, Folder(kOther));
    EXPECT_EQ(gstrGlobPLUDir, gstrBaseDir / "Cassa1");
    EXPECT_EQ(gLink.nCassaSel, kOther);
    EXPECT_EQ(window->txtP013->text(), "42");
}

TEST_F(CommTest, TheIdentityShownIsTheRegistersLastGreeting) {
    auto window = Open();
    EXPECT_EQ(window->lblIdent->text(), "");
    gaCasse[kSelected].strIdent4 = "CASSA 2";
    gaCasse[kSelected].strIdent2 = "VORTENA";
    gaCasse[kSelected].strVersion = "R022050";
    // The fields were changed behind the window's back, so it is told to draw them again.
    window->ShowData();
    EXPECT_EQ(window->lblIdent->text() + " " + window->lblTipo->text() + " " + window->lblVersione->text(),
              "CASSA 2 VORTENA R022050");
    // Only strIdent4 is cleared. The type's own field still holds its text, yet its label must go
    // empty: strIdent4 decides for all of them.
    gaCasse[kSelected].strIdent4.clear();
    window->ShowData();
    EXPECT_EQ(window->lblTipo->text(), "") << "no identity: all three empty";
}

TEST_F(CommTest, ClosingTheWindowSavesItsBoxes) {
    auto window = Open();
    window->txtP013->setText("17");
    window->bAllowUnload(true);
    // Unload disposes of the window itself, so the pointer gives it up first; otherwise it would
    // be deleted twice.
    ASSERT_TRUE(window.release()->Unload());
    // No event loop runs here, so the pending deletion is carried out by hand before the file is
    // looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Save the changes?"}));
    EXPECT_EQ(Key("P0", "13"), "17");
}

TEST_F(CommTest, ASettingsFileThatCannotBeWrittenIsToldNotCleared) {
    auto window = Open();
    std::filesystem::remove(Selected() / "Cassa.txt");
    // A folder under the file's name cannot be opened for writing by anyone, not even by a user
    // whom file permissions do not stop. It is put there after Open, so the loading is not
    // disturbed.
    std::filesystem::create_directory(Selected() / "Cassa.txt");
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_EQ(Ui().StatusText(), "the register's settings could not be saved");
}

TEST_F(CommTest, TheModelDecidesWhichBoxesAreOffered) {
    struct Case {
        int model;
        bool service;
        bool usbShown;
        bool pagesShown;
    };
    // The USB box follows the model alone, being shown on the VEK model with service mode off and
    // on; the service pages need that mode as well.
    for (const Case& c : {Case{kZur, false, false, false}, Case{kVek, false, true, false}, Case{kVek, true, true, true}}) {
        SCOPED_TRACE(c.model);
        ConfigLevel::Instance().InitOffLine(c.model, "Z020036");
        ConfigLevel::Instance().ServiceMode(c.service);
        auto window = Open();
        // isHidden tells the widget's own state, while isVisible would also be false for a box
        // inside a hidden parent.
        EXPECT_EQ(!window->chkUsbVirtual->isHidden(), c.usbShown);
        EXPECT_EQ(!window->fmeService->isHidden(), c.pagesShown);
        // Expected values are asked of ConfigLevel, so these three checks follow its tables for
        // the model in use.
        EXPECT_EQ(window->chkKeyLock->isEnabled(), ConfigLevel::Instance().GetCapability(0));
        EXPECT_EQ(window->chkP915B->isEnabled(), ConfigLevel::Instance().GetCapability(18));
        EXPECT_EQ(!window->chkP915G->isHidden(), ConfigLevel::Instance().GetP915Enable("G"));
    }
}

// The window where the user meets it: opened by the navigator in the main
// window, at the size it is given there.
class CommWindowTest : public test::WindowTest {
protected:
    frmComm& Open(bool service = true) {
        ConfigLevel::Instance().ServiceMode(service);
        gPhoneBookIni = dir_ / "PhoneBook.ini";
        test::WriteFile(gPhoneBookIni, "[PhoneBook]\r\n1=Shop|0123\r\n");
        // 129 includes box H's bit, so the phone list is shown too and the window is at its
        // fullest.
        test::WriteFile(Selected() / "Cassa.txt", "[P9]\r\n11=129\r\n[Communication]\r\nPhoneBookIndex=1\r\n");
        // The file was written directly, so the settings in memory are read from it again before
        // the window opens.
        LoadCassaConf(false);
        port_.carrier = true;  // the modem line is up
        return OpenForm<frmComm>(K_FRMCOMM);
    }
};

TEST_F(CommWindowTest, FitsItsPlaceAndTheKeyboardReachesEveryBox) {
    frmComm& window = Open();
    Picture(window, "frmComm");
    // Every box there is (the service pages, the phone book) needs more room
    // than the window has: the boxes scroll up and down, never sideways.
    const auto scrolls = [](frmComm& w, Qt::Orientation orientation) {
        QScrollArea* scroll = w.findChild<QScrollArea*>();
        return (orientation == Qt::Vertical ? scroll->verticalScrollBar() : scroll->horizontalScrollBar())->isVisible();
    };
    EXPECT_FALSE(scrolls(window, Qt::Horizontal));
    test::WalkKeyboard(window, nullptr);

    // Each box is reached by its label's access key, from anywhere in the window.
    QWidget* boxes[] = {window.cbIndirizzo, window.cbPorta, window.cbBaud, window.txtCmdTimeout, window.cbxNumTel,
                        window.txtP013,     window.txtP910, window.txtP921, window.txtP922N,     window.txtP922F,
                        window.txtP922S,    window.txtP923, window.txtMemPages[0], window.txtMemPages[1],
                        window.txtMemPages[2]};
    // Qt gives the focus to a label's buddy when its access key is typed, so each box is looked up
    // by the label that names it as buddy.
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (QWidget* box : boxes) {
        const auto label = std::find_if(labels.begin(), labels.end(), [box](QLabel* l) { return l->buddy() == box; });
        ASSERT_NE(label, labels.end()) << test::Describe(box);
        SCOPED_TRACE((*label)->text().toStdString());
        const qsizetype mark = (*label)->text().indexOf(u'&');
        ASSERT_GE(mark, 0) << "no access key";
        // Each try starts from the Load button, so the focus found afterwards was moved by the key
        // and not left there by the try before.
        test::ClickInto(*window.cmdLoad);
        // For Latin letters Qt's key codes equal the capital's character code, so the letter after
        // the mark can be cast once it is in upper case.
        const auto key = static_cast<Qt::Key>((*label)->text().at(mark + 1).toUpper().unicode());
        test::Press(window, key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
}

TEST_F(CommWindowTest, OutOfServiceModeItNeedsNoScrollBar) {
    // The phone list is still asked for by the file; without the service pages the rest has to
    // fit.
    frmComm& window = Open(false);
    QScrollArea* scroll = window.findChild<QScrollArea*>();
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

// The program starts on the first register and the user picks the second; the
// next window opened closes the communication window, which saves its boxes.
// Nothing changed, nothing asked: neither with the test's bare settings file
// nor with one as the program writes it, which also stays byte for byte.
class CommStartTest : public test::WindowTest, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(CommStartTest, ClosingTheWindowOfTheRegisterPickedAsksNothing) {
    const auto [complete, model] = GetParam();
    if (complete) {
        ASSERT_TRUE(SaveCassaConf());  // the selected register is the current one
    }
    OpenMain(model);
    ASSERT_EQ(gLink.nCassaSel, kSelected);
    // Read after the main window has opened and the register was picked, so only the closing below
    // is judged.
    const std::string settings = test::ReadFile(Selected() / "Cassa.txt");
    // Choosing the empty form closes the communication window, which is when it would ask or save.
    SelectFormKey(K_FRMNULL);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].prompt);
    if (complete) {
        EXPECT_EQ(test::ReadFile(Selected() / "Cassa.txt"), settings);
    }
}

// Two kinds of settings file with two models make four runs.
INSTANTIATE_TEST_SUITE_P(SettingsFiles, CommStartTest, ::testing::Combine(::testing::Bool(), ::testing::Values(kZur, kVek)));

}  // namespace
}  // namespace corvadet::ui
