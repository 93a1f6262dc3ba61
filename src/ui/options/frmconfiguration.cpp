/*
 * Shows the table sizes of a register's memory partition beside the sizes last saved, and makes
 * the folder's tables follow them. The current sizes live in the shared gVEKCassaConfig, reached
 * through PartitionMembers; aObjNumSaved keeps the copy that Load takes and against which changes
 * are measured. SaveConfig either takes the new sizes, making the changed tables anew, or puts the
 * saved ones back, and in both cases writes the outcome to the file and shows it.
 */
#include "ui/options/frmconfiguration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/failure.h"
#include "core/langtext.h"
#include "core/status.h"
#include "link/cmdload.h"
#include "platform/profile.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmConfiguration";
// The first firmware release that reports its memory partition.
constexpr std::string_view kFirstRelease = "R05037300";
constexpr int kLampSize = 14;
// The sixteen sizes fill two blocks of eight rows.
constexpr int kRowsPerColumn = 8;

// Returns a reference into the shared record, so assigning to Member(i) changes gVEKCassaConfig
// itself.
NumRange& Member(std::size_t i) { return gVEKCassaConfig.*PartitionMembers()[i].range; }

QString Name(std::string_view prefix, std::string_view table) { return ToQt(std::string(prefix) + std::string(table)); }

}  // namespace

const QColor frmConfiguration::kSameColour = QColor(0, 255, 0);
const QColor frmConfiguration::kChangedColour = QColor(255, 0, 0);

frmConfigurationLamp::frmConfigurationLamp(QWidget* parent) : QWidget(parent) { setFixedSize(kLampSize, kLampSize); }

void frmConfigurationLamp::SetColour(const QColor& colour) {
    colour_ = colour;
    update();
}

QSize frmConfigurationLamp::sizeHint() const { return {kLampSize, kLampSize}; }

void frmConfigurationLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(colour_);
    // One pixel is left free on all sides so that the outline is not cut off at the widget's edge.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ShowConf is kept out of the base Load because it compares with aObjNumSaved, which Load fills
// only after the base has run.
frmConfiguration::frmConfiguration()
    : EditorWindow(
          Options{.section = kSection, .showConfOnLoad = false, .titleSection = kSection, .titleKey = kSection}) {
    SetBody(BuildFrames());
    cmdSend->hide();  // the sizes are the register's: nothing to send
    SetTabOrder({cmdLoad, cmdSave});
}

QWidget* frmConfiguration::BuildFrames() {
    auto* frames = new QWidget;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        const std::string_view table = PartitionMembers()[i].table;
        lbl[i] = new QLabel(frames);
        lbl[i]->setObjectName(Name("lbl", table));
        txt[i] = NamedBox(frames, std::string("txt") + std::string(table));
        txt[i]->setFixedWidth(Px(1500));
        sh[i] = new frmConfigurationLamp(frames);
        sh[i]->setObjectName(Name("sh", table));
        lbl[i]->setBuddy(txt[i]);
        // Member 9 goes to row 1 of the second block: label in column 4, box in 5, lamp in 6.
        // Column 3 is the gap between the blocks and column 7 takes the spare width.
        const int row = static_cast<int>(i) % kRowsPerColumn;
        const int column = static_cast<int>(i) / kRowsPerColumn * 4;
        grid->addWidget(lbl[i], row, column);
        grid->addWidget(txt[i], row, column + 1);
        grid->addWidget(sh[i], row, column + 2);
    }
    grid->setColumnMinimumWidth(3, Px(300));
    grid->setColumnStretch(7, 1);
    auto* column = new QVBoxLayout(frames);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmConfiguration::Load() {
    EditorWindow::Load();  // SetFormCaptions and InitForm
    // Must come before ShowConf, which would otherwise mark sizes as changed against an empty
    // copy.
    for (std::size_t i = 0; i < kPartitionMembers; ++i) aObjNumSaved[i] = Member(i);
    ShowConf();
}

void frmConfiguration::SetFormCaptions() {
    SetWindowCaption(*this, GetLangText(kSection, kSection));
    SetCaptionsByName(*this, kSection, false);
}

void frmConfiguration::InitForm() {
    SetFormCaptions();
    // The boxes only display: nothing typed here can reach the record.
    for (QLineEdit* box : txt) box->setEnabled(false);
    bool open = CheckCassaAttiva();
    if (open) {
        const std::string& release = gaCasse[static_cast<std::size_t>(gnCassaAttiva)].strVersion;
        // The comparison is by text, and an empty version leaves Load and Save disabled.
        open = !release.empty() && release >= kFirstRelease;
    }
    cmdLoad->setEnabled(open);
    cmdSave->setEnabled(open);
}

