// Controls made under the design's names: the objectName is the name the
// language keys and the field bindings find a control by.
#pragma once

#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvadet::ui {

// A push button that is never pressed by Return in another control: only a
// dialog's confirming button is made the default, and by its dialog.
QPushButton* NamedButton(QWidget* parent, std::string_view name);
QLineEdit* NamedBox(QWidget* parent, std::string_view name);
QCheckBox* NamedCheck(QWidget* parent, std::string_view name);

// Makes `combo` a box the user types a name or code into: the text typed is
// neither completed from the list nor added to it on Return, and leaving the
// box picks nothing. (Qt picks the item the text matches as the box loses the
// keyboard: a Click the user never made.)
void MakeTypingCombo(QComboBox& combo);

}  // namespace corvadet::ui
