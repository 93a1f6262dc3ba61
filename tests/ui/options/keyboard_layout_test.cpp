// The keyboard window: key caps placed by the layout file and coloured by the
// key tables, a key picked and programmed, the macro panel, the questions
// before a variant change and a send, and the shipped layout files.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/configlevel_models.h"
#include "core/formkeys.h"
#include "core/langtext.h"
#include "keyboard_partition_fixture.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keytables.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/formswitch.h"
#include "ui/options/frmtastiera.h"

namespace corvadet::test::keyboard_layout_test {

namespace fs = std::filesystem;
using ui::frmTastiera;

const fs::path kData = fs::path(CORVADET_SOURCE_DIR) / "data";

// Codes 1 to 20 are departments D1 to D20 (function indexes 0 to 19).
const std::string kFunctions =
    "[Funzioni]\n"
    "C1=1|20|D|Department |1\n"
    "C2=110|1|---|No function\n"
    "C3=123|1|CASH|Cash total\n"
    "C4=134|1|SHIFT|Level shift\n";
constexpr int kCashItem = 21;    // 123 in the function list
constexpr int kShiftItem = 22;   // 134

// Keys 0 to 63 on both levels, position i + 1: level 0 key 0 has code 12, key 1
// code 7, key 3 is not defined (code 123), key 6 has a code outside the table;
// every other key 110. Level 1: every key 134.
std::string KeyFile() {
    std::string levels[2] = {"[Livello0]\n", "[Livello1]\n"};
    for (int i = 0; i < 64; ++i) {
        int code = 110;
        if (i == 0) code = 12;
        if (i == 1) code = 7;
        if (i == 3) code = 123;
        if (i == 6) code = 999;
        const std::string pos = std::to_string(i + 1);
        levels[0] += "T" + std::to_string(i) + "=" + (i == 3 ? "0|" : "1|") + pos + "|" + std::to_string(code) + "\n";
        levels[1] += "T" + std::to_string(i) + "=1|" + pos + "|134\n";
    }
    return levels[0] + levels[1];
}

// Eight keys a row from row 3, but key 4 at row 2, column 5; key 7 missing,
// key 9 without a column.
std::string LayoutFile() {
    std::string file = "[Pos]\n";
    for (int i = 0; i < 64; ++i) {
        if (i == 7) continue;
        std::string place = std::to_string(i / 8 + 3) + "|" + std::to_string(i % 8);
        if (i == 4) place = "2|5";
        if (i == 9) place = "3";
        file += "K" + std::to_string(i) + "=" + place + "\n";
    }
    return file;
}

class KeyboardTest : public keyboard_partition_fixture::RegisterWindowTest {
protected:
    // The program's folder: the function file, variant 0's key file and
    // layout file of the test, the shipped ones of variants 1 to 3.
    void WriteProgramFiles() {
        WriteFile("Cod110.eng", kFunctions);
        WriteFile("Keyb110_0.txt", KeyFile());
        WriteFile("klay4_0.txt", LayoutFile());
        for (int v = 1; v < 4; ++v) {
            for (const std::string name : {"Keyb110_", "klay4_"}) {
                const std::string file = name + std::to_string(v) + ".txt";
                fs::copy_file(kData / file, file);
            }
        }
    }

    frmTastiera& OpenKeyboard() {
        WriteProgramFiles();
        return Open<frmTastiera>(K_FRMTASTIERA);
    }

    static std::string KeyFileBytes(int variant = 0) {
        return ReadFile(Selected() / ("Keyb110_" + std::to_string(variant) + ".txt"));
    }
    static std::string CapText(const frmTastiera& w, int i) { return ui::FromQt(w.lblKey[i]->text()); }

