/*
 * Builds and runs a modal window in which ticked tables and option groups are copied between
 * registers, or queued for loading or sending. ShowProgWindow creates it; Load sets captions and
 * calls InitForm, which restores the ticks from config.ini, and after that a changed tick is
 * written back at once. Copy, load and send each start from the set TakingPart returns, and the
 * rows of ProgBoxes supply the load and send functions by box index. Copying leaves the window
 * open, while loading and sending close it first and keep gbGlobProgRun set while they queue.
 */
#include "ui/main/frmprog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runstate.h"
#include "link/cassaload.h"
#include "link/cmdreport.h"
#include "link/runstart.h"
#include "platform/profile.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/cashcopy.h"

namespace corvadet::ui {

namespace {

constexpr int kBoxColumns = 2;

// The same key names the box's caption in the language file and its tick in config.ini. The number
// is padded to two digits: box 3 gives "chkEna03".
std::string BoxKey(int box) {
    char key[16];
    std::snprintf(key, sizeof key, "chkEna%02d", box);
    return key;
}

std::string GlobProgText(const char* key) { return GetLangText("GlobProg", key); }

// Three boxes depend on the register type or the configuration level. With cash type "VORTENA"
// outside the Vek family, for example, box 27 is shown and box 28 is not.
bool BoxShown(int box) {
    const ConfigLevel& level = ConfigLevel::Instance();
    const bool vek = IsVekFamily();
    if (box == 27) return level.CashType() == "VORTENA" || level.CashType() == "BRANDOLET" || vek;
    if (box == 28) return vek;
    if (box == 24) return level.GetClientGroupsEnable();
    return true;
}

// A negative first entry in gate.any marks a row without a gate, which is enabled without asking
// Open().
bool Enabled(const ProgBox& row) { return row.gate.any[0] < 0 || row.gate.Open(); }

}  // namespace

frmProg::frmProg(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow) {
    setModal(true);
    auto* boxes = new QGridLayout;
    // Rounded up, so an odd count leaves the last column one short. 29 boxes would give 15 rows,
    // with box 14 at the foot of the first column and box 15 at the head of the second.
    const int rows = (kProgBoxes + kBoxColumns - 1) / kBoxColumns;
    for (int i = 0; i < kProgBoxes; ++i) {
        chkEna[i] = new QCheckBox(this);
        boxes->addWidget(chkEna[i], i % rows, i / rows);
        // toggled, unlike clicked, also fires when code changes a tick, so the changes made by
        // cmdSelectAll_Click are saved as well.
        connect(chkEna[i], &QCheckBox::toggled, this, [this, i] { chkEna_Click(i); });
    }

    frameCopy = new QGroupBox(this);
    auto* copy = new QGridLayout(frameCopy);
    lblFrom = new QLabel(frameCopy);
    ComboCopyFrom = new QComboBox(frameCopy);
    lblTo = new QLabel(frameCopy);
    copy->addWidget(lblFrom, 0, 0);
    copy->addWidget(ComboCopyFrom, 0, 1, 1, 3);
    copy->addWidget(lblTo, 1, 0);
    for (int i = 0; i < kRegisters; ++i) {
        txtCash[i] = new QLabel(QString::number(i + 1), frameCopy);
        ChkCopyTo[i] = new QCheckBox(frameCopy);
        txtCash[i]->setBuddy(ChkCopyTo[i]);
        ChkCopyTo[i]->setAccessibleName(txtCash[i]->text());
        // Two blocks of eight rows, each a number column and a tick column, below the two rows for
        // source and heading. Register 11 has i = 10 and lands in row 4, columns 2 and 3. The
        // blocks end at row 9, so the buttons start at row 10.
        copy->addWidget(txtCash[i], 2 + i % 8, (i / 8) * 2);
        copy->addWidget(ChkCopyTo[i], 2 + i % 8, (i / 8) * 2 + 1);
    }
    // Created in the order they stand, which is the order Tab takes.
    cmdSelectAllCash = new QPushButton(frameCopy);
    cmdSelectNoCash = new QPushButton(frameCopy);
    cmdCopy = new QPushButton(frameCopy);
    copy->addWidget(cmdSelectAllCash, 10, 0, 1, 2);
    copy->addWidget(cmdSelectNoCash, 10, 2, 1, 2);
    copy->addWidget(cmdCopy, 11, 0, 1, 4);
    copy->setRowStretch(12, 1);

    cmdSelectAll = new QPushButton(this);
    cmdSelectNone = new QPushButton(this);
    cmdLoad = new QPushButton(this);
    cmdSend = new QPushButton(this);
    cmdEnd = new QPushButton(this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSelectAll, cmdSelectNone}) buttons->addWidget(button);
    buttons->addStretch(1);
    for (QPushButton* button : {cmdLoad, cmdSend, cmdEnd}) buttons->addWidget(button);

