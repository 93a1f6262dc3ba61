/*
 * Sets up an options page from one table, kRows, which ties each control to its parameter, its
 * kind of value and the capabilities it needs. The constructor gives the table to ParameterPage
 * and then the widgets, whose names are the table's control names. InitForm adds the warning text
 * to what the base class sets up. ApplyGates either leaves the gating to the base class or shuts
 * the whole page, and loading and sending are one link command each.
 */
#include "ui/options/frmopecamcli.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

// Serves both as the window's section and as the section the warning text is looked up in.
constexpr const char* kSection = "23";
constexpr int kOperators = 16;
constexpr int kWaiters = 17;
constexpr int kCustomers = 18;
constexpr int kCustomerOptions = 22;

using K = FieldKind;

// clang-format off
constexpr ParamRow kRows[] = {
    {.control = "chkP310", .param = "P310", .kind = K::kNumber, .captionKey = "3", .capability = kOperators},
    {.control = "chkP311F", .param = "P311", .kind = K::kBit, .captionKey = "4", .capability = kWaiters},
    {.control = "chkP311G", .param = "P311", .kind = K::kBit, .captionKey = "5", .capability = kWaiters},
    {.control = "chkP311H", .param = "P311", .kind = K::kBit, .captionKey = "6", .capability = kWaiters},
    {.control = "chkP050A", .param = "P050", .kind = K::kBit, .captionKey = "7",
     .capability = kCustomerOptions, .capability2 = kOperators},
    {.control = "chkP050B", .param = "P050", .kind = K::kBit, .captionKey = "8",
     .capability = kCustomerOptions, .capability2 = kCustomers},
    {.control = "chkP050C", .param = "P050", .kind = K::kBit, .captionKey = "9",
     .capability = kCustomerOptions, .capability2 = kWaiters},
    {.control = "txtP050C", .param = "P050C", .kind = K::kText, .maxLength = 5,
     .capability = kCustomerOptions, .padTo = 5},
    {.control = "txtP050P", .param = "P050P", .kind = K::kText, .maxLength = 3,
     .capability = kCustomerOptions, .padTo = 3},
};
// clang-format on

}  // namespace

std::span<const ParamRow> frmOpeCamCli::PageRows() { return kRows; }

// Takes the lookup as a function, so the rule can be asked without the current model. Customers
// (18) alone do not open the page: 16 or 17 must be there.
bool frmOpeCamCli::PageUsable(const std::function<bool(int)>& capability) {
    return capability(kOperators) || capability(kWaiters);
}

frmOpeCamCli::frmOpeCamCli()
    : ParameterPage({.window = {.section = kSection}, .rows = kRows, .statusMessages = false}) {
    // The control pointers are null until BuildFrames has run, so the body comes before the tab
    // order that lists them.
    SetBody(BuildFrames());
    SetTabOrder({chkP310, chkP311F, chkP311G, chkP311H, chkP050A, chkP050B, chkP050C, txtP050C, txtP050P, cmdLoad,
                 cmdSave, cmdSend});
}

// The names given here must stay equal to the control names in kRows; rename a control in both
// places.
QWidget* frmOpeCamCli::BuildFrames() {
    auto* frames = new QWidget;
    chkP310 = NamedCheck(frames, "chkP310");
    chkP311F = NamedCheck(frames, "chkP311F");
    chkP311G = NamedCheck(frames, "chkP311G");
    chkP311H = NamedCheck(frames, "chkP311H");
    chkP050A = NamedCheck(frames, "chkP050A");
    chkP050B = NamedCheck(frames, "chkP050B");
    chkP050C = NamedCheck(frames, "chkP050C");
    txtP050C = NamedBox(frames, "txtP050C", Px(1200));
    txtP050P = NamedBox(frames, "txtP050P", Px(900));
    Label1 = {NamedLabel(frames, "Label1(0)"), NamedLabel(frames, "Label1(1)")};
    lblWarning = NamedLabel(frames, "lblWarning");
    lblWarning->setWordWrap(true);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox* check : {chkP310, chkP311F, chkP311G, chkP311H, chkP050A, chkP050B, chkP050C}) {
        column->addWidget(check);
    }
    auto* texts = new QGridLayout;
    AddLabelled(*texts, 0, 0, Label1[0], txtP050C, Qt::AlignLeft);
    AddLabelled(*texts, 1, 0, Label1[1], txtP050P, Qt::AlignLeft);
    // The spare width goes to column 2, so the two text boxes are not stretched.
    texts->setColumnStretch(2, 1);
    column->addLayout(texts);
    column->addWidget(lblWarning);
    column->addStretch(1);
    return frames;
}

void frmOpeCamCli::InitForm() {
    ParameterPage::InitForm();
    // Set as it stands: an empty warning leaves the label empty, not hidden.
    ShowCaption(*lblWarning, GetLangText(kSection, "warning"));
}

void frmOpeCamCli::ApplyGates() {
    const ConfigLevel& level = ConfigLevel::Instance();
    if (PageUsable([&level](int n) { return level.GetCapability(n); })) {
        ParameterPage::ApplyGates();
        return;
    }
    // Reached with neither 16 nor 17. The base gates are skipped, so capability 22 alone cannot
    // decide the state of the P050 controls.
    for (const ParamRow& row : kRows) {
        // A row for which no control is found is passed over.
        if (QWidget* control = BoundControl(*this, row)) control->setEnabled(false);
    }
    // The buttons have no row in kRows, so they are disabled by hand.
    for (QPushButton* button : {cmdLoad, cmdSave, cmdSend}) button->setEnabled(false);
}

bool frmOpeCamCli::QueueLoad() { return CmdLoadOpeCamCli(); }

bool frmOpeCamCli::QueueSend() { return CmdSendOpeCamCli(); }

}  // namespace corvadet::ui
