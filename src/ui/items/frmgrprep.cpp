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
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "27";
constexpr int kLabels = 4;
constexpr std::string_view kStatisticsModel = "VORTENA";

using G = NumNomeRec;

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumContentsLength(3);
    return list;
}

QLineEdit* Box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

frmGrpRep::frmGrpRep()
    : EditorWindow({.section = kSection}),
      rep_(GetGrpRep, SaveGrpRep, kFileGrpRep, &gnNumGrpRep, 0, "Frame3"),
      sta_(GetGrpSta, SaveGrpSta, kFileGrpSta, &gnNumGrpSta, 1, "Frame1") {
    SetBody(BuildFrames());
    rep_.chooser = cbxGrpRep;
    rep_.name = txtP131;
    sta_.chooser = cbxGrpSta;
    sta_.name = txtP133;
    // A pick by the user runs the click; refilling a list does not.
    connect(cbxGrpRep, &QComboBox::activated, this, [this] { cbxGrpRep_Click(); });
    connect(cbxGrpSta, &QComboBox::activated, this, [this] { cbxGrpSta_Click(); });
    SetTabOrder({cbxGrpRep, txtP131, cbxGrpSta, txtP133, cmdLoad, cmdSave, cmdSend});
}

QWidget* frmGrpRep::BuildFrames() {
    auto* frames = new QWidget;
    Frame3 = new QGroupBox(frames);
    Frame1 = new QGroupBox(frames);
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(i < 2 ? Frame3 : Frame1));
    cbxGrpRep = List(Frame3, "cbxGrpRep");
    txtP131 = Box(Frame3, "txtP131");
    cbxGrpSta = List(Frame1, "cbxGrpSta");
    txtP133 = Box(Frame1, "txtP133");

    auto half = [this](QGroupBox* frame, int firstLabel, QComboBox* chooser, QLineEdit* name) {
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
        const std::string text = GetLangText(kSection, std::to_string(i - 1));
        SetCaption(label, text);
        label.setVisible(!text.empty());  // the frame hid it for its own key
    }
    const ConfigLevel& level = ConfigLevel::Instance();
    SetTypingLimit(*txtP131, level.GetMaxDescrLen(10));
    SetTypingLimit(*txtP133, level.GetMaxDescrLen(11));
    ShowCaption(*Frame3, GetLangText(kSection, rep_.frame));
    ShowCaption(*Frame1, GetLangText(kSection, sta_.frame));
}

void frmGrpRep::ShowConf() {
    Fill(rep_);
    if (Statistics()) {
        Fill(sta_);
    } else {
        Frame1->setEnabled(false);
        Frame1->hide();
    }
}

void frmGrpRep::Fill(Half& half) {
    half.chooser->clear();
    for (std::int16_t n = 1; n <= *half.count; ++n) {
        if (!half.read(n, half.rec)) break;  // the groups read so far
        half.chooser->addItem(ToQt(Format(half.rec.Value(G::number) - 1 + half.listedFrom, "0")));
    }
    Show(half, 0);
}

void frmGrpRep::Show(Half& half, int n) {
    if (n != 0 && half.read(static_cast<std::int16_t>(n), half.rec)) {
        half.current = n;
        half.stored = half.rec;
        ShowBoxText(*half.name, half.rec.GetTrimmed(G::name));
        return;
    }
    // Nothing chosen, or a group that cannot be read: none is current, so
    // nothing is written over it.
    half.current = 0;
    half.chooser->setCurrentIndex(-1);
    ShowBoxText(*half.name, "");
}

void frmGrpRep::Pick(Half& half) {
    if (half.current != 0) (void)Save(half, true, half.current);  // a failed write is in the status bar
    Show(half, half.chooser->currentIndex() + 1);
}

void frmGrpRep::cbxGrpRep_Click() { Pick(rep_); }

void frmGrpRep::cbxGrpSta_Click() { Pick(sta_); }

bool frmGrpRep::Save(Half& half, bool bAsk, int n) {
    half.snapshot = half.stored;
    (void)half.rec.SetNumber(G::number, n);  // 1 to a count of at most 99 groups
    half.rec.Set(G::name, Trim(FromQt(half.name->text())));
    if (bAsk) TestChange(half);
    if (!half.write(static_cast<std::int16_t>(n), half.rec)) {
        ShowStatusText(GetLangText(kSection, half.frame) + " " + FromQt(half.chooser->itemText(n - 1)),
                       GetLangText("Errori", "filewrite") + " " + std::string(half.file));
        return false;
    }
    half.stored = half.rec;
    return true;
}

void frmGrpRep::TestChange(Half& half) {
    const bool differs = half.rec.Get(G::number) != half.snapshot.Get(G::number) ||
                         half.rec.Get(G::name) != half.snapshot.Get(G::name);
    if (differs && !AskSaveChanges()) half.rec = half.snapshot;
}

bool frmGrpRep::SaveConf(bool bAsk, int nGrpRep, int nGrpSta) {
    bool ok = true;
    if (nGrpRep != 0) ok = Save(rep_, bAsk, nGrpRep) && ok;
    if (nGrpSta != 0) ok = Save(sta_, bAsk, nGrpSta) && ok;
    return ok;
}

void frmGrpRep::cmdSave_Click() {
    (void)SaveConf(false, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1);
}

void frmGrpRep::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if (!SaveConf(true, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1)) return;
    // The statistics groups go only behind the department groups; a builder
    // that queues nothing tells why itself.
    if (CmdSendGrpRep() && Statistics()) (void)CmdSendGrpSta();
}

void frmGrpRep::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    if (CmdLoadGrpRep() && Statistics()) (void)CmdLoadGrpSta();  // as for the send
}

void frmGrpRep::UnloadSave() {
    (void)SaveConf(true, cbxGrpRep->currentIndex() + 1, cbxGrpSta->currentIndex() + 1);
}

}  // namespace corvadet::ui
