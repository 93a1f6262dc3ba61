/*
 * Shows the register's keyboard as a grid of coloured caps and lets the user change which function
 * a key carries, or record key presses as a macro to send. The state lives mostly in globals
 * shared with the key store: the two level tables with their saved copies, the keyboard type and
 * level, and the selected key. Load fills the function list, reads the tables and then draws the
 * caps. A click selects a key, a pick in the function list rewrites its table entry in memory, and
 * SaveKeys writes the file. Changing type or level goes through TakePick, which deals with unsaved
 * edits before reloading.
 */
#include "ui/options/frmtastiera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/langtext.h"
#include "core/navigator.h"
#include "core/status.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "store/keyconf.h"
#include "store/keytables.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "5";
// The key caps' grid, in twips: a column and a row apart, the first one's
// place, and a cap's size.
constexpr int kColumnStep = 540;
constexpr int kRowStep = 405;
constexpr int kFirstLeft = 180;
// Also sets the height of the head in BuildHead, so moving the first row of caps resizes the
// controls' area above it.
constexpr int kFirstTop = 2475;
// A cap is 12 twips wider than the column step of 540, so the edges of neighbours overlap
// slightly; between rows 405 - 372 leaves a gap of 33.
constexpr int kCapWidth = 552;
constexpr int kCapHeight = 372;
// Rows and columns a layout file may give: beyond them a cap would sit
// where no one finds it, so it is hidden as one without a place.
constexpr int kMaxGridLine = 64;

// Returns a reference to the live table, so a write through it is an edit that TestChange will
// see. A level other than 0 means gaKeyLev1.
KeyTable& ShownLevel() { return gnKeybLevel != 0 ? gaKeyLev1 : gaKeyLev0; }

// The caps the tables have entries for: keys 0 to gnKeybKeys - 1.
int CapsInUse() { return std::clamp<int>(gnKeybKeys, 0, frmTastiera::kCaps); }

// Row and column of a layout file value "row|column"; nullopt without "|"
// or without a usable place.
std::optional<std::pair<int, int>> GridPlace(std::string_view value) {
    // "2|3" gives row 2 and column 3; "65|3" gives nothing, because 65 is above kMaxGridLine.
    const std::size_t bar = value.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::optional<int> row = ValIntWithin(value.substr(0, bar), 0, kMaxGridLine);
    const std::optional<int> column = ValIntWithin(value.substr(bar + 1), 0, kMaxGridLine);
    if (!row || !column) return std::nullopt;
    return std::pair{*row, *column};
}

// The file is looked up in the working directory and its name ends in the keyboard type: type 2
// gives the base name followed by "_2.txt". The error_code overload keeps a failure from throwing;
// the path is then just the relative name.
std::filesystem::path LayoutFile() {
    std::error_code ec;
    return std::filesystem::current_path(ec) /
           (ConfigLevel::Instance().GetKeybLayoutFileBase() + "_" + std::to_string(gnTipoTastiera) + ".txt");
}

// The short text of a function, for a cap and the macro list; "?" when the
// code is not in the function table.
std::string CapText(std::int16_t code) {
    const std::int16_t k = FindFunIndex(code);
    return k == -1 ? std::string("?") : gaFunzioni[static_cast<std::size_t>(k)].strText1;
}

// Hands the label back so that it can be created, named and stored in one expression. The name is
// copied, so a temporary string will do.
QLabel* Named(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* NamedList(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // The lists are filled after they are created, so their width has to follow their contents.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

}  // namespace

const QColor frmTastiera::kDefinedColour = QColor(0, 255, 0);
const QColor frmTastiera::kUndefinedColour = QColor(192, 192, 192);
const QColor frmTastiera::kSelectedColour = QColor(255, 0, 0);

// The click function is called without a test for emptiness, so it has to be callable. Strong
// focus lets Tab reach a cap; the position is provisional until SetKeyPos moves it.
frmTastieraCap::frmTastieraCap(int index, QWidget* parent, std::function<void(int)> click)
    : QLabel(parent), index_(index), click_(std::move(click)) {
    setObjectName(QStringLiteral("lblKey(%1)").arg(index));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, Px(kCapWidth), Px(kCapHeight));
    SetColour(frmTastiera::kUndefinedColour);
}

void frmTastieraCap::SetColour(const QColor& colour) {
    colour_ = colour;
    // The focus shows as a thicker frame: the caps' colours carry their state.
    setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black; border: 1px solid #404040; }"
                                 "QLabel:focus { border: 2px solid #0000c0; }")
                      .arg(colour.name()));
}

