#include "ui/options/frmplu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/builder.h"
#include "link/cassaload.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "12";
constexpr int kPlu = 6;
constexpr int kMultipleFunctions = 26;
constexpr int kOffers = 7;
constexpr int kDiscounts = 13;
constexpr int kNumberLength = 2;
constexpr int kPluCodeLength = 13;
constexpr int kOfferLength = 4;
constexpr std::int16_t kWordMin = -32768;
constexpr std::int16_t kWordMax = 32767;
// The delete question has no text in the language file.
constexpr const char* kDelPrompt = "Conferma Cancellazione ?";
constexpr const char* kDelTitle = "Cancellazione PLU/Offerte";
constexpr const char* kP210Names[] = {"chkP210A", "chkP210B", "chkP210C", "chkP210D",
                                      "chkP210E", "chkP210F", "chkP210G", "chkP210H"};

using K = FieldKind;

constexpr ParamRow Bit(std::string_view control, std::string_view caption, int cap2 = -1) {
    return {.control = control,
            .param = "P210",
            .kind = K::kBit,
            .captionKey = caption,
            .capability = kPlu,
            .capability2 = cap2};
}

// clang-format off
constexpr ParamRow kRows[] = {
    Bit("chkP210A", "11"), Bit("chkP210B", "2", kMultipleFunctions), Bit("chkP210C", "3"), Bit("chkP210D", "4"),
    Bit("chkP210E", "5", kOffers), Bit("chkP210F", "6", kDiscounts), Bit("chkP210G", "7"), Bit("chkP210H", "8"),
    // Any whole number: no range of their own.
    {.control = "txtP211", .param = "P211", .kind = K::kNumber, .lo = kWordMin, .hi = kWordMax, .maxLength = kNumberLength},
    {.control = "txtP212", .param = "P212", .kind = K::kNumber, .lo = kWordMin, .hi = kWordMax, .maxLength = kNumberLength},
};
// clang-format on

// The number at the start of a box's trimmed text, rounded; 0 for none.
std::int64_t BoxNumber(const QLineEdit& box) {
    return static_cast<std::int64_t>(RoundHalfEven(Val(Trim(FromQt(box.text())))));
}

}  // namespace

std::span<const ParamRow> frmPLU::PageRows() { return kRows; }

