// The table editor: an editor window that shows one entry of a table file at
// a time, chosen in a drop-down list, and writes it back when the user moves
// to another entry, saves, sends or the window closes.
//
// A window is mostly data (TableEditorData): its section, its record layout,
// its FieldBinding rows, its accessors and builders, and where it departs from
// the common behaviour. The frame holds:
// - the chooser (item i is entry i + 1; the entry is the item's number, or
//   its text for windows keyed by text) and the current entry ("" = none);
// - the current record (the controls go into it) and the snapshot the change
//   question compares it with: the record as read or last written;
// - ShowEntry / ShowRecord / SetConf by the rows, SaveConf, TestChange;
// - the chooser's click (on QComboBox::activated: a pick by the user; a window
//   that selects in code calls Chooser_Click itself, and filling the list never
//   saves anything), Load, Save, Send and the save at unload.
//
// Sound behaviour the frame holds over the older design, for every window:
// - a record that cannot be written makes SaveConf false (so Send queues
//   nothing) and the status bar names the entry and the file;
// - a read that fails leaves no entry current: the fields are emptied and the
//   chooser shows none, so nothing is written over the entry left;
// - the change question compares with the record as read or last written, not
//   with what a save refused by a check left in the current record, so a No
//   never writes those refused edits;
// - while a run over several registers has made another register current,
//   the entry shown stays and nothing is read or written (SaveConf is false,
//   a pick is undone, the status bar says why): the folder in use is that
//   register's, not the one the entry belongs to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/numparse.h"
#include "store/layouts.h"
#include "ui/core/cardfields.h"
#include "ui/core/editorwindow.h"
#include "ui/core/fieldbinding.h"

class QComboBox;

namespace corvadet::ui {

// The register card of a window that has one (card.read set): its fields, the
// flag its answer sets, its builders. The clear is the same for every card.
struct CardPattern {
    CardFields fields;
    bool* received = nullptr;      // set once the register's card has come in
    bool (*read)() = nullptr;
    bool (*write)() = nullptr;
    bool needsEntry = false;       // Read and Write do nothing, silently, with no entry chosen
};

struct TableEditorData {
    EditorWindow::Options window;
    const RecordLayout* layout = nullptr;
    std::span<const FieldBinding> rows;
    std::string_view chooserName;        // the chooser's objectName ("cbxReparto")
    int numberField = 0;                 // the record's entry number, zero-filled; -1: kept as read, never compared
    bool entryByText = false;            // the chooser's text is the entry (else its index + 1)
    bool entryInRange = false;           // SetConf fails for an entry outside 1 to the count
    bool readOn = false;                 // SetConf reads every field after a failure
    bool numberByValue = false;          // TestChange compares the entry number by value
    bool dropEntryOnLoad = false;        // a queued load leaves no entry shown
    std::string_view nounSection{};      // failure text: (section, key), " " and the entry;
    std::string_view nounKey{};          //   no section: the error text alone
    std::string_view tableFile{};        // the file a failed write names
    bool (*read)(std::string_view entry, TableRecord& rec) = nullptr;
    bool (*write)(std::string_view entry, TableRecord& rec) = nullptr;
    // ShowConf lists the file's records 1 to the count, each by `itemText`
    // (none: its entry number's value, "0" for none); a record that cannot be
    // read ends the list, silently.
    bool listRecords = false;
    std::string (*itemText)(const TableRecord& rec) = nullptr;
    bool buttonsOnShown = false;         // Save, Send and unload use the entry shown, not the chooser's
    bool bitsUnderMask = false;          // TestChange compares a flag only in the bits that have a box
    CardPattern card{};
};

// TableEditorData's read and write over a table's accessors of record n, for
// the windows whose entry is the record number.
template <class Rec, bool (*Get)(std::int16_t, Rec&)>
bool ReadByNumber(std::string_view entry, TableRecord& rec) {
    Rec read;
    if (!Get(static_cast<std::int16_t>(Val(entry)), read)) return false;
    rec.Assign(read.Bytes());
    return true;
}

template <class Rec, bool (*Save)(std::int16_t, Rec&)>
bool WriteByNumber(std::string_view entry, TableRecord& rec) {
    Rec written(rec.Bytes());
    const bool ok = Save(static_cast<std::int16_t>(Val(entry)), written);
    rec.Assign(written.Bytes());  // the line end as the accessor wrote it
    return ok;
}

class TableEditor : public EditorWindow {
public:
    explicit TableEditor(TableEditorData data);

