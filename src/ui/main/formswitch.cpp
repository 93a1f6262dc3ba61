#include "ui/main/formswitch.h"

#include <QMdiArea>
#include <QPointer>

#include <string>
#include <utility>

#include "core/configlevel.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/runmode.h"
#include "core/status.h"
#include "ui/core/childwindow.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmhello.h"
#include "ui/main/frmmodemconnection.h"
#include "ui/main/frmprogress.h"
#include "ui/main/nodetable.h"
#include "ui/main/notbuilt.h"

namespace corvadet::ui {

namespace {

std::vector<FormKeyRow> gRows;  // empty: the program's table
bool gRowsInstalled = false;
QPointer<QMdiArea> gArea;
QPointer<ChildWindow> gShown;

const std::vector<FormKeyRow>& Rows() {
    // The table is built on the first look-up, and again after SetFormKeyRows was given an empty
    // list, which clears the flag.
    if (!gRowsInstalled) {
        gRows = ProgramFormKeyRows();
        gRowsInstalled = true;
    }
    return gRows;
}

// The stand-in's row of a navigator key that names a window; nullptr for any
// other key.
const FormKeyRow* NotBuiltFallback(std::string_view key) {
    static const std::vector<FormKeyRow> rows = [] {
        std::vector<FormKeyRow> all;
        for (const NavigatorNode& node : NavigatorNodes())
            if (!node.group) all.push_back(NotBuiltRow(node.key));
        return all;
    }();
    for (const FormKeyRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

// The row of a key that names a window for the selected model.
const FormKeyRow* WindowRow(std::string_view key) {
    const FormKeyRow* found = RegisteredFormKeyRow(key);
    // Runs only while nothing was found, which lets a registered row win. The pointer leads into
    // gRows and goes stale once SetFormKeyRows or ResetFormSwitch replaces the rows.
    for (auto row = Rows().begin(); found == nullptr && row != Rows().end(); ++row) {
        if (row->key == key) found = &*row;
    }
    if (found == nullptr) found = NotBuiltFallback(key);
    if (found == nullptr || (found->vekOnly && !IsVekFamily())) return nullptr;
    return found;
}

void CloseCurrentForm() {
    if (WindowRow(gstrFormKey) == nullptr || gShown.isNull()) return;
    ChildWindow* window = gShown;
    // Emptied before Unload, so code that asks FormShown during the unload gets null.
    gShown = nullptr;
    window->bAllowUnload(true);
    window->Unload();
}

}  // namespace

void SetFormKeyRows(std::vector<FormKeyRow> rows) {
    gRows = std::move(rows);
    gRowsInstalled = !gRows.empty();
}

void SetFormArea(QMdiArea* area) { gArea = area; }

ChildWindow* FormShown() { return gShown; }

void SelectFormKey(std::string_view key) {
    ShowStatusMsg("", "");
    CloseCurrentForm();
    gstrFormKey = std::string(key);
    const FormKeyRow* row = WindowRow(key);
    if (row == nullptr || !row->create || gArea.isNull()) return;
    ChildWindow* window = row->create();
    window->AttachTo(*gArea);
    window->Load();
    window->ShowChild();
    // Set last: during Load and ShowChild, FormShown does not return the new window yet.
    gShown = window;
}

void RefreshFormKey() {
    ShowStatusMsg("", "");
    if (gLink.nCassa != gLink.nCassaSel) return;
    const FormKeyRow* row = WindowRow(gstrFormKey);
    if (row == nullptr || !row->refresh || gShown.isNull()) return;
    row->refresh(*gShown);
}

void ReadShownAfresh() {
    if (gShown.isNull()) return;
    gShown->ReadAfresh([] { RefreshFormKey(); });
}

void CloseForms() {
    gbAllowExit = true;
    if (gfrmDocument != nullptr) gfrmDocument->bAllowUnload(true);
    if (gbHelloShown && HelloWindow() != nullptr) {
        HelloWindow()->bAllowUnload(true);
        HelloWindow()->Unload();
    }
    if (frmProgress* progress = ProgressLoaded(); progress != nullptr && progress->isVisible())
        progress->UnloadWindow();
    if (frmModemConnection* dialler = ModemConnectionWindow()) dialler->Unload();
    CloseCurrentForm();
}

void ShowHello() {
    // Shown but gone (the exit path unloaded it): shown afresh.
    if (!gbHelloShown || HelloWindow() == nullptr) {
        ShowHelloWindow();
        gbHelloShown = true;
        return;
    }
    frmHello& window = *HelloWindow();
    window.InitForm();
    window.raise();
    window.activateWindow();
}

void ResetFormSwitch() {
    gShown = nullptr;
    ResetHelloWindow();
    gRows.clear();
    gRowsInstalled = false;
    ClearRegisteredFormKeyRows();
}

}  // namespace corvadet::ui
