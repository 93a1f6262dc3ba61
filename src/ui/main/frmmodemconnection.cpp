#include "ui/main/frmmodemconnection.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "core/cassaconf.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "core/text.h"
#include "link/modem.h"
#include "link/phonebookini.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmModemConnection";

QPointer<frmModemConnection> gShown;

// The connection name the dialler shows for `entry`: the name before the bar,
// else the whole value; nothing when no reader reaches the entry.
std::string ConnectionName(int entry) {
    for (const PhoneBookEntry& e : ReadPhoneBook(gPhoneBookIni)) {
        if (e.key != entry) continue;
        if (!e.name.empty()) return e.name;
        return "|" + e.number;
    }
    return "";
}

QLineEdit* ShowBox(QWidget* parent, const char* name) {
    QLineEdit* box = NamedBox(parent, name);
    // What the dialler dials comes from the phone book, not from these boxes.
    box->setReadOnly(true);
    return box;
}

}  // namespace

frmModemConnection::frmModemConnection(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setObjectName(QLatin1String(kSection));
    lblIndCassa = new QLabel(this);
    lblIndCassa->setObjectName(QStringLiteral("lblIndCassa"));
    lblSelectConnection = new QLabel(this);
    lblSelectConnection->setObjectName(QStringLiteral("lblSelectConnection"));
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtIndCassa = ShowBox(this, "txtIndCassa");
    txtIndCassa->setMaximumWidth(Px(600));
    txtConnection = ShowBox(this, "txtConnection");
    txtConnNumber = ShowBox(this, "txtConnNumber");
    lblIndCassa->setBuddy(txtIndCassa);
    lblSelectConnection->setBuddy(txtConnection);
    // Its click acts (it hangs up): Return never presses it by surprise.
    cmdAbort = NamedButton(this, "cmdAbort");
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });

    auto* grid = new QGridLayout;
    grid->addWidget(lblIndCassa, 0, 0);
    grid->addWidget(txtIndCassa, 0, 1);
    grid->addWidget(lblSelectConnection, 1, 0);
    grid->addWidget(txtConnection, 1, 1, 1, 2);
    grid->addWidget(txtConnNumber, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAbort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblStatus);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(Px(5400), Px(2200));
}

void frmModemConnection::Load() {
    SetAppearance(*this, 0);
    CentreOver(*this, parentWidget());
    LoadModemDialler();
    InitForm();
    cmdAbort->setEnabled(true);
    const int entry = gCassaConf.gnPhoneBookIndex;
    txtIndCassa->setText(ToQt(Format(gLink.nCassa + 1, "0")));
    txtConnection->setText(ToQt(Trim(ConnectionName(entry))));
    txtConnNumber->setText(ToQt(Trim(GetNumber(entry))));
}

void frmModemConnection::InitForm() {
    SetWindowCaption(*this, GetLangText(kSection, kSection));
    SetCaptionsByName(*this, kSection, false);
    // The number has no label of its own: it is named after the phone book's.
    txtConnNumber->setAccessibleName(LabelText(ToQt(GetLangText("frmPhoneBook", "lblPhoneNumber"))));
    txtIndCassa->clear();
    txtConnection->clear();
    txtConnNumber->clear();
}

void frmModemConnection::SetStatus(const char* key) { ShowCaption(*lblStatus, GetLangText(kSection, key)); }

void frmModemConnection::DialConnection() {
    const DialOutcome outcome = corvadet::DialConnection([this] {
        cmdAbort->setEnabled(true);
        SetStatus("Dialing");
    });
    if (outcome == DialOutcome::kConnected) SetStatus("Connected");
    if (outcome == DialOutcome::kNotConnected) SetStatus("NotConnected");
}

void frmModemConnection::cmdAbort_Click() {
    for (QWidget* control : {static_cast<QWidget*>(cmdAbort), static_cast<QWidget*>(txtConnection),
                             static_cast<QWidget*>(txtConnNumber), static_cast<QWidget*>(txtIndCassa)}) {
        control->setEnabled(false);
    }
    SetStatus("cmdAbort");
    if (!gDialler.bConnected) {
        // The dial's wait stops at its next turn.
        gDialler.bAbortReq = true;
        return;
    }
    ModemDisconnect();
    gDialler.bConnected = false;
}

void frmModemConnection::reject() {
    if (gDialler.bDialing) {
        cmdAbort_Click();
        return;
    }
    QDialog::reject();
}

void frmModemConnection::Unload() {
    if (gDialler.bDialing) gDialler.bAbortReq = true;
    QDialog::done(QDialog::Rejected);
}

bool frmModemConnection::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The dial runs once the activation is done: its waits let window events
    // run, and an activation handled inside another corrupts Qt's own.
    if (event->type() == QEvent::WindowActivate) {
        // A window closed meanwhile (the exit path) dials nothing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && !gDialler.bConnected) DialConnection();
            },
            Qt::QueuedConnection);
    }
    return handled;
}

void ShowModemConnectionWindow(QWidget* mainWindow) {
    if (!gShown.isNull()) return;
    frmModemConnection window(mainWindow);
    gShown = &window;
    window.Load();
    RunModal(window);
    gShown = nullptr;
}

frmModemConnection* ModemConnectionWindow() { return gShown.data(); }

}  // namespace corvadet::ui
