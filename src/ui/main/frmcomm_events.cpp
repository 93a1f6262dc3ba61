// What the communication window does on the user's actions, and how its boxes
// go back into the settings record, the register list and Cassa.txt.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cstdint>
#include <string>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/cmdgeneral.h"
#include "link/cmdload.h"
#include "link/cmdqueue.h"
#include "link/cmdsend.h"
#include "link/port.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "ui/core/qtext.h"
#include "ui/main/commbinding.h"
#include "ui/main/frmcomm.h"

namespace corvadet::ui {

namespace {

// A run time-out below a second would end every run at its first register; the
// file keeps it as a 32-bit whole number, which a larger value would not fit.
constexpr double kMinRunTimeout = 1;
constexpr double kMaxRunTimeout = 2147483647;

std::string Flag(bool on) { return on ? "1" : "0"; }

std::int16_t HelloTypeOf(const QCheckBox& box) {
    switch (box.checkState()) {
        case Qt::Unchecked:
            return 0;
        case Qt::Checked:
            return 1;
        default:
            return 2;
    }
}

// The link words that follow from P911 and the current register.
void ApplyLinkWords() {
    const std::int16_t p911 = gCassaConf.gnP911;
    std::int16_t level = (p911 & kP911ProtoLevel) != 0 ? 1 : 0;
    ConfigLevel::Instance().SetProtoLevel(gLink.nCassaSel, level);
    SetLinkRS485(RS485FromP911(p911));
    gCassaConf.gnCassaNum = static_cast<std::int16_t>(gLink.nCassa + 1);
}

}  // namespace

bool frmComm::SetCommData() {
    // The bit members are rebuilt from their boxes alone; a number out of its
    // range fails and keeps its member.
    const bool ok = SetParamRows(*this, CommRows(), gCassaConf);
    ApplyLinkWords();
    const int phoneRow = cbxNumTel->currentIndex();
    gCassaConf.gnPhoneBookIndex = phoneRow >= 0 && phoneRow < static_cast<int>(phoneKeys_.size())
                                      ? static_cast<std::int16_t>(phoneKeys_[phoneRow])
                                      : 0;
    SetCassaEntry();
    return ok;
}

void frmComm::SetCassaEntry() {
    if (gnCassaAttiva < 0 || gnCassaAttiva >= kMaxCasse) return;
    CassaEntry& entry = gaCasse[static_cast<std::size_t>(gnCassaAttiva)];
    entry.strNumero = Format(gnCassaAttiva, "0");
    entry.strP013 = Format(gCassaConf.gnP013, "0");
    entry.strComPort = Format(gnComPort, "0");
    entry.strUsbVirtual = Flag(gbUsbVirtual);
    entry.strRS485 = Flag(gLink.bRS485);
}

void frmComm::SaveCommConf(bool ask) {
    gCassaConfSaved = gCassaConf;
    if (SetCommData()) {
        if (ask) {
            GestGlbChange();
            // Dropped edits must not stay behind in the link words or the register list.
            ApplyLinkWords();
            SetCassaEntry();
        }
        const bool saved = SaveCassaConf();
        SetDefTimeouts(ModemLink() ? 1 : 0, gLink);
        if (saved) {
            ShowStatusMsg("", "");
        } else {
            ShowStatusMsg("SettingsNotSaved", "");
        }
    } else {
        ShowStatusMsg("9", "3");
    }
    SaveCassaAttiva();
}

void frmComm::Form_Unload() {
    if (gbFormLoaded) SaveCommConf(true);
}

void frmComm::cbIndirizzo_Click() {
    if (!skipSave_) SaveCommConf(true);
    skipSave_ = false;
    const int index = cbIndirizzo->currentIndex();
    if (index < 0 || index >= kRegisters) return;
    SelectLinkCassa(static_cast<std::int16_t>(index));
    gnCassaAttiva = static_cast<std::int16_t>(index);
    gCassaDir = gstrBaseDir / ("Cassa" + std::to_string(index + 1));
    gstrGlobPLUDir = gstrBaseDir / "Cassa1";
    LoadCassaConf(true);
    cbPorta->setCurrentIndex(gnComPort >= 1 && gnComPort <= kPorts ? gnComPort - 1 : -1);
    chkUsbVirtual->setChecked(gbUsbVirtual);
    ShowConf();
    ShowConfList();
    ShowData();
    SelectPhoneBookEntry();
    ReInit(index);
}

void frmComm::cbPorta_Click() {
    const int item = cbPorta->currentIndex();
    if (item < 0) return;
    gnComPort = static_cast<std::int16_t>(item + 1);
    SaveBaud();
    if (gnCassaAttiva >= 0 && gnCassaAttiva < kMaxCasse) {
        CassaEntry& entry = gaCasse[static_cast<std::size_t>(gnCassaAttiva)];
        entry.strComPort = Format(gnComPort, "0");
        entry.strUsbVirtual = Flag(gbUsbVirtual);
    }
    WriteCassaEntry();
    ReInit(gnCassaAttiva);
}

// A new greeting only for a window on screen: while it loads, its first
// activation greets instead.
void frmComm::ReInit(int index) {
    if (isVisible()) ReInitComm(index);
}

void frmComm::cbBaud_Click() {
    const int item = cbBaud->currentIndex();
    if (item < 0) return;
    gnBaudIndex = static_cast<std::int16_t>(item + 1);
    SaveBaud();
}

void frmComm::chkEna_Click(int index) {
    if (index < 0 || index >= kRegisters) return;
    gaCasse[static_cast<std::size_t>(index)].bEnabled = chkEna[index]->isChecked();
    WriteCassaEntry();
    ReInit(index);
}

void frmComm::chkUsbVirtual_Click() {
    gbUsbVirtual = chkUsbVirtual->isChecked();
    ReInit(gnCassaAttiva);
}

void frmComm::chkHelloType_Click() {
    const std::int16_t wanted = HelloTypeOf(*chkHelloType);
    if (wanted == gCassaConf.gnHelloType) return;
    if (Ui().MessageBox(GetLangText("2", "nohsthellom"), kMbYesNo + kMbQuestion, GetLangText("2", "Caption")) ==
        kMbResYes) {
        gCassaConf.gnHelloType = wanted;
        return;
    }
    const std::int16_t hello = gCassaConf.gnHelloType;
    chkHelloType->setCheckState(hello == 0 ? Qt::Unchecked : hello == 1 ? Qt::Checked : Qt::PartiallyChecked);
    chkHelloType->setTristate(false);
}

void frmComm::chkKeyLock_Click() {
    if (chkKeyLock->isChecked() && !gbKeyLock) {
        // The lock was never queued: the register stays unlocked, and so does the box.
        if (!CmdHoldKeyLock(true)) chkKeyLock->setChecked(false);
    } else if (!chkKeyLock->isChecked() && gbKeyLock) {
        if (!CmdHoldKeyLock(false)) chkKeyLock->setChecked(true);
    }
}

void frmComm::chkP911AG_Click() { SetLinkRS485(chkP911G->isChecked() || !chkP911A->isChecked()); }

void frmComm::chkP911H_Click() {
    ShowPhoneBook(chkP911H->isChecked());
    cbxNumTel->setCurrentIndex(-1);
}

void frmComm::txtCmdTimeout_Change() {
    const std::string text = Trim(FromQt(txtCmdTimeout->text()));
    if (text.empty()) {
        ShowCmdTimeout();
        return;
    }
    const double value = Val(text);
    if (value < kMinRunTimeout || value > kMaxRunTimeout) return;
    gsngCmdTimeout = value;
    profile::WriteString(BaseConfigIni(), "Generiche", "commandstimeout",
                         Format(static_cast<std::int64_t>(RoundHalfEven(value)), "0"));
}

void frmComm::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    skipSave_ = true;
    SaveCommConf(true);
    chkP911AG_Click();
    gCassaConfSaved = gCassaConf;
    (void)CmdLoadCommConf();  // a builder that queues nothing tells why itself
}

void frmComm::cmdSave_Click() { SaveCommConf(false); }

void frmComm::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    SaveCommConf(true);
    (void)CmdSendCommConf();  // as for the load
}

}  // namespace corvadet::ui
