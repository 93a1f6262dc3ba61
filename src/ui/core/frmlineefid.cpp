/*
 * Builds and runs the modal editor for three loyalty lines. InitForm copies the caller's global
 * lines into a working copy, and the boxes show one line of it at a time. Choosing another line
 * first saves the boxes into the copy and then loads the new line; a failed check keeps the user
 * where they were. OK saves the line on show and offers to write the copy back to the global,
 * while Cancel just drops it. The index of the line held by the boxes is kept apart from the combo
 * box's own, because the two differ while a change of line is handled.
 */
#include "ui/core/frmlineefid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/status.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmLineeFid";
// The largest number the eight-digit mask "00000000" can hold; a larger one would format to nine
// digits.
constexpr std::int32_t kMaxAmount = 99999999;
// Percentages are held as whole hundredths, so 12.50 % is 1250.
constexpr std::int32_t kMaxPercent = 10000;  // 100.00 %
constexpr int kPercentDecimals = 2;

QLineEdit* Box(QWidget* parent, const char* name, int limit) {
    QLineEdit* box = NamedBox(parent, name);
    SetTypingLimit(*box, limit);
    return box;
}

// The buddy takes the focus when the user presses the mnemonic of the label's caption.
QLabel* Label(QWidget* parent, const char* name, QWidget* buddy) {
    QLabel* label = NamedLabel(parent, name);
    label->setBuddy(buddy);
    return label;
}

std::string Text(const QLineEdit* box) { return FromQt(box->text()); }

// The type or calculation as typed: its number rounded, halves to even (text
// that is no number counts as 0).
double RoundedNumber(const QLineEdit* box) { return RoundHalfEven(Val(Trim(Text(box)))); }

}  // namespace

frmLineeFid::frmLineeFid(QWidget* parent) : QDialog(parent) {
    setModal(true);
    cbxLineaFid = new QComboBox(this);
    cbxLineaFid->setObjectName(QStringLiteral("cbxLineaFid"));
    txtTipo = Box(this, "txtTipo", 1);
    txtCalcolo = Box(this, "txtCalcolo", 1);
    txtStep1 = Box(this, "txtStep1", 8);
    txtStep2 = Box(this, "txtStep2", 8);
    txtSoglia1 = Box(this, "txtSoglia1", 8);
    txtSoglia2 = Box(this, "txtSoglia2", 8);
    txtValore1 = Box(this, "txtValore1", 8);
    txtValore2 = Box(this, "txtValore2", 8);
    lblSourceDesc = new QLabel(this);
    lblSourceDesc->setObjectName(QStringLiteral("lblSourceDesc"));
    lblLineaFid = Label(this, "lblLineaFid", cbxLineaFid);
    lblTipo = Label(this, "lblTipo", txtTipo);
    lblCalcolo = Label(this, "lblCalcolo", txtCalcolo);
    lblStep1 = Label(this, "lblStep1", txtStep1);
    lblStep2 = Label(this, "lblStep2", txtStep2);
    lblSoglia1 = Label(this, "lblSoglia1", txtSoglia1);
    lblSoglia2 = Label(this, "lblSoglia2", txtSoglia2);
    lblValore1 = Label(this, "lblValore1", txtValore1);
    lblValore2 = Label(this, "lblValore2", txtValore2);
    cmdClear = NamedButton(this, "cmdClear");
    cmdOk = NamedButton(this, "cmdOk");
    cmdAnnulla = NamedButton(this, "cmdAnnulla");
    // Return confirms the dialog; Escape and the close box cancel it.
    cmdOk->setDefault(true);

    auto* line = new QHBoxLayout;
    line->addWidget(lblLineaFid);
    line->addWidget(cbxLineaFid);
    line->addStretch(1);
    auto* fields = new QGridLayout;
    const std::pair<QLabel*, QLineEdit*> cells[] = {
        {lblTipo, txtTipo},       {lblCalcolo, txtCalcolo}, {lblStep1, txtStep1},     {lblStep2, txtStep2},
        {lblSoglia1, txtSoglia1}, {lblSoglia2, txtSoglia2}, {lblValore1, txtValore1}, {lblValore2, txtValore2},
    };
    // Two label and box pairs per row: i = 3 puts lblStep2 in row 1, column 2 and txtStep2 beside
    // it in column 3.
    for (int i = 0; i < 8; ++i) {
        fields->addWidget(cells[i].first, i / 2, (i % 2) * 2);
        fields->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdClear);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdAnnulla);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblSourceDesc);
    column->addLayout(line);
    column->addLayout(fields);
    column->addLayout(buttons);

    // The activated signal comes only from a choice by the user, so the setCurrentIndex calls in
    // ShowConf and in the handler itself don't start the handler again.
    connect(cbxLineaFid, &QComboBox::activated, this, [this] { cbxLineaFid_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
}

void frmLineeFid::Load() {
    InitForm();
    ShowConf();
}

void frmLineeFid::InitForm() {
    SetAppearance(*this, 0);
    SetWindowCaption(*this, GetLangText(kSection, "frmLineeFid"));
    SetCaptionsByName(*this, kSection, true);
    SetCaption(*cmdAnnulla, GetLangText("Comandi", "14"));
    SetCaption(*cmdOk, GetLangText("Comandi", "13"));
    // Captioned from elsewhere: shown again where the walk above hid them.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdOk, cmdAnnulla}) {
        if (!control->property("text").toString().isEmpty()) control->setVisible(true);
    }
    // This text comes from the caller, not from the language section, so it is set and shown after
    // the walk over the captions.
    lblSourceDesc->setText(LabelText(ToQt(gstrFidLinesSource)));
    lblSourceDesc->setVisible(true);
    // From here on edits touch only this copy; the caller must have filled gFidLines before Load.
    work_ = gFidLines;
}

