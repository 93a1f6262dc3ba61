#include "ui/people/frmgclienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "core/cassalist.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmddelete.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/registercheck.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "ClientGroups";
constexpr int kRangeDigits = 3;

using R = ClientGroupFileRec;

const FieldBinding kRows[] = {
    {.control = "txtGroupDesc1", .field = R::description, .kind = FieldKind::kText, .trim = true, .maxLength = 21},
};

// The group shown is always the group of its entry: a record past the end of
// a short file, or one that names another group, is read as this group's, so
// that a save never lands on another group's record.
EntryRead ReadGroup(ClientGroupsM& groups) {
    return [&groups](std::string_view entry, TableRecord& rec) {
        const std::optional<std::int16_t> n = EntryNumber(entry);
        ClientGroupRec group;
        if (!n || !groups.GetGroup(*n, group)) return false;
        rec.Assign({});
        (void)rec.SetNumber(R::code, *n);
        rec.Set(R::description, group.description);
        rec.SetLineEnd();
        return true;
    };
}

EntryWrite WriteGroup(ClientGroupsM& groups) {
    return [&groups](std::string_view entry, const TableRecord& rec) {
        return groups.SetGroup({std::string(entry), std::string(rec.Get(R::description))});
    };
}

// `groups`: the window's own group file, named at Load.
TableEditorData Data(ClientGroupsM& groups) {
    return {.window = {.section = kSection,
                       .rangePanel = true,
                       .count = &gnNumClientGroups,
                       .titleSection = "Nodi",
                       .titleKey = "gclienti"},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxClientGroup",
                      .numberField = R::code,
                      .tableFile = kFileClientG,
                      .read = ReadGroup(groups),
                      .write = WriteGroup(groups),
                      .listRecords = true},
            .buttonsOnShown = true};
}

// One to three digits naming a group.
bool IsGroupText(const std::string& text) {
    if (text.empty() || text.size() > kRangeDigits) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const int n = std::stoi(text);
    return n >= 1 && n <= gnNumClientGroups;
}

}  // namespace

frmGClienti::frmGClienti() : TableEditor(Data(objGroups_)) {
    SetBody(BuildFrames());
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    txtFrom->setMaxLength(kRangeDigits);
    txtTo->setMaxLength(kRangeDigits);
    const std::vector<QWidget*> order = {Chooser(), txtGroupDesc1, chkAll,  cmdFrom, txtFrom, cmdTo,
                                         txtTo,     cmdDel,        cmdLoad, cmdSave, cmdSend};
    SetTabOrder(order);
}

QWidget* frmGClienti::BuildFrames() {
    auto* frames = new QWidget;
    lblGroupCode = NamedLabel(frames, "lblGroupCode");
    lblGroupDesc1 = NamedLabel(frames, "lblGroupDesc1");
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(4);
    txtGroupDesc1 = NamedBox(frames, "txtGroupDesc1", Px(4500));
    txtGroupDesc1->setMinimumWidth(Px(3000));
    cmdDel = NamedButton(this, "cmdDel");
    AddRangeButton(cmdDel);

    auto* grid = new QGridLayout;
    AddLabelled(*grid, 0, 0, lblGroupCode, Chooser());
    AddLabelled(*grid, 1, 0, lblGroupDesc1, txtGroupDesc1);
    grid->setAlignment(Chooser(), Qt::AlignLeft);
    grid->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmGClienti::Load() {
    objGroups_.SetFile(gCassaDir / kFileClientG, true);
    TableEditor::Load();
}

void frmGClienti::InitForm() {
    TableEditor::InitForm();
    SetCaption(*cmdDel, GetLangText(kSection, "Delete"));
    SetCaption(*chkAll, GetLangText(kSection, "all"));
    SetCaption(*lblGroupCode, GetLangText(kSection, "ClientGroup"));
    SetCaption(*lblGroupDesc1, GetLangText(kSection, "GroupDesc1"));
    // The whole table until the user clears "all".
    chkAll->setChecked(true);
    chkAll_Click();
}

void frmGClienti::cmdLoad_Click() {
    if (!CheckCassaAttiva()) return;
    // The group shown is dropped unsaved: the table is coming in.
    ShowNone();
    (void)QueueLoad(1, gnNumClientGroups);
}

void frmGClienti::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    // The register would get the file without the group shown: nothing goes.
    if (!SaveConf(true, CurrentEntry())) return;
    ShowNone();
    (void)QueueSend(1, gnNumClientGroups);
}

void frmGClienti::cmdDel_Click() {
    // The register's groups go; the file keeps its own, the one shown saved first.
    (void)SaveConf(true, CurrentEntry());
    // Refused while the selected register is not enabled; the question names
    // the registers the deletion reaches.
    if (!ConfirmDeleteInRegisters()) return;
    ShowStatusMsg("", "");
    std::string from = "1";
    std::string to = Format(gnNumClientGroups, "0");
    if (!chkAll->isChecked()) {
        from = Trim(FromQt(txtFrom->text()));
        to = Trim(FromQt(txtTo->text()));
        if (!TestLimiti(from, to)) return;
    }
    (void)CmdDelClientGRange(from, to, RegisterStep::kStartRun);
}

bool frmGClienti::TestLimiti(const std::string& strFrom, const std::string& strTo) const {
    if (IsGroupText(strFrom) && IsGroupText(strTo)) return true;
    ShowStatusMsg("8", "6");
    return false;
}

bool frmGClienti::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadClientG(); }
bool frmGClienti::QueueSend(std::int16_t, std::int16_t) { return CmdSendClientG(); }

std::string frmGClienti::RangeEntryText() const { return CurrentEntry().empty() ? "0" : CurrentEntry(); }

}  // namespace corvadet::ui