// A left press acts at once, without waiting for the release, and stops here; other buttons go on
// to QLabel.
void frmTastieraCap::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        click_(index_);
        return;
    }
    QLabel::mousePressEvent(event);
}

void frmTastieraCap::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click_(index_);
        return;
    }
    QLabel::keyPressEvent(event);
}

// The automatic ShowConf is turned off because the tables are not read yet at that point; Load
// calls it itself after LoadKeyConf.
frmTastiera::frmTastiera() : EditorWindow(Options{.section = kSection, .showConfOnLoad = false}) {
    SetBody(BuildFrames());
    // The signal activated comes from the user's picks and not from setCurrentIndex, so InitForm
    // and ShowConf can set the lists without starting a save and reload.
    connect(cbxTipo, &QComboBox::activated, this, [this] { cbxTipo_Click(); });
    connect(cbxLivello, &QComboBox::activated, this, [this] { cbxLivello_Click(); });
    connect(cbxFunzione, &QComboBox::activated, this, [this] { cbxFunzione_Click(); });
    connect(cmdSendMacro, &QPushButton::clicked, this, [this] { cmdSendMacro_Click(); });
    connect(cmdClearMacro, &QPushButton::clicked, this, [this] { cmdClearMacro_Click(); });
    std::vector<QWidget*> order = {cbxTipo,     cbxLivello,   cbxFunzione,  chkRecording,
                                   lstKeyMacro, cmdSendMacro, cmdClearMacro};
    // The caps are chained by index for now; ChainCaps reorders those shown by their place on the
    // screen each time they are laid out.
    order.insert(order.end(), lblKey.begin(), lblKey.end());
    order.insert(order.end(), {cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmTastiera::BuildFrames() {
    frames_ = new QWidget;
    // The layout places the head alone; the caps sit below it where the
    // layout file puts them.
    auto* column = new QVBoxLayout(frames_);
    column->setContentsMargins(Px(kFirstLeft), 0, 0, 0);
    column->addWidget(BuildHead(frames_));
    column->addStretch(1);
    // The caps are children of frames_ but not part of its layout, which would otherwise override
    // their geometry. They stay hidden until SetKeyPos finds a place for them.
    for (int i = 0; i < kCaps; ++i) {
        lblKey[static_cast<std::size_t>(i)] =
            new frmTastieraCap(i, frames_, [this](int index) { lblKey_Click(index); });
        lblKey[static_cast<std::size_t>(i)]->hide();
    }
    return frames_;
}

QWidget* frmTastiera::BuildHead(QWidget* parent) {
    auto* head = new QWidget(parent);
    lblTipo = Named(new QLabel(head), "lblTipo");
    // lblTipo takes index 0, which shifts the others by one: Label1[1] is the label named
    // "Label1(0)". The five labels then match the five rows of controls below.
    Label1 = {lblTipo};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Label1(" + std::to_string(i) + ")";
        Label1.push_back(Named(new QLabel(head), name.c_str()));
    }
    cbxTipo = NamedList(head, "cbxTipo");
    cbxLivello = NamedList(head, "cbxLivello");
    cbxLivello->addItems({QStringLiteral("0"), QStringLiteral("1")});
    cbxFunzione = NamedList(head, "cbxFunzione");
    cbxFunzione->setMaxVisibleItems(20);
    lblCodPos = Named(new QLabel(head), "lblCodPos");
    lblCodFun = Named(new QLabel(head), "lblCodFun");

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const std::array<QWidget*, 5> controls = {cbxTipo, cbxLivello, cbxFunzione, lblCodPos, lblCodFun};
    for (std::size_t row = 0; row < controls.size(); ++row) {
        // A label names the control beside it; its access key reaches a list.
        if (row < 3) Label1[row]->setBuddy(controls[row]);
        grid->addWidget(Label1[row], static_cast<int>(row), 0);
        grid->addWidget(controls[row], static_cast<int>(row), 1, Qt::AlignLeft);
    }
    grid->setRowStretch(static_cast<int>(controls.size()), 1);

    frmKeySym = new QGroupBox(QStringLiteral("Simulazione tastiera"), head);
    frmKeySym->setObjectName(QStringLiteral("frmKeySym"));
    chkRecording = NamedCheck(frmKeySym, "chkRecording");
    chkRecording->setText(QStringLiteral("Record"));
    lstKeyMacro = new QListWidget(frmKeySym);
    lstKeyMacro->setObjectName(QStringLiteral("lstKeyMacro"));
    lstKeyMacro->setAccessibleName(QStringLiteral("Simulazione tastiera"));
    // A fixed size makes a long macro scroll inside the list instead of pushing against the fixed
    // height of the head.
    lstKeyMacro->setFixedSize(Px(1800), Px(1200));
    cmdSendMacro = NamedButton(frmKeySym, "cmdSendMacro");
    cmdSendMacro->setText(QStringLiteral("Send"));
    cmdClearMacro = NamedButton(frmKeySym, "cmdClearMacro");
    cmdClearMacro->setText(QStringLiteral("Clear"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSendMacro);
    buttons->addWidget(cmdClearMacro);
    buttons->addStretch(1);
    auto* panel = new QGridLayout(frmKeySym);
    panel->setContentsMargins(6, 2, 6, 4);
    panel->addWidget(chkRecording, 0, 0, 1, 2);
    panel->addWidget(lstKeyMacro, 1, 0);
    panel->addLayout(buttons, 1, 1);

    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 4, 0, 0);
    row->addLayout(grid);
    row->addSpacing(24);
    row->addWidget(frmKeySym, 0, Qt::AlignTop);
    row->addStretch(1);
    // Ends the head 4 pixels above the first row of caps. Nothing else keeps the two apart, as the
    // caps are outside the layout.
    head->setFixedHeight(Px(kFirstTop) - 4);
    return head;
}

// InitForm has to come first because it loads the function table, from which ShowConf takes the
// cap texts; the key tables have to be read before the caps are drawn.
void frmTastiera::Load() {
    EditorWindow::Load();  // InitForm
    LoadKeyConf();
    ShowConf();
}

void frmTastiera::InitForm() {
    EditorWindow::InitForm();  // the title, the buttons and the labels of section "5"
    const ConfigLevel& cl = ConfigLevel::Instance();
    // The layout number selects the family of type captions: 4 reads "VEK_ExtKey0", "VEK_ExtKey1"
    // and so on, 5 the "VEK_IntKey" ones, and other values plain "key0".
    const int layout = static_cast<int>(Val(cl.GetKeybLayoutBase()));
    const std::string prefix = layout == 4 ? "VEK_ExtKey" : layout == 5 ? "VEK_IntKey" : "key";
    cbxTipo->clear();
    for (int i = 0; i < cl.GetNKeybConf(); ++i)
        cbxTipo->addItem(ToQt(GetLangText(kSection, prefix + std::to_string(i))));
    cbxTipo->setCurrentIndex(gnTipoTastiera);
    cbxLivello->setCurrentIndex(gnKeybLevel);

    SetFunCodeFile();
    ShowStatusMsg("46", "2");
    LoadFunzioni();
    // Set after LoadFunzioni, which supplies the count. The loop reports i + 1, so the first
    // function shows 1 and the last the full count.
    SetPGBRange(1, gnNumFunzioni);
    cbxFunzione->clear();
    for (int i = 0; i < gnNumFunzioni; ++i) {
        const FunEntry& f = gaFunzioni[static_cast<std::size_t>(i)];
        // The item carries the function's code as its data. lblKey_Click finds the entry by that
        // code, and cbxFunzione_Click turns it back into a table index.
        cbxFunzione->addItem(ToQt(f.strText2), static_cast<int>(f.nCode));
        SetPGBValue(static_cast<std::int16_t>(i + 1));
    }
    // A combo box selects its first entry when it is filled; this clears it, so no function seems
    // chosen before a key is.
    cbxFunzione->setCurrentIndex(-1);
    ShowStatusMsg("", "");
    SetPGBValue(-1);
}

void frmTastiera::ShowConf() {
    shownVariant_ = gnTipoTastiera;
    cbxTipo->setCurrentIndex(gnTipoTastiera);
    cbxLivello->setCurrentIndex(gnKeybLevel);
    // The previous keyboard type may have had more keys, and its surplus caps would stay on the
    // screen.
    for (int i = CapsInUse(); i < kCaps; ++i) lblKey[static_cast<std::size_t>(i)]->hide();
    SetKeyPos();
    const KeyTable& level = ShownLevel();
    for (int i = 0; i < CapsInUse(); ++i) {
        const KeyEntry& entry = level[static_cast<std::size_t>(i)];
        frmTastieraCap& cap = *lblKey[static_cast<std::size_t>(i)];
        cap.setText(ToQt(CapText(entry.nCodFun)));
        // Repainting each cap in use also removes the selection colour.
        cap.SetColour(entry.bDefined ? kDefinedColour : kUndefinedColour);
    }
}

void frmTastiera::SetKeyPos() {
    const std::map<std::string, std::string> places = profile::GetSectionValues(LayoutFile(), "Pos");
    // These collect the furthest edges of the caps shown, for the minimum size of frames_. With
    // none shown the height is still that of the head.
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < CapsInUse(); ++i) {
        frmTastieraCap& cap = *lblKey[static_cast<std::size_t>(i)];
        const auto it = places.find("K" + std::to_string(i));
        std::optional<std::pair<int, int>> place;
        // Read as the profile reader gives it, through a 128-character buffer.
        if (it != places.end())
            place = GridPlace(std::string_view(it->second).substr(0, profile::kDefaultBufferSize - 1));
        if (!place) {
            cap.hide();
            continue;
        }
        const auto [row, column] = *place;
        // Place "2|3" gives a left edge of 3 * 540 + 180 = 1800 twips and a top of 2 * 405 + 2475
        // = 3285. The sum is made in twips and converted once, so rounding does not add up across
        // the grid.
        cap.setGeometry(Px(column * kColumnStep + kFirstLeft), Px(row * kRowStep + kFirstTop), Px(kCapWidth),
                        Px(kCapHeight));
        cap.show();
        right = std::max(right, cap.geometry().right());
        bottom = std::max(bottom, cap.geometry().bottom());
    }
    // The scrolled area holds every cap shown.
    frames_->setMinimumSize(right + Px(kFirstLeft), std::max(bottom + Px(kFirstLeft), Px(kFirstTop)));
    // Sorting needs the new positions, so this follows the loop.
    ChainCaps();
}

void frmTastiera::ChainCaps() {
    std::vector<frmTastieraCap*> shown;
    for (int i = 0; i < CapsInUse(); ++i) {
        // isHidden tells whether the cap itself was hidden; isVisible would also be false while
        // the window is not on the screen yet.
        if (!lblKey[static_cast<std::size_t>(i)]->isHidden()) shown.push_back(lblKey[static_cast<std::size_t>(i)]);
    }
    // Compares the top edge first and the left edge second, which is reading order. Caps given the
    // same place keep their index order.
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair{a->y(), a->x()} < std::pair{b->y(), b->x()};
    });
    // The chain enters from the control before the caps and leaves to cmdLoad; with no cap shown
    // the two are linked directly.
    QWidget* previous = cmdClearMacro;
    for (QWidget* cap : shown) {
        setTabOrder(previous, cap);
        previous = cap;
    }
    setTabOrder(previous, cmdLoad);
}

