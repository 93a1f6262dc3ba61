/*
 * Builds the communication window and fills it from the global settings. The constructor creates
 * the widgets, places them and connects the signals; Load then has InitForm set texts, lists and
 * gates before it selects port, speed and register. ShowConf copies the settings record into the
 * boxes, while ShowData and ShowConfList show the register list. The greeting of the current
 * register waits for the first showing, which queues Form_Activate. List rows count from 0,
 * whereas the port and speed settings count from 1.
 */
#include "ui/main/frmcomm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <utility>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runmode.h"
#include "link/cmdqueue.h"
#include "link/phonebookini.h"
#include "link/port.h"
#include "platform/profile.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/commbinding.h"
#include "ui/main/formswitch.h"

namespace corvadet::ui {

namespace {

// Label1 indexes and their caption keys (language section "2").
enum Label : int {
    // The values index both Label1 and kLabelKeys, so a new label needs its place in both and a
    // higher kLabels. kLblP013 to kLblP923 must stay consecutive, because BuildParams reaches them
    // as kLblP013 + i.
    kLblRegister = 0,
    kLblPort,
    kLblBaud,
    kLblIdent,
    kLblTipo,
    kLblVersione,
    kLblP013,
    kLblP910,
    kLblP921,
    kLblP922N,
    kLblP922F,
    kLblP922S,
    kLblP923,
    kLblConfigured,
    kLblEnabled,
    kLblCmdTimeout,
    kLblNumTel,
};
constexpr const char* kLabelKeys[frmComm::kLabels] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",         "9",
                                                      "10", "11", "12", "13", "28", "29", "35", "notelefono"};

constexpr const char* kBauds[] = {"9600", "19200", "38400", "57600", "115200"};
constexpr int kDefaultRunTimeout = 1800;

std::string Text2(const char* key) { return GetLangText("2", key); }

constexpr int kNumberBoxTwips = 900;
constexpr int kIdentityGapTwips = 180;
// Rows of check boxes stand closer than rows of text boxes.
constexpr int kCheckRowGapTwips = 15;

QLineEdit* NumberBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaximumWidth(Px(kNumberBoxTwips));
    return box;
}

}  // namespace

frmComm::frmComm() {
    // The labels come first because the Build functions put them into their layouts. They start as
    // children of the window and move to the frame whose layout takes them.
    for (int i = 0; i < kLabels; ++i) Label1[i] = new QLabel(this);
    // BuildRegisters has to run before BuildLine, which creates its boxes in Frame4 and adds its
    // rows to the layout made here.
    BuildRegisters();
    BuildLine();
    BuildParams();

    // The frames scroll when the window is given less room than they need
    // (it is sized to the room beside the navigator), rather than squeezing
    // their texts or pushing the main window larger; the buttons stay in view.
    auto* frames = new QWidget;
    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Frame4);
    column->addWidget(fmeParams);
    column->addWidget(fmeService);
    // The stretch takes the spare height, so the frames stay together at the top when the window
    // is taller than they need.
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the boxes, which it scrolls into view
    // Lets the scroll area widen the frames with the window; without it they would keep their own
    // size and leave the room beside them empty.
    scroll->setWidgetResizable(true);
    scroll->setWidget(frames);

    // After the frames, which moving into the scroll area put last in the
    // focus chain: Tab reaches the buttons after the boxes, as they stand.
    cmdLoad = new QPushButton(this);
    cmdSave = new QPushButton(this);
    cmdSend = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdLoad, cmdSave, cmdSend}) buttons->addWidget(button);

    auto* window = new QVBoxLayout(this);
    window->addWidget(scroll, 1);
    window->addLayout(buttons);
    SetBuddies();
    Connect();
}

