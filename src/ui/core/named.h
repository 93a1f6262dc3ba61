// Controls made under the design's names: the objectName is the name the
// language keys and the field bindings find a control by. Every window makes
// its named controls here, so a control is named one way everywhere.
#pragma once

#include <Qt>

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvadet::ui {

// A push button that is never pressed by Return in another control: only a
// dialog's confirming button is made the default, and by its dialog.
QPushButton* NamedButton(QWidget* parent, std::string_view name);
// A box; no wider than `maxWidth` pixels when one is given.
QLineEdit* NamedBox(QWidget* parent, std::string_view name, int maxWidth = 0);
QCheckBox* NamedCheck(QWidget* parent, std::string_view name);
QLabel* NamedLabel(QWidget* parent, std::string_view name);
QGroupBox* NamedFrame(QWidget* parent, std::string_view name);
// A list the user picks from only (nothing typed, nothing added).
QComboBox* NamedList(QWidget* parent, std::string_view name);
// "name(index)": the design's name of an element of a control array.
std::string ElementName(std::string_view array, int index);

// `label` in `column` of `row`, `control` after it (placed by `align`), the
// label naming the control (its access key moves there).
void AddLabelled(QGridLayout& grid, int row, int column, QLabel* label, QWidget* control, Qt::Alignment align = {});

// Tab walks `order` from its first control to its last.
void SetTabOrder(const std::vector<QWidget*>& order);

// Makes `combo` a box the user types a name or code into: the text typed is
// neither completed from the list nor added to it on Return, and leaving the
// box picks nothing. (Qt picks the item the text matches as the box loses the
// keyboard: a Click the user never made.)
void MakeTypingCombo(QComboBox& combo);

}  // namespace corvadet::ui