    void ChangeVariantAfterAnEdit(int reply);
    void SendAfterAnEdit(int reply);
};

TEST_F(KeyboardTest, CapsArePlacedByTheLayoutFileAndHiddenWithoutAPlace) {
    frmTastiera& w = OpenKeyboard();
    EXPECT_EQ(w.lblKey[4]->geometry(), QRect(ui::Px(2880), ui::Px(3285), ui::Px(552), ui::Px(372)));
    EXPECT_EQ(w.lblKey[0]->pos(), QPoint(ui::Px(180), ui::Px(3 * 405 + 2475)));
    EXPECT_EQ(w.lblKey[63]->pos(), QPoint(ui::Px(7 * 540 + 180), ui::Px(10 * 405 + 2475)));
    for (int i = 0; i < frmTastiera::kCaps; ++i) {
        const bool hidden = i == 7 || i == 9 || i >= 64;
        EXPECT_EQ(w.lblKey[i]->isHidden(), hidden) << "cap " << i;
    }
}

TEST_F(KeyboardTest, CapsShowTheFunctionsShortTextAndWhetherTheKeyIsDefined) {
    frmTastiera& w = OpenKeyboard();
    struct Cap {
        int index;
        std::string text;
        QColor colour;
    };
    const Cap caps[] = {
        {0, "D12", frmTastiera::kDefinedColour},
        {1, "D7", frmTastiera::kDefinedColour},
        {3, "CASH", frmTastiera::kUndefinedColour},
        {6, "?", frmTastiera::kDefinedColour},
        {63, "---", frmTastiera::kDefinedColour},
    };
    for (const Cap& cap : caps) {
        EXPECT_EQ(CapText(w, cap.index), cap.text) << "cap " << cap.index;
        EXPECT_EQ(w.lblKey[cap.index]->Colour(), cap.colour) << "cap " << cap.index;
    }
    EXPECT_EQ(ui::FromQt(w.windowTitle()), GetLangText("Caption", "5"));
    EXPECT_EQ(w.cbxTipo->count(), 4);
    EXPECT_EQ(ui::FromQt(w.cbxTipo->itemText(3)), GetLangText("5", "VEK_ExtKey3"));
    EXPECT_EQ(w.cbxFunzione->count(), 23);
    EXPECT_EQ(ui::FromQt(w.cbxFunzione->itemText(kCashItem)), "Cash total");
}

TEST_F(KeyboardTest, AClickedKeyIsSelectedAndAGreyKeyChangesNothing) {
    frmTastiera& w = OpenKeyboard();
    Click(*w.lblKey[1]);
    EXPECT_EQ(w.lblKey[1]->Colour(), frmTastiera::kSelectedColour);
    EXPECT_EQ(ui::FromQt(w.lblCodPos->text()), "2");
    EXPECT_EQ(ui::FromQt(w.lblCodFun->text()), "7");
    EXPECT_EQ(w.cbxFunzione->currentIndex(), 6);

    Click(*w.lblKey[5]);
    EXPECT_EQ(w.lblKey[1]->Colour(), frmTastiera::kDefinedColour) << "the previous key turns green";
    EXPECT_EQ(w.lblKey[5]->Colour(), frmTastiera::kSelectedColour);
    EXPECT_EQ(ui::FromQt(w.lblCodPos->text()), "6");
    EXPECT_EQ(ui::FromQt(w.cbxFunzione->currentText()), "No function");

    Click(*w.lblKey[3]);
    EXPECT_EQ(w.lblKey[3]->Colour(), frmTastiera::kUndefinedColour);
    EXPECT_EQ(w.lblKey[5]->Colour(), frmTastiera::kSelectedColour);
    EXPECT_EQ(ui::FromQt(w.lblCodPos->text()), "6");
    EXPECT_EQ(gnKeyIndex, 5);

    Click(*w.lblKey[6]);
    EXPECT_EQ(w.cbxFunzione->currentIndex(), -1) << "a code outside the table shows no function";
}

TEST_F(KeyboardTest, AFunctionProgrammedOnLevelOneIsSavedThereAlone) {
    frmTastiera& w = OpenKeyboard();
    const auto before0 = profile::GetSectionValues(Selected() / "Keyb110_0.txt", "Livello0");
    const auto before1 = profile::GetSectionValues(Selected() / "Keyb110_0.txt", "Livello1");
    Choose(*w.cbxLivello, 1);
    EXPECT_TRUE(boxes.empty()) << "nothing changed, nothing asked";
    EXPECT_EQ(CapText(w, 0), "SHIFT");
    Click(*w.lblKey[5]);
    Choose(*w.cbxFunzione, kCashItem);
    EXPECT_EQ(CapText(w, 5), "CASH");
    EXPECT_EQ(ui::FromQt(w.lblCodFun->text()), "123");
    Click(*w.cmdSave);
    EXPECT_TRUE(boxes.empty());

    auto after1 = profile::GetSectionValues(Selected() / "Keyb110_0.txt", "Livello1");
    EXPECT_EQ(after1["T5"], "1|6|123");
    after1["T5"] = before1.at("T5");
    // Key 64, which the file did not hold, is written as the table has it.
    EXPECT_EQ(after1["T64"], "0|0|0");
    after1.erase("T64");
    EXPECT_EQ(after1, before1);
    auto after0 = profile::GetSectionValues(Selected() / "Keyb110_0.txt", "Livello0");
    after0.erase("T64");
    EXPECT_EQ(after0, before0);
}

TEST_F(KeyboardTest, AFunctionChosenBeforeAnyKeyProgramsKeyZero) {
    frmTastiera& w = OpenKeyboard();
    Choose(*w.cbxFunzione, kCashItem);
    EXPECT_EQ(gaKeyLev0[0].nCodFun, 123);
    EXPECT_EQ(gaKeyLev0[0].nFunIndex, kCashItem);
    EXPECT_EQ(CapText(w, 0), "CASH");
    EXPECT_EQ(gaKeyLev1[0].nCodFun, 134) << "the level shown only";
}

TEST_F(KeyboardTest, RecordedKeysAreSentAsOneMacro) {
    frmTastiera& w = OpenKeyboard();
    Toggle(*w.chkRecording);
    Click(*w.lblKey[0]);
    Click(*w.lblKey[1]);
    EXPECT_EQ(w.lblKey[0]->Colour(), frmTastiera::kDefinedColour) << "a recorded key is not selected";
    ASSERT_EQ(w.lstKeyMacro->count(), 2);
    EXPECT_EQ(ui::FromQt(w.lstKeyMacro->item(0)->text()), "D12");
    Click(*w.cmdSendMacro);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;#S12:7:;*3", 0, 2.5}}));

    test::EndRun(w);
    Click(*w.cmdClearMacro);
    Click(*w.lblKey[3]);  // grey, with a known function
    Click(*w.lblKey[6]);  // "?"
    ASSERT_EQ(w.lstKeyMacro->count(), 1);
    EXPECT_EQ(w.lstKeyMacro->item(0)->data(Qt::UserRole).toInt(), 123);
    Click(*w.cmdClearMacro);
    Click(*w.cmdSendMacro);
    EXPECT_TRUE(Queued().empty());
}

// An edit on key 2 of level 0 (110 becomes 134), then a variant change
// answered with `reply`.
void KeyboardTest::ChangeVariantAfterAnEdit(int reply) {
    frmTastiera& w = OpenKeyboard();
    const std::string before = KeyFileBytes();
    Click(*w.lblKey[2]);
    Choose(*w.cbxFunzione, kShiftItem);
    replies = {reply};
    Choose(*w.cbxTipo, 1);
    EXPECT_EQ(boxes.size(), 1u);
    if (reply == kMbResYes) {
        EXPECT_EQ(profile::GetString(Selected() / "Keyb110_0.txt", "Livello0", "T2", ""), "1|3|134");
    } else {
        EXPECT_EQ(KeyFileBytes(), before);
    }
    EXPECT_EQ(gnTipoTastiera, 1);
    EXPECT_EQ(profile::GetString(Selected() / "Cassa.txt", "Tastiera", "tipo", ""), "1");
    EXPECT_EQ(w.cbxTipo->currentIndex(), 1);
    EXPECT_FALSE(w.lblKey[34]->isHidden());
    EXPECT_TRUE(w.lblKey[35]->isHidden()) << "variant 1 has 35 keys";

    boxes.clear();
    Choose(*w.cbxTipo, 0);
    EXPECT_TRUE(boxes.empty()) << "no edit, no question";
}

TEST_F(KeyboardTest, AVariantChangeAfterAnEditSavesItOnYes) { ChangeVariantAfterAnEdit(kMbResYes); }
TEST_F(KeyboardTest, AVariantChangeAfterAnEditDropsItOnNo) { ChangeVariantAfterAnEdit(kMbResNo); }

// The same edit, then Send answered with `reply`: the keys sent are the file's.
void KeyboardTest::SendAfterAnEdit(int reply) {
    frmTastiera& w = OpenKeyboard();
    const std::string before = KeyFileBytes();
    Click(*w.lblKey[2]);
    Choose(*w.cbxFunzione, kShiftItem);
    replies = {reply};
    Click(*w.cmdSend);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(KeyFileBytes() == before, reply == kMbResNo);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*y;*3;", 1, 2.5}}));
    ExpectOtherFolderUntouched();
    // The run serves the other register first, with its own tables; the
    // selected register's come back when it ends.
    test::EndRun(w);
    EXPECT_EQ(gaKeyLev0[2].nCodFun, reply == kMbResYes ? 134 : 110) << "the tables hold the file's keys";
}

TEST_F(KeyboardTest, SendSavesAnEditOnYesAndSendsIt) { SendAfterAnEdit(kMbResYes); }
TEST_F(KeyboardTest, SendDropsAnEditOnNoAndSendsTheFile) { SendAfterAnEdit(kMbResNo); }

// The register is selected afresh by every command: the variant picked must
// survive it, or the send would carry another variant's keys.
TEST_F(KeyboardTest, TheVariantPickedIsTheOneSent) {
    frmTastiera& w = OpenKeyboard();
    Choose(*w.cbxTipo, 2);
    Click(*w.cmdSend);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;*y;*3;", 1, 2.5}}));
    EXPECT_EQ(profile::GetString(Selected() / "Cassa.txt", "Tastiera", "tipo", ""), "2");
    EXPECT_EQ(w.cbxTipo->currentIndex(), 2);
    ExpectOtherFolderUntouched();
    // The run reaches the selected register with its own variant.
    test::EndRun(w);
    EXPECT_EQ(gnTipoTastiera, 2);
    EXPECT_EQ(gnKeybKeys, 30);
}

// While the run serves the other register, the key tables in memory are its
// own: the keyboard shown stays the selected register's, and no click, pick,
// save or close reaches a table, a key file or a settings file.
TEST_F(KeyboardTest, WhileTheRunServesTheOtherRegisterTheKeyboardChangesNothing) {
    // The other register's keys are all "cash total".
    std::string other = "[Livello0]\n";
    for (int i = 0; i < 64; ++i) other += "T" + std::to_string(i) + "=1|" + std::to_string(i + 1) + "|123\n";
    WriteFile(Folder(kOther) / "Keyb110_0.txt", other);
    frmTastiera& w = OpenKeyboard();
    Click(*w.lblKey[1]);
    Click(*w.cmdSend);
    ASSERT_FALSE(Queued().empty());
    const std::map<std::string, std::string> files = FolderFiles();
    const KeyTable tables = gaKeyLev0;
    ASSERT_EQ(tables[0].nCodFun, 123) << "the other register's tables are the ones in memory";

    EXPECT_FALSE(w.isEnabled()) << "held while the run lasts";
    Click(*w.lblKey[0]);
    EXPECT_EQ(w.lblKey[1]->Colour(), frmTastiera::kSelectedColour) << "the key picked before stays";
    EXPECT_EQ(ui::FromQt(w.lblCodFun->text()), "7");
    Choose(*w.cbxFunzione, kCashItem);
    EXPECT_EQ(ui::FromQt(w.cbxFunzione->currentText()), ui::FromQt(w.cbxFunzione->itemText(6)));
    EXPECT_EQ(CapText(w, 1), "D7");
    Choose(*w.cbxTipo, 1);
    EXPECT_EQ(w.cbxTipo->currentIndex(), 0);
    Choose(*w.cbxLivello, 1);
    EXPECT_EQ(w.cbxLivello->currentIndex(), 0);
    EXPECT_EQ(CapText(w, 0), "D12") << "the selected register's keys stay shown";
    Click(*w.cmdSave);
    RunMenuEntry("mnuHelpAbout");  // it would close the window: off
    EXPECT_EQ(ui::FormShown(), &w);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gaKeyLev0, tables);
    EXPECT_EQ(FolderFiles(), files);
    ExpectOtherFolderUntouched();
}