// A buddy receives the focus when the mnemonic of its label is pressed. The boxes must exist by
// now, so this runs after the Build functions. The label of the enable boxes leads to the first of
// the sixteen, and the label of the configured boxes has no buddy, as those boxes are disabled.
void frmComm::SetBuddies() {
    const std::pair<int, QWidget*> boxes[] = {
        {kLblRegister, cbIndirizzo}, {kLblPort, cbPorta},   {kLblBaud, cbBaud},    {kLblCmdTimeout, txtCmdTimeout},
        {kLblNumTel, cbxNumTel},     {kLblP013, txtP013},   {kLblP910, txtP910},   {kLblP921, txtP921},
        {kLblP922N, txtP922N},       {kLblP922F, txtP922F}, {kLblP922S, txtP922S}, {kLblP923, txtP923},
        {kLblEnabled, chkEna[0]},
    };
    for (const auto& [label, box] : boxes) Label1[label]->setBuddy(box);
    for (int i = 0; i < 3; ++i) lblMemPages[i]->setBuddy(txtMemPages[i]);
}

void frmComm::BuildRegisters() {
    Frame4 = new QGroupBox(this);
    auto* frame = new QVBoxLayout(Frame4);
    cbIndirizzo = new QComboBox(Frame4);
    // Row i shows the number i + 1 and stands for gaCasse[i]: the register shown as 1 is entry 0.
    for (int i = 1; i <= kRegisters; ++i) cbIndirizzo->addItem(QString::number(i));
    lblIdent = new QLabel(Frame4);
    lblTipo = new QLabel(Frame4);
    lblVersione = new QLabel(Frame4);
    auto* identity = new QHBoxLayout;
    identity->addWidget(Label1[kLblRegister]);
    identity->addWidget(cbIndirizzo);
    for (auto [label, value] : {std::pair{kLblIdent, lblIdent}, {kLblTipo, lblTipo}, {kLblVersione, lblVersione}}) {
        identity->addSpacing(Px(kIdentityGapTwips));
        identity->addWidget(Label1[label]);
        identity->addWidget(value);
    }
    identity->addStretch(1);
    frame->addLayout(identity);

    // Eight boxes a row keep the window as narrow as the room beside the
    // navigator in the main window's first size.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(Px(kCheckRowGapTwips));
    grid->addWidget(Label1[kLblConfigured], 0, 0);
    grid->addWidget(Label1[kLblEnabled], 2, 0);
    for (int i = 0; i < kRegisters; ++i) {
        chkConf[i] = new QCheckBox(QString::number(i + 1), Frame4);
        chkConf[i]->setEnabled(false);  // shows the register list, never edits it
        // Column 0 holds the label, so the boxes start at column 1. For i = 10, shown as 11, the
        // row is 10 / 8 = 1 and the column 10 % 8 + 1 = 3.
        const int row = i / kBoxesPerRow;
        const int column = i % kBoxesPerRow + 1;
        grid->addWidget(chkConf[i], row, column);
    }
    for (int i = 0; i < kRegisters; ++i) {
        chkEna[i] = new QCheckBox(QString::number(i + 1), Frame4);
        // The enable boxes start at grid row 2 because sixteen configured boxes fill rows 0 and 1.
        // More than sixteen registers would need a third row there, and this offset and the row of
        // the label would have to move with it.
        grid->addWidget(chkEna[i], 2 + i / kBoxesPerRow, i % kBoxesPerRow + 1);
    }
    frame->addLayout(grid);
}

void frmComm::BuildLine() {
    // Created in the order they stand, which is the order Tab takes; three
    // short rows keep the frame within the window's width.
    cbPorta = new QComboBox(Frame4);
    cbBaud = new QComboBox(Frame4);
    chkUsbVirtual = new QCheckBox(Frame4);
    txtCmdTimeout = NumberBox(Frame4);
    cbxNumTel = new QComboBox(Frame4);
    // Keeps the list wide enough for about sixteen characters even while the phone book is empty.
    cbxNumTel->setMinimumContentsLength(16);
    chkHelloType = new QCheckBox(Frame4);
    chkKeyLock = new QCheckBox(Frame4);

    const auto row = [this](std::initializer_list<QWidget*> controls) {
        auto* line = new QHBoxLayout;
        for (QWidget* control : controls) line->addWidget(control);
        line->addStretch(1);
        // The cast relies on BuildRegisters having given Frame4 a QVBoxLayout. Adding the line to
        // it also makes Frame4 the parent of the labels in the line.
        static_cast<QVBoxLayout*>(Frame4->layout())->addLayout(line);
    };
    row({Label1[kLblPort], cbPorta, Label1[kLblBaud], cbBaud, chkUsbVirtual});
    row({Label1[kLblCmdTimeout], txtCmdTimeout, Label1[kLblNumTel], cbxNumTel});
    row({chkHelloType, chkKeyLock});
}

