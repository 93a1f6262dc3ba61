// The form switcher: the one place that knows which child window belongs to
// which form key.
//
// At most one window opened by key is shown beside the navigator. Selecting a
// key closes the window of the key shown and opens the one of the new key;
// after data came in from the register the window shown refreshes; at the end
// of the run every window goes.
//
// The form-key table (ui/core/formrows.h): one row per key that names a
// window. A key without a row (a navigator group key, K_FRMNULL, any other
// text) opens nothing and refreshes nothing; it is still stored as the current
// key. A row a window folder registered (RegisterFormKeyRows) takes the place
// of the table's row of its key. A navigator key that names a window but has
// no row (a program built without the window's folder) opens the "not built"
// stand-in (notbuilt.h).
#pragma once

#include <string_view>
#include <vector>

#include "ui/core/formrows.h"

class QMdiArea;

namespace corvadet::ui {

// The program's table: the windows of this folder. The window folders add
// theirs through RegisterFormKeyRows (ui/core/formrows.h); a key the table
// lacks is added.
std::vector<FormKeyRow> ProgramFormKeyRows();
// Installs `rows` in place of the program's table (tests); empty puts it back.
void SetFormKeyRows(std::vector<FormKeyRow> rows);

// The area the windows open in: the main window's, set by its Load.
void SetFormArea(QMdiArea* area);
// The window shown under gstrFormKey, if any.
ChildWindow* FormShown();

// Closes the window of the current key and opens the window of `key`,
// selecting the current key again reloads its window.
void SelectFormKey(std::string_view key);
// The window shown reloads what it shows, unless the link works with another
// register than the one the user selected.
void RefreshFormKey();
// The end of a run over the registers: the window shown reads what it shows
// again (RefreshFormKey), keeping the entry it shows where it has one.
void ReadShownAfresh();
// The end of the program: lets the main window and the navigator go, closes the
// status, transfer and modem windows and the window of the current key (which
// stays the current key).
void CloseForms();
// Shows the register status window after a new greeting, or refreshes it.
void ShowHello();

// No window shown, no status window, the program's table, no row registered
// (tests).
void ResetFormSwitch();

}  // namespace corvadet::ui