TEST_F(KeyboardTest, TheUserCannotCloseItAndASwitchSavesAnEditAsking) {
    frmTastiera& w = OpenKeyboard();
    Click(*w.lblKey[2]);
    Choose(*w.cbxFunzione, kShiftItem);
    EXPECT_FALSE(w.SubWindow()->close());
    replies = {kMbResYes};
    ui::SelectFormKey(K_FRMNULL);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(profile::GetString(Selected() / "Keyb110_0.txt", "Livello0", "T2", ""), "1|3|134");
}

TEST_F(KeyboardTest, LoadAsksTheRegisterForItsKeyboard) {
    frmTastiera& w = OpenKeyboard();
    Click(*w.cmdLoad);
    EXPECT_EQ(Queued(), (std::vector<QueuedCmd>{{"*2;+4;&k;#H;*3;", 1, 2.5}}));
}

TEST_F(KeyboardTest, TheShippedFilesDrawTheKeyboardAndTheKeyboardReachesEveryKey) {
    for (int v = 0; v < 4; ++v) {
        for (const std::string name : {"Keyb110_", "klay4_"}) {
            const std::string file = name + std::to_string(v) + ".txt";
            fs::copy_file(kData / file, file);
        }
    }
    fs::copy_file(kData / "Cod110.eng", "Cod110.eng");
    frmTastiera& w = Open<frmTastiera>(K_FRMTASTIERA);
    for (int i = 0; i < 64; ++i) EXPECT_FALSE(w.lblKey[i]->isHidden()) << "cap " << i;
    Picture(w, "frmTastiera");
    test::WalkKeyboard(w, nullptr);
    // Tab reaches the caps in reading order; Space presses the one it is on.
    test::ClickInto(*w.lblKey[0]);
    test::TypeKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.lblKey[1]);
    test::TypeKey(Qt::Key_Space);
    EXPECT_EQ(w.lblKey[1]->Colour(), frmTastiera::kSelectedColour);
}