void frmComm::BuildParams() {
    fmeParams = new QGroupBox(this);
    auto* frame = new QHBoxLayout(fmeParams);
    auto* numberGrid = new QGridLayout;
    numberGrid->setVerticalSpacing(Px(kCheckRowGapTwips));
    // Addresses of the members, since the boxes do not exist yet and the loop below fills them in.
    // The order must match kNumberNames and the labels from kLblP013 on: i = 3 gives txtP922N with
    // label 6 + 3 = 9, kLblP922N.
    QLineEdit** numbers[] = {&txtP013, &txtP910, &txtP921, &txtP922N, &txtP922F, &txtP922S, &txtP923};
    constexpr const char* kNumberNames[] = {"txtP013",  "txtP910",  "txtP921", "txtP922N",
                                            "txtP922F", "txtP922S", "txtP923"};
    for (int i = 0; i < 7; ++i) {
        *numbers[i] = NumberBox(fmeParams);
        (*numbers[i])->setObjectName(QString::fromLatin1(kNumberNames[i]));
        numberGrid->addWidget(Label1[kLblP013 + i], i, 0);
        numberGrid->addWidget(*numbers[i], i, 1);
    }
    // Row 7 lies below the seven boxes and is empty; it takes the spare height, so the rows above
    // stay close.
    numberGrid->setRowStretch(7, 1);
    frame->addLayout(numberGrid);
    // The bits in columns of their own: check boxes stand closer than boxes.
    const auto bitColumn = [this, frame](std::initializer_list<std::pair<QCheckBox**, const char*>> boxes) {
        auto* column = new QVBoxLayout;
        column->setSpacing(Px(kCheckRowGapTwips));
        for (const auto& [box, name] : boxes) {
            *box = NamedCheck(fmeParams, name);
            column->addWidget(*box);
        }
        column->addStretch(1);
        frame->addLayout(column);
    };
    bitColumn({{&chkP911A, "chkP911A"},
               {&chkP911B, "chkP911B"},
               {&chkP911C, "chkP911C"},
               {&chkP911D, "chkP911D"},
               {&chkP911E, "chkP911E"},
               {&chkP911G, "chkP911G"},
               {&chkP911H, "chkP911H"},
               {&chkP911_2A, "chkP911_2A"},
               {&chkP911_2B, "chkP911_2B"}});
    bitColumn({{&chkP914, "chkP914"},
               {&chkP915A, "chkP915A"},
               {&chkP915B, "chkP915B"},
               {&chkP915C, "chkP915C"},
               {&chkP915G, "chkP915G"},
               {&chkP915H, "chkP915H"},
               {&chkP920, "chkP920"},
               {&chkP930, "chkP930"}});
    frame->addStretch(1);

    fmeService = new QGroupBox(this);
    auto* pages = new QHBoxLayout(fmeService);
    for (int i = 0; i < 3; ++i) {
        lblMemPages[i] = new QLabel(fmeService);
        txtMemPages[i] = NumberBox(fmeService);
        txtMemPages[i]->setObjectName(QString::fromStdString(ElementName("txtMemPages", i)));
        pages->addWidget(lblMemPages[i]);
        pages->addWidget(txtMemPages[i]);
    }
    pages->addStretch(1);
}

