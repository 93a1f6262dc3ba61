/*
 * Lets the user edit two tables of numbered names, the department groups and the statistics
 * groups, and queue their load and send. Two EntryPane objects, rep_ and sta_, do the reading,
 * showing and saving; RepData and StaData tell them which record functions, chooser and field to
 * use. A pick in a list goes through Pick, which saves the group being left. Saving, sending and
 * closing go through SaveConf, which takes record numbers made from the list positions.
 * Statistics() decides whether the second half is filled, loaded and sent.
 */
#include "ui/items/frmgrprep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "27";
constexpr int kLabels = 4;
constexpr std::string_view kStatisticsModel = "VORTENA";

using G = NumNomeRec;

// The row holds no pointer to the box but its object name, so a rename in BuildFrames has to be
// made here as well.
const FieldBinding kRepRows[] = {
    {.control = "txtP131", .field = G::name, .kind = FieldKind::kText, .trim = true, .descrKind = 10},
};
const FieldBinding kStaRows[] = {
    {.control = "txtP133", .field = G::name, .kind = FieldKind::kText, .trim = true, .descrKind = 11},
};

// A half's failure names its frame and the group as its list shows it.
EntryPaneData RepData() {
    return {.layout = &G::kLayout,
            .rows = kRepRows,
            .chooserName = "cbxGrpRep",
            .numberField = G::number,
            .nounSection = kSection,
            .nounKey = "Frame3",
            .nounNamesItem = true,
            .tableFile = kFileGrpRep,
            .read = ReadRecord(GetGrpRep),
            .write = WriteRecord(SaveGrpRep),
            .count = [] { return gnNumGrpRep; }};
}

EntryPaneData StaData() {
    return {.layout = &G::kLayout,
            .rows = kStaRows,
            .chooserName = "cbxGrpSta",
            .numberField = G::number,
            .nounSection = kSection,
            .nounKey = "Frame1",
            .nounNamesItem = true,
            .tableFile = kFileGrpSta,
            .read = ReadRecord(GetGrpSta),
            .write = WriteRecord(SaveGrpSta),
            .count = [] { return gnNumGrpSta; }};
}

// A half's entry for the group number of its list (0: none).
std::string EntryOf(int n) { return n != 0 ? Format(n, "0") : std::string(); }

}  // namespace

// The panes are built before the body, because BuildFrames takes the two choosers from them.
frmGrpRep::frmGrpRep()
    : EditorWindow({.section = kSection}), rep_(*this, *this, RepData()), sta_(*this, *this, StaData()) {
    SetBody(BuildFrames());
    // A pick by the user runs the click; refilling a list does not.
    connect(cbxGrpRep, &QComboBox::activated, this, [this] { cbxGrpRep_Click(); });
    connect(cbxGrpSta, &QComboBox::activated, this, [this] { cbxGrpSta_Click(); });
    SetTabOrder({cbxGrpRep, txtP131, cbxGrpSta, txtP133, cmdLoad, cmdSave, cmdSend});
}

QWidget* frmGrpRep::BuildFrames() {
    auto* frames = new QWidget;
    Frame3 = new QGroupBox(frames);
    Frame1 = new QGroupBox(frames);
    // Labels 0 and 1 head the department half, 2 and 3 the statistics half; half() and InitForm
    // count on this order.
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(i < 2 ? Frame3 : Frame1));
    cbxGrpRep = rep_.Chooser();
    cbxGrpRep->setParent(Frame3);
    txtP131 = NamedBox(Frame3, "txtP131");
    cbxGrpSta = sta_.Chooser();
    cbxGrpSta->setParent(Frame1);
    txtP133 = NamedBox(Frame1, "txtP133");

    // Lays out one frame: two labels in row 0, the chooser and the name box under them in row 1.
    // For Frame1, firstLabel is 2, so labels 2 and 3 are used. The name column takes the spare
    // width.
    auto half = [this](QGroupBox* frame, int firstLabel, QComboBox* chooser, QLineEdit* name) {
        chooser->setMinimumContentsLength(3);
        Label1[static_cast<std::size_t>(firstLabel)]->setBuddy(chooser);
        Label1[static_cast<std::size_t>(firstLabel + 1)]->setBuddy(name);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(Label1[static_cast<std::size_t>(firstLabel)], 0, 0);
        grid->addWidget(Label1[static_cast<std::size_t>(firstLabel + 1)], 0, 1);
        grid->addWidget(chooser, 1, 0);
        grid->addWidget(name, 1, 1);
        grid->setColumnStretch(1, 1);
    };
    half(Frame3, 0, cbxGrpRep, txtP131);
    half(Frame1, 2, cbxGrpSta, txtP133);

    auto* column = new QVBoxLayout(frames);
    column->addWidget(Frame3);
    column->addWidget(Frame1);
    column->addStretch(1);
    return frames;
}

