/*
 * Moves one table entry between its file and the controls of a form. Reading fills both the
 * current and the stored record; saving takes a snapshot of the stored one, reads the controls
 * into the current one, asks about differences, then writes. A stamp of the file, taken at each
 * read and write, shows whether it was written in between. An empty entry_ means that nothing is
 * shown, whatever the records still hold.
 */
#include "ui/core/entrypane.h"

#include <QComboBox>

#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/numparse.h"
#include "store/tablefile.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

// The layout must not be null. data_ is declared before the three records, so it is already filled
// when they are built from its layout. The host is kept by reference and must outlive the pane.
EntryPane::EntryPane(QWidget& form, EntryPaneHost& host, EntryPaneData data)
    : form_(form),
      host_(host),
      data_(std::move(data)),
      current_(*data_.layout),
      stored_(*data_.layout),
      snapshot_(*data_.layout) {
    chooser_ = new QComboBox(&form);
    chooser_->setObjectName(
        QString::fromLatin1(data_.chooserName.data(), static_cast<qsizetype>(data_.chooserName.size())));
}

void EntryPane::InitControls(const std::string& section) { InitBoundControls(form_, data_.rows, section); }

bool EntryPane::ShowEntry(const std::string& entry) {
    // The file's stamp before the read: a write between the two makes a later
    // Save ask, never pass over it.
    TakeFileStamp();
    // Read into a local record, so a failed read leaves current_ and stored_ untouched.
    TableRecord rec(*data_.layout);
    if (!data_.read || !data_.read(entry, rec)) {
        ShowNone();
        return false;
    }
    entry_ = entry;
    current_ = rec;
    stored_ = rec;
    ShowRecord();
    host_.EntryChanged();
    return true;
}

void EntryPane::ShowNone() {
    entry_.clear();
    // With no stamp, OverwriteAgreed has nothing to compare and agrees without asking.
    fileStamp_.reset();
    chooser_->setCurrentIndex(-1);
    ClearBoundFields(form_, data_.rows);
    host_.ClearOwnFields();
    host_.EntryChanged();
}

void EntryPane::Pick(const std::function<void(const std::string& left)>& saveLeft) {
    // The entry chosen is shown even when the one left failed its checks and
    // was not written: the status bar says so.
    if (!entry_.empty()) saveLeft(entry_);
    // The chooser already shows the new choice while entry_ still names the entry left, so
    // saveLeft has to run before ShowEntry replaces it.
    const std::string chosen = ChosenEntry();
    if (chosen.empty()) {
        ShowNone();
        return;
    }
    (void)ShowEntry(chosen);  // a failed read leaves no entry, which the window shows
}

void EntryPane::FillChooser(std::string (*text)(const TableRecord& rec)) {
    chooser_->clear();
    const int count = Count();
    TableRecord rec(*data_.layout);
    // Stops at the first failed read instead of skipping it: a gap would shift the later items,
    // and item 0 must stay entry 1.
    for (int n = 1; n <= count && data_.read && data_.read(Format(n, "0"), rec); ++n) {
        chooser_->addItem(ToQt(text(rec)));
    }
    // Qt selects the first item added to an empty combo box; this undoes it. Unlike ListRecords,
    // the entry and fields shown stay as they were.
    chooser_->setCurrentIndex(-1);
}

void EntryPane::ListRecords() {
    if (!data_.listRecords) return;
    chooser_->clear();
    const std::int16_t count = Count();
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
            // The text need not match the position: a third record holding number 12 is listed as
            // "12", yet ChosenEntry gives "3" for it unless entryByText is set.
            item = Format(static_cast<std::int64_t>(RoundHalfEven(rec.Value(data_.numberField))), "0");
        } else {
            item = Format(n, "0");
        }
        chooser_->addItem(ToQt(item));
    }
    ShowNone();
}

void EntryPane::ShowRecord() {
    ShowBoundFields(form_, data_.rows, current_);
    host_.ShowOwnFields(current_);
}

bool EntryPane::SetConf(const std::string& entry) {
    const double n = RoundHalfEven(Val(entry));
    const double count = Count();
    // A failure here or in the range check ends SetConf at once, unless readOn is set: then the
    // remaining fields are still read and the result is false all the same.
    bool ok = data_.numberField < 0 || current_.SetNumber(data_.numberField, static_cast<std::int64_t>(n));
    if (data_.entryInRange && (n < 1 || n > count)) ok = false;
    if (!ok && !data_.readOn) return false;
    if (!SetBoundFields(form_, data_.rows, current_, data_.readOn)) {
        if (!data_.readOn) return false;
        ok = false;
    }
    // SetOwnFields stands first so that it runs even when ok is already false.
    return host_.SetOwnFields(current_) && ok;
}

