/*
 * Runs the one phone book window, where the user looks up, adds, changes and deletes connection
 * names with their numbers. Typing a name or choosing one from the list looks it up through
 * GetConnection and sets which buttons may be pressed. Add, Modify and Delete find the entry's
 * index again just before Write stores the entry, so no index is kept between calls. When a write
 * fails, the handler returns with the list, the boxes and the buttons as they were. Load must
 * follow construction, since it fills the list and sets the texts.
 */
#include "ui/main/frmphonebook.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/langtext.h"
#include "core/runmode.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/phonebookini.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

// Serves as the dialog's object name, as the language file section its texts come from and, within
// that section, as the key of the title.
constexpr const char* kSection = "frmPhoneBook";

// Becomes null by itself when the window is destroyed, which is how ShowPhoneBookWindow knows that
// it has to build a new one.
QPointer<frmPhoneBook> gWindow;

}  // namespace

frmPhoneBook::frmPhoneBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QLatin1String(kSection));
    lblConnection = new QLabel(this);
    lblConnection->setObjectName(QStringLiteral("lblConnection"));
    lblPhoneNumber = new QLabel(this);
    lblPhoneNumber->setObjectName(QStringLiteral("lblPhoneNumber"));
    cbxConnection = new QComboBox(this);
    cbxConnection->setObjectName(QStringLiteral("cbxConnection"));
    // A typed name is neither completed from the list nor added to it on
    // Return, nor chosen by leaving the box.
    MakeTypingCombo(*cbxConnection);
    // The file's value splits at its first bar: a name never holds one. Name
    // and number together fit what a read of the file returns.
    cbxConnection->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), cbxConnection));
    cbxConnection->lineEdit()->setMaxLength(kPhoneBookNameMax);
    cbxConnection->setMinimumContentsLength(24);
    txtPhoneNumber = NamedBox(this, "txtPhoneNumber");
    txtPhoneNumber->setMaxLength(kPhoneBookNumberMax);
    lblConnection->setBuddy(cbxConnection);
    lblPhoneNumber->setBuddy(txtPhoneNumber);
    // The buttons write the book: none is pressed by Return.
    cmdAdd = NamedButton(this, "cmdAdd");
    cmdModify = NamedButton(this, "cmdModify");
    cmdDelete = NamedButton(this, "cmdDelete");
    cmdOK = NamedButton(this, "cmdOK");

    // textEdited comes from the user's typing alone, not from setEditText or setCurrentIndex, so
    // NothingChosen and cmdAdd_Click can change the box without starting a lookup.
    connect(cbxConnection->lineEdit(), &QLineEdit::textEdited, this, [this] { cbxConnection_Change(); });
    // activated, too, comes only from a choice by the user, so code that sets the current row must
    // set the buttons itself.
    connect(cbxConnection, &QComboBox::activated, this, [this] { cbxConnection_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* grid = new QGridLayout;
    grid->addWidget(lblConnection, 0, 0);
    grid->addWidget(cbxConnection, 0, 1);
    grid->addWidget(lblPhoneNumber, 1, 0);
    grid->addWidget(txtPhoneNumber, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdModify, cmdDelete}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(Px(6000), Px(2100));
}

void frmPhoneBook::Load() {
    SetAppearance(*this, 0);
    CentreOver(*this, parentWidget());
    cbxConnection->clear();
    // Deleted entries (no name) are skipped; the list keeps the file's order.
    for (const PhoneBookEntry& entry : ReadPhoneBook(gPhoneBookIni)) {
        if (!entry.name.empty()) cbxConnection->addItem(ToQt(entry.name));
    }
    // The first item added to an empty combo box becomes the current one. The reset therefore
    // comes after the fill, or the window would open with the first name shown but no number
    // beside it.
    NothingChosen();
    InitForm();
}

void frmPhoneBook::InitForm() {
    // The title without the access key the menu entry of the same text has.
    SetWindowCaption(*this, FromQt(LabelText(ToQt(GetLangText(kSection, kSection)))));
    SetCaptionsByName(*this, kSection, false);
}

std::string frmPhoneBook::Name() const { return FromQt(cbxConnection->currentText()); }
std::string frmPhoneBook::Number() const { return FromQt(txtPhoneNumber->text()); }

void frmPhoneBook::NothingChosen() {
    cbxConnection->setCurrentIndex(-1);
    cbxConnection->setEditText(QString());
    txtPhoneNumber->clear();
    for (QWidget* control : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDelete),
                             static_cast<QWidget*>(txtPhoneNumber), static_cast<QWidget*>(cmdModify)}) {
        control->setEnabled(false);
    }
}

