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
#include "ui/people/controls.h"
#include "ui/people/frmclienti_fields.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "26";
constexpr const char* kArchiveName = "Clienti.txt";
// The chip-card report is read from registers of these record versions.
bool ReadsChipCards(std::int16_t version) { return version == 3 || version == 4; }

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

}  // namespace

frmClienti::frmClienti() : CodeEditor(Data()) {
    AddRangeButton(cmdDelArc);
    SetBody(BuildFrames());

    std::vector<QWidget*> fields;
    std::vector<QWidget*> order = {cbxCode, cmdList};
    for (const CliFieldRow& row : CustomerFieldRows()) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(row.control.data(), row.control.size()));
        fields.push_back(control);
        order.push_back(control);
        if (!row.label.empty()) fields.push_back(findChild<QWidget*>(QString::fromLatin1(row.label.data(), row.label.size())));
    }
    SetFieldControls(std::move(fields));

    // The list shows the archive as the file holds it now.
    cmdList->disconnect(this);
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
    grid->addLayout(chooser, 0, 1);
    lblCodice->setBuddy(cbxCode);
    QLineEdit** boxes[] = {&txtDesc1, &txtDesc2, &txtDesc3, &txtDesc4, &txtListino, &txtLineaFid, &txtSaldoPunti,
                           &txtIVA, &txtFMult, &txtCredito, &txtClientG, &txtCF_PIVA};
    std::size_t nextBox = 0;
    std::size_t nextFlag = 0;
    int line = 1;
    for (const CliFieldRow& row : CustomerFieldRows()) {
        if (row.shown == CliShown::kShowBit) {
            QCheckBox* check = NamedCheck(frame, row.control);
            chkCliFlag[nextFlag++] = check;
            connect(check, &QCheckBox::clicked, this, [this] { SetModState(); });
            grid->addWidget(check, line++, 1);
            continue;
        }
        const bool description = row.maxLength == kDescriptionLength || row.maxLength > 8;
        QLineEdit* box = SizedBox(frame, row.control, description ? 16777215 : 110);
        *boxes[nextBox++] = box;
        connect(box, &QLineEdit::textEdited, this, [this] { SetModState(); });
        AddLabelled(*grid, line++, 0, NamedLabel(frame, row.label), box);
    }
    grid->setColumnStretch(1, 1);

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
    fraChipCard->setVisible(false);
    return fraChipCard;
}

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
    const bool chipCards = ConfigLevel::Instance().GetCapability(22);
    cmdChipCardLoad->setEnabled(chipCards);
    cmdChipCardDisplay->setEnabled(chipCards);
    nEditState = 0;
    SetFieldsState();
}

void frmClienti::ShowConf(int nMode) {
    if (nMode != 0) return;
    objClientM.SetFile(gCassaDir / kArchiveName, true);
    std::vector<TextRowsModel::Row> rows;
    const std::int32_t count = objClientM.nCliNum();
    if (count > 0) {
        std::int16_t file = objClientM.OpenFile(objClientM.GetFile());
        if (file >= 0) {
            rows.reserve(static_cast<std::size_t>(count));
            std::string record;
            // A record that cannot be read ends the list there, unannounced.
            for (std::int32_t i = 1; i <= count && objClientM.ReadRec(file, record, i); ++i) {
                objClientM.SetRecord(record);
                rows.push_back(RowOfRecord());
            }
            objClientM.CloseFile(file);
        }
    }
    ShowRows(std::move(rows));
}

bool frmClienti::SetDati() {
    if (strCurCode.size() > kCliCodeWidth) return false;
    objClientM.strCodice(strCurCode);
    bool ok = SetCustomerFields(*this, objClientM);
    // Only a record whose fields all passed goes through the store's own check.
    if (ok && objClientM.CheckCli() != 0) ok = false;
    return ok;
}

bool frmClienti::Lookup(const std::string& code) { return objClientM.GetCli(code); }
void frmClienti::ClearRec() { SetCustomerDefaults(objClientM); }
void frmClienti::ShowFields() { ShowCustomerFields(*this, objClientM); }
void frmClienti::ClearFields() { ClearCustomerFields(*this); }
bool frmClienti::StoreAdd() { return objClientM.AddCli(); }
bool frmClienti::StoreMod() { return objClientM.ModCli(); }

bool frmClienti::StoreDel() {
    if (!objClientM.DelCli()) return false;
    // The edits shown were the deleted customer's: the customer shown next
    // must not be offered them.
    nEditState = 2;
    return true;
}

std::int32_t frmClienti::Position() const { return objClientM.nCurrentRec(); }
std::int32_t frmClienti::RecordCount() const { return objClientM.nCliNum(); }

TextRowsModel::Row frmClienti::RowOfRecord() const {
    const std::string code = objClientM.strCodice();
    return {Trim(code), code, Trim(objClientM.strDesc1()), Trim(objClientM.strDesc2()), Trim(objClientM.strGroup())};
}

void frmClienti::PrepareList(frmList& list) {
    list.ClearList();
    SetWindowCaption(list, GetLangText(kSection, "listcaption"));
    std::vector<const char*> keys = {"client", "desc1", "desc2"};
    if (ConfigLevel::Instance().GetClientGroupsEnable()) keys.push_back("clientgroup");
    for (const char* key : keys) list.AddColumn(GetLangText(kSection, key), 1.0 / static_cast<double>(keys.size()));
}

void frmClienti::ApplyFieldGates() { ApplyCustomerGates(*this); }

void frmClienti::cmdListRebuild_Click() {
    LeaveItem();
    ShowConf(0);
    cmdList_Click();
}

}  // namespace corvadet::ui