bool EntryPane::Save(bool bAsk, const std::string& entry) {
    if (entry.empty()) return true;
    // Needed before TestChange: ShowEntry does not refresh the snapshot, which may still hold an
    // earlier entry.
    TakeSnapshot();
    if (!SetConf(entry)) {
        ShowFailure(entry, RefusedText());
        return false;
    }
    // A No does not stop the write: TestChange puts the snapshot into current_, and WriteEntry
    // stores that.
    if (bAsk) TestChange();
    return WriteEntry(entry);
}

void EntryPane::TakeSnapshot() { snapshot_ = stored_; }

bool EntryPane::EntryDiffers() const {
    if (BoundFieldsDiffer(data_.rows, current_, snapshot_, data_.bitsUnderMask) ||
        host_.OwnFieldsDiffer(current_, snapshot_)) {
        return true;
    }
    const int number = data_.numberField;
    if (number < 0) return false;
    // By value, the same number stored with a different filling is no change.
    if (data_.numberByValue) return current_.Value(number) != snapshot_.Value(number);
    return !SameFieldText(current_, snapshot_, number);
}

void EntryPane::DropEntryEdits() { current_ = snapshot_; }

bool EntryPane::WriteEntry(const std::string& entry) {
    if (!OverwriteAgreed()) return false;
    if (!data_.write || !data_.write(entry, current_)) {
        ShowFailure(entry, GetLangText("Errori", "filewrite") + " " + std::string(data_.tableFile));
        return false;
    }
    // Only after a successful write, so that after a failed one the next Save still compares with
    // what was last read or written.
    stored_ = current_;
    // Without a new stamp the pane's own write would look like someone else's at the next Save.
    TakeFileStamp();
    return true;
}

void EntryPane::TakeFileStamp() {
    if (data_.tableFile.empty()) return;
    fileStamp_ = StampOf(TableFilePath(data_.tableFile));
}

bool EntryPane::OverwriteAgreed() {
    // The stamp is of the whole table file, so a write to another entry in it can raise the
    // question too.
    if (!fileStamp_ || *fileStamp_ == StampOf(TableFilePath(data_.tableFile))) return true;
    // The record as the window read it holds fields the user did not touch:
    // written over a newer file, they would put back what someone else stored.
    const std::string file(data_.tableFile);
    const std::string prompt = file +
                               " changed since this entry was read (a load, an import or another program "
                               "wrote it).\nSave the values shown over it? No reads the entry again from " +
                               file + ".";
    if (Ui().MessageBox(prompt, kMbYesNo | kMbExclamation, file) == kMbResYes) return true;
    // A copy, because ShowEntry takes a reference and ShowNone clears entry_ when the read fails.
    const std::string shown = entry_;
    if (!shown.empty()) (void)ShowEntry(shown);  // a failed read leaves no entry, which the window shows
    return false;
}

bool EntryPane::TestChange() {
    if (EntryDiffers() && !AskSaveChanges()) DropEntryEdits();
    return true;
}

// The reverse of ChosenEntry: entry "3" is item 2. For a pane keyed by text, findText gives -1
// when no item matches.
int EntryPane::ItemOf(const std::string& entry) const {
    if (entry.empty()) return -1;
    return data_.entryByText ? chooser_->findText(ToQt(entry)) : static_cast<int>(Val(entry)) - 1;
}

std::string EntryPane::ChosenEntry() const {
    const int index = chooser_->currentIndex();
    if (index < 0) return {};
    return data_.entryByText ? FromQt(chooser_->currentText()) : Format(index + 1, "0");
}

std::string EntryPane::RefusedText() const { return RefusedValueText(BoundNumberUnread(form_, data_.rows)); }

void EntryPane::ShowFailure(const std::string& entry, const std::string& error) const {
    if (data_.nounSection.empty()) {
        ShowStatusText(error, "");
        return;
    }
    // An entry without an item gives index -1, for which Qt returns an empty text.
    const std::string named = data_.nounNamesItem ? FromQt(chooser_->itemText(ItemOf(entry))) : entry;
    ShowStatusText(GetLangText(data_.nounSection, data_.nounKey) + " " + named, error);
}

}  // namespace corvadet::ui