// activated, clicked and textEdited are sent for the user's input only. setCurrentIndex,
// setChecked and setText do not send them, so Load and the Show functions can fill the boxes
// without running a handler. Signals such as currentIndexChanged or toggled would break that.
void frmComm::Connect() {
    connect(cbIndirizzo, &QComboBox::activated, this, [this] { cbIndirizzo_Click(); });
    connect(cbPorta, &QComboBox::activated, this, [this] { cbPorta_Click(); });
    connect(cbBaud, &QComboBox::activated, this, [this] { cbBaud_Click(); });
    for (int i = 0; i < kRegisters; ++i) connect(chkEna[i], &QCheckBox::clicked, this, [this, i] { chkEna_Click(i); });
    connect(chkUsbVirtual, &QCheckBox::clicked, this, [this] { chkUsbVirtual_Click(); });
    connect(chkHelloType, &QCheckBox::clicked, this, [this] { chkHelloType_Click(); });
    connect(chkKeyLock, &QCheckBox::clicked, this, [this] { chkKeyLock_Click(); });
    connect(chkP911A, &QCheckBox::clicked, this, [this] { chkP911AG_Click(); });
    connect(chkP911G, &QCheckBox::clicked, this, [this] { chkP911AG_Click(); });
    connect(chkP911H, &QCheckBox::clicked, this, [this] { chkP911H_Click(); });
    connect(txtCmdTimeout, &QLineEdit::textEdited, this, [this] { txtCmdTimeout_Change(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
}

void frmComm::Load() {
    ChildWindow::Load();
    PlaceBesideNavigator();
    gbFormLoaded = true;
    skipSave_ = true;
    // Has to come before the selections below: it clears and refills the port and speed lists,
    // which drops the row selected in them.
    InitForm();
    // Port 3 selects row 2, com3. A port outside 1 to 99 selects no row, so the box stays blank.
    cbPorta->setCurrentIndex(gnComPort >= 1 && gnComPort <= kPorts ? gnComPort - 1 : -1);
    // Indexes 1 to 4 select rows 0 to 3, and everything else falls to row 4: index 2 shows 19200,
    // while 0 and 5 both show 115200.
    cbBaud->setCurrentIndex(gnBaudIndex >= 1 && gnBaudIndex <= 4 ? gnBaudIndex - 1 : 4);
    // Selecting the register in the list acts as the user's pick (without the
    // save): it loads the register's folder and greets it.
    const int selected = gLink.nCassaSel >= 0 && gLink.nCassaSel < kRegisters ? gLink.nCassaSel : 0;
    // A register outside 0 to 15 falls back to row 0. Setting the row sends no activated signal,
    // which is why the handler is called by hand on the next line.
    cbIndirizzo->setCurrentIndex(selected);
    cbIndirizzo_Click();
    // Comes after the register's pick, because the row it selects depends on the phone-book index
    // in the settings record.
    InitRubrica();
    chkUsbVirtual->setChecked(gbUsbVirtual);
}

// Two showings before the timer fires queue two calls; the second returns at once in
// Form_Activate. With the window as its context, a queued call is dropped if the window is
// destroyed first.
void frmComm::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // The activation comes once the window is on screen, not inside its showing.
    if (!activated_) QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmComm::Form_Activate() {
    if (activated_) return;
    // Set before the greeting, so an activation that arrives while ReInitComm runs does not start
    // a second one.
    activated_ = true;
    ReInitComm(gnCassaAttiva);
}

void frmComm::InitForm() {
    SetWindowCaption(*this, Text2("Caption"));
    for (int i = 0; i < kLabels; ++i) SetCaption(*Label1[i], Text2(kLabelKeys[i]));
    // The register boxes show numbers only: their names say what they tick.
    for (int i = 0; i < kRegisters; ++i) {
        const QString number = QString::number(i + 1);
        chkConf[i]->setAccessibleName(LabelText(ToQt(Text2(kLabelKeys[kLblConfigured]))) + u' ' + number);
        chkEna[i]->setAccessibleName(LabelText(ToQt(Text2(kLabelKeys[kLblEnabled]))) + u' ' + number);
    }
    SetCaption(*Frame4, Text2("30"));
    SetCaption(*chkUsbVirtual, Text2("usbvirtual"));
    SetCaption(*chkHelloType, Text2("nohsthello"));
    chkHelloType->setToolTip(ToQt(Text2("nohsthellow")));
    SetCaption(*chkKeyLock, Text2("34"));
    chkKeyLock->setToolTip(ToQt(Text2("warning")));
    SetCaption(*fmeService, Text2("archives"));
    constexpr const char* kPageKeys[] = {"history", "custm", "definvc"};
    for (int i = 0; i < 3; ++i) SetCaption(*lblMemPages[i], Text2(kPageKeys[i]));
    SetCaption(*cmdLoad, GetLangText("Comandi", "2"));
    SetCaption(*cmdSave, GetLangText("Comandi", "3"));
    SetCaption(*cmdSend, GetLangText("Comandi", "4"));

    const ConfigLevel& level = ConfigLevel::Instance();
    if (!IsVekFamily()) chkUsbVirtual->hide();
    chkKeyLock->setEnabled(level.GetCapability(0));
    if (!level.ServiceMode()) fmeService->hide();
    if (!level.GetDeferredInvoicePagesEnable()) lblMemPages[2]->hide();
    InitBoundRows(*this, CommRows(), kCommSection);
    // A box the model does not offer is hidden; the others keep what they show.
    const auto capability = [&level](int n) { return level.GetCapability(n); };
    // A negative capability means the row has no gate and keeps its enabled state; a null visible
    // means it has no condition for being shown. Hiding goes one way here: this loop does not show
    // a control again once the condition holds.
    for (const ParamRow& row : CommRows()) {
        QWidget* control = BoundControl(*this, row);
        if (row.capability >= 0) control->setEnabled(BoundGatesHold(row, capability));
        if (row.visible != nullptr && !row.visible()) control->hide();
    }

    // Cleared first, so a second call does not double the entries.
    cbPorta->clear();
    // A port setup.ini maps to a device shows it; the entry written stays the port's number.
    const std::map<std::string, std::string> devices = profile::GetSectionValues(gSetupIni, "Ports");
    // The ports are added in order, so row = port - 1, which Load relies on. An entry COM3 with
    // the value /dev/ttyUSB0 gives the text com3 (/dev/ttyUSB0); an entry with an empty value
    // leaves plain com3.
    for (int port = 1; port <= kPorts; ++port) {
        QString text = QStringLiteral("com%1").arg(port);
        const auto device = devices.find("COM" + std::to_string(port));
        if (device != devices.end() && !device->second.empty())
            text += QStringLiteral(" (%1)").arg(ToQt(device->second));
        cbPorta->addItem(text);
    }
    cbBaud->clear();
    for (const char* baud : kBauds) cbBaud->addItem(QString::fromLatin1(baud));
    chkKeyLock->setChecked(gbKeyLock);

    gsngCmdTimeout = profile::GetInt(BaseConfigIni(), "Generiche", "commandstimeout", kDefaultRunTimeout);
    ShowCmdTimeout();
}

void frmComm::ShowCmdTimeout() {
    // Seconds as typed: whole ones without decimals, never in exponent form.
    const double seconds = gsngCmdTimeout;
    // The value is whole when cutting off its decimals changes nothing: 1800 shows as 1800, and
    // 2.5 shows as 2.500.
    const bool whole = seconds == static_cast<double>(static_cast<std::int64_t>(seconds));
    txtCmdTimeout->setText(whole ? QString::number(static_cast<qint64>(seconds)) : QString::number(seconds, 'f', 3));
}

void frmComm::ShowConf() {
    // Must come before ShowPhoneBook below, which reads chkP911H as this call has just set it.
    ShowParamRows(*this, CommRows(), gCassaConf);
    // A greeting type beyond the box's two states shows as neither.
    const std::int16_t hello = gCassaConf.gnHelloType;
    // Type 0 shows unchecked, 1 checked, and any other value, such as 2, partially checked.
    chkHelloType->setCheckState(hello == 0 ? Qt::Unchecked : hello == 1 ? Qt::Checked : Qt::PartiallyChecked);
    // Setting the partial state switches the box to three states. Switching that off again keeps
    // the state shown, but the user's next clicks move only between checked and unchecked.
    chkHelloType->setTristate(false);
    ShowPhoneBook(chkP911H->isChecked());
    // The copy is taken once the boxes show the record, so both records are equal when this
    // returns.
    gCassaConfSaved = gCassaConf;
}

void frmComm::ShowPhoneBook(bool shown) {
    Label1[kLblNumTel]->setVisible(shown);
    cbxNumTel->setVisible(shown);
}

void frmComm::ShowData() {
    const int index = cbIndirizzo->currentIndex();
    // No selected row (index -1) gives a null entry. An entry whose strIdent4 is empty counts as
    // unknown too, and all three texts are then blanked, so nothing of the register picked before
    // stays on view.
    const CassaEntry* entry = index >= 0 && index < kRegisters ? &gaCasse[static_cast<std::size_t>(index)] : nullptr;
    const bool known = entry != nullptr && !entry->strIdent4.empty();
    lblIdent->setText(known ? ToQt(entry->strIdent4) : QString());
    lblTipo->setText(known ? ToQt(entry->strIdent2) : QString());
    lblVersione->setText(known ? ToQt(entry->strVersion) : QString());
}

void frmComm::ShowConfList() {
    for (int i = 0; i < kRegisters; ++i) {
        const CassaEntry& entry = gaCasse[static_cast<std::size_t>(i)];
        chkConf[i]->setChecked(entry.bConfigured);
        // A register that is not configured cannot be enabled: its box is greyed and shown
        // unticked even when its bEnabled is set. The entry itself is not changed.
        chkEna[i]->setEnabled(entry.bConfigured);
        chkEna[i]->setChecked(entry.bConfigured && entry.bEnabled);
    }
}

void frmComm::InitRubrica() {
    cbxNumTel->clear();
    // phoneKeys_ has to stay in step with the rows of the list, so both are cleared together and a
    // skipped entry is added to neither. With keys 1, 2 and 3, where 2 has no name, row 0 holds
    // key 1 and row 1 holds key 3.
    phoneKeys_.clear();
    for (const PhoneBookEntry& entry : ReadPhoneBook(gPhoneBookIni)) {
        // Deleted entries keep their key but are not offered.
        if (entry.name.empty()) continue;
        cbxNumTel->addItem(ToQt(entry.name));
        phoneKeys_.push_back(entry.key);
    }
    SelectPhoneBookEntry();
}

void frmComm::SelectPhoneBookEntry() {
    // Stays -1, which selects nothing, when the settings name a key that is not offered, such as a
    // deleted entry. The loop does not stop at a match, so of two rows with the same key the later
    // one is selected.
    int row = -1;
    for (std::size_t i = 0; i < phoneKeys_.size(); ++i) {
        if (phoneKeys_[i] == gCassaConf.gnPhoneBookIndex) row = static_cast<int>(i);
    }
    cbxNumTel->setCurrentIndex(row);
}

// Keeps the row, not the register's settings; it is -1 when no row is selected. RestoreCassaAttiva
// only returns this number, and selecting the row again is left to its caller.
void frmComm::SaveCassaAttiva() { savedCassa_ = cbIndirizzo->currentIndex(); }

void ShowCommWindowData() {
    // The cast gives null both for no window and for another kind of window. SelectFormKey records
    // a window only after its Load, so a call made during that Load does not reach the new window
    // from here.
    if (auto* window = dynamic_cast<frmComm*>(FormShown())) window->ShowData();
}

}  // namespace corvadet::ui
