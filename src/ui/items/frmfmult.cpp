/*
 * Edits the multiple-function keys: a code, two flags and a list of steps, each naming a register
 * function. The function table is loaded when the window is set up, and both the combo box and the
 * step list take their names from it. Choosing or clearing a function writes the step into the
 * current record at once and redraws the list from that record. Loading, sending and deleting
 * queue commands for the register.
 */
#include "ui/items/frmfmult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cmddelete.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/keytables.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "28";
// QComboBox::addItem stores its extra value under Qt::UserRole, so reading an item's code back
// must use this same role.
constexpr int kCodeRole = Qt::UserRole;
// A named object, because the window data takes the address of the limit.
const std::int16_t kLimit = frmFMult::kRangeLimit;

using F = FMultRec;
using K = FieldKind;

// Both check boxes share the one field FlagB: chkFlagA is bit 128 and chkFlagB bit 64, so ticking
// both adds 192 to it.
const FieldBinding kRows[] = {
    {.control = "txtCodice", .field = F::Codice, .kind = K::kText, .trim = true, .maxLength = 12},
    {.control = "chkFlagA", .field = F::FlagB, .kind = K::kBit, .bit = 128, .captionKey = "5"},
    {.control = "chkFlagB", .field = F::FlagB, .kind = K::kBit, .bit = 64, .captionKey = "6"},
};

TableEditorData Data() {
    return {.window = {.section = kSection, .rangePanel = true, .count = &gnNumFMult, .limit = &kLimit},
            .entry = {.layout = &FMultRec::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxFMult",
                      .numberField = F::number,
                      .tableFile = kFileFunMul,
                      .read = ReadRecord(GetFMult),
                      .write = WriteRecord(SaveFMult)}};
}

}  // namespace

