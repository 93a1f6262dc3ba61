#include "ui/core/tableeditor.h"

#include <QComboBox>

#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "ui/core/qtext.h"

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
}

void TableEditor::InitForm() {
    EditorWindow::InitForm();
    InitBoundControls(*this, data_.rows, Section());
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
    return true;
}

void TableEditor::ShowNone() {
    entry_.clear();
    chooser_->setCurrentIndex(-1);
    ClearBoundFields(*this, data_.rows);
}

void TableEditor::ShowRecord() { ShowBoundFields(*this, data_.rows, current_); }

bool TableEditor::SetConf(const std::string& entry) {
    const double n = RoundHalfEven(Val(entry));
    const double count = data_.window.count != nullptr ? *data_.window.count : 0;
    bool ok = current_.SetNumber(data_.numberField, static_cast<std::int64_t>(n));
    if (data_.entryInRange && (n < 1 || n > count)) ok = false;
    if (!ok && !data_.readOn) return false;
    return SetBoundFields(*this, data_.rows, current_, data_.readOn) && ok;
}

bool TableEditor::SaveConf(bool bAsk, const std::string& entry) {
    if (entry.empty()) return true;
    snapshot_ = stored_;
    if (!SetConf(entry)) {
        ShowFailure(entry, GetLangText("Errori", "8"));
        return false;
    }
    if (bAsk) TestChange();
    if (data_.write == nullptr || !data_.write(entry, current_)) {
        ShowFailure(entry, GetLangText("Errori", "filewrite") + " " + std::string(data_.tableFile));
        return false;
    }
    stored_ = current_;
    ShowStatusMsg("", "");
    return true;
}

bool TableEditor::TestChange() {
    bool differs = BoundFieldsDiffer(data_.rows, current_, snapshot_);
    const int number = data_.numberField;
    if (data_.numberByValue) {
        differs = differs || current_.Value(number) != snapshot_.Value(number);
    } else {
        differs = differs || current_.Get(number) != snapshot_.Get(number);
    }
    if (differs && !AskSaveChanges()) current_ = snapshot_;
    return true;
}

void TableEditor::Chooser_Click() {
    // The entry chosen is shown even when the one left failed its checks and
    // was not written: the status bar says so.
    if (!entry_.empty()) (void)SaveConf(true, entry_);
    const std::string chosen = ButtonEntry();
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

std::string TableEditor::ButtonEntry() const {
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

std::string TableEditor::RangeEntryText() const { return FromQt(chooser_->currentText()); }

void TableEditor::ShowFailure(const std::string& entry, const std::string& error) const {
    if (data_.nounSection.empty()) {
        ShowStatusText(error, "");
        return;
    }
    ShowStatusText(GetLangText(data_.nounSection, data_.nounKey) + " " + entry, error);
}

}  // namespace corvadet::ui