frmPLU::frmPLU() : ParameterPage({.window = {.section = kSection}, .rows = kRows, .statusMessages = false}) {
    SetBody(BuildFrames());
    std::vector<QWidget*> order(chkP210.begin(), chkP210.end());
    order.insert(order.end(), {txtP211, txtP212, chkDelAll, txtFromPLU, txtToPLU, txtFromOff, txtToOff, cmdDel, cmdLoad,
                               cmdSave, cmdSend});
    SetTabOrder(order);
    // Also when ShowConf changes the box: the code length follows it.
    connect(chkP210[7], &QCheckBox::toggled, this, [this] { ShowP211(); });
    connect(chkDelAll, &QCheckBox::clicked, this, [this] { chkDelAll_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
}

QWidget* frmPLU::BuildFrames() {
    auto* frames = new QWidget;
    lblNote = NamedLabel(frames, "lblNote");
    lblNote->setWordWrap(true);
    FramePLU = NamedFrame(frames, "FramePLU");
    auto* options = new QGridLayout(FramePLU);
    for (std::size_t i = 0; i < chkP210.size(); ++i) {
        chkP210[i] = NamedCheck(FramePLU, kP210Names[i]);
        options->addWidget(chkP210[i], static_cast<int>(i), 0, 1, 2);
    }
    txtP211 = NamedBox(FramePLU, "txtP211", Px(600));
    txtP212 = NamedBox(FramePLU, "txtP212", Px(600));
    lblNumbers = {NamedLabel(FramePLU, "Label1(0)"), NamedLabel(FramePLU, "Label1(1)")};
    AddLabelled(*options, 8, 0, lblNumbers[0], txtP211, Qt::AlignLeft);
    AddLabelled(*options, 9, 0, lblNumbers[1], txtP212, Qt::AlignLeft);
    options->setColumnStretch(2, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lblNote);
    column->addWidget(FramePLU);
    column->addWidget(BuildDeletePanel());
    column->addStretch(1);
    return frames;
}

QWidget* frmPLU::BuildDeletePanel() {
    Frame2 = NamedFrame(nullptr, "Frame2");
    chkDelAll = NamedCheck(Frame2, "chkDelAll");
    txtFromPLU = NamedBox(Frame2, "txtFromPLU", Px(2000));
    txtToPLU = NamedBox(Frame2, "txtToPLU", Px(2000));
    txtFromOff = NamedBox(Frame2, "txtFromOff", Px(800));
    txtToOff = NamedBox(Frame2, "txtToOff", Px(800));
    for (QLineEdit* box : {txtFromPLU, txtToPLU}) SetTypingLimit(*box, kPluCodeLength);
    for (QLineEdit* box : {txtFromOff, txtToOff}) SetTypingLimit(*box, kOfferLength);
    Label3 = NamedLabel(Frame2, "Label3");
    Label4 = NamedLabel(Frame2, "Label4");
    Label5 = NamedLabel(Frame2, "Label5");
    Label6 = NamedLabel(Frame2, "Label6");
    cmdDel = NamedButton(Frame2, "cmdDel");
    auto* grid = new QGridLayout(Frame2);
    grid->addWidget(chkDelAll, 0, 0, 1, 4);
    AddLabelled(*grid, 1, 0, Label3, txtFromPLU, Qt::AlignLeft);
    AddLabelled(*grid, 1, 2, Label4, txtToPLU, Qt::AlignLeft);
    AddLabelled(*grid, 2, 0, Label5, txtFromOff, Qt::AlignLeft);
    AddLabelled(*grid, 2, 2, Label6, txtToOff, Qt::AlignLeft);
    grid->addWidget(cmdDel, 3, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(4, 1);
    return Frame2;
}

void frmPLU::InitForm() {
    ParameterPage::InitForm();  // title, buttons, the P210 boxes, then the gates
    SetCaption(*lblNote, GetLangText(kSection, "Note"));
    SetCaption(*FramePLU, GetLangText(kSection, "1"));
    SetCaption(*lblNumbers[0], GetLangText(kSection, "9"));
    SetCaption(*lblNumbers[1], GetLangText(kSection, "10"));
    // The delete panel's texts are keyed by the controls' names.
    SetCaption(*Frame2, GetLangText(kSection, "Frame2"));
    for (QLabel* label : {Label3, Label4, Label5, Label6}) {
        SetCaption(*label, GetLangText(kSection, FromQt(label->objectName())));
    }
    SetCaption(*chkDelAll, GetLangText(kSection, "chkDelAll"));
    SetCaption(*cmdDel, GetLangText(kSection, "cmdDel"));
}

void frmPLU::ApplyGates() {
    const ConfigLevel& level = ConfigLevel::Instance();
    ApplyPluGates([&level](int n) { return level.GetCapability(n); });
}

void frmPLU::ApplyPluGates(const std::function<bool(int)>& capability) {
    for (const ParamRow& row : kRows) {
        QWidget* control = BoundControl(*this, row);
        if (control != nullptr && row.capability >= 0) control->setEnabled(BoundGatesHold(row, capability));
    }
    // Without PLU items the options cannot travel, but P211, P212 and the
    // delete panel stay the user's.
    const bool plu = capability(kPlu);
    for (QWidget* control : std::initializer_list<QWidget*>{cmdLoad, cmdSave, cmdSend, lblNumbers[0], lblNumbers[1]}) {
        control->setEnabled(plu);
    }
    ShowP211();
}

void frmPLU::ShowConf() {
    ParameterPage::ShowConf();
    ShowP211();
}

void frmPLU::ShowP211() { txtP211->setEnabled(chkP210[7]->isChecked()); }

bool frmPLU::SaveConf() {
    if (!MayWrite()) return false;
    if (!SetConf()) return false;
    if (!SaveCassaConf()) {
        ShowStatusMsg("SettingsNotSaved", "");
        return false;
    }
    return true;
}

void frmPLU::cmdSave_Click() {
    if (!SaveConf()) return;  // the status panel says why
}

void frmPLU::cmdSend_Click() {
    // The register is asked from the file: one that could not be written is not sent.
    if (!SaveConf()) return;
    ShowStatusMsg("", "");
    if (!QueueSend()) return;  // what refused has said why
}

bool frmPLU::QueueSend() { return CmdSendPLUConf(); }

void frmPLU::cmdLoad_Click() {
    if (!QueueLoad()) return;  // a builder that queues nothing tells why itself
}

bool frmPLU::QueueLoad() { return CmdLoadPLUConf(true); }

void frmPLU::UnloadSave() {
    if (!SaveConf()) return;  // the status panel says why
}

void frmPLU::chkDelAll_Click() {
    const bool ranges = !chkDelAll->isChecked();
    for (QLineEdit* box : {txtFromPLU, txtToPLU, txtFromOff, txtToOff}) box->setEnabled(ranges);
}

bool frmPLU::DeleteRanges(PLUOfferDeletion& deletion) const {
    deletion = {};
    if (chkDelAll->isChecked()) {
        deletion.all = true;
        return true;
    }
    const std::string fromPlu = Trim(FromQt(txtFromPLU->text()));
    const std::string toPlu = Trim(FromQt(txtToPLU->text()));
    if (!fromPlu.empty() && !toPlu.empty()) {
        // The codes go as typed, but a ":" or ";" in one would split the range
        // or start another command (such as a delete of everything). No PLU
        // code holds either.
        if (!IsSingleValue(fromPlu) || !IsSingleValue(toPlu)) return false;
        deletion.firstPLU = fromPlu;
        deletion.lastPLU = toPlu;
    }
    deletion.firstOffer = BoxNumber(*txtFromOff);
    deletion.lastOffer = BoxNumber(*txtToOff);
    return true;
}

void frmPLU::cmdDel_Click() {
    // The deletion runs on every enabled register: never while the register
    // the user works on is not one of them.
    if (!CheckCassaAttiva()) return;
    if (Ui().MessageBox(kDelPrompt, kMbYesNo, kDelTitle) != kMbResYes) return;
    PLUOfferDeletion deletion;
    if (!DeleteRanges(deletion)) {
        ShowStatusMsg("8", "6");
        return;
    }
    // Nothing to delete queues nothing; a refusal is the builder's to tell.
    (void)CmdDelPLUOffers(deletion);
}

}  // namespace corvadet::ui