void frmLineeFid::ShowConf() {
    cbxLineaFid->clear();
    for (const char* item : {"0", "1", "2"}) cbxLineaFid->addItem(QString::fromLatin1(item));
    // Qt selects the first item added to an empty combo box, so the selection is taken back to
    // none here, before current_ is read from it.
    cbxLineaFid->setCurrentIndex(-1);
    current_ = cbxLineaFid->currentIndex();
    SetFieldsState();
}

void frmLineeFid::SetFieldsState() {
    // Looks at current_, not at the combo box, so current_ must be up to date before the call.
    const bool selected = current_ != -1;
    for (QWidget* control : std::initializer_list<QWidget*>{
             txtTipo, txtCalcolo, txtStep1, txtStep2, txtSoglia1, txtSoglia2, txtValore1, txtValore2, lblTipo,
             lblCalcolo, lblStep1, lblStep2, lblSoglia1, lblSoglia2, lblValore1, lblValore2, cmdClear}) {
        control->setEnabled(selected);
    }
}

bool frmLineeFid::LoadTmpSlot(int n) {
    if (n < 0 || n >= kFidLines) return false;
    const FidLineRec& line = work_[static_cast<std::size_t>(n)];
    ShowBoxText(*txtTipo, std::string(line.Get(FidLineRec::Tipo)));
    ShowBoxText(*txtCalcolo, std::string(line.Get(FidLineRec::Calcolo)));
    // Read back from the box just filled, so the type must be shown before the values. In type 2 a
    // stored value of 1250 is shown with two decimals, as a percentage; in the other types the
    // stored text is shown as it is.
    const bool percent = RoundedNumber(txtTipo) == 2;
    const std::pair<QLineEdit*, int> amounts[] = {{txtStep1, 0}, {txtStep2, 1}};
    for (const auto& [box, element] : amounts)
        ShowBoxText(*box, ScaledToPriceStr(line.Value(FidLineRec::Step, element)));
    const std::pair<QLineEdit*, int> thresholds[] = {{txtSoglia1, 0}, {txtSoglia2, 1}};
    for (const auto& [box, element] : thresholds) {
        ShowBoxText(*box, ScaledToPriceStr(line.Value(FidLineRec::Soglia, element)));
    }
    const std::pair<QLineEdit*, int> values[] = {{txtValore1, 0}, {txtValore2, 1}};
    for (const auto& [box, element] : values) {
        ShowBoxText(*box, percent ? ScaledToStr(line.Value(FidLineRec::Valore, element), kPercentDecimals)
                                  : std::string(line.Get(FidLineRec::Valore, element)));
    }
    return true;
}

