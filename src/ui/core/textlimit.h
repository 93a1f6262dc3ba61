// A text box's length limit binds typing only.
//
// QLineEdit cuts a text it is given at its maxLength, so a value stored longer
// than a box's limit (a description written by another model, an amount whose
// money text is a character longer than its digits) would be shown cut and
// saved back cut. The limit is kept beside the box instead: showing a text
// longer than it widens the box's maxLength to that text, so the value stays
// whole and the user can type no further than it; once the text is shorter
// (shown or edited) the limit holds again.
#pragma once

#include <string>

class QLineEdit;

namespace corvadet::ui {

// The longest text the user may type into `box` (0: no limit).
void SetTypingLimit(QLineEdit& box, int limit);
int TypingLimit(const QLineEdit& box);

// Shows `bytes` (Windows-1252) whole in `box`, whatever its limit.
void ShowBoxText(QLineEdit& box, const std::string& bytes);

}  // namespace corvadet::ui
