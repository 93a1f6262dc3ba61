/*
 * Builds the menu bar from one table and runs its entries. The constructor of MainMenu makes a
 * QAction for each row and files it under the row's name, InitForm later replaces those names on
 * screen with captions, and HoldForRun and Click find the actions again by name. Apart from Exit
 * and the two logs, the entry functions select K_FRMNULL before they do anything else.
 */
#include "ui/main/mainmenu.h"

#include <QAction>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>

#include <array>

#include "core/formkeys.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/uihost.h"
#include "core/viewer.h"
#include "link/conntest.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/qtext.h"
#include "ui/core/servicepsw.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmabout.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmphonebook.h"
#include "ui/main/frmprog.h"
#include "ui/main/frmserlog.h"
#include "ui/main/mainwindow.h"

namespace corvadet::ui {

namespace {

// Font applies this to the main window again; frmMain::Load uses the same number, so the two
// constants have to agree.
constexpr int kMainAppearance = 4;

// Only asks: closeEvent of the main window decides, and it refuses the first request while the
// exit is prepared.
void Fine(frmMain& window) { window.close(); }

void HelpAbout(frmMain& window) {
    SelectFormKey(K_FRMNULL);
    ShowAboutBox(&window);
}

void Carica(frmMain& window) {
    SelectFormKey(K_FRMNULL);
    ShowProgWindow(&window);
}

// The child window shown stays open: the trace window changes nothing it shows.
void SerLog(frmMain& window) { ShowSerLogWindow(&window); }

void MsgLog(frmMain& /*window*/) { ShowTextFile(gstrBaseDir / "msg.log"); }

void ConnTestEntry(frmMain& /*window*/) {
    SelectFormKey(K_FRMNULL);
    ConnTest();
}

void PhoneBook(frmMain& window) {
    SelectFormKey(K_FRMNULL);
    ShowPhoneBookWindow(&window);
}

void Service(frmMain& window) {
    SelectFormKey(K_FRMNULL);
    const bool granted = GestServicePsw(&window);
    // The click has already flipped the check mark of this checkable entry, so it is set from the
    // answer. setChecked does not emit triggered, and the function is not entered again.
    if (QAction* entry = window.Menu().Action("mnuService")) entry->setChecked(granted);
}

void Font(frmMain& window) {
    // The editors take the new font when they are opened again.
    SelectFormKey(K_FRMNULL);
    QFontDialog dialog(QFont(AppearanceFontName()), &window);
    // Cancelling keeps the old font name; the appearance is applied in either case.
    if (RunModal(dialog) == QDialog::Accepted) SetAppearanceFontName(dialog.selectedFont().family());
    SetAppearance(window, kMainAppearance);
    if (gfrmDocument != nullptr) SetAppearance(*gfrmDocument, 0);
}

constexpr std::string_view kBar = "";
constexpr std::string_view kSeparator = "-";

// A menu's row has to come before the rows that name it, since the constructor looks the parent up
// at once. Names must be unique because they are the map keys, and the array size must match the
// rows: a spare row would be empty and become a nameless menu on the bar.
constexpr std::array<MenuEntry, 18> kEntries{{
    {"mnuComandi", kBar, "Menu", "1", nullptr},
    {"mnuFine", "mnuComandi", "Menu", "11", Fine},
    {"mnuSep1", "mnuComandi", kSeparator, "", nullptr},
    {"mnuHelpAbout", "mnuComandi", "Menu", "12", HelpAbout},
    {"mnuSep2", "mnuComandi", kSeparator, "", nullptr},
    {"mnuCarica", "mnuComandi", "Menu", "13", Carica},
    {"mnuElenco", kBar, "Menu", "2", nullptr},
    {"mnuTools", kBar, "Menu", "tools", nullptr},
    {"mnuSerLog", "mnuTools", "Menu", "serlog", SerLog},
    {"mnuMsgLog", "mnuTools", "Menu", "msglog", MsgLog},
    {"mnuseptools1", "mnuTools", kSeparator, "", nullptr},
    {"mnuConnTest", "mnuTools", "Menu", "conntest", ConnTestEntry},
    {"mnuseptools10", "mnuTools", kSeparator, "", nullptr},
    {"mnuPhoneBook", "mnuTools", "frmPhoneBook", "frmPhoneBook", PhoneBook},
    {"mnuseptools2", "mnuTools", kSeparator, "", nullptr},
    {"mnuService", "mnuTools", "Menu", "service", Service},
    {"mnuseptools3", "mnuTools", kSeparator, "", nullptr},
    {"mnuFont", "mnuTools", "Menu", "font", Font},
}};

}  // namespace

std::span<const MenuEntry> MainMenuEntries() { return kEntries; }

MainMenu::MainMenu(frmMain& window) : window_(window) {
    for (const MenuEntry& entry : MainMenuEntries()) {
        const std::string name(entry.name);
        if (entry.menu.empty()) {
            QMenu* menu = window_.menuBar()->addMenu(ToQt(entry.name));
            menus_[name] = menu;
            // The menu's own action is kept as well, so captions and visibility work for menus as
            // for entries.
            actions_[name] = menu->menuAction();
            continue;
        }
        QMenu* parent = menus_.at(std::string(entry.menu));
        QAction* action = entry.section == kSeparator ? parent->addSeparator() : parent->addAction(ToQt(entry.name));
        actions_[name] = action;
        if (entry.action != nullptr) {
            auto run = entry.action;
            QObject::connect(action, &QAction::triggered, &window_, [this, run] { run(window_); });
        }
    }
    actions_.at("mnuService")->setCheckable(true);
}

void MainMenu::InitForm() {
    for (const MenuEntry& entry : MainMenuEntries()) {
        if (entry.section == kSeparator) continue;
        SetCaption(*actions_.at(std::string(entry.name)), GetLangText(entry.section, entry.key));
    }
}

void MainMenu::SetMenu() { actions_.at("mnuElenco")->setVisible(false); }

// The map's std::less<> compares a string_view with the string keys directly, without a temporary
// string.
QAction* MainMenu::Action(std::string_view name) const {
    const auto it = actions_.find(name);
    return it != actions_.end() ? it->second : nullptr;
}

void MainMenu::HoldForRun(bool held) {
    for (const MenuEntry& entry : MainMenuEntries()) {
        // Menus and separators have no function and are passed over. Release enables the entries
        // without recalling their earlier state, so one switched off for another reason would come
        // back on.
        if (entry.action == nullptr || entry.action == Fine) continue;
        actions_.at(std::string(entry.name))->setEnabled(!held);
    }
}

void MainMenu::Click(std::string_view name) {
    // An entry that is off takes no click.
    if (QAction* action = Action(name); action != nullptr && action->isEnabled()) action->trigger();
}

}  // namespace corvadet::ui
