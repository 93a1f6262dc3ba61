// The table editor: an editor window holding one entry pane (entrypane.h):
// one entry of a table file at a time, chosen in a drop-down list, written
// back when the user moves to another entry, saves, sends or the window
// closes.
//
// A window is mostly data (TableEditorData): its section, its pane's record
// layout, FieldBinding rows and accessors, its builders, and where it departs
// from the common behaviour. Beside the pane the frame holds:
// - the chooser's click (on QComboBox::activated: a pick by the user; a window
//   that selects in code calls Chooser_Click itself, and filling the list never
//   saves anything): the entry left saved through SaveConf, the one chosen shown;
// - SaveConf, Load, Save, Send and the save at unload; a record that cannot be
//   written makes SaveConf false, so Send queues nothing;
// - the register card of a window that has one.
#pragma once

#include <cstdint>
#include <string>

#include "store/layouts.h"
#include "ui/core/cardfields.h"
#include "ui/core/editorwindow.h"
#include "ui/core/entrypane.h"

class QComboBox;

namespace corvadet::ui {

// The register card of a window that has one (card.read set): its fields, the
// flag its answer sets, its builders. The clear is the same for every card.
struct CardPattern {
    CardFields fields;
    bool* received = nullptr;  // set once the register's card has come in
    bool (*read)() = nullptr;
    bool (*write)() = nullptr;
    bool needsEntry = false;  // Read and Write do nothing, silently, with no entry chosen
};

struct TableEditorData {
    EditorWindow::Options window;
    // The pane's count, when it has none, is the window's.
    EntryPaneData entry;
    bool dropEntryOnLoad = false;  // a queued load leaves no entry shown
    bool buttonsOnShown = false;   // Save, Send and unload use the entry shown, not the chooser's
    CardPattern card{};
};

class TableEditor : public EditorWindow, protected EntryPaneHost {
public:
    explicit TableEditor(TableEditorData data);

    void InitForm() override;

    // The pane's steps, for the window's own code.
    bool ShowEntry(const std::string& entry) { return pane_.ShowEntry(entry); }
    void ShowNone() { pane_.ShowNone(); }
    void FillChooser(std::string (*text)(const TableRecord& rec)) { pane_.FillChooser(text); }
    void ShowRecord() { pane_.ShowRecord(); }
    [[nodiscard]] bool SetConf(const std::string& entry) { return pane_.SetConf(entry); }
    // Validates and writes `entry`; bAsk asks first when something changed.
    // True with nothing done when `entry` is "". A window with a change
    // question of its own saves through its own SaveConf.
    [[nodiscard]] virtual bool SaveConf(bool bAsk, const std::string& entry);
    virtual bool TestChange() { return pane_.TestChange(); }

    // The user's pick in the chooser: saves the entry left (asking), shows
    // the one chosen.
    void Chooser_Click();
    // Selects item `index` in code and runs the click, as a pick would.
    void SelectEntry(int index);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    // The entries listed afresh from the file, none shown (listRecords).
    void ShowConf() override { pane_.ListRecords(); }
    // The refresh, unless an entry is shown: that one stays as it stands.
    void ReadAfresh(const std::function<void()>& refresh) override;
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

    const std::string& CurrentEntry() const { return pane_.CurrentEntry(); }
    // The entry the buttons work on: the chooser's, or the one shown (buttonsOnShown).
    std::string ButtonEntry() const;
    std::string ChosenEntry() const { return pane_.ChosenEntry(); }
    TableRecord& CurrentRecord() { return pane_.CurrentRecord(); }
    const TableRecord& Snapshot() const { return pane_.Snapshot(); }
    QComboBox* Chooser() const { return pane_.Chooser(); }

protected:
    // The window's builders for a range (1 to the count when it has no range
    // panel); true when queued.
    virtual bool QueueLoad(std::int16_t from, std::int16_t to) = 0;
    virtual bool QueueSend(std::int16_t from, std::int16_t to) = 0;

    void UnloadSave() override;
    std::string RangeEntryText() const override;

    // The steps of SaveConf, for a window that saves more than its entry (EntryPane).
    void TakeSnapshot() { pane_.TakeSnapshot(); }
    bool EntryDiffers() const { return pane_.EntryDiffers(); }
    void DropEntryEdits() { pane_.DropEntryEdits(); }
    [[nodiscard]] bool WriteEntry(const std::string& entry) { return pane_.WriteEntry(entry); }
    void ShowFailure(const std::string& entry, const std::string& error) const { pane_.ShowFailure(entry, error); }
    std::string RefusedText() const { return pane_.RefusedText(); }

    bool HasCard() const { return card_.read != nullptr; }

private:
    CardPattern card_;
    bool dropEntryOnLoad_;
    bool buttonsOnShown_;
    EntryPane pane_;
};

}  // namespace corvadet::ui