void frmTastiera::lblKey_Click(int index) {
    if (index < 0 || index >= CapsInUse()) return;
    const KeyEntry& entry = ShownLevel()[static_cast<std::size_t>(index)];
    if (chkRecording->isChecked()) {
        // Recording asks only that the function be known, whereas selecting a key further down
        // requires bDefined.
        if (FindFunIndex(entry.nCodFun) == -1) return;
        // Constructed on the list, the item adds itself and belongs to it, so clear() deletes it.
        // It keeps the code, which is what gets sent.
        auto* item = new QListWidgetItem(ToQt(CapText(entry.nCodFun)), lstKeyMacro);
        item->setData(Qt::UserRole, static_cast<int>(entry.nCodFun));
        return;
    }
    if (!entry.bDefined) return;
    // Must precede SelectKey, which moves gnKeyIndex to the new key. Only defined keys can be
    // selected by a click, so the old cap returns to the defined colour; clicking the same cap
    // again ends in the selected one.
    if (gnKeyIndex >= 0 && gnKeyIndex < kCaps) lblKey[static_cast<std::size_t>(gnKeyIndex)]->SetColour(kDefinedColour);
    lblKey[static_cast<std::size_t>(index)]->SetColour(kSelectedColour);
    (void)SelectKey(static_cast<std::int16_t>(index), gnKeybLevel);  // within the tables: it takes the key
    lblCodPos->setText(QString::number(gnKeyCodPos));
    lblCodFun->setText(QString::number(gnKeyCodFun));
    // findData gives -1 for a code that is not listed, which leaves the list without a selection.
    cbxFunzione->setCurrentIndex(cbxFunzione->findData(static_cast<int>(gnKeyCodFun)));
}

