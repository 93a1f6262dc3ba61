// The keyboard as a window test's user has it. A real key goes to the widget
// that has the focus, never to a control the test chose: an editable combo box
// hands its keys to its line edit without the line edit's event filters, so a
// test that types into the line edit itself sees what no keyboard brings about.
// Every window test types through these functions.
//
//   ClickInto(*w.txtP120);            // the focus moves as a click moves it
//   TypeText("Caf\xE9 12,50");        // Windows-1252 bytes, one key each
//   TypeKey(Qt::Key_Return);
//   ReplaceText(*w.txtFrom, "5");     // click, Ctrl+A, type over
//
// A test may also move the focus as a user does: Tab, or a label's access key
// (TypeKey(Qt::Key_P, Qt::AltModifier)). A call with nothing focused fails the test.
#pragma once

#include <Qt>

#include <string>

class QWidget;

namespace corvadet::test {

// The user clicks into `control` with the mouse: it takes the focus as a click
// gives it. A text box, an editable combo box or a spin box is clicked at its
// middle; a control that a click would work (a list, a button, a drop-down
// list) takes the focus a click gives without being worked. Fails the test
// when the control is hidden or disabled, or no click gives it the focus.
void ClickInto(QWidget& control);

// A key pressed and released at QApplication::focusWidget(), as a keyboard does
// (shortcuts first, as a real key; an open pop-up list takes the key first).
// The release goes where the focus is after the press.
void TypeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Each character of `text` (Windows-1252 bytes) typed at the focus widget, one
// key press and release each. Tab, CR and LF are their keys; other control
// bytes fail the test.
void TypeText(const std::string& text);

// The user clicks into `box`, selects all it holds (Ctrl+A) and types `text`
// over it; an empty `text` is Delete on the selection.
void ReplaceText(QWidget& box, const std::string& text);

}  // namespace corvadet::test
