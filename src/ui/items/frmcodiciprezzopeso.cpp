/*
 * Edits the price/weight codes one slot at a time on top of the shared table editor. The code is
 * the one field the user can change, so no rows are bound and the own-field methods show it, check
 * it and store it. The reset button changes the text box alone, and its zeros then go through the
 * same check as typed text.
 */
#include "ui/items/frmcodiciprezzopeso.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>

#include "core/langtext.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmCodiciPrezzoPeso";
constexpr int kCodeDigits = 8;
// A named object, because the window data below takes the address of its count.
const std::int16_t kSlotCount = frmCodiciPrezzoPeso::kSlots;

// 1 to 8 decimal digits, blanks around them ignored: the code a barcode
// carries. A sign or a decimal point would be formatted into some other code.
bool IsPriceWeightCode(std::string_view text) {
    const std::string code = Trim(text);
    // \" 123 \" passes as 123; \"-5\", \"1.5\" and the nine digits 123456789 fail. The characters
    // are compared directly because isdigit is undefined for negative char values, which bytes
    // above 127 can be.
    return !code.empty() && code.size() <= static_cast<std::size_t>(kCodeDigits) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TableEditorData Data() {
    return {.window = {.section = kSection, .count = &kSlotCount},
            .entry = {.layout = &PrzPesoRec::kLayout,
                      .rows = {},
                      .chooserName = "cbxSlot",
                      .numberField = -1,  // the slot field stays as read,
                      .nounSection = kSection,
                      .nounKey = "lblSlot",
                      .tableFile = kFilePrezPeso,
                      .read = ReadRecord(GetPrzPeso),
                      .write = WriteRecord(SavePrzPeso)}};
}

}  // namespace

frmCodiciPrezzoPeso::frmCodiciPrezzoPeso() : TableEditor(Data()) {
    SetBody(BuildFrames());
    connect(cmdAzzera, &QPushButton::clicked, this, [this] { cmdAzzera_Click(); });
    SetTabOrder({Chooser(), txtCodice, cmdAzzera, cmdLoad, cmdSave, cmdSend});
}

QWidget* frmCodiciPrezzoPeso::BuildFrames() {
    auto* frames = new QWidget;
    Frame1 = new QGroupBox(frames);
    // Object names are the keys by which SetCaptionsByName finds each control's text, so a renamed
    // control would lose its caption.
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblSlot = new QLabel(Frame1);
    lblSlot->setObjectName(QStringLiteral("lblSlot"));
    Chooser()->setParent(Frame1);
    Chooser()->setMinimumContentsLength(3);
    lblSlot->setBuddy(Chooser());
    auto* slot = new QHBoxLayout(Frame1);
    slot->addWidget(lblSlot);
    slot->addWidget(Chooser());
    slot->addStretch(1);

    Frame2 = new QGroupBox(frames);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtCodice = new QLineEdit(Frame2);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaximumWidth(120);
    cmdAzzera = new QPushButton(Frame2);
    cmdAzzera->setObjectName(QStringLiteral("cmdAzzera"));
    // Keeps Enter in the code box from pressing this button and wiping the code.
    cmdAzzera->setAutoDefault(false);
    auto* code = new QHBoxLayout(Frame2);
    code->addWidget(txtCodice);
    code->addWidget(cmdAzzera);
    code->addStretch(1);

    auto* column = new QVBoxLayout(frames);
    column->addWidget(Frame1);
    column->addWidget(Frame2);
    column->addStretch(1);
    return frames;
}

// Unlike the windows whose texts have numbered keys, this one does not call the base InitForm and
// sets its captions itself. They must be set before the frame's title is read for the accessible
// name.
void frmCodiciPrezzoPeso::InitForm() {
    SetWindowCaption(*this, GetLangText(kSection, kSection));
    SetCaptionsByName(*this, kSection, false);
    SetTypingLimit(*txtCodice, kCodeDigits);
    // The box has no label of its own: it is named after its frame.
    txtCodice->setAccessibleName(LabelText(Frame2->title()));
}

void frmCodiciPrezzoPeso::ShowConf() {
    // Slot numbers are listed with two digits, so slot 3 reads 03.
    FillChooser([](const TableRecord& rec) { return Format(rec.Value(PrzPesoRec::slot), "00"); });
    ShowNone();
}

void frmCodiciPrezzoPeso::cmdAzzera_Click() {
    // Without a chosen slot there is no code to reset. The eight zeros just fit the typing limit
    // and pass IsPriceWeightCode.
    if (Chooser()->currentIndex() >= 0) txtCodice->setText(QString(kCodeDigits, QLatin1Char('0')));
}

// The range is ignored; the command takes none.
bool frmCodiciPrezzoPeso::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadPrezPeso(); }

bool frmCodiciPrezzoPeso::QueueSend(std::int16_t, std::int16_t) { return CmdSendPrezPeso(); }

void frmCodiciPrezzoPeso::ShowOwnFields(const TableRecord& rec) {
    ShowBoxText(*txtCodice, rec.GetTrimmed(PrzPesoRec::Codice));
}

void frmCodiciPrezzoPeso::ClearOwnFields() { ShowBoxText(*txtCodice, ""); }

bool frmCodiciPrezzoPeso::SetOwnFields(TableRecord& rec) {
    const std::string text = Trim(FromQt(txtCodice->text()));
    // The check runs first, so a bad text leaves the record untouched. At most eight digits reach
    // Val, and a double holds 99999999 exactly, so the cast loses nothing.
    return IsPriceWeightCode(text) && rec.SetNumber(PrzPesoRec::Codice, static_cast<std::int64_t>(Val(text)));
}

bool frmCodiciPrezzoPeso::OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const {
    // The stored forms are compared. As codes are stored zero-filled, 123 typed over 00000123 is
    // no change.
    return a.Get(PrzPesoRec::Codice) != b.Get(PrzPesoRec::Codice);
}

}  // namespace corvadet::ui
