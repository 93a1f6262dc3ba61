#include "ui/options/parampage.h"

#include <utility>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "link/cassaload.h"

namespace corvadet::ui {

ParameterPage::ParameterPage(PageOptions options)
    : EditorWindow(std::move(options.window)), rows_(options.rows), statusMessages_(options.statusMessages) {}

void ParameterPage::InitForm() {
    EditorWindow::InitForm();
    InitBoundRows(*this, rows_, Section());
    ApplyGates();
}

void ParameterPage::ApplyGates() { ApplyBoundGates(*this, rows_); }

void ParameterPage::ShowConf() {
    shownFor_ = gnCassaAttiva;
    ShowParamRows(*this, rows_, gCassaConf);
}

bool ParameterPage::MayWrite() const {
    if (shownFor_ == gLink.nCassaSel) return true;
    ShowStatusText(GetLangText("Msg", "OtherRegisterShown"), "");
    return false;
}

bool ParameterPage::SetConf() { return SetParamRows(*this, rows_, gCassaConf); }

bool ParameterPage::SaveConf(bool bAsk) {
    if (!MayWrite()) return false;
    gCassaConfSaved = gCassaConf;
    if (!SetConf()) {
        if (statusMessages_) ShowStatusMsg("9", "3");
        return false;
    }
    if (bAsk) GestGlbChange();
    // A file left as it was must not pass for one written, nor be sent from.
    if (!SaveCassaConf()) {
        ShowStatusMsg("SettingsNotSaved", "");
        return false;
    }
    if (statusMessages_) ShowStatusMsg("", "");
    return true;
}

void ParameterPage::cmdSave_Click() {
    if (!SaveConf(false)) return;  // the status panel says why
}

void ParameterPage::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true)) return;
    if (!QueueSend()) return;  // the builder has said why, when it says anything
}

void ParameterPage::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    if (!QueueLoad()) return;
}

void ParameterPage::UnloadSave() {
    // A refused value closes the window all the same, unwritten.
    if (!SaveConf(true)) return;
}

}  // namespace corvadet::ui
