/*
 * Creates widgets under a parent and sets their objectName through one template; the typed makers
 * then add the settings their kind of control needs. The other functions work on widgets that
 * already exist: pairing labels, chaining the tab order and taming editable combos.
 */
#include "ui/core/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvadet::ui {

namespace {

template <class Control>
Control* Named(QWidget* parent, std::string_view name) {
    auto* control = new Control(parent);
    // The length is passed along because a string_view need not end in a null.
    control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return control;
}

}  // namespace

QPushButton* NamedButton(QWidget* parent, std::string_view name) {
    QPushButton* button = Named<QPushButton>(parent, name);
    // Inside a QDialog Qt makes push buttons auto-default, so Return could press one.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* NamedBox(QWidget* parent, std::string_view name, int maxWidth) {
    QLineEdit* box = Named<QLineEdit>(parent, name);
    if (maxWidth > 0) box->setMaximumWidth(maxWidth);
    return box;
}

QCheckBox* NamedCheck(QWidget* parent, std::string_view name) { return Named<QCheckBox>(parent, name); }

QLabel* NamedLabel(QWidget* parent, std::string_view name) { return Named<QLabel>(parent, name); }

QGroupBox* NamedFrame(QWidget* parent, std::string_view name) { return Named<QGroupBox>(parent, name); }

QComboBox* NamedList(QWidget* parent, std::string_view name) {
    auto* list = Named<QComboBox>(parent, name);
    list->setEditable(false);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// ElementName("txtP016", 2) gives "txtP016(2)".
std::string ElementName(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// Each pair takes two grid columns, so the next pair in the row starts at column + 2.
void AddLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control, Qt::Alignment align) {
    label->setBuddy(control);
    grid.addWidget(label, row, column);
    grid.addWidget(control, row, column + 1, align);
}

void SetTabOrder(const std::vector<QWidget*>& order) {
    // Links neighbours pairwise from the front; an empty or one-entry list changes nothing.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MakeTypingCombo(QComboBox& combo) {
    // Must come first: until the combo is editable it has no line edit to disconnect below.
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setCompleter(nullptr);
    // The combo's own handling of its box's end of editing is what picks.
    QObject::disconnect(combo.lineEdit(), &QLineEdit::editingFinished, &combo, nullptr);
}

}  // namespace corvadet::ui
