// The main window's menus as a table: each entry with its parent menu, the
// language text of its caption and what it does.
//
// Child windows are not opened from the menus (the navigator is the way to
// them); most entries first close the window shown (K_FRMNULL), so that no
// editor stays open while a modal window or a long operation runs.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

class QAction;
class QMenu;

namespace corvadet::ui {

class frmMain;

struct MenuEntry {
    std::string_view name;     // mnuFine ...
    std::string_view menu;     // the menu it belongs to; empty for a menu of the bar
    std::string_view section;  // caption text: section and key; section "-" is a separator
    std::string_view key;
    void (*action)(frmMain&);  // nullptr for menus and separators
};

std::span<const MenuEntry> MainMenuEntries();

class MainMenu {
public:
    explicit MainMenu(frmMain& window);

    // Captions from the language file; an empty text hides its entry.
    void InitForm();
    // Switches off the table list menu (never switched on again).
    void SetMenu();

    // The entry (or menu) of a name; nullptr when there is none.
    QAction* Action(std::string_view name) const;
    // While a run lasts every entry but Exit is off: each opens, closes or
    // replaces a window. Exit stays, deferred to the run's end as always.
    void HoldForRun(bool held);
    // Runs an entry as its click does (nothing while it is off).
    void Click(std::string_view name);

private:
    frmMain& window_;
    std::map<std::string, QAction*, std::less<>> actions_;
    std::map<std::string, QMenu*, std::less<>> menus_;
};

}  // namespace corvadet::ui
