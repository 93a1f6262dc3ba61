// The keyboard walk every window test runs: what a user with a keyboard only
// meets in a window.
//
//   WalkKeyboard(window, nullptr);      // a window whose buttons copy, send, load
//   WalkKeyboard(dialog, dialog.OK);    // a dialog that only confirms
//   KeyToRow(*list, list->model()->index(2, 0));  // a row chosen by keyboard
//   Press(window, Qt::Key_Escape);
//
// Each check reports its faults with the controls' object names or texts.
#pragma once

#include <Qt>

#include <string>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QModelIndex;
class QWidget;

namespace corvadet::test {

// The controls Tab reaches in `window`, in order: the focus is put on the
// window's first control, then Tab is pressed until the focus comes back to
// it or leaves the window.
std::vector<QWidget*> TabChain(QWidget& window);

// Tab reaches every control of the window that is shown, enabled and takes the
// focus by Tab, in reading order: along a line from left to right, down a
// column, up only into a column further right. Controls in different frames
// are compared by their frames.
void ExpectTabFollowsLayout(QWidget& window);

// Every box, list and tree that Tab reaches has a name: a label whose buddy it
// is (the label's access key reaches it) or an accessible name, which holds no
// caption's access-key mark ("&Value 2").
void ExpectBoxesNamed(QWidget& window);

// What Return runs. `defaultButton` null: no button is default or
// auto-default, and Return (and Enter) on each control of the chain clicks no
// button. Else that button is the window's default and Return on the first
// control of the chain that is not a button clicks it, and nothing else (a
// dialog that confirms is closed by it: check it last).
void ExpectReturnRuns(QWidget& window, QAbstractButton* defaultButton);

// The walk: tab order, names, then Return.
void WalkKeyboard(QWidget& window, QAbstractButton* defaultButton);

// Makes `target` the current row of `view` by keyboard only: the view takes
// the focus, Home, then Down (Right opens a closed node on the way).
void KeyToRow(QAbstractItemView& view, const QModelIndex& target);

// The user picks item `index` from the list of `combo`: the list opened, the
// row made current, Return; the window gets its activation back. A list that
// is off (its window held during a run) takes nothing.
void Choose(QComboBox& combo, int index);

// A key pressed as the user presses it: at the control with the focus in the
// window of `anyWidget` (the widget itself when none has it), shortcuts first.
void Press(QWidget& anyWidget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What a report calls a control: its object name, else its class and text.
std::string Describe(const QWidget* widget);

}  // namespace corvadet::test
