/*
 * Builds the customer window's controls from two tables, the field rows and kPlaces, and supplies
 * the hooks through which the code editor reads, shows and stores a customer. The hooks work on
 * one current record inside objClientM: Lookup or ClearRec sets it, ShowFields copies it to the
 * boxes, SetDati copies the boxes back, and StoreAdd or StoreMod passes it to the archive. The
 * constructor must build the frames before it looks controls up by name. InitForm then fits the
 * window to the selected register's record version and capabilities.
 */
#include "ui/people/frmclienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/text.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/picklist.h"
#include "ui/core/textlimit.h"
#include "ui/people/frmclienti_fields.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "26";
constexpr const char* kArchiveName = "Clienti.txt";
// The chip-card report is read from registers of these record versions.
bool ReadsChipCards(std::int16_t version) { return version == 3 || version == 4; }

// The five model columns are the five cells RowOfRecord returns, so the two change together.
CodeEditorData Data() {
    return {.window = {.section = kSection, .showConfOnLoad = true, .rangePanel = true},
            .comboName = "cbxCli",
            .enterMaxLength = kCliCodeWidth,
            .enterDigitsOnly = false,
            .duplicateKey = "4",
            // The combo's trimmed code, then the pick list's: the code as
            // stored (right-aligned, so it sorts as the file), the two
            // descriptions and the group.
            .modelColumns = 5,
            .comboWidthChars = 14};
}

// Where each field stands: the descriptions and the tax code across the
// window, the short numbers two to a line (a label and its box in columns 0
// and 1, or 2 and 3). Tab walks them in this order.
struct FieldPlace {
    // The object name, which must equal the control name of a row in CustomerFieldRows.
    std::string_view control;
    int line;
    int column;
    // A wide box takes columns 1 to 3; a narrow one takes only the column after its label.
    bool wide;
};
// A control with a field row but no place here would be created and never laid out or given a tab
// position. The column is the label's: txtIVA at 6, 2 has its label in column 2 and its box in
// column 3.
constexpr FieldPlace kPlaces[] = {
    {"txtDesc1", 1, 0, true},        {"txtDesc2", 2, 0, true},        {"txtDesc3", 3, 0, true},
    {"txtDesc4", 4, 0, true},        {"txtCF_PIVA", 5, 0, true},      {"txtListino", 6, 0, false},
    {"txtIVA", 6, 2, false},         {"txtFMult", 7, 0, false},       {"txtCredito", 7, 2, false},
    {"chkCliFlag(0)", 8, 0, false},  {"txtClientG", 9, 0, false},     {"txtLineaFid", 9, 2, false},
    {"txtSaldoPunti", 10, 0, false}, {"chkCliFlag(1)", 11, 0, false}, {"chkCliFlag(2)", 11, 2, false},
};

QString Name(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

}  // namespace

// BuildFrames names the controls and SetBody puts them under this window; the findChild calls
// below would return null before that.
frmClienti::frmClienti() : CodeEditor(Data()) {
    AddRangeButton(cmdDelArc);
    SetBody(BuildFrames());

    std::vector<QWidget*> fields;
    for (const FieldBinding& row : CustomerFieldRows()) {
        fields.push_back(findChild<QWidget*>(Name(row.control)));
        // A check box row has no label name, as the box carries its own text.
        if (!row.label.empty()) fields.push_back(findChild<QWidget*>(Name(row.label)));
    }
    // The tab order follows kPlaces, the order on screen, because the field rows stand in the
    // order of the checks.
    std::vector<QWidget*> order = {cbxCode, cmdList};
    for (const FieldPlace& place : kPlaces) order.push_back(findChild<QWidget*>(Name(place.control)));
    SetFieldControls(std::move(fields));

    // The list shows the archive as the file holds it now.
    cmdList->disconnect(this);
    // The disconnect drops what the button already called on this window, so one click runs only
    // the rebuilding handler.
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdListRebuild_Click(); });
    connect(cmdDelArc, &QPushButton::clicked, this, [this] { cmdDelArc_Click(); });
    connect(cmdChipCardLoad, &QPushButton::clicked, this, [this] { cmdChipCardLoad_Click(); });
    connect(cmdChipCardDisplay, &QPushButton::clicked, this, [this] { cmdChipCardDisplay_Click(); });

    order.insert(order.end(), {cmdAdd, cmdMod, cmdDel, cmdChipCardLoad, cmdChipCardDisplay, chkAll, cmdFrom, txtFrom,
                               cmdTo, txtTo, cmdDelArc, cmdLoad, cmdSave, cmdSend});
    SetTabOrder(std::move(order));
}

