// The rows of the form-key table and the registry the window folders fill.
//
// The form switcher (ui/main) owns the table: one row per key that names a
// window, with its factory, its refresh and whether it exists only for the VEK
// family. Its own table holds the windows of its folder; each folder of
// windows (ui/items ...) adds its rows with one call at start-up
// (RegisterItemForms ...), through RegisterFormKeyRows, so that no window
// folder needs the main window's code and the main window needs none of
// theirs. A window key no row names opens the switcher's "not built" stand-in.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace corvadet::ui {

class ChildWindow;

struct FormKeyRow {
    std::string_view key;  // a form key of static storage (core/formkeys.h)
    // A new window of the key; the switcher attaches, loads and shows it.
    std::function<ChildWindow*()> create;
    // What RefreshFormKey calls on the window shown; empty: nothing.
    std::function<void(ChildWindow&)> refresh;
    // Opened, closed and refreshed only when the register model is of the VEK family.
    bool vekOnly = false;
};

// The row of a window whose refresh is its own ShowConf() (the window's header
// included where this is used, so that the cast sees the class).
template <class Window>
FormKeyRow ShowConfRow(std::string_view key, bool vekOnly = false) {
    return {key, [] { return new Window; }, [](ChildWindow& w) { static_cast<Window&>(w).ShowConf(); }, vekOnly};
}

// Each row takes the place of the row of its key; a later registration of a
// key replaces an earlier one.
void RegisterFormKeyRows(const std::vector<FormKeyRow>& rows);
// The row registered for `key`; nullptr when none was.
const FormKeyRow* RegisteredFormKeyRow(std::string_view key);
// Forgets every registration (tests).
void ClearRegisteredFormKeyRows();

}  // namespace corvadet::ui
