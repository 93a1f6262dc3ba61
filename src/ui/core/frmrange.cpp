/*
 * Asks for a lower and an upper bound and hands them back in a form fit for a command. AskRange
 * sets the defaults and the title, Load puts them on screen, and the OK handler trims and checks
 * the text before it replaces the stored bounds and sets bOk. Cancel leaves the stored bounds and
 * bOk as Load left them, which is how AskRange tells the two apart.
 */
#include "ui/core/frmrange.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/langtext.h"
#include "core/uihost.h"
#include "link/cmdreport.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

// Strips spaces only, not tabs. For "  12 " the first kept position is 2 and the last 3, so two
// characters are taken. Text of nothing but spaces gives an empty string.
std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The bound as it goes into the command: trimmed, one blank for none.
std::string Bound(const QLineEdit& box) {
    const std::string text = TrimBlanks(FromQt(box.text()));
    return text.empty() ? " " : text;
}

bool SplitsCommand(const std::string& bound) { return bound.find_first_of(":;") != std::string::npos; }

}  // namespace

frmRange::frmRange(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
    setModal(true);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        grid->addWidget(Label1[i], i, 0);
    }
    txtFrom = new QLineEdit(this);
    txtTo = new QLineEdit(this);
    txtFrom->setMinimumWidth(Px(2400));
    txtTo->setMinimumWidth(Px(2400));
    Label1[0]->setBuddy(txtFrom);
    Label1[1]->setBuddy(txtTo);
    grid->addWidget(txtFrom, 0, 1);
    grid->addWidget(txtTo, 1, 1);
    // These captions are placeholders until InitForm sets the translated ones.
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmRange::Load() {
    SetAppearance(*this, 0);
    InitForm();
    // Cleared on each load, so that an earlier OK can't be read as the answer to this run.
    bOk = false;
    txtFrom->setText(ToQt(strFrom));
    txtTo->setText(ToQt(strTo));
    // The size must be settled, with captions and bounds in place, before the dialog is centred by
    // it.
    adjustSize();
    CentreOver(*this, nullptr);
}

void frmRange::InitForm() {
    // Any other token leaves the title alone; AskRange relies on this when it sets its own caption
    // before Load.
    if (strToken == kDailyPLUReport) SetWindowCaption(*this, GetLangText("Msg", "32"));
    if (strToken == kPeriodPLUReport) SetWindowCaption(*this, GetLangText("Msg", "33"));
    SetCaption(*Label1[0], GetLangText("Comandi", "9"));
    SetCaption(*Label1[1], GetLangText("Comandi", "10"));
    SetCaption(*cmdOk, GetLangText("Comandi", "13"));
    SetCaption(*cmdCancel, GetLangText("Comandi", "14"));
}

void frmRange::cmdOk_Click() {
    const std::string from = Bound(*txtFrom);
    const std::string to = Bound(*txtTo);
    // Refused before anything is stored: with "1:5" typed, strFrom, strTo and bOk keep their
    // values and the text stays in the box for correction.
    if (SplitsCommand(from) || SplitsCommand(to)) {
        Ui().MessageBox(GetLangText("Msg", "8") + " - " + GetLangText("Msg1", "6"), kMbOkOnly | kMbExclamation,
                        FromQt(windowTitle()));
        return;
    }
    strFrom = from;
    strTo = to;
    bOk = true;
    accept();
}

void frmRange::cmdCancel_Click() { reject(); }

bool AskRange(QWidget* mainWindow, const std::string& token, std::string& first, std::string& last,
              const std::string& caption) {
    frmRange dialog(mainWindow);
    dialog.strFrom = first;
    dialog.strTo = last;
    // A caption given by the caller wins over the token, which then stays empty.
    if (caption.empty()) {
        dialog.strToken = token;
    } else {
        SetWindowCaption(dialog, caption);
    }
    dialog.Load();
    RunModal(dialog);
    // On cancel the caller's bounds are not touched.
    if (!dialog.bOk) return false;
    first = dialog.strFrom;
    last = dialog.strTo;
    return true;
}

}  // namespace corvadet::ui