QWidget* frmClienti::BuildFrames() {
    auto* frame = new QWidget;
    lblCodice = NamedLabel(frame, "lblCodice");
    cbxCode->setParent(frame);
    cmdList->setParent(frame);
    cmdConfForm->setParent(frame);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(cbxCode);
    chooser->addWidget(cmdList);
    chooser->addStretch(1);

    auto* grid = new QGridLayout;
    grid->addWidget(lblCodice, 0, 0);
    grid->addLayout(chooser, 0, 1, 1, 3);
    lblCodice->setBuddy(cbxCode);
    // The box pointers stand in the order of the rows that are not check boxes. A row added or
    // moved without the same change here would leave members pointing at the wrong boxes, or run
    // past the end of this array.
    QLineEdit** boxes[] = {&txtDesc1,      &txtDesc2, &txtDesc3, &txtDesc4,   &txtListino, &txtLineaFid,
                           &txtSaldoPunti, &txtIVA,   &txtFMult, &txtCredito, &txtClientG, &txtCF_PIVA};
    std::size_t nextBox = 0;
    std::size_t nextFlag = 0;
    for (const FieldBinding& row : CustomerFieldRows()) {
        if (row.kind == FieldKind::kBit) {
            QCheckBox* check = NamedCheck(frame, row.control);
            chkCliFlag[nextFlag++] = check;
            // Qt emits clicked, and textEdited below, only for the user's own action, so filling
            // the controls from a record does not mark it as modified.
            connect(check, &QCheckBox::clicked, this, [this] { SetModState(); });
        } else {
            QLineEdit* box = NamedBox(frame, row.control);
            *boxes[nextBox++] = box;
            connect(box, &QLineEdit::textEdited, this, [this] { SetModState(); });
            NamedLabel(frame, row.label)->setBuddy(box);
        }
    }
    // A second pass, since the places follow another order than the rows and need the controls and
    // labels already made.
    for (const FieldPlace& place : kPlaces) {
        QWidget* control = frame->findChild<QWidget*>(Name(place.control));
        if (auto* check = qobject_cast<QCheckBox*>(control)) {
            // A check box starts in the box column, leaving the label column empty: chkCliFlag(0)
            // at 8, 0 goes to column 1 and spans three.
            grid->addWidget(check, place.line, place.column + 1, 1, place.column == 0 ? 3 : 1);
            continue;
        }
        // The result is used without a test for the end, so a place that is no check box must have
        // its row.
        const FieldBinding& row = *std::ranges::find(CustomerFieldRows(), place.control, &FieldBinding::control);
        grid->addWidget(frame->findChild<QLabel*>(Name(row.label)), place.line, place.column);
        if (!place.wide) control->setMaximumWidth(110);
        grid->addWidget(control, place.line, place.column + 1, 1, place.wide ? 3 : 1);
    }
    // The two box columns share the spare width equally; the label columns keep their own.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdMod, cmdDel}) {
        button->setParent(frame);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addLayout(buttons);
    column->addWidget(BuildChipCardFrame());
    column->addStretch(1);
    return frame;
}

QWidget* frmClienti::BuildChipCardFrame() {
    fraChipCard = new QGroupBox;
    fraChipCard->setObjectName(QStringLiteral("fraChipCard"));
    cmdChipCardLoad = NamedButton(fraChipCard, "cmdChipCardLoad");
    cmdChipCardDisplay = NamedButton(fraChipCard, "cmdChipCardDisplay");
    auto* row = new QHBoxLayout(fraChipCard);
    row->addWidget(cmdChipCardLoad);
    row->addWidget(cmdChipCardDisplay);
    row->addStretch(1);
    // Stays hidden until InitForm finds a record version that has the report.
    fraChipCard->setVisible(false);
    return fraChipCard;
}

// The record version is given to objClientM before the base class sets the window up, so that any
// reading of the archive from there on uses the right record layout.
void frmClienti::InitForm() {
    const std::int16_t version = ConfigLevel::Instance().GetClientType(gnCassaAttiva);
    objClientM.CliType(version);
    CodeEditor::InitForm();
    // The window has no navigator button of its own.
    cmdConfForm->setVisible(false);
    SetTypingLimit(*txtFrom, static_cast<int>(kCliCodeWidth));
    SetTypingLimit(*txtTo, static_cast<int>(kCliCodeWidth));
    SetCaption(*lblCodice, GetLangText(kSection, "client"));
    InitCustomerFields(*this, version);
    if (ReadsChipCards(version)) {
        fraChipCard->setVisible(true);
        SetCaption(*fraChipCard, GetLangText(kSection, "clientchipcard"));
        SetCaption(*cmdChipCardLoad, GetLangText(kSection, "clientchipcardl"));
        SetCaption(*cmdChipCardDisplay, GetLangText(kSection, "clientchipcardh"));
    }
    // Two separate conditions: the record version decides whether the frame is seen, capability 22
    // whether its buttons can be pressed.
    const bool chipCards = ConfigLevel::Instance().GetCapability(22);
    cmdChipCardLoad->setEnabled(chipCards);
    cmdChipCardDisplay->setEnabled(chipCards);
    nEditState = 0;
    SetFieldsState();
}

