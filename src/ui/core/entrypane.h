// An entry pane: one entry of a table file at a time, chosen in a drop-down
// list, shown in the controls its rows bind. A window holds one pane (the
// table editors, tableeditor.h) or several (the groups window, one a table).
//
// The pane holds:
// - the chooser (item i is entry i + 1; the entry is the item's number, or
//   its text for panes keyed by text) and the current entry ("" = none);
// - the current record (the controls go into it), the record as read or last
//   written, and the snapshot the change question compares the current one
//   with;
// - ShowEntry / ShowRecord / SetConf by the rows, Save, TestChange, the pick.
// The window decides when a pick or a button saves, and through which steps.
//
// Sound behaviour the pane holds for every window:
// - a record that cannot be written makes Save false and the status bar names
//   the entry and the file;
// - a read that fails leaves no entry current: the fields are emptied and the
//   chooser shows none, so nothing is written over the entry left;
// - the change question compares with the record as read or last written, not
//   with what a save refused by a check left in the current record, so a No
//   never writes those refused edits;
// - a record is written over a file that another window or program wrote
//   since the entry was read (a load, an import, a job) only when the user
//   says so: No reads the entry again, so the window's old copy of the
//   record's other fields never goes back into the file unasked;
// - while a run lasts the folder in use may be another register's: the main
//   window holds the pane's window still then (frmMain::HoldForRun), so the
//   pane needs no guard of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/layouts.h"
#include "store/tablefile.h"
#include "ui/core/fieldbinding.h"
#include "ui/core/recordaccess.h"

class QComboBox;
class QWidget;

namespace corvadet::ui {

struct EntryPaneData {
    const RecordLayout* layout = nullptr;
    std::span<const FieldBinding> rows;
    std::string_view chooserName;    // the chooser's objectName ("cbxReparto")
    int numberField = 0;             // the record's entry number, zero-filled; -1: kept as read, never compared
    bool entryByText = false;        // the chooser's text is the entry (else its index + 1)
    bool entryInRange = false;       // SetConf fails for an entry outside 1 to the count
    bool readOn = false;             // SetConf reads every field after a failure
    bool numberByValue = false;      // TestChange compares the entry number by value
    std::string_view nounSection{};  // failure text: (section, key), " " and the entry;
    std::string_view nounKey{};      //   no section: the error text alone
    bool nounNamesItem = false;      // the failure names the chooser's item of the entry, not the entry
    std::string_view tableFile{};    // the file a failed write names
    EntryRead read{};
    EntryWrite write{};
    std::function<std::int16_t()> count{};  // the table's number of entries
    // ListRecords lists the file's records 1 to the count, each by `itemText`
    // (none: its entry number's value, "0" for none); a record that cannot be
    // read ends the list, silently.
    bool listRecords = false;
    std::string (*itemText)(const TableRecord& rec) = nullptr;
    bool bitsUnderMask = false;  // TestChange compares a flag only in the bits that have a box
};

// What the window holding a pane adds to it: fields the rows cannot bind (a
// value whose kind another field decides, the steps of a key), which the
// window shows, empties, reads and compares itself after the rows, and what
// follows every change of the entry shown.
class EntryPaneHost {
public:
    virtual ~EntryPaneHost() = default;

    virtual void ShowOwnFields(const TableRecord&) {}
    virtual void ClearOwnFields() {}
    [[nodiscard]] virtual bool SetOwnFields(TableRecord&) { return true; }
    virtual bool OwnFieldsDiffer(const TableRecord&, const TableRecord&) const { return false; }
    // Runs after every change of the entry shown (shown, or none).
    virtual void EntryChanged() {}
};

class EntryPane {
public:
    // The rows' controls are `form`'s children; the chooser is made one.
    EntryPane(QWidget& form, EntryPaneHost& host, EntryPaneData data);
    EntryPane(const EntryPane&) = delete;
    EntryPane& operator=(const EntryPane&) = delete;

    // Captions, typing limits and gates of the rows' controls.
    void InitControls(const std::string& section);

    // Reads `entry` and shows it; it becomes the current entry. A read that
    // fails leaves no entry (ShowNone) and returns false.
    bool ShowEntry(const std::string& entry);
    // No entry current: the fields emptied, the chooser showing none.
    void ShowNone();
    // The user's pick in the chooser: the entry left handed to `saveLeft`,
    // then the one chosen shown (none when the chooser shows none).
    void Pick(const std::function<void(const std::string& left)>& saveLeft);
    // The chooser from the table file: one item per record, 1 to the count as
    // far as they can be read, its text made by `text`; none chosen.
    void FillChooser(std::string (*text)(const TableRecord& rec));
    // The entries listed afresh from the file, none shown (listRecords).
    void ListRecords();
    // The current record into the controls.
    void ShowRecord();
    // The controls into the current record for `entry`; false when a field
    // failed its check (the record is then not to be written).
    [[nodiscard]] bool SetConf(const std::string& entry);
    // Validates and writes `entry`; bAsk asks first when something changed.
    // True with nothing done when `entry` is "". A failure is in the status bar.
    [[nodiscard]] bool Save(bool bAsk, const std::string& entry);
    // Asks whether to keep the edits when the record differs from the
    // snapshot; on No the snapshot is put back. Always true.
    bool TestChange();

    // The steps of Save, for a window that saves more than its entry: the
    // snapshot taken from the record as read or last written; whether the
    // record differs from it; the edits dropped (the snapshot put back); the
    // record written as `entry` (false, told in the status bar, when it could
    // not be), which then counts as the record last written.
    void TakeSnapshot();
    bool EntryDiffers() const;
    void DropEntryEdits();
    [[nodiscard]] bool WriteEntry(const std::string& entry);
    // The failure in the status bar: the entry's noun and the entry, then `error`.
    void ShowFailure(const std::string& entry, const std::string& error) const;
    // The status bar's words for an entry its rows refused (a number not read, or out of range).
    std::string RefusedText() const;

    const std::string& CurrentEntry() const { return entry_; }
    // The chooser's entry ("" when it shows none).
    std::string ChosenEntry() const;
    TableRecord& CurrentRecord() { return current_; }
    const TableRecord& Snapshot() const { return snapshot_; }
    QComboBox* Chooser() const { return chooser_; }
    std::int16_t Count() const { return data_.count ? data_.count() : 0; }

private:
    // The chooser's item of `entry`; -1 for none.
    int ItemOf(const std::string& entry) const;
    // The table file as the entry was read or last written, to see whether
    // someone wrote it since; none while no entry was read.
    void TakeFileStamp();
    // True when the file is as the entry was read, or the user agrees to write
    // over it; on No the entry shown is read again and false is returned.
    bool OverwriteAgreed();

    QWidget& form_;
    EntryPaneHost& host_;
    EntryPaneData data_;
    QComboBox* chooser_ = nullptr;
    std::string entry_;
    TableRecord current_;
    TableRecord stored_;  // as read or last written
    TableRecord snapshot_;
    std::optional<FileStamp> fileStamp_;
};

}  // namespace corvadet::ui
