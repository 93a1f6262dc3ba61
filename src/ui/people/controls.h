// How the people windows lay out their controls: a label beside the box it
// names, a box of a given width, the order Tab walks.
#pragma once

#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvadet::ui {

// A box no wider than `maxWidth` pixels, named as its design names it.
QLineEdit* SizedBox(QWidget* parent, std::string_view name, int maxWidth);
QLabel* NamedLabel(QWidget* parent, std::string_view name);

// `label` in column `column` of `row`, `control` after it, the label naming
// the control (its access key moves there).
void AddLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control);

// Tab walks `order` from its first control to its last.
void SetTabOrder(const std::vector<QWidget*>& order);

}  // namespace corvadet::ui
