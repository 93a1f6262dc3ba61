/*
 * Edits one department record at a time and queues the load and send of a range of them. Data()
 * and kRows describe the fields to the TableEditor base, and control names tie them to the boxes
 * that BuildFrames creates. InitForm fills the lists and leaves no department chosen; ShowConf
 * then shows or rereads the current one. The pick list saves the open department before it changes
 * the selection. The loyalty lines travel to their dialog and back through the global gFidLines.
 * QueueLoad and QueueSend add the loyalty commands when the register's settings call for them.
 */
#include "ui/items/frmreparti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/defaults.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/frmlineefid.h"
#include "ui/core/named.h"
#include "ui/core/picklist.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "11";
// The register's loyalty extension: its department loyalty records go with the departments.
constexpr int kLoyaltyExtension = 0x40;
constexpr double kMaxAmount = 99999999;

using R = RepartoRec;
using K = FieldKind;

// The VAT code typed: one digit, a code of the model's table or 9. Any other
// text ("+3", "09", ".5") is refused: its first character would be stored.
std::optional<std::string> VatCode(std::string_view typed, std::size_t) {
    // The length test comes first, so code[0] is read from a text of exactly one character, and an
    // empty box is refused as well. With a table limit of 4, "4" and "9" are accepted and "5" is
    // refused.
    const std::string code = Trim(typed);
    if (code.size() != 1 || code[0] < '0' || code[0] > '9') return std::nullopt;
    const int value = code[0] - '0';
    if (value <= ConfigLevel::Instance().GetMaxTabIva() || value == 9) return code;
    return std::nullopt;
}
// kRows holds these two as function pointers, so the configuration is asked when a row is used and
// not while the static table is being built.
bool SecondFlagA() { return ConfigLevel::Instance().GetP121Enable(2, "A"); }
bool SecondFlagB() { return ConfigLevel::Instance().GetP121Enable(2, "B"); }

// One place for the kind and range of P123, P122, P124 and P129, so that their limits change
// together.
FieldBinding Money(std::string_view control, int field) {
    return {.control = control, .field = field, .kind = K::kMoney, .lo = 0, .hi = kMaxAmount, .numberOnly = true};
}
// One flag of a numeric field. `bit` is the mask, not a position, and rows with the same field and
// different masks share one stored value. Rows that name no capability carry -1, those without a
// visibility test a null pointer.
FieldBinding Bit(std::string_view control, int field, int bit, std::string_view key = {}, int capability = -1,
                 bool (*visible)() = nullptr) {
    return {.control = control,
            .field = field,
            .kind = K::kBit,
            .bit = bit,
            .captionKey = key,
            .capability = capability,
            .visible = visible};
}

// In record order, as they are read back.
const FieldBinding kRows[] = {
    {.control = "txtP120", .field = R::P120, .kind = K::kText, .descrKind = 0},
    Bit("chkP121AA", R::P121A, 128, "13"),
    Bit("chkP121AB", R::P121A, 64, "14"),
    Bit("chkP121AC", R::P121A, 32, "15"),
    Bit("chkP121AD", R::P121A, 16, "16"),
    Bit("chkP121AE", R::P121A, 8, "17"),
    Bit("chkP121AF", R::P121A, 4, "18", 13),
    Bit("chkP121AG", R::P121A, 2, "19"),
    Bit("chkP121AH", R::P121A, 1, "20"),
    Bit("chkP121BA", R::P121B, 128, "21", -1, SecondFlagA),
    Bit("chkP121BB", R::P121B, 64, "repchipcli", 22, SecondFlagB),
    Money("txtP123", R::P123),
    Money("txtP122", R::P122),
    Money("txtP124", R::P124),
    {.control = "txtP125", .field = R::P125, .kind = K::kText, .stored = VatCode},
    {.control = "txtP130", .field = R::P130, .kind = K::kNumber, .lo = 0, .hi = 11},
    {.control = "cbxP126", .field = R::P126, .kind = K::kListIndex, .capability = 13},
    // Checked and stored as P130 is: any other text would garble its two characters.
    {.control = "txtP132", .field = R::P132, .kind = K::kNumber, .lo = 0, .hi = 99, .capability = 5},
    Bit("chkP127E", R::P127, 8, {}, 14),
    Bit("chkP127F", R::P127, 4, {}, 14),
    Bit("chkP127G", R::P127, 2, {}, 14),
    Bit("chkP127H", R::P127, 1, {}, 14),
    {.control = "txtP128", .field = R::P128, .kind = K::kNumber, .lo = 0, .hi = 250},
    Money("txtP129", R::P129),
};