// In mode 0 ShowRows is reached in every case, with no rows when the file is missing, empty or
// cannot be opened.
void frmClienti::ShowConf(int nMode) {
    if (nMode != 0) return;
    const std::filesystem::path archive = gCassaDir / kArchiveName;
    objClientM.SetFile(archive, true);
    std::vector<TextRowsModel::Row> rows;
    // Opening upgrades a file of an older record version, whose bytes then
    // hold another number of records: they are counted once it is open. A
    // missing or empty file is not opened, which would create it.
    std::error_code ec;
    // With an error code the call does not throw. On failure it returns the largest unsigned
    // value, which would pass as a size above zero, so the error is tested first.
    const auto bytes = std::filesystem::file_size(archive, ec);
    if (!ec && bytes > 0) {
        std::int16_t file = objClientM.OpenFile(objClientM.GetFile());
        if (file >= 0) {
            const std::int32_t count = objClientM.nCliNum();
            // A negative count turned into an unsigned size would ask for an enormous reservation.
            rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
            std::string record;
            // A record that cannot be read ends the list there, unannounced.
            for (std::int32_t i = 1; i <= count && objClientM.ReadRec(file, record, i); ++i) {
                // RowOfRecord reads the current record, so each record read is made current first.
                // The loop therefore replaces whatever customer objClientM held.
                objClientM.SetRecord(record);
                rows.push_back(RowOfRecord());
            }
            objClientM.CloseFile(file);
        }
    }
    ShowRows(std::move(rows));
}

bool frmClienti::NumberUnread() { return CustomerNumberUnread(*this); }

// An overlong code is refused before anything is written. After that, fields that pass are written
// even when another fails, so on false the current record may be partly changed and must not be
// stored.
bool frmClienti::SetDati() {
    if (strCurCode.size() > kCliCodeWidth) return false;
    objClientM.strCodice(strCurCode);
    bool ok = SetCustomerFields(*this, objClientM);
    // Only a record whose fields all passed goes through the store's own check.
    if (ok && objClientM.CheckCli() != 0) ok = false;
    return ok;
}

bool frmClienti::Lookup(const std::string& code) { return objClientM.GetCli(code); }
// The defaults leave the code alone; SetDati writes it from strCurCode.
void frmClienti::ClearRec() { SetCustomerDefaults(objClientM); }
void frmClienti::ShowFields() { ShowCustomerFields(*this, objClientM); }
void frmClienti::ClearFields() { ClearCustomerFields(*this); }
bool frmClienti::StoreAdd() { return objClientM.AddCli(); }
bool frmClienti::StoreMod() { return objClientM.ModCli(); }

bool frmClienti::StoreDel() { return objClientM.DelCli(); }

std::int32_t frmClienti::Position() const { return objClientM.nCurrentRec(); }
std::int32_t frmClienti::RecordCount() const { return objClientM.nCliNum(); }

// The stored code is kept beside the trimmed one because plain text order puts "10" before "9",
// while the right-aligned " 9" comes before "10".
TextRowsModel::Row frmClienti::RowOfRecord() const {
    const std::string code = objClientM.strCodice();
    return {Trim(code), code, Trim(objClientM.strDesc1()), Trim(objClientM.strDesc2()), Trim(objClientM.strGroup())};
}

// The keys follow the order of the row's cells after the trimmed code. The columns share the width
// equally: a third each for three, a quarter each once the group is added. The group cell is in
// the row even when its column is not.
void frmClienti::PrepareList(frmList& list) {
    list.ClearList();
    SetWindowCaption(list, GetLangText(kSection, "listcaption"));
    std::vector<const char*> keys = {"client", "desc1", "desc2"};
    if (ConfigLevel::Instance().GetClientGroupsEnable()) keys.push_back("clientgroup");
    for (const char* key : keys) list.AddColumn(GetLangText(kSection, key), 1.0 / static_cast<double>(keys.size()));
}

void frmClienti::ApplyFieldGates() { ApplyCustomerGates(*this); }

// LeaveItem must come first, while objClientM still holds the customer on screen; ShowConf then
// overwrites that record as it walks the archive.
void frmClienti::cmdListRebuild_Click() {
    LeaveItem();
    ShowConf(0);
    cmdList_Click();
}

}  // namespace corvadet::ui