// Each layout and variant that a shipped key file is for has a layout file
// with a place for each of its keys, no two on one place, in sixteen columns.
TEST(ShippedKeyboardLayouts, EveryKeyOfEveryShippedKeyboardHasAPlace) {
    for (const CashModel& model : CashModels()) {
        for (int v = 0; v < model.confs; ++v) {
            if (!fs::exists(kData / ("Keyb" + std::to_string(model.code) + "_" + std::to_string(v) + ".txt"))) continue;
            const std::string layout = std::to_string(model.layout);
            const fs::path file = kData / ("klay" + layout + "_" + std::to_string(v) + ".txt");
            SCOPED_TRACE(file.filename().string());
            ASSERT_TRUE(fs::exists(file));
            const int keys = KeybKeyCount(layout, v, model.model);
            const auto places = profile::GetSectionValues(file, "Pos");
            EXPECT_GE(static_cast<int>(places.size()), keys);
            std::set<std::string> taken;
            for (int i = 0; i < keys; ++i) {
                const auto it = places.find("K" + std::to_string(i));
                ASSERT_NE(it, places.end()) << "K" << i;
                const std::string& value = it->second;
                const std::size_t bar = value.find('|');
                ASSERT_NE(bar, std::string::npos) << value;
                const int column = std::stoi(value.substr(bar + 1));
                EXPECT_TRUE(column >= 0 && column < 16) << value;
                EXPECT_GE(std::stoi(value.substr(0, bar)), 0) << value;
                EXPECT_TRUE(taken.insert(value).second) << "two keys at " << value;
            }
        }
    }
}

// The two models that number their keys by place: the position code of key i
// in their key files is the place the layout file gives it, row x 16 + column + 1.
TEST(ShippedKeyboardLayouts, KeysNumberedByPlaceAgreeWithTheLayoutFile) {
    const auto places = profile::GetSectionValues(kData / "klay1_0.txt", "Pos");
    for (const char* keyFile : {"Keyb9_0.txt", "Keyb13_0.txt"}) {
        for (const char* level : {"Livello0", "Livello1"}) {
            const auto keys = profile::GetSectionValues(kData / keyFile, level);
            for (int i = 0; i < 72; ++i) {
                const std::string value = keys.at("T" + std::to_string(i));
                const std::size_t p1 = value.find('|');
                const int position = std::stoi(value.substr(p1 + 1, value.find('|', p1 + 1) - p1 - 1));
                const std::string place = places.at("K" + std::to_string(i));
                const std::size_t bar = place.find('|');
                EXPECT_EQ(position, std::stoi(place.substr(0, bar)) * 16 + std::stoi(place.substr(bar + 1)) + 1)
                    << keyFile << " " << level << " T" << i;
            }
        }
    }
}

}  // namespace corvadet::test::keyboard_layout_test
