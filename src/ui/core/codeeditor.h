// The code editor: an editor window for a table kept sorted by code (PLU
// items, offers), whose entries are looked up, added, changed and deleted one
// at a time by explicit buttons instead of being saved on the way out.
//
// The chooser is an editable combo box of the file's codes: the user picks a
// code (Click), or types one (Change) and confirms it with Enter. The window
// keeps an edit state, nEditState:
//   0 nothing shown, 1 a code being typed, 2 an existing entry shown,
//   3 that entry changed, 4 a new code shown with its defaults,
//   5 that new entry changed.
// SetFieldsState enables the fields and the Add, Modify and Delete buttons by
// the state; a field the user edits moves 2 to 3 and 4 to 5. Leaving a
// changed entry (another code, the list, a transfer, the window closing) asks
// whether to keep the changes (TestChange).
//
// The codes of a file of 32000 entries are read once into a TextRowsModel:
// column 0 is the combo's text, the further columns are the pick list's. An
// add or a delete inserts or removes that one row; nothing is read again.
//
// Sound behaviour over the older design:
// - a Click whose lookup does not find the code shows nothing (state 0): the
//   record the search left behind belongs to another entry, and a new entry
//   there would be stored twice;
// - a store call that fails changes no row of the combo or the list and no state.
// - a selected register that is not enabled is told in a box once an opening,
//   then in the status bar: SetFieldsState runs at every key typed.
//
// Qt signals: typing is the line edit's textEdited, Click is the combo's
// activated (and called directly where the window selects an entry itself),
// Enter is taken by a filter on the combo, where the keys arrive, before the
// combo sees it, so the combo neither completes nor adds the typed code.
// Filling the controls never moves the state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/core/editorwindow.h"
#include "ui/core/registercheck.h"
#include "ui/core/textrows.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmList;

struct CodeEditorData {
    EditorWindow::Options window;
    std::string_view comboName;       // the combo's objectName ("cbxPLU")
    std::size_t enterMaxLength = 13;  // a longer code confirmed with Enter is ignored
    bool enterDigitsOnly = false;     // Enter ignores a code that is not all digits
    std::string_view duplicateKey;    // "Msg1" key shown when Add finds the code
    int modelColumns = 1;             // the combo's column and the pick list's
    int comboWidthChars = 14;
};

class CodeEditor : public EditorWindow {
public:
    explicit CodeEditor(CodeEditorData data);

    // The frame's captions, then Add, Modify, Delete, the deletion in the
    // register, the list and the navigator button; Save stays hidden; state 0.
    void InitForm() override;

    // The edit state; -1 never (fills do not go through the state).
    int nEditState = 0;
    // The code last confirmed or chosen, trimmed.
    std::string strCurCode;

    void SetFieldsState();
    // A field edited: 2 becomes 3, 4 becomes 5.
    void SetModState();
    // A changed entry (state 3 or 5): false when it fails its checks (status
    // Msg1 "3", nothing written); else, unless the user answers No, written by
    // Modify (3) or Add (5). True otherwise.
    bool TestChange();
    // The current record into the fields; "" empties them and the combo's choice.
    void ShowItem(std::string_view code);
    void GestAdd();
    void GestMod();
    void GestDel();

    void cbxCode_Change();
    void cbxCode_Enter();
    void cbxCode_Click();
    void cmdList_Click();
    void cmdConfForm_Click();

    // The combo item whose text equals Trim(text); -1 when there is none.
    int FindIndex(std::string_view text) const;
    const TextRowsModel& Rows() const { return rows_; }

    QComboBox* cbxCode = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdMod = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdDelArc = nullptr;
    QPushButton* cmdConfForm = nullptr;

protected:
    // What each window gives: its record, its store calls, its rows.
    // Looks `code` up into the current record; true when found.
    virtual bool Lookup(const std::string& code) = 0;
    virtual void ClearRec() = 0;
    // The fields and strCurCode into the current record, checked.
    virtual bool SetDati() = 0;
    virtual void ShowFields() = 0;
    virtual void ClearFields() = 0;
    [[nodiscard]] virtual bool StoreAdd() = 0;
    [[nodiscard]] virtual bool StoreMod() = 0;
    [[nodiscard]] virtual bool StoreDel() = 0;
    // The position the last lookup or add left (from 1) and the file's count.
    virtual std::int32_t Position() const = 0;
    virtual std::int32_t RecordCount() const = 0;
    // The current record as a row of the model (combo text, list columns).
    virtual TextRowsModel::Row RowOfRecord() const = 0;
    // The pick list's caption and columns; the rows come from the model.
    virtual void PrepareList(frmList& list) = 0;
    // Reads the file into the model again (the window's ShowConf).
    virtual void Reload() = 0;
    // The model gates the fields keep whatever the state.
    virtual void ApplyFieldGates() {}
    // After SetDati failed: a box that takes only a number holds text that is
    // none under the locale's decimal mark (the status bar then says so).
    virtual bool NumberUnread() { return false; }

    // SetDati's refusal in the status bar: the message of `msgKey`, then why.
    void ShowRefused(std::string_view msgKey);

    // The fields and labels SetFieldsState enables together.
    void SetFieldControls(std::vector<QWidget*> controls) { fieldControls_ = std::move(controls); }
    // Every row of the file at once, then nothing shown (the end of the
    // window's ShowConf): state 0, the progress bar and the status cleared.
    void ShowRows(std::vector<TextRowsModel::Row> rows);
    // The steps before a load, send or the list: a changed entry saved (the
    // answer is not used), nothing shown.
    void LeaveItem();
    std::string RangeEntryText() const override { return strCurCode; }
    void Form_Unload() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Selects combo item `index` as the window's own choice and runs Click.
    void SelectIndex(int index);
    // The rows read again from the file, then `code` shown when it is there.
    void ReloadShowing(const std::string& code);

    CodeEditorData data_;
    TextRowsModel rows_;
    // SetFieldsState runs at every key in the code box: a register not
    // enabled is told once in a box, then in the status bar.
    SelectedRegisterCheck registerCheck_;
    std::vector<QWidget*> fieldControls_;
};

}  // namespace corvadet::ui
