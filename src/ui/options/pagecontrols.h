// The controls the parameter pages are made of, under their design names: the
// objectName is the name the rows and the language keys find a control by.
#pragma once

#include <string>
#include <string_view>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvadet::ui {

QLabel* PageLabel(QWidget* parent, std::string_view name);
QGroupBox* PageFrame(QWidget* parent, std::string_view name);
// A list the user picks from only (nothing typed, nothing added).
QComboBox* PageList(QWidget* parent, std::string_view name);
// A box no wider than `maxWidth` pixels.
QLineEdit* PageBox(QWidget* parent, std::string_view name, int maxWidth);
// "name(index)": the design's name of an element of a control array.
std::string PageElementName(std::string_view array, int index);

// `label` in `column` of `row`, `control` after it, the label naming the
// control (its access key moves there).
void AddPageLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control);

}  // namespace corvadet::ui
