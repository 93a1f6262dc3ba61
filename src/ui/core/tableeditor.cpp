#include "ui/core/tableeditor.h"

#include <QComboBox>
#include <QPushButton>

#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmdgeneral.h"
#include "platform/numparse.h"
#include "store/tablefile.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"

namespace corvadet::ui {

TableEditor::TableEditor(TableEditorData data)
    : EditorWindow(data.window),
      data_(std::move(data)),
      current_(*data_.layout),
      stored_(*data_.layout),
      snapshot_(*data_.layout) {
    chooser_ = new QComboBox(this);
    chooser_->setObjectName(QString::fromLatin1(data_.chooserName.data(), static_cast<qsizetype>(data_.chooserName.size())));
    // A pick by the user (or one the window makes on purpose) runs the click;
    // filling or clearing the list does not.
    connect(chooser_, &QComboBox::activated, this, [this] { Chooser_Click(); });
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
    InitBoundControls(*this, data_.rows, Section());
    if (HasCard()) {
        SetCaption(*cmdWrite, GetLangText("Comandi", "16"));
        SetCaption(*cmdRead, GetLangText("Comandi", "17"));
        SetCaption(*cmdClear, GetLangText("Comandi", "18"));
    }
}

bool TableEditor::ShowEntry(const std::string& entry) {
    TableRecord rec(*data_.layout);
    if (data_.read == nullptr || !data_.read(entry, rec)) {
        ShowNone();
        return false;
    }
    entry_ = entry;
    current_ = rec;
    stored_ = rec;
    ShowRecord();
    EntryChanged();
    return true;
}

void TableEditor::ShowNone() {
    entry_.clear();
    chooser_->setCurrentIndex(-1);
    ClearBoundFields(*this, data_.rows);
    ClearOwnFields();
    EntryChanged();
}

void TableEditor::FillChooser(std::string (*text)(const TableRecord& rec)) {
    chooser_->clear();
    const int count = data_.window.count != nullptr ? *data_.window.count : 0;
    TableRecord rec(*data_.layout);
    for (int n = 1; n <= count && data_.read != nullptr && data_.read(Format(n, "0"), rec); ++n) {
        chooser_->addItem(ToQt(text(rec)));
    }
    chooser_->setCurrentIndex(-1);
}

void TableEditor::ShowRecord() {
    ShowBoundFields(*this, data_.rows, current_);
    ShowOwnFields(current_);
}

bool TableEditor::SetConf(const std::string& entry) {
    const double n = RoundHalfEven(Val(entry));
    const double count = data_.window.count != nullptr ? *data_.window.count : 0;
    bool ok = data_.numberField < 0 || current_.SetNumber(data_.numberField, static_cast<std::int64_t>(n));
    if (data_.entryInRange && (n < 1 || n > count)) ok = false;
    if (!ok && !data_.readOn) return false;
    if (!SetBoundFields(*this, data_.rows, current_, data_.readOn)) {
        if (!data_.readOn) return false;
        ok = false;
    }
    return SetOwnFields(current_) && ok;
}

bool TableEditor::SaveConf(bool bAsk, const std::string& entry) {
    if (entry.empty()) return true;
    if (WaitsForRunEnd()) return false;
    TakeSnapshot();
    if (!SetConf(entry)) {
        ShowFailure(entry, GetLangText("Errori", "8"));
        return false;
    }
    if (bAsk) TestChange();
    if (!WriteEntry(entry)) return false;
    ShowStatusMsg("", "");
    return true;
}

void TableEditor::TakeSnapshot() { snapshot_ = stored_; }

bool TableEditor::EntryDiffers() const {
    if (BoundFieldsDiffer(data_.rows, current_, snapshot_, data_.bitsUnderMask) || OwnFieldsDiffer(current_, snapshot_)) return true;
    const int number = data_.numberField;
    if (number < 0) return false;
    if (data_.numberByValue) return current_.Value(number) != snapshot_.Value(number);
    return current_.Get(number) != snapshot_.Get(number);
}

void TableEditor::DropEntryEdits() { current_ = snapshot_; }

bool TableEditor::WriteEntry(const std::string& entry) {
    if (data_.write == nullptr || !data_.write(entry, current_)) {
        ShowFailure(entry, GetLangText("Errori", "filewrite") + " " + std::string(data_.tableFile));
        return false;
    }
    stored_ = current_;
    return true;
}

bool TableEditor::TestChange() {
    if (EntryDiffers() && !AskSaveChanges()) DropEntryEdits();
    return true;
}

void TableEditor::Chooser_Click() {
    // Another register's folder is in use: the entry shown stays, and the
    // chooser with it.
    if (WaitsForRunEnd()) {
        chooser_->setCurrentIndex(ItemOf(entry_));
        return;
    }
    // The entry chosen is shown even when the one left failed its checks and
    // was not written: the status bar says so.
    if (!entry_.empty()) (void)SaveConf(true, entry_);
    const std::string chosen = ChosenEntry();
    if (chosen.empty()) {
        ShowNone();
        return;
    }
    (void)ShowEntry(chosen);  // a failed read leaves no entry, which the window shows
}

void TableEditor::SelectEntry(int index) {
    chooser_->setCurrentIndex(index);
    Chooser_Click();
}

int TableEditor::ItemOf(const std::string& entry) const {
    if (entry.empty()) return -1;
    return data_.entryByText ? chooser_->findText(ToQt(entry)) : static_cast<int>(Val(entry)) - 1;
}

std::string TableEditor::ButtonEntry() const { return data_.buttonsOnShown ? entry_ : ChosenEntry(); }

std::string TableEditor::ChosenEntry() const {
    const int index = chooser_->currentIndex();
    if (index < 0) return {};
    return data_.entryByText ? FromQt(chooser_->currentText()) : Format(index + 1, "0");
}

void TableEditor::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    std::int16_t from = 0;
    std::int16_t to = 0;
    if (!RangeOf(from, to)) return;
    if (QueueLoad(from, to) && data_.dropEntryOnLoad) ShowNone();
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

void TableEditor::ShowConf() {
    if (!data_.listRecords) return;
    chooser_->clear();
    const std::int16_t count = data_.window.count != nullptr ? *data_.window.count : 0;
    const std::filesystem::path file = TableFilePath(data_.tableFile);
    for (std::int64_t n = 1; n <= count; ++n) {
        std::string bytes;
        std::string error;
        if (!ReadTableRecord(file, data_.layout->length, n, bytes, error)) break;
        const TableRecord rec(*data_.layout, bytes);
        std::string item;
        if (data_.itemText != nullptr) {
            item = data_.itemText(rec);
        } else if (data_.numberField >= 0) {
            item = Format(static_cast<std::int64_t>(RoundHalfEven(rec.Value(data_.numberField))), "0");
        } else {
            item = Format(n, "0");
        }
        chooser_->addItem(ToQt(item));
    }
    ShowNone();
}

void TableEditor::RefreshAfterTransfer() {
    if (HasCard() && data_.card.received != nullptr && *data_.card.received) {
        ShowCard();
        return;
    }
    ShowConf();
}

void TableEditor::ShowCard() {
    if (HasCard()) ShowCardFields(*this, data_.card.fields);
}

bool TableEditor::SetCard() {
    if (!HasCard()) return false;
    if (data_.card.received != nullptr) *data_.card.received = false;
    SetCardFields(*this, data_.card.fields);
    return true;
}

void TableEditor::cmdRead_Click() {
    if (data_.card.needsEntry && chooser_->currentIndex() == -1) return;
    if (!CheckCassaAttiva()) return;
    (void)data_.card.read();  // a refusal leaves nothing to do
}

void TableEditor::cmdWrite_Click() {
    if (data_.card.needsEntry && chooser_->currentIndex() == -1) return;
    if (!CheckCassaAttiva()) return;
    if (SetCard()) (void)data_.card.write();
}

void TableEditor::cmdClear_Click() {
    if (!CheckCassaAttiva()) return;
    if (Ui().MessageBox(GetLangText("Msg", "75"), kMbYesNo + kMbQuestion, GetLangText("Msg", "74")) != kMbResYes) {
        return;
    }
    (void)CmdClearCard();
}

std::string TableEditor::RangeEntryText() const { return FromQt(chooser_->currentText()); }

void TableEditor::ShowFailure(const std::string& entry, const std::string& error) const {
    if (data_.nounSection.empty()) {
        ShowStatusText(error, "");
        return;
    }
    ShowStatusText(GetLangText(data_.nounSection, data_.nounKey) + " " + entry, error);
}

}  // namespace corvadet::ui