TableEditorData Data() {
    // showConfOnLoad is off because InitForm leaves no department chosen, so there is no record to
    // show at opening.
    return {.window = {.section = kSection, .showConfOnLoad = false, .rangePanel = true, .count = &gnNumReparti},
            .entry = {.layout = &RepartoRec::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxReparto",
                      .numberField = R::number,
                      .entryByText = true,
                      .entryInRange = true,
                      .readOn = true,
                      .numberByValue = true,
                      .nounSection = "21",
                      .nounKey = "18",
                      .tableFile = kFileReparti,
                      .read = ReadRecord(GetReparto),
                      .write = WriteRecord(SaveReparto)}};
}

}  // namespace

frmReparti::frmReparti() : TableEditor(Data()) {
    // Has to come first: the controls connected and ordered below do not exist until BuildFrames
    // has run.
    SetBody(BuildFrames());
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdRepFid, &QPushButton::clicked, this, [this] { cmdRepFid_Click(); });

    // The keyboard walks the window as it reads: the department, its fields,
    // the flags, the range, the buttons.
    std::vector<QWidget*> order = {Chooser(), cmdList, cmdRepFid, txtP120, txtP123, txtP122, txtP124,
                                   txtP129,   txtP125, txtP130,   cbxP126, txtP132, txtP128};
    for (QCheckBox* check : chkP121A) order.push_back(check);
    order.insert(order.end(), {chkP121BA, chkP121BB});
    for (QCheckBox* check : chkP127) order.push_back(check);
    order.insert(order.end(), {chkAll, cmdFrom, txtFrom, cmdTo, txtTo, cmdLoad, cmdSave, cmdSend});
    // Each call links one neighbouring pair, so the loop starts at 1. A new control needs its
    // place in `order`, or the keyboard reaches it out of turn.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QWidget* frmReparti::BuildFrames() {
    auto* frames = new QWidget;
    // The index ties a label to its control, not to its place on the screen: label 10 belongs to
    // txtP129, which sits in row 3 beside label 4. A change of order here has to be followed in
    // `labelled` and `cells`.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    cmdList = NamedButton(frames, "cmdList");
    cmdRepFid = NamedButton(frames, "cmdRepFid");
    txtP120 = NamedBox(frames, "txtP120");
    txtP123 = NamedBox(frames, "txtP123", 120);
    txtP122 = NamedBox(frames, "txtP122", 120);
    txtP124 = NamedBox(frames, "txtP124", 120);
    txtP129 = NamedBox(frames, "txtP129", 120);
    txtP125 = NamedBox(frames, "txtP125", 40);
    txtP130 = NamedBox(frames, "txtP130", 40);
    txtP132 = NamedBox(frames, "txtP132", 40);
    txtP128 = NamedBox(frames, "txtP128", 60);
    cbxP126 = new QComboBox(frames);
    cbxP126->setObjectName(QStringLiteral("cbxP126"));
    // Created so that the member points to a real box, but left out of the layout and the tab
    // order; cbxP126 carries the field.
    txtP126 = NamedBox(frames, "txtP126");
    txtP126->hide();

    // Each label names the control beside it; its access key moves there.
    const std::pair<int, QWidget*> labelled[] = {
        {0, Chooser()}, {1, txtP120}, {2, txtP123}, {3, txtP122}, {4, txtP124},  {5, txtP125},
        {6, txtP132},   {7, cbxP126}, {8, txtP130}, {9, txtP128}, {10, txtP129},
    };
    for (const auto& [label, control] : labelled) Label1[static_cast<std::size_t>(label)]->setBuddy(control);

    auto* grid = new QGridLayout;
    auto* chooserRow = new QHBoxLayout;
    chooserRow->addWidget(Chooser());
    chooserRow->addWidget(cmdList);
    chooserRow->addWidget(cmdRepFid);
    chooserRow->addStretch(1);
    grid->addWidget(Label1[0], 0, 0);
    grid->addLayout(chooserRow, 0, 1, 1, 3);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(txtP120, 1, 1, 1, 3);
    // Label index, control, grid row and the label's column; the control goes one column further
    // right. {3, txtP122, 2, 2} puts label 3 in column 2 and txtP122 in column 3 of row 2.
    const std::tuple<int, QWidget*, int, int> cells[] = {
        {2, txtP123, 2, 0}, {3, txtP122, 2, 2}, {4, txtP124, 3, 0}, {10, txtP129, 3, 2}, {5, txtP125, 4, 0},
        {8, txtP130, 4, 2}, {7, cbxP126, 5, 0}, {6, txtP132, 5, 2}, {9, txtP128, 6, 0},
    };
    for (const auto& [label, control, row, column] : cells) {
        grid->addWidget(Label1[static_cast<std::size_t>(label)], row, column);
        grid->addWidget(control, row, column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* flags = new QGroupBox(frames);
    auto* flagGrid = new QGridLayout(flags);
    for (int i = 0; i < 8; ++i) {
        // i = 2 gives the name chkP121AC, the one its row in kRows uses, and that row's mask is
        // 128 >> 2 = 32. The grid shows it in row 1, column 0.
        chkP121A[i] = NamedCheck(flags, std::string("chkP121A") + static_cast<char>('A' + i));
        flagGrid->addWidget(chkP121A[i], i / 2, i % 2);
    }
    chkP121BA = NamedCheck(flags, "chkP121BA");
    chkP121BB = NamedCheck(flags, "chkP121BB");
    flagGrid->addWidget(chkP121BA, 4, 0);
    flagGrid->addWidget(chkP121BB, 4, 1);
    auto* p127 = new QHBoxLayout;
    // The label was created as a child of `frames`. Qt moves it into the group box when this row
    // is added to flagGrid below.
    p127->addWidget(Label1[11]);
    for (int i = 0; i < 4; ++i) {
        const char letter = static_cast<char>('E' + i);
        chkP127[i] = NamedCheck(flags, std::string("chkP127") + letter);
        p127->addWidget(chkP127[i]);
    }
    p127->addStretch(1);
    Label1[11]->setBuddy(chkP127[0]);
    flagGrid->addLayout(p127, 5, 0, 1, 2);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(flags);
    column->addStretch(1);
    return frames;
}

void frmReparti::InitForm() {
    TableEditor::InitForm();
    SetCaption(*cmdList, GetLangText("Comandi", "list"));
    SetCaption(*cmdRepFid, GetLangText(kSection, "cmdRepFid"));
    // These boxes have no caption of their own: their label and bit name them
    // for a screen reader.
    for (int i = 0; i < 4; ++i) {
        // The box for i = 1 is announced as the text of key "12" followed by F.
        chkP127[i]->setAccessibleName(LabelText(ToQt(GetLangText(kSection, "12"))) + QLatin1Char(' ') +
                                      QLatin1Char(static_cast<char>('E' + i)));
    }

    Chooser()->clear();
    for (int n = 1; n <= gnNumReparti; ++n) Chooser()->addItem(QString::number(n));
    // Qt selects the first item added to an empty combo box, so the index goes back to -1 after
    // the filling. Without this, department 1 would look chosen although no record had been read
    // for it.
    Chooser()->setCurrentIndex(-1);

    txtP126->setVisible(false);
    cbxP126->clear();
    cbxP126->addItem(ToQt(GetLangText("21", "17")));
    // Item 0 stands for none and item n for the number n, so the list position equals the stored
    // value: a discount number of 7 is at index 7.
    for (int n = 1; n < kDiscountItems; ++n) cbxP126->addItem(QString::number(n));
    cbxP126->setCurrentIndex(-1);
    cmdRepFid->setVisible(true);
    cmdRepFid->setEnabled(ConfigLevel::Instance().GetCapability(15));
}

void frmReparti::ShowConf(int nMode) {
    if (nMode != 1) {
        ShowRecord();
        return;
    }
    // No department chosen: nothing to read again.
    if (CurrentEntry().empty()) return;
    (void)ShowEntry(CurrentEntry());  // a failed read leaves no department shown
}

// The loyalty extension goes only behind the departments it extends. The
// selected register's settings decide, as the user sees them: the first
// command makes the first register of the run current, with its own settings.
bool frmReparti::QueueLoad(std::int16_t from, std::int16_t to) {
    // A setting of 72 (64 + 8) has the bit and adds the extension; a setting of 8 does not.
    const bool extension = (gCassaConf.gnP019_1 & kLoyaltyExtension) != 0;
    // The extension is not tried after a failed first command, and the result is false when either
    // of the two fails.
    return CmdLoadRepartiL(from, to) && (!extension || CmdLoadRepartiE(from, to));
}

bool frmReparti::QueueSend(std::int16_t from, std::int16_t to) {
    // Taken before CmdSendReparti runs, for the same reason as in the load.
    const bool extension = (gCassaConf.gnP019_1 & kLoyaltyExtension) != 0;
    return CmdSendReparti(from, to) && (!extension || CmdSendRepartiE(from, to));
}

void frmReparti::cmdList_Click() {
    // The department on the screen is saved, after a question, before the list is filled:
    // ShowRepList reads the stored records and would otherwise show the old values. A failed save
    // ends the click, and the selection stays as it was.
    if (!SaveConf(true, ButtonEntry())) return;
    frmList& list = SharedList(window());
    ShowRepList(list);
    const int row = list.ShowModal();
    if (row == -1) return;
    // The number is read back from the first column because a row index does not tell the
    // department: when department 3 cannot be read, row 2 holds department 4. That row gives 4,
    // and 4 - 1 = 3 is its position in the chooser.
    SelectEntry(static_cast<int>(RoundHalfEven(Val(list.List(row, 0)))) - 1);
}

void frmReparti::ShowRepList(frmList& list) {
    // The list is a shared one, so what an earlier use left in it is cleared before the columns
    // are added.
    list.ClearList();
    SetWindowCaption(list, GetLangText(kSection, "listcaption"));
    for (const char* key : {"1", "2", "9", "7"}) list.AddColumn(GetLangText(kSection, key), 0.25);
    RepartoRec rec;
    int row = 0;
    for (int n = 1; n <= gnNumReparti; ++n) {
        // A department that cannot be read is passed over without advancing `row`, so it leaves no
        // gap in the list.
        if (!GetReparto(Format(n, "0"), rec)) continue;
        list.List(row, 0, PadLeft(Format(n, "0"), 4));
        list.List(row, 1, rec.GetTrimmed(R::P120));
        list.List(row, 2, PadLeft(Format(static_cast<std::int64_t>(rec.Value(R::P130)), "0"), 2));
        list.List(row, 3, PadLeft(Format(static_cast<std::int64_t>(rec.Value(R::P132)), "0"), 2));
        ++row;
    }
}

void frmReparti::cmdRepFid_Click() {
    // Without a chosen department there is no record to read, and none to write the lines back to.
    if (Chooser()->currentIndex() == -1 || CurrentEntry().empty()) return;
    // A copy of its own, so that the lines are written back under the department they were read
    // for.
    const std::string entry = CurrentEntry();
    RepFidRec rec;
    // Lines that cannot be read are handed in as a new department's, never
    // as whatever another department left behind.
    if (!GetRepFid(entry, rec)) {
        rec = RepFidRec();
        SetZeroLoyaltyLines(rec, RepFidRec::Fid);
    }
    // The dialog works on the global lines. They have to be filled before RunLineeFid and copied
    // back after it; `rec` itself is not handed over.
    for (int k = 0; k < kFidLines; ++k) gFidLines[static_cast<std::size_t>(k)] = FidLineRec(rec.Get(RepFidRec::Fid, k));
    gstrFidLinesSource = GetLangText("frmLineeFid", "Reparti");
    RunLineeFid(window());
    for (int k = 0; k < kFidLines; ++k) rec.Set(RepFidRec::Fid, gFidLines[static_cast<std::size_t>(k)].Bytes(), k);
    // No outcome of the dialog is tested here: what gFidLines holds when it returns is what gets
    // written.
    if (!SaveRepFid(entry, rec)) {
        ShowStatusText(GetLangText("21", "18") + " " + entry,
                       GetLangText("Errori", "filewrite") + " " + std::string(kFileRepFid));
    }
}

// Puts the pick list away in addition to the base class's closing work, which still has to be
// called.
void frmReparti::UnloadSave() {
    UnloadSharedList();
    TableEditor::UnloadSave();
}

}  // namespace corvadet::ui