void frmConfiguration::ShowConf() {
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        const std::int32_t now = Member(i).lngCurVal;
        const std::int32_t saved = aObjNumSaved[i].lngCurVal;
        std::string text = std::to_string(now);
        // A current 500 against a saved 300 is shown as "500 (300)" with the red lamp; equal sizes
        // show the one number and green.
        if (now != saved) text += " (" + std::to_string(saved) + ")";
        txt[i]->setText(ToQt(text));
        sh[i]->SetColour(now != saved ? kChangedColour : kSameColour);
    }
}

// The first difference is enough to ask, so the question comes once however many sizes changed.
// With no difference the result is false without a question.
bool frmConfiguration::TestChange() {
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        if (Member(i).lngCurVal != aObjNumSaved[i].lngCurVal) return AskSaveChanges();
    }
    return false;
}

void frmConfiguration::cmdLoad_Click() {
    (void)CmdLoadConfig();  // a refusal is the builder's to tell
}

void frmConfiguration::cmdSave_Click() { (void)SaveConfig(false); }

void frmConfiguration::UnloadSave() { (void)SaveConfig(true); }

void frmConfiguration::RestoreSaved() {
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        // The whole range goes back, not only its current value.
        Member(i) = aObjNumSaved[i];
        // The end of the load's run selected the register again, whose counts
        // then came from the sizes loaded: they follow the sizes put back.
        SetPartitionCount(PartitionMembers()[i], Member(i).lngCurVal);
    }
}

bool frmConfiguration::SaveConfig(bool ask) {
    // The buttons carry the decision InitForm made; with either one disabled nothing is made anew,
    // restored or written.
    if (!cmdLoad->isEnabled() || !cmdSave->isEnabled()) {
        ShowConf();
        ShowStatusMsg("", "");
        return false;
    }
    // A size its table's count cannot hold is refused before anything is asked
    // or made anew: the folder keeps the sizes it has.
    bool fits = true;
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        fits = fits && PartitionSizeFits(PartitionMembers()[i], Member(i).lngCurVal);
    }
    // The order matters: sizes that do not fit are never asked about, and without ask they are
    // taken without a question.
    const bool taken = fits && (!ask || TestChange());
    if (taken) {
        // Must run before the saved copies are renewed, since it finds the changed tables by
        // comparing with them.
        MakeTablesAnew();
        for (std::size_t i = 0; i < kPartitionMembers; ++i) aObjNumSaved[i] = Member(i);
    } else {
        RestoreSaved();
    }
    WriteSizes();
    ShowConf();
    ShowStatusMsg("", "");
    // Comes last because the clearing of the status line above would wipe it out.
    if (!fits) ShowStatusMsg("9", "3");
    return taken;
}

void frmConfiguration::MakeTablesAnew() {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        // A rank of -1 means no table files: a changed Tavoli is recorded in the file but makes
        // nothing anew.
        if (PartitionMembers()[i].recreateRank >= 0 && Member(i).lngCurVal != aObjNumSaved[i].lngCurVal) {
            changed.push_back(i);
        }
    }
    // The indexes were gathered in record order, where Macro (3) stands before Operatori (6); by
    // rank Operatori (0) comes before Macro (2).
    std::sort(changed.begin(), changed.end(), [](std::size_t a, std::size_t b) {
        return PartitionMembers()[a].recreateRank < PartitionMembers()[b].recreateRank;
    });
    for (std::size_t i : changed) {
        const frmConfigurationMember& member = PartitionMembers()[i];
        // The size fits its count: PartitionSizeFits has said so.
        SetPartitionCount(member, Member(i).lngCurVal);
        for (void (*create)() : member.creators) {
            if (create == nullptr) continue;
            if (beforeCreator) beforeCreator(create);
            create();
        }
    }
}

void frmConfiguration::WriteSizes() {
    std::vector<profile::KeyWrite> writes;
    for (std::size_t i = 0; i < kPartitionMembers; ++i) {
        writes.push_back(
            {"Config", std::string(PartitionMembers()[i].name) + ".lngCurVal", std::to_string(Member(i).lngCurVal)});
    }
    if (!profile::WriteStrings(VEKCassaFile(), writes)) ReportUnwrittenFile("VEKCassa.txt");
}

}  // namespace corvadet::ui
