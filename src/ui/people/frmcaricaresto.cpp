#include "ui/people/frmcaricaresto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdsend.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "frmCaricaResto";
// P019's bit for a register that keeps a change float.
constexpr int kChangeFloat = 0x08;
constexpr int kMaxPieces = 999;

using R = RRestoRec;

// A count is a number from 0 to 999, stored with three digits.
std::optional<std::string> StoredPieces(std::string_view typed, std::size_t width) {
    const std::string text = Trim(typed);
    bool numeric = false;
    const double value = StrToDbl(text, &numeric);
    if (!numeric || value < 0 || value > kMaxPieces) return std::nullopt;
    return PlaceField(Format(static_cast<std::int64_t>(RoundHalfEven(value)), "0"), width, FieldAlign::kNumber);
}

const FieldBinding kRows[] = {
    {.control = "txtNumPezzi", .field = R::pieces, .kind = FieldKind::kText, .maxLength = 3, .stored = StoredPieces},
};

// The chooser names each denomination by its record's number.
std::string DenominationName(const TableRecord& rec) {
    return GetLangText(kSection, "taglio" + rec.GetTrimmed(R::number));
}

TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumRResto, .titleSection = kSection, .titleKey = kSection},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxTaglioCoin",
                      // The entry number is the file's, written when the file was made.
                      .numberField = -1,
                      .nounSection = kSection,
                      .nounKey = "rresto",
                      .tableFile = kFileRResto,
                      .read = ReadRecord(GetRResto),
                      .write = WriteRecord(SaveRResto),
                      .listRecords = true,
                      .itemText = DenominationName}};
}

}  // namespace

frmCaricaResto::frmCaricaResto() : TableEditor(Data()) {
    SetBody(BuildFrames());
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdResetAll, &QPushButton::clicked, this, [this] { cmdResetAll_Click(); });
    const std::vector<QWidget*> order = {Chooser(), txtNumPezzi, cmdReset, cmdResetAll, cmdSave, cmdSend};
    SetTabOrder(order);
}

QWidget* frmCaricaResto::BuildFrames() {
    auto* frames = new QWidget;
    lblTaglioCoin = NamedLabel(frames, "lblTaglioCoin");
    lblNumPezzi = NamedLabel(frames, "lblNumPezzi");
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(12);
    txtNumPezzi = NamedBox(frames, "txtNumPezzi", Px(900));
    cmdReset = NamedButton(frames, "cmdReset");
    cmdResetAll = NamedButton(frames, "cmdResetAll");

    auto* grid = new QGridLayout;
    AddLabelled(*grid, 0, 0, lblTaglioCoin, Chooser());
    AddLabelled(*grid, 1, 0, lblNumPezzi, txtNumPezzi);
    grid->addWidget(cmdReset, 1, 2);
    grid->addWidget(cmdResetAll, 2, 2);
    grid->setAlignment(Chooser(), Qt::AlignLeft);
    grid->setAlignment(txtNumPezzi, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmCaricaResto::InitForm() {
    TableEditor::InitForm();
    // Every caption by the control's name, an empty one shown empty.
    SetCaptionsByName(*this, kSection, false);
    cmdLoad->hide();
    txtNumPezzi->clear();
}

void frmCaricaResto::EntryChanged() {
    if (CurrentEntry().empty()) return;
    // Once the pick is over: a list closing gives the focus back to itself.
    QTimer::singleShot(0, txtNumPezzi, [this] { FocusPieces(); });
}

void frmCaricaResto::FocusPieces() {
    txtNumPezzi->setFocus();
    txtNumPezzi->selectAll();
}

void frmCaricaResto::cmdReset_Click() {
    if (Chooser()->currentIndex() == -1) return;
    // Written by the next save, as "000".
    txtNumPezzi->setText(QStringLiteral("0"));
    FocusPieces();
}

void frmCaricaResto::cmdResetAll_Click() {
    for (std::int16_t n = 1; n <= gnNumRResto; ++n) {
        RRestoRec rec;
        if (!GetRResto(n, rec)) break;  // the accessor has said why
        (void)rec.SetNumber(R::pieces, 0);
        if (!SaveRResto(n, rec)) break;
    }
    // The entry shown is left unsaved: the reset is what the file holds now.
    ShowNone();
}

void frmCaricaResto::cmdSend_Click() {
    if (!CheckCassaAttiva()) return;
    if ((gCassaConf.gnP019 & kChangeFloat) == 0) return;
    if (!SaveConf(true, ButtonEntry())) return;
    (void)QueueSend(1, gnNumRResto);
}

bool frmCaricaResto::QueueLoad(std::int16_t, std::int16_t) { return false; }
bool frmCaricaResto::QueueSend(std::int16_t, std::int16_t) { return CmdSendResto(); }

}  // namespace corvadet::ui
