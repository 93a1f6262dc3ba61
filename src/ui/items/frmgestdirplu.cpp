/*
 * Fills two combo boxes, key numbers and PLU codes, and turns a pick in either into a write of one
 * direct key record. A picked key is read into rec_, GetCodDirPLU finds its code in the list, and
 * WriteKey stores what the boxes then show; a picked code goes straight to WriteKey. Both boxes
 * are read by position: item i of the key box is key i + 1, and item 0 of the code list stands for
 * the blank code, so sorting or inserting rows would change what is written.
 */
#include "ui/items/frmgestdirplu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/recordfile.h"
#include "store/pluoffer.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/textrows.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "15";
constexpr int kCodeChars = 13;

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

}  // namespace

frmGestDirPLU::frmGestDirPLU() : EditorWindow({.section = kSection, .showConfOnLoad = false, .count = &gnNumDirPLU}) {
    SetBody(BuildFrames());
    // A pick by the user runs the click; a key's code selected in code runs it by hand.
    connect(cbxNumDirPLU, &QComboBox::activated, this, [this] { cbxNumDirPLU_Click(); });
    // activated is not emitted by setCurrentIndex, so the boxes can be cleared in code without
    // writing a record.
    connect(cbxCodDirPLU, &QComboBox::activated, this, [this] { cbxCodDirPLU_Click(); });
    SetTabOrder({cbxNumDirPLU, cbxCodDirPLU, cmdLoad, cmdSend});
}

QWidget* frmGestDirPLU::BuildFrames() {
    auto* frames = new QWidget;
    lblNumDirPLU = new QLabel(frames);
    cbxNumDirPLU = List(frames, "cbxNumDirPLU");
    cbxNumDirPLU->setMinimumContentsLength(5);
    lblCodDirPLU = new QLabel(frames);
    cbxCodDirPLU = List(frames, "cbxCodDirPLU");
    codes_ = new TextRowsModel(1, this);
    SetRowsModel(*cbxCodDirPLU, *codes_, kCodeChars + 2);
    lblNumDirPLU->setBuddy(cbxNumDirPLU);
    lblCodDirPLU->setBuddy(cbxCodDirPLU);

    auto* grid = new QGridLayout(frames);
    grid->addWidget(lblNumDirPLU, 0, 0);
    grid->addWidget(cbxNumDirPLU, 1, 0);
    grid->addWidget(lblCodDirPLU, 0, 1);
    grid->addWidget(cbxCodDirPLU, 1, 1);
    // The empty third column and row take the spare space and keep the boxes at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return frames;
}

void frmGestDirPLU::InitForm() {
    EditorWindow::InitForm();
    // The keys are written as they are picked: there is nothing to save.
    cmdSave->hide();
    SetCaption(*lblNumDirPLU, GetLangText(kSection, "1"));
    SetCaption(*lblCodDirPLU, GetLangText(kSection, "2"));

    SetPGBRange(1, gnNumDirPLU + 1);
    ShowStatusMsg("16", "2");
    cbxNumDirPLU->clear();
    QStringList keys;
    for (int i = 1; i <= gnNumDirPLU; ++i) {
        IncPGBValue();
        keys.append(QString::number(i));
    }
    cbxNumDirPLU->addItems(keys);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so no key counts
    // as chosen until the user picks.
    cbxNumDirPLU->setCurrentIndex(-1);
    SetPGBValue(-1);
    FillCodes();
    SetPGBValue(-1);
    ShowStatusMsg("", "");
}

void frmGestDirPLU::FillCodes() {
    std::vector<TextRowsModel::Row> rows;
    // The entry that frees a key, named in the window's own section.
    rows.push_back({GetLangText(kSection, "noplu")});
    // A PLU file that cannot be counted or read gives the codes read so far.
    if (GetPLUNum() && glNumRecPLU > 0) {
        SetPGBRange(1, glNumRecPLU + 1);
        ShowStatusMsg("18", "2");
        platform::RecordFile file;
        if (file.Open(PLUFilePath(), kPLURecLen, platform::RecordFile::Mode::ReadOnly)) {
            std::string bytes;
            rows.reserve(static_cast<std::size_t>(glNumRecPLU) + 1);
            // Records count from 1 and row 0 is taken, so record n lands in row n: three records
            // give four rows.
            for (std::int32_t n = 1; n <= glNumRecPLU && file.Get(static_cast<std::uint32_t>(n), bytes); ++n) {
                IncPGBValue();
                rows.push_back({PLURec(bytes).GetTrimmed(PLURec::code)});
            }
        }
    }
    codes_->Reset(std::move(rows));
    cbxCodDirPLU->setCurrentIndex(-1);
}

void frmGestDirPLU::ShowConf() {
    cbxNumDirPLU->setCurrentIndex(-1);
    cbxCodDirPLU->setCurrentIndex(-1);
}

int frmGestDirPLU::GetCodDirPLU() const {
    const std::string code = rec_.GetTrimmed(DirPLURec::code);
    if (code.empty()) return 0;
    // Starts at 1 because row 0 holds a caption, not a code. With "10" and "25" in rows 1 and 2, a
    // record holding "25" gives 2 and one holding "99" gives -1; of equal codes the first row
    // wins.
    for (int i = 1; i < codes_->RowCount(); ++i) {
        if (Trim(codes_->Text(i)) == code) return i;
    }
    return -1;
}

void frmGestDirPLU::cbxNumDirPLU_Click() {
    ShowStatusMsg("13", "2");
    bool written = true;
    if (GetDirPLU(FromQt(cbxNumDirPLU->currentText()), rec_)) {
        const int item = GetCodDirPLU();
        // Must come before WriteKey, which takes the code from the box and not from rec_.
        cbxCodDirPLU->setCurrentIndex(item);
        // A code the list lacks selects nothing, and nothing is written.
        if (item >= 0) written = WriteKey();
    } else {
        cbxCodDirPLU->setCurrentIndex(-1);
    }
    if (written) ShowStatusMsg("", "");  // a failed write keeps its text in the status bar
}

void frmGestDirPLU::cbxCodDirPLU_Click() { (void)WriteKey(); }

bool frmGestDirPLU::WriteKey() {
    const int key = cbxNumDirPLU->currentIndex();
    const int item = cbxCodDirPLU->currentIndex();
    // A box without a choice counts as success, so the caller does not take it for a failed write.
    if (key < 0 || item < 0) return true;
    const std::string code = item == 0 ? std::string() : codes_->Text(item);
    // Box positions start at 0 and keys at 1: the third item writes key 3.
    if (SaveDirPLU(static_cast<std::int16_t>(key + 1), code)) return true;
    ShowStatusText(GetLangText(kSection, "1") + " " + Format(key + 1, "0"),
                   GetLangText("Errori", "filewrite") + " " + std::string(kFileDirPLU));
    return false;
}

void frmGestDirPLU::cmdLoad_Click() {
    // A builder that queues nothing tells why itself.
    if (CheckCassaAttiva()) (void)CmdLoadDirPLU();
}

void frmGestDirPLU::cmdSend_Click() {
    if (CheckCassaAttiva()) (void)CmdSendDirPLU();  // as for the load
}

}  // namespace corvadet::ui
