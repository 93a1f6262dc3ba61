// Controls made under the design's names: the objectName is the name the
// language keys and the field bindings find a control by.
#pragma once

#include <string_view>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvadet::ui {

// A push button that is never pressed by Return in another control: only a
// dialog's confirming button is made the default, and by its dialog.
QPushButton* NamedButton(QWidget* parent, std::string_view name);
QLineEdit* NamedBox(QWidget* parent, std::string_view name);
QCheckBox* NamedCheck(QWidget* parent, std::string_view name);

}  // namespace corvadet::ui
