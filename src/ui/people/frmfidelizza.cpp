#include "ui/people/frmfidelizza.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/status.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/defaults.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/frmlineefid.h"
#include "ui/core/named.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmFidelizza";
// P019_1's bit for a register with the loyalty extension.
constexpr int kLoyaltyExtension = 0x40;
constexpr int kHighestLine = 2;

using R = CirCliRec;

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A code of digits only is stored with seven digits, any other as typed,
// left-aligned; an empty one as blanks.
std::optional<std::string> StoredCircuit(std::string_view typed, std::size_t width) {
    if (!frmFidelizza::CheckCirc(typed)) return std::nullopt;
    const std::string code = AllDigits(typed) ? Format(LeadingIntSaturated(typed), "0000000") : std::string(typed);
    if (code.size() > width) return std::nullopt;  // it would lose characters
    return PadRight(code, width);
}

// A loyalty line is a number from 0 to 2.
std::optional<std::string> StoredLine(std::string_view typed, std::size_t width) {
    const std::string text = Trim(typed);
    bool numeric = false;
    const double line = StrToDbl(text, &numeric);
    if (!numeric || line < 0 || line > kHighestLine) return std::nullopt;
    return PlaceField(Format(static_cast<std::int64_t>(RoundHalfEven(line)), "0"), width, FieldAlign::kNumber);
}

const FieldBinding kRows[] = {
    {.control = "txtCircolarita",
     .field = R::Circolarita,
     .kind = FieldKind::kText,
     .maxLength = 7,
     .stored = StoredCircuit},
    {.control = "txtLineaFid", .field = R::LineaFid, .kind = FieldKind::kText, .maxLength = 1, .stored = StoredLine},
};

// The slot as its record numbers it, "01" to "10".
std::string SlotName(const TableRecord& rec) {
    return Format(static_cast<std::int64_t>(RoundHalfEven(rec.Value(R::slot))), "00");
}

TableEditorData Data() {
    return {.window = {.section = kSection, .count = &kNumCirCli, .titleSection = kSection, .titleKey = kSection},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxSlot",
                      // The slot number was written with the file and stays.
                      .numberField = -1,
                      .nounSection = kSection,
                      .nounKey = "lblSlot",
                      .tableFile = kFileCirCli,
                      .read = ReadRecord(GetCirCli),
                      .write = WriteRecord(SaveCirCli),
                      .listRecords = true,
                      .itemText = SlotName}};
}

bool LoyaltyExtension() { return (gCassaConf.gnP019_1 & kLoyaltyExtension) != 0; }

}  // namespace

frmFidelizza::frmFidelizza() : TableEditor(Data()) {
    SetBody(BuildFrames());
    connect(cmdAzzera, &QPushButton::clicked, this, [this] { cmdAzzera_Click(); });
    connect(cmdFidSbt, &QPushButton::clicked, this, [this] { cmdFidSbt_Click(); });
    const std::vector<QWidget*> order = {Chooser(), txtCircolarita, txtLineaFid, cmdAzzera,
                                         cmdFidSbt, cmdLoad,        cmdSave,     cmdSend};
    SetTabOrder(order);
}