bool frmPhoneBook::Write(const std::string& name, const std::string& number, int index) {
    if (SetPhoneBookEntry(name, number, index)) return true;
    LangMsgBox("PhoneBookNotSaved", kMbOkOnly | kMbExclamation, "PhoneBook");
    return false;
}

void frmPhoneBook::cbxConnection_Change() {
    for (QWidget* control : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdModify),
                             static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(txtPhoneNumber)}) {
        // All four go off first, so the branches below only have to enable. Modify is enabled by
        // neither: a typed name can be added or deleted, but changing a number starts from a
        // choice in the list or follows an Add.
        control->setEnabled(false);
    }
    int index = 0;
    // Runs at each edit of the name. If the book holds only "Roma", typing R, o, m offers Add with
    // an empty number box each time; the final a finds the entry, shows its number and offers
    // Delete instead.
    const std::string number = GetConnection(Name(), index);
    if (!number.empty()) {
        txtPhoneNumber->setText(ToQt(number));
        txtPhoneNumber->setEnabled(true);
        cmdDelete->setEnabled(true);
        return;
    }
    // A number typed before the name is edited again is dropped here, so the number of one name is
    // not carried over to another.
    txtPhoneNumber->clear();
    if (Name().empty()) return;
    cmdAdd->setEnabled(true);
    txtPhoneNumber->setEnabled(true);
}

void frmPhoneBook::cbxConnection_Click() {
    cmdAdd->setEnabled(false);
    cmdModify->setEnabled(true);
    cmdDelete->setEnabled(true);
    txtPhoneNumber->setEnabled(true);
    int index = 0;
    txtPhoneNumber->setText(ToQt(GetConnection(Trim(Name()), index)));
}

void frmPhoneBook::cmdAdd_Click() {
    // The first deleted entry, else one past the last.
    int index = 0;
    // Only the index is wanted. A deleted entry has an empty name, so looking up the empty name
    // finds its place: of three entries with the second deleted, the new one takes the second
    // place.
    static_cast<void>(GetConnection("", index));
    const std::string name = Name();
    if (!Write(name, Number(), index)) return;
    // The new name goes to the end of the list even when it filled an earlier place in the file.
    // The two orders may differ until the next Load, which does no harm because entries are found
    // by name and not by row.
    cbxConnection->addItem(ToQt(name));
    cbxConnection->setCurrentIndex(cbxConnection->count() - 1);
    cmdAdd->setEnabled(false);
    cmdModify->setEnabled(true);
    cmdDelete->setEnabled(true);
}

void frmPhoneBook::cmdModify_Click() {
    // A name not in the book is written after the last entry.
    int index = 0;
    static_cast<void>(GetConnection(Name(), index));
    // Modify goes off once the number is stored and comes back with the next choice from the list
    // or the next Add. After a failed write it stays on for another try.
    if (Write(Name(), Number(), index)) cmdModify->setEnabled(false);
}

void frmPhoneBook::cmdDelete_Click() {
    int index = 0;
    static_cast<void>(GetConnection(Name(), index));
    // The key stays, with "|": the entries after it stay reachable.
    if (!Write("", "", index)) return;
    // Searched by text because Delete is also offered for a typed name, and typing does not move
    // the combo box's current row. Taking currentIndex here could remove a different name from the
    // list.
    const int row =
        cbxConnection->findText(cbxConnection->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (row >= 0) cbxConnection->removeItem(row);
    NothingChosen();
}

void frmPhoneBook::cmdOK_Click() { close(); }

void ShowPhoneBookWindow(QWidget* mainWindow) {
    if (gWindow.isNull()) {
        gWindow = new frmPhoneBook(mainWindow);
        // Closing deletes the window, which clears gWindow, so the next opening reads the book
        // afresh through Load.
        gWindow->setAttribute(Qt::WA_DeleteOnClose);
        gWindow->Load();
    }
    gWindow->show();
    gWindow->raise();
    gWindow->activateWindow();
}

frmPhoneBook* PhoneBookWindow() { return gWindow.data(); }

}  // namespace corvadet::ui
