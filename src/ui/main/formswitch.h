// The form switcher: the one place that knows which child window belongs to
// which form key.
//
// At most one window opened by key is shown beside the navigator. Selecting a
// key closes the window of the key shown and opens the one of the new key;
// after data came in from the register the window shown refreshes; at the end
// of the run every window goes.
//
// The form-key table: one row per key that names a window, with its factory,
// its refresh and whether it exists only for the VEK family. A key without a
// row (a navigator group key, K_FRMNULL, any other text) opens nothing and
// refreshes nothing; it is still stored as the current key. Each window's
// issue puts its own row in place of the stand-in row of its key.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

class QMdiArea;

namespace corvadet::ui {

class ChildWindow;

struct FormKeyRow {
    std::string_view key;
    // A new window of the key; the switcher attaches, loads and shows it.
    std::function<ChildWindow*()> create;
    // What RefreshFormKey calls on the window shown; empty: nothing.
    std::function<void(ChildWindow&)> refresh;
    // Opened, closed and refreshed only when the register model is of the VEK family.
    bool vekOnly = false;
};

// The program's table.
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
// The end of the run: lets the main window and the navigator go, closes the
// status, transfer and modem windows and the window of the current key (which
// stays the current key).
void CloseForms();
// Shows the register status window after a new greeting, or refreshes it.
void ShowHello();

// No window shown, no status window, the program's table (tests).
void ResetFormSwitch();

}  // namespace corvadet::ui
