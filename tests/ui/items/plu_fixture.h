// What the PLU item and offer window tests share: records of PLU.txt and
// Offerte.txt written by hand, the register folders of RegistersTest with
// their tables as the register-folder loading makes them, and the codes a
// window's combo box lists.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "store/pluoffer.h"
#include "support/tempdir.h"
#include "ui/items/items_support.h"
#include "ui/core/codeeditor.h"
#include "ui/core/textrows.h"
#include "ui/items/forms.h"
#include "ui/support/window_fixture.h"

namespace corvadet::test {

// One PLURec (89 bytes) from its fields as the file holds them; the code is
// given as stored (right-aligned to 13).
struct PLUItem {
    std::string code;
    std::string a = "000000100";
    std::string b = "001";
    std::string c = "";
    std::string d = "0000", e = "00000", f = "000000000", g = "1", h = "000", ea = "00000", eb = "00000";

    std::string Bytes() const {
        return std::string(13 - code.size(), ' ') + code + a + b + c + std::string(30 - c.size(), ' ') + d + e + f + g +
               h + ea + eb + "\r\n";
    }
};

inline PLUItem Item(const std::string& code, const std::string& description = "") {
    PLUItem item;
    item.code = code;
    item.c = description;
    return item;
}

inline std::string FileOf(const std::vector<PLUItem>& items) {
    std::string bytes;
    for (const PLUItem& item : items) bytes += item.Bytes();
    return bytes;
}

// The trimmed codes of a PLU or offer file, in file order.
inline std::vector<std::string> CodesIn(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    std::vector<std::string> codes;
    for (std::size_t at = 0; at + kPLURecLen <= bytes.size(); at += kPLURecLen) {
        std::string code = bytes.substr(at, kPLUCodeLen);
        code.erase(0, code.find_first_not_of(' '));
        codes.push_back(code);
    }
    return codes;
}

// The texts of a window's combo box, in order.
inline std::vector<std::string> ComboItems(const ui::CodeEditor& w) {
    std::vector<std::string> items;
    for (int i = 0; i < w.Rows().RowCount(); ++i) items.push_back(w.Rows().Text(i));
    return items;
}

// The code typed into the combo box and confirmed with Enter.
inline void EnterCode(ui::CodeEditor& w, const QString& code) {
    ReplaceText(*w.cbxCode, ui::FromQt(code));
    TypeKey(Qt::Key_Return);
}

// The user clicks into `box` and types `text` after what it holds.
inline void TypeInto(QWidget& box, const std::string& text) {
    ClickInto(box);
    TypeKey(Qt::Key_End);
    TypeText(text);
}

// The user's pick of the combo's item `index`.
inline void PickCode(ui::CodeEditor& w, int index) {
    if (!w.cbxCode->isEnabled()) return;  // a list that is off opens to no click
    w.cbxCode->setCurrentIndex(index);
    emit w.cbxCode->activated(index);
}

// A range typed into From and To, with the whole table unticked.
inline void SetRange(ui::EditorWindow& w, const char* from, const char* to) {
    w.chkAll->setChecked(false);
    w.chkAll_Click();
    Type(*w.txtFrom, QString::fromLatin1(from));
    Type(*w.txtTo, QString::fromLatin1(to));
}

// The status text of Msg `msg` and Msg1 `msg1`.
inline std::string StatusOf(std::string_view msg, std::string_view msg1) {
    return GetLangText("Msg", msg) + " - " + GetLangText("Msg1", msg1);
}

// The edit states as the user's steps lead through them: after each step the
// state, whether Add, Modify and Delete are enabled and whether the fields
// take input. `existing` is in the file, `fresh` is not; `field` is a box
// whose text any characters keep valid.
inline void WalkEditStates(ui::CodeEditor& w, QLineEdit& field, const QString& existing, const QString& fresh) {
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        bool add, mod, del, fields;
    };
    const Step steps[] = {
        {"typing", [&] { TypeInto(*w.cbxCode, "1"); }, 1, false, false, false, false},
        {"a code in the file typed, then Tab", [&] {
             ReplaceText(*w.cbxCode, ui::FromQt(existing));
             TypeKey(Qt::Key_Tab);
         }, 1, false, false, false, false},
        {"Enter on a code in the file", [&] { EnterCode(w, existing); }, 2, false, true, true, true},
        {"a field edited", [&] { TypeInto(field, "x"); }, 3, false, true, true, true},
        {"Modify", [&] { Click(w.cmdMod); }, 2, false, true, true, true},
        {"Enter on a new code", [&] { EnterCode(w, fresh); }, 4, true, false, false, true},
        {"a field edited", [&] { TypeInto(field, "y"); }, 5, true, false, false, true},
        {"Add", [&] { Click(w.cmdAdd); }, 2, false, true, true, true},
        {"Enter on nothing", [&] { EnterCode(w, ""); }, 0, false, false, false, false},
        {"a pick", [&] { PickCode(w, 0); }, 2, false, true, true, true},
        {"Load", [&] { Click(w.cmdLoad); }, 0, false, false, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(w.nEditState, step.state);
        EXPECT_EQ(w.cmdAdd->isEnabled(), step.add);
        EXPECT_EQ(w.cmdMod->isEnabled(), step.mod);
        EXPECT_EQ(w.cmdDel->isEnabled(), step.del);
        EXPECT_EQ(field.isEnabled(), step.fields);
    }
}

// The windows made and loaded on their own, over the registers' folders; the
// user's answers in `replies`, the status bar in headless_.StatusText().
class PLUEditTest : public RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // The decimal mark of the suite's locale, as the main window's load reads it.
        InitDecSep();
        gstrGlobPLUDir = gstrBaseDir / "Cassa1";
        gCassaConf.gnP210 = 0;
        gCassaConf.gnP211 = 13;
    }
    void TearDown() override {
        ResetMoney();
        RegistersTest::TearDown();
    }

    static std::filesystem::path PLUFile(int index = kSelected) { return Folder(index) / "PLU.txt"; }
    static std::filesystem::path OfferFile(int index = kSelected) { return Folder(index) / "Offerte.txt"; }
};

// The windows opened from the navigator in the main window.
class PLUWindowsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ui::RegisterItemForms();
        gstrGlobPLUDir = gstrBaseDir / "Cassa1";
    }
};

}  // namespace corvadet::test