void frmTastiera::cbxFunzione_Click() {
    if (cbxFunzione->currentIndex() == -1) return;
    const std::int16_t k = FindFunIndex(static_cast<std::int16_t>(cbxFunzione->currentData().toInt()));
    // Picking the current function again changes nothing.
    if (k == -1 || k == gnKeyFunIndex) return;
    // Without a selected key there is no entry to write to. The bound is that of the tables; the
    // cap's text has its own check against kCaps below.
    if (gnKeyIndex < 0 || gnKeyIndex >= kKeyTableSize) return;
    gnKeyFunIndex = k;
    gnKeyCodFun = gaFunzioni[static_cast<std::size_t>(k)].nCode;
    KeyEntry& entry = ShownLevel()[static_cast<std::size_t>(gnKeyIndex)];
    // Index and code are set together so that they name the same function; TestChange compares the
    // codes.
    entry.nFunIndex = k;
    entry.nCodFun = gnKeyCodFun;
    if (gnKeyIndex < kCaps) lblKey[static_cast<std::size_t>(gnKeyIndex)]->setText(ToQt(CapText(gnKeyCodFun)));
    lblCodFun->setText(QString::number(gnKeyCodFun));
}

// The question comes before take, while the type and level still describe the edited tables. Edits
// the user declines to save are dropped when LoadKeyConf reads the tables again.
void frmTastiera::TakePick(const std::function<void()>& take) {
    if (TestChange()) SaveKeys();
    take();
    LoadKeyConf();
    ShowConf();
}