bool frmLineeFid::SaveTmpSlot(int n) {
    // Index -1, no line selected yet, counts as saved; otherwise the first choice of a line and an
    // OK without a choice would be refused.
    if (n < 0 || n >= kFidLines) return true;
    FidLineRec& line = work_[static_cast<std::size_t>(n)];
    bool ok = true;
    // Each field that passes is stored at once; one that fails keeps its value.
    const auto store = [&ok, &line](int field, int element, std::optional<std::int64_t> value, std::int64_t hi,
                                    const char* mask) {
        // An empty value means the text could not be used. A failure doesn't stop the fields after
        // it, so when SaveTmpSlot returns false the copy may already hold some of the new fields.
        if (value && *value >= 0 && *value <= hi) {
            line.Set(field, Format(*value, mask), element);
        } else {
            ok = false;
        }
    };
    const double type = RoundedNumber(txtTipo);
    // An empty box counts as 0 and passes; a digit from 3 to 9 is over the limit of 2 and fails.
    store(FidLineRec::Tipo, 0, static_cast<std::int64_t>(type), 2, "0");
    store(FidLineRec::Calcolo, 0, static_cast<std::int64_t>(RoundedNumber(txtCalcolo)), 2, "0");
    const std::tuple<QLineEdit*, int, int> amounts[] = {{txtStep1, FidLineRec::Step, 0},
                                                        {txtStep2, FidLineRec::Step, 1},
                                                        {txtSoglia1, FidLineRec::Soglia, 0},
                                                        {txtSoglia2, FidLineRec::Soglia, 1}};
    for (const auto& [box, field, element] : amounts) {
        store(field, element, TypedScaled(Text(box)), kMaxAmount, "00000000");
    }
    // The values follow the type as typed, even when the type itself failed.
    const std::pair<QLineEdit*, int> values[] = {{txtValore1, 0}, {txtValore2, 1}};
    for (const auto& [box, element] : values) {
        // The limit depends on the type: 100.00 % is 10000 and the highest value allowed in type
        // 2, while in the other types 10001 is still valid as a plain whole number.
        if (type == 2) {
            store(FidLineRec::Valore, element, TypedScaledDec(Trim(Text(box)), kPercentDecimals), kMaxPercent,
                  "00000000");
        } else {
            const double whole = RoundHalfEven(Val(Text(box)));
            // The range is tested on the double, before the cast, because converting a double that
            // doesn't fit the integer type is undefined. A number outside it, such as -1, becomes
            // an empty optional, which store counts as a failure.
            store(FidLineRec::Valore, element,
                  whole >= 0 && whole <= kMaxAmount ? std::optional<std::int64_t>(static_cast<std::int64_t>(whole))
                                                    : std::nullopt,
                  kMaxAmount, "00000000");
        }
    }
    if (ok) {
        ShowStatusMsg("", "");
    } else {
        // The line is named by its index, 0 to 2, the same number the combo box lists.
        ShowStatusText(GetLangText(kSection, "lblLineaFid") + " " + Format(n, "0"), GetLangText("Errori", "8"));
    }
    return ok;
}

bool frmLineeFid::TestChange() {
    bool differs = false;
    for (int k = 0; k < kFidLines; ++k) {
        const auto index = static_cast<std::size_t>(k);
        // Compares the raw bytes of the records, so a field rewritten with other padding can count
        // as a change even when its number is the same.
        differs = differs || work_[index].Bytes() != gFidLines[index].Bytes();
    }
    // On No the global stays as it was and the result is still true, so cmdOk_Click closes the
    // dialog and the edits are lost with the copy.
    if (differs && AskSaveChanges()) gFidLines = work_;
    return true;
}

void frmLineeFid::cbxLineaFid_Click() {
    const int chosen = cbxLineaFid->currentIndex();
    // Picking the same line again must not reload it, or text typed but not yet saved would be
    // lost.
    if (chosen == current_) return;
    if (!SaveTmpSlot(current_)) {
        // The user stays on the line in error.
        cbxLineaFid->setCurrentIndex(current_);
        return;
    }
    // Moved only after the save has passed; SetFieldsState below depends on it.
    current_ = chosen;
    LoadTmpSlot(current_);
    SetFieldsState();
}

void frmLineeFid::cmdClear_Click() {
    const int line = cbxLineaFid->currentIndex();
    // With no line selected the zeros would have nowhere to go and would only fill the disabled
    // boxes.
    if (line == -1) return;
    ShowBoxText(*txtTipo, "0");
    ShowBoxText(*txtCalcolo, "0");
    for (QLineEdit* box : {txtStep1, txtStep2, txtSoglia1, txtSoglia2, txtValore1, txtValore2}) {
        ShowBoxText(*box, "00000000");
    }
    (void)SaveTmpSlot(line);  // zeros always pass
}

void frmLineeFid::cmdOk_Click() {
    // Only the line on show needs saving, since the others were saved when the user left them. If
    // a field fails, the dialog stays open with the typed text.
    if (!SaveTmpSlot(cbxLineaFid->currentIndex())) return;
    TestChange();
    accept();
}

void frmLineeFid::cmdAnnulla_Click() { reject(); }

void RunLineeFid(QWidget* parent) {
    // The dialog and its working copy end with this call; what the user confirmed survives only in
    // gFidLines.
    frmLineeFid dialog(parent);
    dialog.Load();
    RunModal(dialog);
}

}  // namespace corvadet::ui