bool frmGrpRep::Statistics() const { return ConfigLevel::Instance().CashType() == kStatisticsModel; }

void frmGrpRep::InitForm() {
    EditorWindow::InitForm();
    // Both halves head their columns with the same two texts.
    for (int i = 2; i < kLabels; ++i) {
        QLabel& label = *Label1[static_cast<std::size_t>(i)];
        // i = 2 reads key "1" and i = 3 reads key "2".
        const std::string text = GetLangText(kSection, std::to_string(i - 1));
        SetCaption(label, text);
        label.setVisible(!text.empty());  // the frame hid it for its own key
    }
    rep_.InitControls(kSection);
    sta_.InitControls(kSection);
    ShowCaption(*Frame3, GetLangText(kSection, "Frame3"));
    ShowCaption(*Frame1, GetLangText(kSection, "Frame1"));
}

void frmGrpRep::ShowConf() {
    // Record 1 is listed as "0" and record 2 as "1". The save calls do not use these texts: they
    // count on the list position plus one being the record number.
    rep_.FillChooser([](const TableRecord& rec) { return Format(rec.Value(G::number) - 1, "0"); });
    rep_.ShowNone();
    if (Statistics()) {
        sta_.FillChooser([](const TableRecord& rec) { return Format(rec.Value(G::number), "0"); });
        sta_.ShowNone();
    } else {
        // The statistics chooser is not filled on this path, so its index stays -1 and the save
        // calls pass 0 for this half.
        Frame1->setEnabled(false);
        Frame1->hide();
    }
}

// The callback gives nothing back to the pane, so a failed save does not hold back the pick.
void frmGrpRep::Pick(EntryPane& half) {
    half.Pick([&half](const std::string& left) { (void)half.Save(true, left); });  // a failure is in the status bar
}

void frmGrpRep::cbxGrpRep_Click() { Pick(rep_); }

void frmGrpRep::cbxGrpSta_Click() { Pick(sta_); }

// Takes record numbers, not list texts: the department item "0" is saved with nGrpRep = 1.
bool frmGrpRep::SaveConf(bool bAsk, int nGrpRep, int nGrpSta) {
    bool ok = rep_.Save(bAsk, EntryOf(nGrpRep));
    // The save stands left of && so that it runs even when the first half failed; the other order
    // would skip it.
    ok = sta_.Save(bAsk, EntryOf(nGrpSta)) && ok;
    return ok;
}

// With nothing chosen currentIndex() is -1, which gives 0 and so an empty entry for that half.
void frmGrpRep::cmdSave_Click() { (void)SaveConf(false, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1); }

void frmGrpRep::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    // The save comes before the builders, and a failed one ends the send with nothing queued.
    if (!SaveConf(true, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1)) return;
    // The statistics groups go only behind the department groups; a builder
    // that queues nothing tells why itself.
    if (CmdSendGrpRep() && Statistics()) (void)CmdSendGrpSta();
}

void frmGrpRep::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    if (CmdLoadGrpRep() && Statistics()) (void)CmdLoadGrpSta();  // as for the send
}

// Asks about a change in either half. The result is dropped, so a failed write is not reported to
// the caller.
void frmGrpRep::UnloadSave() { (void)SaveConf(true, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1); }

}  // namespace corvadet::ui