void frmTastiera::cbxTipo_Click() {
    TakePick([this] {
        gnTipoTastiera = static_cast<std::int16_t>(cbxTipo->currentIndex());
        // Every command builder selects the register afresh, reading its variant
        // from Cassa.txt: without it there, a send would carry the keys of the
        // variant the folder had before.
        if (!profile::WriteString(CassaTxtPath(), "Tastiera", "tipo", std::to_string(gnTipoTastiera))) {
            // The pick stands in memory even when it could not be written, and the reload goes on
            // with it.
            ReportUnwrittenFile(CassaTxtPath().filename().string());
        }
    });
}

void frmTastiera::cbxLivello_Click() {
    TakePick([this] { gnKeybLevel = static_cast<std::int16_t>(cbxLivello->currentIndex()); });
}

// True means that something differs and the user agreed to save. It opens a question when there
// are changes, so call it once per action. Both levels are compared, not just the one shown.
bool frmTastiera::TestChange() {
    // The bound is inclusive: with 60 keys, entries 0 to 60 are compared. The minimum keeps it
    // inside the tables.
    const int last = std::min<int>(gnKeybKeys, kKeyTableSize - 1);
    bool changed = false;
    for (int i = 0; i <= last && !changed; ++i) {
        const auto n = static_cast<std::size_t>(i);
        changed =
            gaKeyLev0[n].nCodFun != gaKeyLev0Saved[n].nCodFun || gaKeyLev1[n].nCodFun != gaKeyLev1Saved[n].nCodFun;
    }
    return changed && AskSaveChanges();
}

void frmTastiera::SaveKeys() {
    if (!SaveKeyConf()) ReportUnwrittenFile(gstrKeyConfFile.filename().string());
}

void frmTastiera::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    (void)CmdLoadTastiera();  // a refusal is the builder's to tell
}

// Saves at once, without comparing or asking, unlike the paths that go through TestChange.
void frmTastiera::cmdSave_Click() { SaveKeys(); }

void frmTastiera::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    // Accepted edits are written before the command is queued; after a refusal the command is
    // still queued.
    if (TestChange()) SaveKeys();
    (void)CmdSendTastiera();  // a refusal is the builder's to tell
}

void frmTastiera::cmdClearMacro_Click() { lstKeyMacro->clear(); }

void frmTastiera::cmdSendMacro_Click() {
    // Collects codes in the order they were recorded. They do not depend on the type or level
    // shown now, so a macro may span both levels.
    std::vector<int> codes;
    for (int i = 0; i < lstKeyMacro->count(); ++i) codes.push_back(lstKeyMacro->item(i)->data(Qt::UserRole).toInt());
    (void)CmdSendKeyMacro(codes);  // a full queue refuses it: nothing more to do
}

// Closing asks the same question as a change of type or level.
void frmTastiera::UnloadSave() {
    if (TestChange()) SaveKeys();
}

}  // namespace corvadet::ui
