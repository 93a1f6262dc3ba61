/*
 * Edits PLU items through the current record rec, with the register's configuration deciding what
 * is allowed: the PLU type which boxes show, gnP210 and gnP211 which codes pass. ShowConf reads
 * the file into the rows, Lookup fetches one item, and SetDati builds the record from code and
 * boxes and checks it for the store calls. Two options live in globals as well as in their check
 * boxes, gbGlobPLU and gbPLUAckRequired, so box and global have to change together. The first is
 * also kept in the configuration file; the second is dropped when the window closes.
 */
#include "ui/items/frmgestplu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "store/pluoffer.h"
#include "store/validation.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/picklist.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "13";
// The capabilities of the discount field and of the offer fields.
constexpr int kDiscounts = 13;
// Shared by the three quantity rows and the key row, so one capability governs all four.
constexpr int kOffers = 7;
// The PLU descriptions' kind of the register's description lengths.
constexpr int kDescriptionKind = 1;

// The boxes in the order SetDati reads them.
constexpr FieldBinding kRows[] = {
    PLUAmountRow("txtP220A", PLURec::A, 9),
    kPLUDepartmentRow,
    PLUDescriptionRow(kDescriptionKind),
    PLUNumberRow("txtP220D", PLURec::D, 9999, 4, kDiscounts),
    PLUNumberRow("txtP220E", PLURec::E, 99999, 4, kOffers),
    PLUNumberRow("txtP220Ea", PLURec::Ea, 99999, 4, kOffers),
    PLUNumberRow("txtP220Eb", PLURec::Eb, 99999, 4, kOffers),
    PLUAmountRow("txtP220F", PLURec::F, 9),
    PLUNumberRow("txtP220G", PLURec::G, 9, 1),
    PLUKeyRow(kOffers),
};

// Entry is looser than the register's rules: letters and the full kPLUCodeLen are let in here, and
// SetDati applies the configured length and digit rule. modelColumns must equal the number of
// cells RowOf returns.
CodeEditorData Data() {
    return {.window = {.section = kSection, .showConfOnLoad = true, .rangePanel = true},
            .comboName = "cbxPLU",
            .enterMaxLength = kPLUCodeLen,
            .enterDigitsOnly = false,
            .duplicateKey = "10",
            .modelColumns = 4,
            .comboWidthChars = 14};
}

// An empty text is not a number, so with numeric codes SetDati refuses an empty code.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// One record of PLU.txt as a row: the combo's code, then the list's code
// (as stored, right-aligned, unless codes are alphanumeric), department and
// description.
TextRowsModel::Row RowOf(std::string_view bytes, bool alphanumeric) {
    const auto field = [&](int f) { return bytes.substr(kPLUFields[f].offset, kPLUFields[f].width); };
    const std::string_view code = field(PLURec::code);
    const auto department = static_cast<std::int64_t>(Val(field(PLURec::B)));
    // The cells are strings of their own, since bytes is a view that need not outlive the call. A
    // code stored as blanks and "123" gives "123" for the combo and keeps its blanks in the list,
    // so numeric codes line up; department 5 becomes "  5".
    return {Trim(code), alphanumeric ? Trim(code) : std::string(code), PadLeft(Format(department, "0"), 3),
            Trim(field(PLURec::C))};
}

}  // namespace