frmFMult::frmFMult() : TableEditor(Data()) {
    SetBody(BuildFrames());
    // The activated signal comes from a user's choice alone, so filling the list or setting its
    // index in code writes no step. It also comes when the same item is picked again, which lets
    // one function go into several steps in turn.
    connect(cbxFunzione, &QComboBox::activated, this, [this] { cbxFunzione_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdDelArc, &QPushButton::clicked, this, [this] { cmdDelArc_Click(); });
    SetTabOrder({Chooser(), txtCodice, chkFlagA, chkFlagB, lbxFunzioni, cbxFunzione, cmdDel, cmdDelArc, chkAll, cmdFrom,
                 txtFrom, cmdTo, txtTo, cmdLoad, cmdSave, cmdSend});
}

QWidget* frmFMult::BuildFrames() {
    auto* frames = new QWidget;
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    txtCodice = new QLineEdit(frames);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaximumWidth(140);
    chkFlagA = new QCheckBox(frames);
    chkFlagA->setObjectName(QStringLiteral("chkFlagA"));
    chkFlagB = new QCheckBox(frames);
    chkFlagB->setObjectName(QStringLiteral("chkFlagB"));
    lbxFunzioni = new QListWidget(frames);
    lbxFunzioni->setObjectName(QStringLiteral("lbxFunzioni"));
    // Spares the view measuring each step's row on every redraw.
    lbxFunzioni->setUniformItemSizes(true);
    cbxFunzione = new QComboBox(frames);
    cbxFunzione->setObjectName(QStringLiteral("cbxFunzione"));
    cbxFunzione->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxFunzione->setMinimumContentsLength(20);
    cmdDel = new QPushButton(frames);
    cmdDel->setObjectName(QStringLiteral("cmdDel"));
    cmdDel->setAutoDefault(false);
    txtWarning = new QLabel(frames);
    txtWarning->setObjectName(QStringLiteral("txtWarning"));
    txtWarning->setWordWrap(true);
    cmdDelArc = new QPushButton(frames);
    cmdDelArc->setObjectName(QStringLiteral("cmdDelArc"));
    cmdDelArc->setAutoDefault(false);
    // Same order as the labels: label i becomes the buddy of control i, and its access key leads
    // there.
    QWidget* const labelled[kLabels] = {Chooser(), txtCodice, lbxFunzioni, cbxFunzione};
    for (int i = 0; i < kLabels; ++i) Label1[static_cast<std::size_t>(i)]->setBuddy(labelled[i]);

    auto* grid = new QGridLayout(frames);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Chooser(), 0, 1, Qt::AlignLeft);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(txtCodice, 1, 1, Qt::AlignLeft);
    grid->addWidget(chkFlagA, 2, 1);
    grid->addWidget(chkFlagB, 3, 1);
    grid->addWidget(Label1[2], 4, 0, Qt::AlignTop);
    // Spans grid rows 4 to 7, beside the function box, the delete button and the warning; row 7
    // takes the spare height.
    grid->addWidget(lbxFunzioni, 4, 1, 4, 1);
    grid->addWidget(Label1[3], 4, 2);
    grid->addWidget(cbxFunzione, 5, 2);
    grid->addWidget(cmdDel, 6, 2, Qt::AlignLeft);
    grid->addWidget(txtWarning, 7, 2, Qt::AlignTop);
    grid->addWidget(cmdDelArc, 8, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    return frames;
}

void frmFMult::InitForm() {
    TableEditor::InitForm();
    SetCaption(*cmdDel, GetLangText(kSection, "7"));
    SetCaption(*cmdDelArc, GetLangText("Comandi", "11"));
    txtWarning->setText(ToQt(GetLangText(kSection, "warning")));

    // The function table has to be ready before the loop below lists it and before ShowFunzioni
    // looks up names in it.
    SetFunCodeFile();
    LoadFunzioni();
    ShowStatusMsg("12", "2");
    // The loop sets values 1 to gnNumFunzioni, one short of the top. With no functions the range
    // is 1 to 1, not an upside-down 1 to 0.
    SetPGBRange(1, gnNumFunzioni + 1);
    cbxFunzione->clear();
    for (int i = 0; i < gnNumFunzioni; ++i) {
        SetPGBValue(static_cast<std::int16_t>(i + 1));
        const FunEntry& function = gaFunzioni[static_cast<std::size_t>(i)];
        // A step takes the code the item holds, never the item's position.
        cbxFunzione->addItem(ToQt(function.strText2), QVariant(static_cast<int>(function.nCode)));
    }
    // Undoes Qt's own selection of the first item added, so no function looks chosen.
    cbxFunzione->setCurrentIndex(-1);

    FillChooser([](const TableRecord& rec) { return Format(rec.Value(F::number), "0"); });
    // -1 lies outside the range set above and is given once both lists are filled.
    SetPGBValue(-1);
    ShowStatusMsg("", "");
}

void frmFMult::ShowConf() {
    const std::string entry = ButtonEntry();
    if (!entry.empty()) (void)ShowEntry(entry);
}

void frmFMult::ShowFunzioni() {
    // Read before clear(), which drops the selection; without it each edited step would lose the
    // user's place in the list.
    const int kept = lbxFunzioni->currentRow();
    lbxFunzioni->clear();
    const TableRecord& rec = CurrentRecord();
    QStringList rows;
    // Every step gets a row, empty ones too, so a list row is also the step's index in the record.
    // SetStep relies on this.
    for (int i = 0; i < kFMultSteps; ++i) {
        const FMultStep step(rec.Get(F::Steps, i));
        std::string text(step.Get(FMultStep::stepNumber));
        const double code = Val(step.GetTrimmed(FMultStep::function));
        // Code 0 means a step without a function and is not looked up. The bounds come before the
        // cast because converting a double outside the 16-bit range is undefined; 40000, for one,
        // would give -1 here.
        const std::int16_t index = code != 0 && code >= -32768 && code <= 32767
                                       ? FindFunIndex(static_cast<std::int16_t>(code))
                                       : std::int16_t{-1};
        // A code the table lacks shows like an empty step; it stays in the record.
        if (index >= 0) {
            // A filled step reads as its number, a dash, the stored code, a blank and the
            // function's name; an empty one shows its number alone.
            text += "-" + std::string(step.Get(FMultStep::function)) + " " +
                    gaFunzioni[static_cast<std::size_t>(index)].strText2;
        }
        rows.append(ToQt(text));
    }
    lbxFunzioni->addItems(rows);
    if (kept >= 0 && kept < lbxFunzioni->count()) lbxFunzioni->setCurrentRow(kept);
}

// Builds the step afresh and puts it in the current record, not in the file. Row 0 becomes step
// number 1. As the record is already up to date, this class needs no SetOwnFields to collect steps
// at saving.
void frmFMult::SetStep(int row, int code) {
    FMultStep step;
    (void)step.SetNumber(FMultStep::stepNumber, row + 1);    // 1 to 60
    if (!step.SetNumber(FMultStep::function, code)) return;  // a code of more than three digits fits no step
    CurrentRecord().Set(F::Steps, step.Bytes(), row);
    ShowFunzioni();
}

void frmFMult::cbxFunzione_Click() {
    const int row = lbxFunzioni->currentRow();
    const int item = cbxFunzione->currentIndex();
    // Needs a step to write to, a function to write and a key whose record takes it; if one is
    // missing, the choice has no effect.
    if (row < 0 || item < 0 || CurrentEntry().empty()) return;
    SetStep(row, cbxFunzione->itemData(item, kCodeRole).toInt());
}

void frmFMult::cmdDel_Click() {
    const int row = lbxFunzioni->currentRow();
    if (row < 0 || CurrentEntry().empty()) return;
    // Code 0 empties the step in place: the steps after it keep their positions and do not move
    // up.
    SetStep(row, 0);
}

void frmFMult::cmdDelArc_Click() {
    if (!ConfirmDeleteInRegisters()) return;
    ShowStatusMsg("", "");
    std::int16_t from = 0;
    std::int16_t to = 0;
    // Without a valid range nothing is queued; from and to are filled in by this call.
    if (!RangeOf(from, to)) return;
    // The register takes this deletion with the separator of its own: a second
    // ";". A builder that queues nothing tells why itself.
    (void)CmdDelFunMulRange(from, to, true);
}

void frmFMult::cmdLoad_Click() {
    // If this check fails, nothing is queued and the key shown stays.
    if (!CheckCassaAttiva()) return;
    // Every key is read; the key shown goes, unsaved, until the refresh. Left
    // as it is when nothing was queued.
    if (CmdLoadFunMul()) ShowNone();
}

// The range is ignored, since the command reads every key.
bool frmFMult::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadFunMul(); }

bool frmFMult::QueueSend(std::int16_t from, std::int16_t to) {
    // The deletion is queued ahead of the send, so the new keys are not wiped by it. If it cannot
    // be queued, the send is not tried.
    return CmdDelFunMulRange(from, to, false) && CmdSendFunMul(from, to);
}

// The record passed in goes unused, as ShowFunzioni reads CurrentRecord() itself.
void frmFMult::ShowOwnFields(const TableRecord&) { ShowFunzioni(); }

void frmFMult::ClearOwnFields() { lbxFunzioni->clear(); }

bool frmFMult::OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const {
    // The flags as stored (the rows compare them by value); the steps by their
    // functions, whatever their numbers.
    if (a.Get(F::FlagB) != b.Get(F::FlagB)) return true;
    for (int i = 0; i < kFMultSteps; ++i) {
        // Functions are compared in their stored form, step by step, so the same functions in
        // another order count as a change.
        if (FMultStep(a.Get(F::Steps, i)).Get(FMultStep::function) !=
            FMultStep(b.Get(F::Steps, i)).Get(FMultStep::function)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvadet::ui
