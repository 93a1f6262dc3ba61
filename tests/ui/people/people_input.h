// The user's typing and clicks as the people window tests play them, shared
// by the tests over the main window and those over a window made on its own.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "core/langtext.h"
#include "ui/core/qtext.h"
#include "ui/support/typing.h"

namespace corvadet::test {

struct PeopleInput {
    // The user types `text` over what `box` holds.
    static void Type(QLineEdit& box, const std::string& text) { ReplaceText(box, text); }
    static void Click(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    // A check box ticked or cleared by its key.
    static void Toggle(QAbstractButton& box) {
        ClickInto(box);
        TypeKey(Qt::Key_Space);
    }
    static std::string Text(const QLineEdit& box) { return ui::FromQt(box.text()); }
    // The question before a deletion in the registers, naming them as "1,2,".
    static std::string DeletionQuestion(const std::string& registers) {
        return GetLangText("Msg", "75") + " " + GetLangText("Msg", "DelRegisters") + " <" + registers + ">";
    }
};

}  // namespace corvadet::test
