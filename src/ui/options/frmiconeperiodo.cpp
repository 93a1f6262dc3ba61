/*
 * Shows one icon period at a time and moves it between the controls and the settings record
 * gCassaConf. Nearly every action passes through SaveConf, which keeps a copy of the record, has
 * SetConf check and store the controls, and writes the file. nCurEntry names the period whose
 * values are in the controls, while the list may already stand on the next one; a change of period
 * therefore saves by nCurEntry before it shows the new choice. Periods count from 1 and list
 * entries from 0, so index + 1 is the period and 0 means none.
 */
#include "ui/options/frmiconeperiodo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cctype>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "core/text.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "9";
// The largest number the two characters allowed in txtNIcona can give.
constexpr int kMaxIcon = 99;

QLabel* Label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The part of the mask after the semicolon is the character shown for a blank, so an empty box
// displays "__/__/__", one of the forms frmIconePeriodoDateOk accepts.
QLineEdit* DateBox(QWidget* parent, const char* name) {
    QLineEdit* box = NamedBox(parent, name);
    box->setInputMask(QStringLiteral("99/99/99;_"));
    box->setMaximumWidth(90);
    return box;
}

// The caller makes sure that at + 1 lies inside the text. "07" gives 7; a blank in either place,
// as in "_7", gives -1, which the range checks refuse.
int TwoDigits(const std::string& text, std::size_t at) {
    if (!std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
        return -1;
    }
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

bool frmIconePeriodoDateOk(const std::string& shown) {
    if (shown == "__/__/__" || shown == "00/00/00") return true;
    // Length and slashes come first, so that the reads at 0, 3 and 6 stay inside the eight
    // characters.
    if (shown.size() != 8 || shown[2] != '/' || shown[5] != '/') return false;
    const int day = TwoDigits(shown, 0);
    const int month = TwoDigits(shown, 3);
    const int year = TwoDigits(shown, 6);
    // Also catches the -1 of TwoDigits, and keeps month - 1 a valid index into kDays. Year 00 is
    // accepted.
    if (day < 1 || month < 1 || month > 12 || year < 0) return false;
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Only this day depends on the year: 29/02/24 passes and 29/02/25 does not. 30/02 goes on to
    // the table and fails there, as does 31/04, since kDays[3] is 30.
    if (month == 2 && day == 29) return year % 4 == 0;
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

frmIconePeriodo::frmIconePeriodo() : EditorWindow({.section = kSection}) {
    SetBody(BuildFrames());
    // A pick by the user runs the click; filling the list does not.
    connect(cbxNPeriodo, &QComboBox::activated, this, [this] { cbxNPeriodo_Click(); });
    SetTabOrder({cbxNPeriodo, txtNIcona, medDataInizio, medDataFine, cmdLoad, cmdSave, cmdSend});
}

QWidget* frmIconePeriodo::BuildFrames() {
    auto* frames = new QWidget;
    lblNPeriodo = Label(frames, "lblNPeriodo");
    lblNIcona = Label(frames, "lblNIcona");
    lblInizio = Label(frames, "lblInizio");
    lblFine = Label(frames, "lblFine");
    cbxNPeriodo = new QComboBox(frames);
    cbxNPeriodo->setObjectName(QStringLiteral("cbxNPeriodo"));
    cbxNPeriodo->setMinimumContentsLength(3);
    txtNIcona = NamedBox(frames, "txtNIcona");
    txtNIcona->setMaximumWidth(60);
    SetTypingLimit(*txtNIcona, 2);
    medDataInizio = DateBox(frames, "medDataInizio");
    medDataFine = DateBox(frames, "medDataFine");

    auto* grid = new QGridLayout;
    const std::array<std::pair<QLabel*, QWidget*>, 4> rows = {
        {{lblNPeriodo, cbxNPeriodo}, {lblNIcona, txtNIcona}, {lblInizio, medDataInizio}, {lblFine, medDataFine}}};
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        rows[static_cast<std::size_t>(r)].first->setBuddy(rows[static_cast<std::size_t>(r)].second);
        grid->addWidget(rows[static_cast<std::size_t>(r)].first, r, 0);
        grid->addWidget(rows[static_cast<std::size_t>(r)].second, r, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmIconePeriodo::InitForm() {
    EditorWindow::InitForm();
    // Set as they stand: an empty text leaves an empty label.
    ShowCaption(*lblNPeriodo, GetLangText(kSection, "1"));
    ShowCaption(*lblNIcona, GetLangText(kSection, "2"));
    ShowCaption(*lblInizio, GetLangText(kSection, "3"));
    ShowCaption(*lblFine, GetLangText(kSection, "4"));
    cbxNPeriodo->clear();
    // The count belongs to the selected register, so the list has to be filled again when another
    // one is selected.
    const int periods = ConfigLevel::Instance().GetNIconePeriodo(gLink.nCassaSel);
    for (int i = 1; i <= periods; ++i) cbxNPeriodo->addItem(QString::number(i));
    cbxNPeriodo->setCurrentIndex(-1);
}

void frmIconePeriodo::ShowConf() { ShowPeriodo(0); }

// The mask is off while the text is replaced and is put back afterwards, so the stored text goes
// in as a whole, slashes included. It must be read before it is removed, as the box does not keep
// it.
void frmIconePeriodo::SetMaskedText(QLineEdit& box, const std::string& text) {
    const QString mask = box.inputMask();
    box.setInputMask(QString());
    box.clear();
    if (!text.empty()) box.setText(ToQt(text));
    box.setInputMask(mask);
}

// The arrays of the record are indexed by the period itself, so n must not exceed the periods in
// the list.
void frmIconePeriodo::ShowPeriodo(int n) {
    if (n > 0) {
        const auto i = static_cast<std::size_t>(n);
        txtNIcona->setText(ToQt(Format(gCassaConf.gnP024[i], "0")));
        SetMaskedText(*medDataInizio, gCassaConf.gsP025[i]);
        SetMaskedText(*medDataFine, gCassaConf.gsP026[i]);
        return;
    }
    // Clearing the selection is a change of it: the period shown is saved first.
    if (cbxNPeriodo->currentIndex() != -1) {
        // The index goes to -1 before the click runs. With period 3 shown, the click saves 3 by
        // nCurEntry, finds n = 0 and calls ShowPeriodo(0) again; that call sees -1 and only
        // clears, so the recursion ends there.
        cbxNPeriodo->setCurrentIndex(-1);
        cbxNPeriodo_Click();
    }
    ClearPeriodo();
}

void frmIconePeriodo::ClearPeriodo() {
    cbxNPeriodo->setCurrentIndex(-1);
    txtNIcona->clear();
    SetMaskedText(*medDataInizio, "");
    SetMaskedText(*medDataFine, "");
    // With 0 here, a later save by nCurEntry writes nothing.
    nCurEntry = 0;
}

void frmIconePeriodo::ClearAfterQueue() {
    // A run over several enabled registers starts by making the first of them
    // current, with its own settings record: the period shown, saved before,
    // must not be written into that register's Cassa.txt.
    if (AnotherRegisterCurrent()) {
        ClearPeriodo();
        return;
    }
    ShowPeriodo(0);
}

// All three values are read and checked before the first one is stored, so a refusal leaves the
// record as it was. n must be 1 or more; SaveConf returns earlier for 0.
bool frmIconePeriodo::SetConf(int n) {
    const double icon = RoundHalfEven(Val(FromQt(txtNIcona->text())));
    // displayText keeps the blanks of the mask, which text() would drop, so an unfilled date
    // arrives as "__/__/__".
    const std::string start = FromQt(medDataInizio->displayText());
    const std::string end = FromQt(medDataFine->displayText());
    if (icon < 0 || icon > kMaxIcon || !frmIconePeriodoDateOk(start) || !frmIconePeriodoDateOk(end)) return false;
    const auto i = static_cast<std::size_t>(n);
    // The range check above makes this narrowing harmless: the value is 0 to 99.
    gCassaConf.gnP024[i] = static_cast<std::int16_t>(icon);
    gCassaConf.gsP025[i] = start;
    gCassaConf.gsP026[i] = end;
    return true;
}

bool frmIconePeriodo::SaveConf(bool bAsk, int n) {
    // Must come before SetConf, while the record still holds the values from before this edit.
    gCassaConfSaved = gCassaConf;
    if (n == 0) return true;
    if (!SetConf(n)) {
        ShowStatusMsg("9", "3");
        return false;
    }
    if (bAsk) (void)GestGlbChange();  // true: something differed, whatever the answer
    // Reached whatever GestGlbChange returned, so the file is written even when nothing differed.
    // If the write fails, the record in memory is not put back here.
    if (!SaveCassaConf()) {
        ShowStatusText("", GetLangText("Errori", "filewrite") + " Cassa.txt");
        return false;
    }
    ShowStatusMsg("", "");
    return true;
}

void frmIconePeriodo::cbxNPeriodo_Click() {
    // A refused period keeps its values; the move goes ahead.
    (void)SaveConf(true, nCurEntry);
    // The list has already moved, so the save above went by nCurEntry. If period 2 was shown and
    // the user picks 5, 2 is saved, the index is 4 and n is 5. After a refusal the boxes are
    // simply filled from the record of the new period.
    const int n = cbxNPeriodo->currentIndex() + 1;
    if (n != 0) {
        nCurEntry = n;
        ShowPeriodo(n);
    } else {
        ShowPeriodo(0);
    }
}

void frmIconePeriodo::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    // Saved while the selected register's settings are still the current ones;
    // a refused period keeps its values, as on any change of period.
    (void)SaveConf(true, nCurEntry);
    // Queued or not (the builder says why in the status bar), no period stays shown.
    (void)CmdLoadIconePeriodo();
    ClearAfterQueue();
}

// Saves without the change question; with no period selected the number is 0 and nothing is
// written.
void frmIconePeriodo::cmdSave_Click() { (void)SaveConf(false, cbxNPeriodo->currentIndex() + 1); }

void frmIconePeriodo::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    // Unlike Load, a refused period stops here: the send would otherwise go out without the values
    // on screen. The period stays shown for correction.
    if (!SaveConf(true, cbxNPeriodo->currentIndex() + 1)) return;
    (void)CmdSendIconePeriodoEntry();
    ClearAfterQueue();
}

// The result is dropped, so a refused period does not hold up the closing; it keeps its stored
// values.
void frmIconePeriodo::UnloadSave() { (void)SaveConf(true, cbxNPeriodo->currentIndex() + 1); }

}  // namespace corvadet::ui
