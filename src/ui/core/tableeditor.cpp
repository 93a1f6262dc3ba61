#include "ui/core/tableeditor.h"

#include <QComboBox>
#include <QPushButton>

#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/uihost.h"
#include "link/cmdgeneral.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

// The window's pane, counting the window's entries when it counts none itself.
EntryPaneData PaneData(TableEditorData& data) {
    EntryPaneData entry = std::move(data.entry);
    if (!entry.count && data.window.count != nullptr) entry.count = [n = data.window.count] { return *n; };
    return entry;
}

}  // namespace

TableEditor::TableEditor(TableEditorData data)
    : EditorWindow(data.window),
      card_(std::move(data.card)),
      dropEntryOnLoad_(data.dropEntryOnLoad),
      buttonsOnShown_(data.buttonsOnShown),
      pane_(*this, *this, PaneData(data)) {
    // A pick by the user (or one the window makes on purpose) runs the click;
    // filling or clearing the list does not.
    connect(Chooser(), &QComboBox::activated, this, [this] { Chooser_Click(); });
    if (!HasCard()) return;
    const auto cardButton = [this](const char* name, void (TableEditor::*click)()) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        return button;
    };
    cmdWrite = cardButton("cmdWrite", &TableEditor::cmdWrite_Click);
    cmdRead = cardButton("cmdRead", &TableEditor::cmdRead_Click);
    cmdClear = cardButton("cmdClear", &TableEditor::cmdClear_Click);
}

void TableEditor::InitForm() {
    EditorWindow::InitForm();
    pane_.InitControls(Section());
    if (HasCard()) {
        SetCaption(*cmdWrite, GetLangText("Comandi", "16"));
        SetCaption(*cmdRead, GetLangText("Comandi", "17"));
        SetCaption(*cmdClear, GetLangText("Comandi", "18"));
    }
}

bool TableEditor::SaveConf(bool bAsk, const std::string& entry) {
    if (entry.empty()) return true;
    if (!pane_.Save(bAsk, entry)) return false;
    ShowStatusMsg("", "");
    return true;
}

void TableEditor::Chooser_Click() {
    pane_.Pick([this](const std::string& left) { (void)SaveConf(true, left); });
}

void TableEditor::SelectEntry(int index) {
    Chooser()->setCurrentIndex(index);
    Chooser_Click();
}

std::string TableEditor::ButtonEntry() const { return buttonsOnShown_ ? CurrentEntry() : ChosenEntry(); }

void TableEditor::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (!RangeOf(from, to)) return;
    if (QueueLoad(from, to) && dropEntryOnLoad_) ShowNone();
}

void TableEditor::cmdSave_Click() {
    (void)SaveConf(false, ButtonEntry());  // a refusal is in the status bar
}

void TableEditor::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true, ButtonEntry())) return;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (!RangeOf(from, to)) return;
    QueueSend(from, to);
}

void TableEditor::UnloadSave() {
    (void)SaveConf(true, ButtonEntry());  // the window closes whatever the result
}

void TableEditor::ReadAfresh(const std::function<void()>& refresh) {
    // The pane holds its own copy of the entry shown, read from the selected
    // register's folder before the run; held, nothing could change it, and a
    // table that came in for the selected register was shown by the engine's
    // refresh. It stays, with the user's edits.
    if (CurrentEntry().empty()) refresh();
}

void TableEditor::RefreshAfterTransfer() {
    if (HasCard() && card_.received != nullptr && *card_.received) {
        ShowCard();
        return;
    }
    ShowConf();
}

void TableEditor::ShowCard() {
    if (HasCard()) ShowCardFields(*this, card_.fields);
}

bool TableEditor::SetCard() {
    if (!HasCard()) return false;
    if (card_.received != nullptr) *card_.received = false;
    SetCardFields(*this, card_.fields);
    return true;
}

void TableEditor::cmdRead_Click() {
    if (card_.needsEntry && Chooser()->currentIndex() == -1) return;
    if (!CheckCassaAttiva()) return;
    (void)card_.read();  // a refusal leaves nothing to do
}

void TableEditor::cmdWrite_Click() {
    if (card_.needsEntry && Chooser()->currentIndex() == -1) return;
    if (!CheckCassaAttiva()) return;
    if (SetCard()) (void)card_.write();
}

void TableEditor::cmdClear_Click() {
    if (!CheckCassaAttiva()) return;
    if (Ui().MessageBox(GetLangText("Msg", "75"), kMbYesNo + kMbQuestion, GetLangText("Msg", "74")) != kMbResYes) {
        return;
    }
    (void)CmdClearCard();
}

std::string TableEditor::RangeEntryText() const { return FromQt(Chooser()->currentText()); }

}  // namespace corvadet::ui
