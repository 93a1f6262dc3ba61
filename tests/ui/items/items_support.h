// What the item window tests share: a window loaded as the form switcher
// loads it, a list item picked as the user picks it, typing, and the records
// of a register folder's table files.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "core/langtext.h"
#include "support/tempdir.h"
#include "ui/core/qtext.h"
#include "ui/support/typing.h"

namespace corvadet::test {

// The window made and loaded (its captions, its lists, its data) and shown.
template <class Window>
std::unique_ptr<Window> Loaded() {
    auto window = std::make_unique<Window>();
    window->Load();
    window->show();
    return window;
}

// The user's pick of item `index` in a drop-down list.
inline void Pick(QComboBox& list, int index) {
    if (!list.isEnabled()) return;  // a list that is off opens to no click
    list.setCurrentIndex(index);
    emit list.activated(index);
}

// The user clicks into the box and types `text` over what it holds.
inline void Type(QLineEdit& box, const QString& text) { ReplaceText(box, ui::FromQt(text)); }

inline void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The question before a deletion in the registers, naming them as "1,2,".
inline std::string DeletionQuestion(const std::string& registers) {
    return GetLangText("Msg", "75") + " " + GetLangText("Msg", "DelRegisters") + " <" + registers + ">";
}

// Record n (from 1) of `file` as stored.
inline std::string Record(const std::filesystem::path& file, std::size_t length, int n) {
    const std::string bytes = ReadFile(file);
    const std::size_t at = static_cast<std::size_t>(n - 1) * length;
    return at < bytes.size() ? bytes.substr(at, length) : std::string();
}

// `file` with record n replaced by `record`.
inline std::string WithRecord(std::string file, std::size_t length, int n, const std::string& record) {
    file.replace(static_cast<std::size_t>(n - 1) * length, length, record);
    return file;
}

}  // namespace corvadet::test