frmGestPLU::frmGestPLU() : CodeEditor(Data()) {
    AddRangeButton(cmdDelArc);
    // BuildOptions creates the check boxes and cmdCFile, so this has to come before the connects
    // that use them.
    SetBody(BuildPLUFrame(*this, Label1, boxes, BuildOptions()));
    std::vector<QWidget*> fields;
    for (QLineEdit* box : boxes.All()) fields.push_back(box);
    for (std::size_t i = 1; i < Label1.size(); ++i) fields.push_back(Label1[i]);
    SetFieldControls(fields);

    connect(cmdDelArc, &QPushButton::clicked, this, [this] { cmdDelArc_Click(); });
    connect(cmdCFile, &QPushButton::clicked, this, [this] { cmdCFile_Click(); });
    // Listens to clicked, which setChecked does not emit: InitForm can restore the tick without
    // writing the setting back or reloading the list.
    connect(chkGlobPLU, &QCheckBox::clicked, this, [this] { chkGlobPLU_Click(); });
    // Listens to toggled, so a change made in code reaches gbPLUAckRequired as well.
    connect(chkAckRequired, &QCheckBox::toggled, this, [this] { chkAckRequired_Click(); });

    std::vector<QWidget*> order = {cbxCode, cmdList, cmdConfForm};
    for (QLineEdit* box : boxes.All()) order.push_back(box);
    order.insert(order.end(), {cmdAdd, cmdMod, cmdDel, chkFastSend, chkAckRequired, cmdCFile, chkSort, chkGlobPLU,
                               chkAll, cmdFrom, txtFrom, cmdTo, txtTo, cmdDelArc, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(std::move(order));
}

QWidget* frmGestPLU::BuildOptions() {
    auto* options = new QWidget;
    chkFastSend = NamedCheck(options, "chkFastSend");
    chkAckRequired = NamedCheck(options, "chkAckRequired");
    cmdCFile = NamedButton(options, "cmdCFile");
    chkSort = NamedCheck(options, "chkSort");
    chkGlobPLU = NamedCheck(options, "chkGlobPLU");
    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(chkFastSend, 0, 0);
    grid->addWidget(chkAckRequired, 0, 1);
    grid->addWidget(cmdCFile, 1, 0, Qt::AlignLeft);
    grid->addWidget(chkSort, 1, 1);
    grid->addWidget(chkGlobPLU, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    return options;
}

void frmGestPLU::InitForm() {
    CodeEditor::InitForm();
    // The type is that of the selected register and is read here once.
    const bool typeOne = ConfigLevel::Instance().GetPLUType(gLink.nCassaSel) == 1;
    if (typeOne) {
        // Their keys are not the frame's numbers.
        for (QLabel* label : {Label1[9], Label1[10]}) label->setVisible(true);
        SetCaption(*Label1[9], GetLangText(kSection, "offe1"));
        SetCaption(*Label1[10], GetLangText(kSection, "offe2"));
    }
    // Without the second price and the offer quantities the record keeps them as read.
    for (QWidget* control : std::initializer_list<QWidget*>{Label1[6], boxes.txtP220F, Label1[9], boxes.txtP220Ea,
                                                            Label1[10], boxes.txtP220Eb}) {
        if (!typeOne) control->setVisible(false);
    }
    InitBoundRows(*this, kRows, kSection);
    SetCaption(*chkFastSend, GetLangText(kSection, "10"));
    SetCaption(*chkAckRequired, GetLangText(kSection, "10a"));
    SetCaption(*cmdCFile, GetLangText(kSection, "11"));
    SetCaption(*chkSort, GetLangText(kSection, "13"));
    // Ticked at each opening; unlike chkGlobPLU, its last state is not read back.
    chkSort->setChecked(true);
    chkAckRequired->setChecked(false);
    // Set by hand because toggled reports changes: clearing a box that is already clear emits
    // nothing, and an old value would remain in the global.
    gbPLUAckRequired = false;
    SetCaption(*chkGlobPLU, GetLangText("2", "31"));
    chkGlobPLU->setChecked(profile::GetInt(BaseConfigIni(), "Globali", "globplu", 0) == 1);
    // setChecked emits no clicked, so the global is copied here. A missing entry or a value other
    // than 1 leaves both off.
    gbGlobPLU = chkGlobPLU->isChecked();
}

void frmGestPLU::ApplyFieldGates() { ApplyBoundGates(*this, kRows); }

void frmGestPLU::ShowConf(bool bSkip) {
    // A pending fast send streams the file as it is: the list must not move under it.
    if (gLink.bPLUSendReq || bSkip) return;
    // Starts again from the language text, so repeated reloads do not pile up the suffix.
    std::string caption = GetLangText("Caption", kSection);
    if (gLink.nCassaSel != 0 && gbGlobPLU) caption += " -> [1]";
    SetWindowCaption(*this, caption);

    const std::size_t count = GetPLUNum() ? static_cast<std::size_t>(glNumRecPLU) : 0;
    // The extra 1 keeps the range in order when there are no records: it is then 1 to 1.
    SetPGBRange(1, static_cast<std::int32_t>(count) + 1);
    ShowStatusMsg("24", "2");
    // Read once before the loop, so the rows of one list follow the same code rule.
    const bool alphanumeric = AlphanumericCodes();
    std::vector<TextRowsModel::Row> rows = ReadPLURows(PLUFilePath(), count, [alphanumeric](std::string_view record) {
        IncPGBValue();
        return RowOf(record, alphanumeric);
    });
    ShowRows(std::move(rows));
}

bool frmGestPLU::Lookup(const std::string& code) { return GetPLU(code, rec); }

void frmGestPLU::ClearRec() { SetPLUDefaults(rec, "00000"); }

bool frmGestPLU::NumberUnread() { return BoundNumberUnread(*this, kRows); }

bool frmGestPLU::SetDati() {
    const std::string code = Trim(strCurCode);
    // The limit is the configured length, not the field's width: with gnP211 at 6, a
    // seven-character code is refused before rec is touched.
    if (code.size() > CodeLength()) return false;
    if (!AlphanumericCodes() && !AllDigits(code)) return false;
    // Blanks go on the left, so the code sits right-aligned in its field.
    rec.Set(PLURec::code, PadLeft(code, kPLUCodeLen));

    const auto read = [this](std::string_view first, std::string_view last) {
        return SetBoundFields(*this, PLURowsBetween(kRows, first, last), rec, true);
    };
    // ok gathers failures while the reading goes on, so one bad box does not keep the later ones
    // from being stored.
    bool ok = read("txtP220A", "txtP220A");
    // A department out of range stops the reading at once.
    if (!read("txtP220B", "txtP220B")) return false;
    ok = StoreDescriptionBox(*boxes.txtP220C, rec) && ok;
    // Stops at E because its value may still change the box of G. Reading on through G in one call
    // would store the old VAT index.
    ok = read("txtP220D", "txtP220E") && ok;
    // An item linked to an offer takes the offers' fixed VAT index.
    if (BoxValue(*boxes.txtP220E) != 0) boxes.txtP220G->setText(QStringLiteral("9"));
    // Picks up the VAT box after that change: with E at 12, G is stored as 9 whatever the user had
    // typed.
    ok = read("txtP220Ea", "txtP220G") && ok;
    // A hidden key box is read as far as its text goes; a key that is no
    // number still sets the field of the record built, which is refused.
    const QLineEdit& h = *boxes.txtP220H;
    if (!h.isHidden() && !IsNumberText(h)) ok = false;
    const std::int64_t key = BoxValue(h);
    // The tests run left to right, so a key out of range leaves H as it was. With gnNumFMult at
    // 30, key 30 is stored and 31 fails.
    if (key < 0 || key > gnNumFMult || !rec.SetNumber(PLURec::H, key)) ok = false;
    rec.SetLineEnd();
    // Runs even when a box has failed, on the record as far as it was built; it can turn ok to
    // false but not back to true.
    if (CheckPLU(rec) != kCheckOk) ok = false;
    return ok;
}

void frmGestPLU::ShowFields() { ShowBoundFields(*this, kRows, rec); }
void frmGestPLU::ClearFields() { ClearBoundFields(*this, kRows); }
bool frmGestPLU::StoreAdd() { return AddPLU(rec); }
bool frmGestPLU::StoreMod() { return ModPLU(rec); }
// Takes no record: what is deleted depends on the state the store kept from earlier calls.
bool frmGestPLU::StoreDel() { return DelPLU(); }
std::int32_t frmGestPLU::Position() const { return glPosPLU; }
std::int32_t frmGestPLU::RecordCount() const { return glNumRecPLU; }
TextRowsModel::Row frmGestPLU::RowOfRecord() const { return RowOf(rec.Bytes(), AlphanumericCodes()); }

void frmGestPLU::PrepareList(frmList& list) {
    list.ClearList();
    SetWindowCaption(list, GetLangText(kSection, "listcaption"));
    // Three equal columns for RowOf's cells after the first, which is the combo's.
    for (const char* key : {"1", "3", "4"}) list.AddColumn(GetLangText(kSection, key), 1.0 / 3);
}

// Tests the lowest bit alone: 1 and 3 allow letters, 0 and 2 do not.
bool frmGestPLU::AlphanumericCodes() { return (gCassaConf.gnP210 & 1) != 0; }

// A negative length is raised to 0 before the cast; -1 as size_t would be the largest value there
// is, and a code of any length would pass.
std::size_t frmGestPLU::CodeLength() { return static_cast<std::size_t>(std::max<int>(gCassaConf.gnP211, 0)); }

void frmGestPLU::chkGlobPLU_Click() {
    // Set before ShowConf, whose caption depends on it. If the setting cannot be written, that is
    // reported and the new choice still holds while the program runs.
    gbGlobPLU = chkGlobPLU->isChecked();
    if (!profile::WriteString(BaseConfigIni(), "Globali", "globplu", gbGlobPLU ? "1" : "0")) {
        ReportUnwrittenFile("config.ini");
    }
    ShowConf(false);
}

void frmGestPLU::chkAckRequired_Click() { gbPLUAckRequired = chkAckRequired->isChecked(); }

void frmGestPLU::Form_Unload() {
    // The global outlives the window, so it is cleared here rather than left set with no box to
    // show it.
    gbPLUAckRequired = false;
    CodeEditor::Form_Unload();
}

}  // namespace corvadet::ui
