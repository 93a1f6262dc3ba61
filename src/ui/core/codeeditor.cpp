#include "ui/core/codeeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text.h"
#include "ui/core/captions.h"
#include "ui/core/fieldbinding.h"
#include "ui/core/named.h"
#include "ui/core/picklist.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CodeEditor::CodeEditor(CodeEditorData data)
    : EditorWindow(data.window), data_(std::move(data)), rows_(data_.modelColumns) {
    cbxCode = new QComboBox(this);
    cbxCode->setObjectName(QString::fromLatin1(data_.comboName.data(), static_cast<qsizetype>(data_.comboName.size())));
    SetRowsModel(*cbxCode, rows_, data_.comboWidthChars);
    // A typed code is neither completed from the list nor added to it, and
    // only Enter looks it up.
    MakeTypingCombo(*cbxCode);
    // A keyboard's keys arrive at the combo (its line edit's focus proxy),
    // which hands them to the line edit past that box's filters: Enter is
    // taken here, before the combo acts on it.
    cbxCode->installEventFilter(this);
    connect(cbxCode->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxCode_Change(); });
    connect(cbxCode, &QComboBox::activated, this, [this] { cbxCode_Click(); });

    cmdAdd = NamedButton(this, "cmdAdd");
    cmdMod = NamedButton(this, "cmdMod");
    cmdDel = NamedButton(this, "cmdDel");
    cmdList = NamedButton(this, "cmdList");
    cmdDelArc = NamedButton(this, "cmdDelArc");
    cmdConfForm = NamedButton(this, "cmdConfForm");
    connect(cmdAdd, &QPushButton::clicked, this, [this] { GestAdd(); });
    connect(cmdMod, &QPushButton::clicked, this, [this] { GestMod(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { GestDel(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdConfForm, &QPushButton::clicked, this, [this] { cmdConfForm_Click(); });
}

void CodeEditor::InitForm() {
    EditorWindow::InitForm();
    registerCheck_.Reset();
    SetCaption(*cmdAdd, GetLangText("Comandi", "5"));
    SetCaption(*cmdMod, GetLangText("Comandi", "6"));
    SetCaption(*cmdDel, GetLangText("Comandi", "7"));
    SetCaption(*cmdDelArc, GetLangText("Comandi", "11"));
    SetCaption(*cmdList, GetLangText("Comandi", "list"));
    SetCaption(*cmdConfForm, GetLangText("Comandi", "confform"));
    // Entries are written by Add and Modify only.
    cmdSave->setVisible(false);
    // The whole table until the user asks for a range.
    chkAll->setChecked(true);
    chkAll_Click();
    nEditState = 0;
    SetFieldsState();
}

void CodeEditor::SetFieldsState() {
    const bool active = registerCheck_.Enabled();
    cmdLoad->setEnabled(active);
    cmdSend->setEnabled(active && RecordCount() != 0);
    const bool shown = nEditState != 0 && nEditState != 1;
    for (QWidget* control : fieldControls_) control->setEnabled(shown);
    if (!shown) {
        for (QPushButton* button : {cmdAdd, cmdMod, cmdDel}) button->setEnabled(false);
        return;
    }
    if (nEditState == 2 || nEditState == 4) {
        cmdAdd->setEnabled(nEditState == 4);
        cmdMod->setEnabled(nEditState == 2);
        cmdDel->setEnabled(nEditState == 2);
    }
    ApplyFieldGates();
}

void CodeEditor::SetModState() {
    if (nEditState == 2)
        nEditState = 3;
    else if (nEditState == 4)
        nEditState = 5;
}

bool CodeEditor::TestChange() {
    if (nEditState != 3 && nEditState != 5) return true;
    if (!SetDati()) {
        ShowStatusText(NumberUnread() ? RefusedValueText(true) : GetLangText("Msg1", "3"), "");
        return false;
    }
    if (AskSaveChanges()) {
        if (nEditState == 5)
            GestAdd();
        else
            GestMod();
    }
    return true;
}

void CodeEditor::ShowItem(std::string_view code) {
    if (!code.empty()) {
        ShowFields();
        return;
    }
    cbxCode->setCurrentIndex(-1);
    cbxCode->setEditText(QString());
    ClearFields();
}

void CodeEditor::GestAdd() {
    if (Lookup(strCurCode)) {
        ShowStatusMsg("5", data_.duplicateKey);
        nEditState = 4;
        SetFieldsState();
        return;
    }
    if (!SetDati()) {
        ShowRefused("5");
        nEditState = 4;
        SetFieldsState();
        return;
    }
    // The store has said why; the list and the state stay as the file is.
    if (!StoreAdd()) return;
    rows_.InsertRow(Position() - 1, RowOfRecord());
    ShowStatusMsg("", "");
    nEditState = 2;
    SetFieldsState();
}

void CodeEditor::GestMod() {
    if (!SetDati()) {
        ShowRefused("6");
    } else {
        const std::int32_t searched = Position();
        if (!StoreMod()) return;
        if (Position() != searched) {
            // The file was replaced since the entry was looked up: the store
            // wrote the entry where it is now, and the rows are the old file's.
            ReloadShowing(strCurCode);
            return;
        }
        // The list shows the entry as now stored.
        rows_.ReplaceRow(Position() - 1, RowOfRecord());
        ShowStatusMsg("", "");
    }
    nEditState = 2;
    SetFieldsState();
}

void CodeEditor::ReloadShowing(const std::string& code) {
    Reload();
    const int index = FindIndex(code);
    if (index >= 0) SelectIndex(index);
}

void CodeEditor::ShowRefused(std::string_view msgKey) {
    if (!NumberUnread()) {
        ShowStatusMsg(msgKey, "3");
        return;
    }
    ShowStatusText(GetLangText("Msg", msgKey) + " - " + RefusedValueText(true), "");
}

void CodeEditor::GestDel() {
    const std::int32_t searched = Position();
    if (!StoreDel()) return;
    if (Position() != searched) {
        // Deleted where the entry is in the file as it is now: the rows are
        // read again, and the entry that took its place is shown.
        const int at = Position() - 1;
        Reload();
        const int k = std::min(at, rows_.RowCount() - 1);
        if (k >= 0) SelectIndex(k);
        return;
    }
    const int row = searched - 1;
    // The edits shown were the deleted entry's: the entry shown next must not
    // be offered them (Yes would write them over it).
    nEditState = 2;
    ShowStatusMsg("", "");
    if (rows_.RowCount() > 0) rows_.RemoveRow(row);
    const int k = std::min(row, rows_.RowCount() - 1);
    if (k >= 0) {
        SelectIndex(k);
        return;
    }
    nEditState = 0;
    SetFieldsState();
    ShowItem("");
}

void CodeEditor::cbxCode_Change() {
    // Showing nothing empties the combo's choice, which must not take the
    // text being typed with it.
    QLineEdit* edit = cbxCode->lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    TestChange();
    nEditState = 1;
    SetFieldsState();
    ShowItem("");
    if (edit->text() != typed) {
        edit->setText(typed);
        edit->setCursorPosition(cursor);
    }
}

void CodeEditor::cbxCode_Enter() {
    // A changed entry is never left without the question.
    TestChange();
    strCurCode = Trim(FromQt(cbxCode->lineEdit()->text()));
    if (strCurCode.empty()) {
        ShowItem("");
        nEditState = 0;
        SetFieldsState();
        return;
    }
    if (strCurCode.size() > data_.enterMaxLength) return;
    if (data_.enterDigitsOnly && !AllDigits(strCurCode)) return;
    if (Lookup(strCurCode)) {
        ShowItem(strCurCode);
        nEditState = 2;
    } else {
        ClearRec();
        ShowItem(strCurCode);
        nEditState = 4;
    }
    SetFieldsState();
}

void CodeEditor::cbxCode_Click() {
    TestChange();
    strCurCode = Trim(FromQt(cbxCode->currentText()));
    if (!strCurCode.empty() && Lookup(strCurCode)) {
        ShowItem(strCurCode);
        nEditState = 2;
    } else {
        ShowItem("");
        nEditState = 0;
    }
    SetFieldsState();
}

void CodeEditor::cmdList_Click() {
    LeaveItem();
    frmList& list = SharedList(window());
    PrepareList(list);
    // The rows are the file's as shown: every add, change and delete went
    // into them, and a transfer or an import reads them again.
    list.SetModel(&rows_, 1);
    const int row = list.ShowModal();
    if (row == -1) return;
    const int index = FindIndex(list.List(row, 0));
    if (index >= 0) SelectIndex(index);
}

void CodeEditor::cmdConfForm_Click() { GiveNavigatorFocus(); }

int CodeEditor::FindIndex(std::string_view text) const {
    const std::string wanted = Trim(text);
    for (int i = 0; i < rows_.RowCount(); ++i) {
        if (rows_.Text(i) == wanted) return i;
    }
    return -1;
}

void CodeEditor::ShowRows(std::vector<TextRowsModel::Row> rows) {
    rows_.Reset(std::move(rows));
    nEditState = 0;
    ShowItem("");
    SetPGBValue(-1);
    ShowStatusMsg("", "");
    SetFieldsState();
}

void CodeEditor::LeaveItem() {
    TestChange();
    nEditState = 0;
    SetFieldsState();
    ShowItem("");
}

void CodeEditor::Form_Unload() {
    UnloadSharedList();
    TestChange();
}

bool CodeEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cbxCode_Enter();
            return true;
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

void CodeEditor::SelectIndex(int index) {
    cbxCode->setCurrentIndex(index);
    cbxCode_Click();
}

}  // namespace corvadet::ui
