/*
 * Creates the labels, frames, lists and boxes of a page as children of the given parent, which
 * then owns them, and sets label and control pairs side by side in a grid.
 */
#include "ui/options/pagecontrols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/core/named.h"

namespace corvadet::ui {

namespace {

// Hands back the pointer with its own type, so a control can be created and named in one
// expression.
template <class Control>
Control* Named(Control* control, std::string_view name) {
    // The length is passed because a string_view need not end in a null character.
    control->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return control;
}

}  // namespace

QLabel* PageLabel(QWidget* parent, std::string_view name) { return Named(new QLabel(parent), name); }

QGroupBox* PageFrame(QWidget* parent, std::string_view name) { return Named(new QGroupBox(parent), name); }

QComboBox* PageList(QWidget* parent, std::string_view name) {
    auto* list = Named(new QComboBox(parent), name);
    list->setEditable(false);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLineEdit* PageBox(QWidget* parent, std::string_view name, int maxWidth) {
    QLineEdit* box = NamedBox(parent, name);
    box->setMaximumWidth(maxWidth);
    return box;
}

std::string PageElementName(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

void AddPageLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control) {
    label->setBuddy(control);
    grid.addWidget(label, row, column);
    // Left alignment keeps the control at its own width; without it the control would stretch to
    // fill the cell.
    grid.addWidget(control, row, column + 1, Qt::AlignLeft);
}

}  // namespace corvadet::ui
