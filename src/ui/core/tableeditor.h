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
//   never writes those refused edits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/layouts.h"
#include "ui/core/editorwindow.h"
#include "ui/core/fieldbinding.h"

class QComboBox;

namespace corvadet::ui {

struct TableEditorData {
    EditorWindow::Options window;
    const RecordLayout* layout = nullptr;
    std::span<const FieldBinding> rows;
    std::string_view chooserName;        // the chooser's objectName ("cbxReparto")
    int numberField = 0;                 // the record's entry number, zero-filled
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
};

class TableEditor : public EditorWindow {
public:
    explicit TableEditor(TableEditorData data);

    void InitForm() override;

    // Reads `entry` and shows it; it becomes the current entry. A read that
    // fails leaves no entry (ShowNone) and returns false.
    bool ShowEntry(const std::string& entry);
    // No entry current: the fields emptied, the chooser showing none.
    void ShowNone();
    // The current record into the controls.
    void ShowRecord();
    // The controls into the current record for `entry`; false when a field
    // failed its check (the record is then not to be written).
    [[nodiscard]] bool SetConf(const std::string& entry);
    // Validates and writes `entry`; bAsk asks first when something changed.
    // True with nothing done when `entry` is "".
    [[nodiscard]] bool SaveConf(bool bAsk, const std::string& entry);
    // Asks whether to keep the edits when the record differs from the
    // snapshot; on No the snapshot is put back. Always true.
    bool TestChange();

    // The user's pick in the chooser: saves the entry left (asking), shows
    // the one chosen.
    void Chooser_Click();
    // Selects item `index` in code and runs the click, as a pick would.
    void SelectEntry(int index);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    const std::string& CurrentEntry() const { return entry_; }
    // The entry the buttons work on: the chooser's.
    std::string ButtonEntry() const;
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

private:
    // The failure in the status bar: the entry's noun and the entry, then `error`.
    void ShowFailure(const std::string& entry, const std::string& error) const;

    TableEditorData data_;
    QComboBox* chooser_ = nullptr;
    std::string entry_;
    TableRecord current_;
    TableRecord stored_;    // as read or last written
    TableRecord snapshot_;
};

}  // namespace corvadet::ui