QWidget* frmFidelizza::BuildFrames() {
    auto* frames = new QWidget;
    fmeCircolarita = new QGroupBox(frames);
    fmeCircolarita->setObjectName(QStringLiteral("fmeCircolarita"));
    lblSlot = NamedLabel(fmeCircolarita, "lblSlot");
    lblCircolarita = NamedLabel(fmeCircolarita, "lblCircolarita");
    lblLineaFid = NamedLabel(fmeCircolarita, "lblLineaFid");
    Chooser()->setParent(fmeCircolarita);
    Chooser()->setMinimumContentsLength(3);
    txtCircolarita = NamedBox(fmeCircolarita, "txtCircolarita", Px(1400));
    txtLineaFid = NamedBox(fmeCircolarita, "txtLineaFid", Px(450));
    cmdAzzera = NamedButton(fmeCircolarita, "cmdAzzera");

    auto* circuits = new QGridLayout(fmeCircolarita);
    AddLabelled(*circuits, 0, 0, lblSlot, Chooser());
    AddLabelled(*circuits, 1, 0, lblCircolarita, txtCircolarita);
    AddLabelled(*circuits, 2, 0, lblLineaFid, txtLineaFid);
    circuits->addWidget(cmdAzzera, 3, 0, 1, 2, Qt::AlignLeft);
    for (QWidget* control : std::vector<QWidget*>{Chooser(), txtCircolarita, txtLineaFid}) {
        circuits->setAlignment(control, Qt::AlignLeft);
    }
    circuits->setColumnStretch(2, 1);

    fmeFidelizzaSbt = new QGroupBox(frames);
    fmeFidelizzaSbt->setObjectName(QStringLiteral("fmeFidelizzaSbt"));
    cmdFidSbt = NamedButton(fmeFidelizzaSbt, "cmdFidSbt");
    auto* subtotal = new QHBoxLayout(fmeFidelizzaSbt);
    subtotal->addWidget(cmdFidSbt);
    subtotal->addStretch(1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(fmeCircolarita);
    column->addWidget(fmeFidelizzaSbt);
    column->addStretch(1);
    return frames;
}

void frmFidelizza::InitForm() {
    TableEditor::InitForm();
    // Every caption by the control's name, an empty one shown empty.
    SetCaptionsByName(*this, kSection, false);
}

bool frmFidelizza::CheckCirc(std::string_view code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return (c >= '0' && c <= '9') || c == '*'; });
}

void frmFidelizza::cmdAzzera_Click() {
    if (Chooser()->currentIndex() == -1) return;
    // Written by the next save, which asks first.
    txtCircolarita->setText(QStringLiteral("0000000"));
    txtLineaFid->setText(QStringLiteral("0"));
}

void frmFidelizza::cmdFidSbt_Click() {
    SubFidRec rec;
    // Lines that cannot be read are handed in as the subtotal's start, never
    // as whatever was left in the record.
    if (!GetSubFid(rec)) {
        rec = SubFidRec();
        SetZeroLoyaltyLines(rec, SubFidRec::Fid);
    }
    for (int k = 0; k < kFidLines; ++k) gFidLines[static_cast<std::size_t>(k)] = FidLineRec(rec.Get(SubFidRec::Fid, k));
    gstrFidLinesSource = GetLangText("frmLineeFid", "Subtotale");
    RunLineeFid(window());
    for (int k = 0; k < kFidLines; ++k) rec.Set(SubFidRec::Fid, gFidLines[static_cast<std::size_t>(k)].Bytes(), k);
    // Written back whether or not the dialog changed anything.
    if (!SaveSubFid(rec)) {
        ShowStatusText(GetLangText("frmLineeFid", "Subtotale"),
                       GetLangText("Errori", "filewrite") + " " + std::string(kFileSubFid));
    }
}

void frmFidelizza::cmdSend_Click() {
    if (!CheckCassaAttiva() || !LoyaltyExtension()) return;
    // The slot is saved first, while the selected register's folder is the
    // current one: the first builder makes the first register of the run current.
    const bool slotSaved = SaveConf(true, ButtonEntry());
    // The subtotal lines go first, whatever the slot's checks said: the dialog
    // has already written them. The circuits follow only a slot that passed,
    // and only behind the lines.
    const bool linesQueued = CmdSendFid(RegisterStep::kStartRun);
    if (slotSaved && linesQueued) (void)QueueSend(1, kNumCirCli);  // a refusal leaves nothing to undo
}

bool frmFidelizza::QueueLoad(std::int16_t, std::int16_t) {
    if (!LoyaltyExtension()) return false;
    return CmdLoadFid(RegisterStep::kResetRun) && CmdLoadFidF(RegisterStep::kResetRun);
}

bool frmFidelizza::QueueSend(std::int16_t, std::int16_t) { return CmdSendCirCli(RegisterStep::kStartRun); }

}  // namespace corvadet::ui
