/*
 * Small helpers that create named controls, pair labels with them in a grid and chain them for the
 * Tab key.
 */
#include "ui/people/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/core/named.h"

namespace corvadet::ui {

QLineEdit* SizedBox(QWidget* parent, std::string_view name, int maxWidth) {
    QLineEdit* box = NamedBox(parent, name);
    box->setMaximumWidth(maxWidth);
    return box;
}

QLabel* NamedLabel(QWidget* parent, std::string_view name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    return label;
}

void AddLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control) {
    label->setBuddy(control);
    grid.addWidget(label, row, column);
    grid.addWidget(control, row, column + 1);
}

void SetTabOrder(const std::vector<QWidget*>& order) {
    // Starting at 1 means an empty or single-entry list links nothing. Qt needs both widgets in
    // the same window, so call this once they are placed.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace corvadet::ui
