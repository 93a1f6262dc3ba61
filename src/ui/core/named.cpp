#include "ui/core/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace corvadet::ui {

namespace {

template <class Control>
Control* Named(QWidget* parent, std::string_view name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return control;
}

}  // namespace

QPushButton* NamedButton(QWidget* parent, std::string_view name) {
    QPushButton* button = Named<QPushButton>(parent, name);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NamedBox(QWidget* parent, std::string_view name) { return Named<QLineEdit>(parent, name); }

QCheckBox* NamedCheck(QWidget* parent, std::string_view name) { return Named<QCheckBox>(parent, name); }

void MakeTypingCombo(QComboBox& combo) {
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setCompleter(nullptr);
    // The combo's own handling of its box's end of editing is what picks.
    QObject::disconnect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, nullptr);
}

}  // namespace corvadet::ui