    auto* top = new QHBoxLayout;
    top->addLayout(boxes, 1);
    top->addWidget(frameCopy);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);

    // No button is pressed by Return: copy, load and send run without a
    // question, so only a deliberate press (Space or a click) starts them.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    lblFrom->setBuddy(ComboCopyFrom);
    lblTo->setBuddy(ChkCopyTo[0]);

    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(false); });
    connect(cmdSelectAllCash, &QPushButton::clicked, this, [this] { cmdSelectAllCash_Click(true); });
    connect(cmdSelectNoCash, &QPushButton::clicked, this, [this] { cmdSelectAllCash_Click(false); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    // Leaving this way undoes nothing: changed ticks are already in config.ini.
    connect(cmdEnd, &QPushButton::clicked, this, [this] { reject(); });
}

void frmProg::Load() {
    SetAppearance(*this, 0);
    SetWindowCaption(*this, GlobProgText("caption"));
    SetCaption(*cmdLoad, GlobProgText("cload"));
    SetCaption(*cmdSend, GlobProgText("csend"));
    SetCaption(*cmdEnd, GlobProgText("cend"));
    InitForm();
    // The size depends on the captions and on which boxes InitForm hid, and centring depends on
    // the size, so these steps keep this order.
    adjustSize();
    CentreOver(*this, nullptr);
}

void frmProg::InitForm() {
    // Restoring a tick fires toggled; while this is false, chkEna_Click does not write the value
    // back to the file it was just read from.
    initialised_ = false;
    for (int i = 0; i < kProgBoxes; ++i) {
        SetCaption(*chkEna[i], GetLangText("GlobProg", BoxKey(i)));
        // The boxes know only ticked and unticked: anything but "1" is unticked.
        chkEna[i]->setChecked(profile::GetString(BaseConfigIni(), "GlobProg", BoxKey(i), "0") == "1");
        // A box is only ever hidden here, not shown again. That is enough because ShowProgWindow
        // builds a new window for each opening.
        if (!BoxShown(i)) chkEna[i]->hide();
    }
    SetCaption(*frameCopy, GlobProgText("copycaption"));
    SetCaption(*lblFrom, GetLangText("Comandi", "9"));
    SetCaption(*lblTo, GetLangText("Comandi", "10"));
    SetCaption(*cmdCopy, GlobProgText("cCopy"));
    SetCaption(*cmdSelectAll, GlobProgText("cAllSel"));
    SetCaption(*cmdSelectNone, GlobProgText("cNoSel"));
    SetCaption(*cmdSelectAllCash, GlobProgText("cAllCash"));
    SetCaption(*cmdSelectNoCash, GlobProgText("cNoCash"));

    ComboCopyFrom->clear();
    for (int i = 0; i < kRegisters; ++i) {
        const bool configured = gaCasse[static_cast<std::size_t>(i)].bConfigured;
        txtCash[i]->setEnabled(configured);
        ChkCopyTo[i]->setEnabled(configured);
        ChkCopyTo[i]->setChecked(false);
        if (!configured) continue;
        ComboCopyFrom->addItem(QString::number(i + 1));
        // nCassaSel counts from 0 and the list shows numbers from 1, leaving out registers not
        // configured. With 1, 3 and 4 configured and nCassaSel at 2, the item "3" is selected at
        // list index 1. If the selected register is not configured, the first item stays current.
        if (i == gLink.nCassaSel) ComboCopyFrom->setCurrentIndex(ComboCopyFrom->count() - 1);
    }
    // A box behind a closed gate is greyed but keeps its tick, and so its saved value; TakingPart
    // leaves it out.
    for (int i = 0; i < kProgBoxes; ++i) chkEna[i]->setEnabled(Enabled(ProgBoxes()[static_cast<std::size_t>(i)]));
    initialised_ = true;
}

void frmProg::chkEna_Click(int box) {
    if (!initialised_) return;
    profile::WriteString(BaseConfigIni(), "GlobProg", BoxKey(box), chkEna[box]->isChecked() ? "1" : "0");
}

ProgTicks frmProg::TakingPart() const {
    ProgTicks ticks{};
    for (int i = 0; i < kProgBoxes; ++i)
        ticks[static_cast<std::size_t>(i)] = chkEna[i]->isChecked() && chkEna[i]->isEnabled();
    return ticks;
}

void frmProg::cmdSelectAll_Click(bool tick) {
    for (QCheckBox* box : chkEna) {
        // Disabled boxes are passed over, so their saved ticks survive both buttons.
        if (box->isEnabled()) box->setChecked(tick);
    }
}

void frmProg::cmdSelectAllCash_Click(bool tick) {
    for (QCheckBox* box : ChkCopyTo) {
        if (box->isEnabled()) box->setChecked(tick);
    }
}

void frmProg::cmdCopy_Click() {
    bool numbered = false;
    // Read from the text, since the list index is not the register number once a register is left
    // out. With no register configured the text is empty, the conversion fails and nothing is
    // copied.
    const int source = ComboCopyFrom->currentText().toInt(&numbered);
    if (!numbered) return;
    std::vector<int> destinations;
    for (int i = 0; i < kRegisters; ++i) {
        if (ChkCopyTo[i]->isChecked()) destinations.push_back(i + 1);
    }
    // One copier serves all the boxes, so the question after the loop, whether the current
    // register was written to, covers the whole copy.
    CashCopier copier(source, destinations);
    const ProgTicks ticks = TakingPart();
    for (int box = 0; box < kProgBoxes; ++box) {
        if (ticks[static_cast<std::size_t>(box)]) CopyBox(box, copier, ticks);
    }
    // The capability record goes along.
    if (IsVekFamily()) {
        // This copy hangs on no tick: for the Vek family it is made even when no box takes part.
        copier.NextBox();
        copier.CashCopy("VEKCassa.txt");
    }
    // The current register's settings are live in memory: reloaded, or its next
    // save would write the old values back.
    if (copier.CopiedIntoCurrent()) LoadCassaConf(false);
}

void frmProg::cmdLoad_Click() {
    // A snapshot of the ticks, handed whole to each load function so that it can take the other
    // boxes into account.
    const ProgTicks ticks = TakingPart();
    accept();
    ClearRxFlags();
    // Set only while the load functions run. A return added before the reset below would leave it
    // set after the window has gone.
    gbGlobProgRun = true;
    for (int box = 0; box < kProgBoxes; ++box) {
        const auto& load = ProgBoxes()[static_cast<std::size_t>(box)].load;
        // Each box is a table of its own: one that queued nothing (its builder
        // has told why) does not hold back the others.
        if (ticks[static_cast<std::size_t>(box)] && load != nullptr) (void)load(ticks);
    }
    gbGlobProgRun = false;
}

void frmProg::cmdSend_Click() {
    const ProgTicks ticks = TakingPart();
    accept();
    ClearRxFlags();
    gbGlobProgRun = true;
    // No register to serve: nothing is queued, not even the closure.
    (void)QueueNewRun([&] {
        // The closure is queued once, ahead of the first box taking part, and not at all when
        // there is none. With boxes 3 and 7 ticked the order is closure, send of 3, send of 7.
        bool started = false;
        for (int box = 0; box < kProgBoxes; ++box) {
            if (!ticks[static_cast<std::size_t>(box)]) continue;
            if (!started) {
                started = true;
                (void)CmdSendChiusura(RegisterStep::kStartRun);
                // Queued before the first send of the run, wherever the VAT table's own row
                // stands, so that the clearing cannot follow the new table.
                if (ticks[kBoxVatTable]) (void)CmdClearVatTable();
            }
            const auto& send = ProgBoxes()[static_cast<std::size_t>(box)].send;
            if (send != nullptr) (void)send(ticks);  // as for the load
        }
    });
    gbGlobProgRun = false;
}

void ShowProgWindow(QWidget* mainWindow) {
    // A local object is enough because the call lasts as long as the window. Nothing is carried
    // over in memory; the next opening takes its ticks from config.ini.
    frmProg window(mainWindow);
    window.Load();
    RunModal(window);
}

}  // namespace corvadet::ui