    void InitForm() override;

    // Reads `entry` and shows it; it becomes the current entry. A read that
    // fails leaves no entry (ShowNone) and returns false.
    bool ShowEntry(const std::string& entry);
    // No entry current: the fields emptied, the chooser showing none.
    void ShowNone();
    // The chooser from the table file: one item per record, 1 to the count as
    // far as they can be read, its text made by `text`; none chosen.
    void FillChooser(std::string (*text)(const TableRecord& rec));
    // The current record into the controls.
    void ShowRecord();
    // The controls into the current record for `entry`; false when a field
    // failed its check (the record is then not to be written).
    [[nodiscard]] bool SetConf(const std::string& entry);
    // Validates and writes `entry`; bAsk asks first when something changed.
    // True with nothing done when `entry` is "".
    [[nodiscard]] virtual bool SaveConf(bool bAsk, const std::string& entry);
    // Asks whether to keep the edits when the record differs from the
    // snapshot; on No the snapshot is put back. Always true.
    virtual bool TestChange();

    // The user's pick in the chooser: saves the entry left (asking), shows
    // the one chosen.
    void Chooser_Click();
    // Selects item `index` in code and runs the click, as a pick would.
    void SelectEntry(int index);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    // The entries listed afresh from the file, none shown (listRecords).
    void ShowConf() override;
    // After data came in from the register: the card when one came in, else
    // the table.
    void RefreshAfterTransfer();

    // The card (card windows): its fields into the controls, the controls into
    // its fields (the card-answer flag cleared), and its buttons.
    void ShowCard();
    bool SetCard();
    void cmdRead_Click();
    void cmdWrite_Click();
    void cmdClear_Click();
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdClear = nullptr;

    const std::string& CurrentEntry() const { return entry_; }
    // The entry the buttons work on: the chooser's, or the one shown (buttonsOnShown).
    std::string ButtonEntry() const;
    // The chooser's entry ("" when it shows none).
    std::string ChosenEntry() const;
    TableRecord& CurrentRecord() { return current_; }
    const TableRecord& Snapshot() const { return snapshot_; }
    QComboBox* Chooser() const { return chooser_; }

protected:
    // The window's builders for a range (1 to the count when it has no range
    // panel); true when queued.
    virtual bool QueueLoad(std::int16_t from, std::int16_t to) = 0;
    virtual bool QueueSend(std::int16_t from, std::int16_t to) = 0;

    void UnloadSave() override;
    std::string RangeEntryText() const override;
    // Runs after every change of the entry shown (shown, or none).
    virtual void EntryChanged() {}

    // Fields the rows cannot bind (a value whose kind another field decides,
    // the steps of a key): the window shows, empties, reads and compares them
    // itself, after the rows.
    virtual void ShowOwnFields(const TableRecord&) {}
    virtual void ClearOwnFields() {}
    [[nodiscard]] virtual bool SetOwnFields(TableRecord&) { return true; }
    virtual bool OwnFieldsDiffer(const TableRecord&, const TableRecord&) const { return false; }

    // The steps of SaveConf, for a window that saves more than its entry:
    // the snapshot taken from the record as read or last written; whether the
    // record differs from it; the edits dropped (the snapshot put back); the
    // record written as `entry` (false, told in the status bar, when it could
    // not be), which then counts as the record last written.
    void TakeSnapshot();
    bool EntryDiffers() const;
    void DropEntryEdits();
    [[nodiscard]] bool WriteEntry(const std::string& entry);
    // The failure in the status bar: the entry's noun and the entry, then `error`.
    void ShowFailure(const std::string& entry, const std::string& error) const;

    bool HasCard() const { return data_.card.read != nullptr; }

private:
    // The chooser's item of `entry`; -1 for none.
    int ItemOf(const std::string& entry) const;

    TableEditorData data_;
    QComboBox* chooser_ = nullptr;
    std::string entry_;
    TableRecord current_;
    TableRecord stored_;    // as read or last written
    TableRecord snapshot_;
};

}  // namespace corvadet::ui
