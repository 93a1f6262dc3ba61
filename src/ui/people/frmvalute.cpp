#include "ui/people/frmvalute.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "core/langtext.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "19";
// The rate field: six integer digits, the separator, eight decimals, no sign.
constexpr std::size_t kRateIntegerDigits = 6;
constexpr const char* kRateDecimals = "0.00000000";
constexpr double kRateLimit = 1000000;

using R = ValutaRec;

// A rate as the field holds it, with the locale's separator; nothing when it
// cannot be held (below 0, or seven integer digits once rounded).
std::optional<std::string> RateField(double rate) {
    if (!(rate >= 0 && rate < kRateLimit)) return std::nullopt;
    std::string text = FormatDecimal(rate, kRateDecimals, gDecSep);
    const std::size_t digits = text.find(gDecSep);
    if (digits == std::string::npos || digits > kRateIntegerDigits) return std::nullopt;
    text.insert(0, kRateIntegerDigits - digits, '0');
    return text;
}

// A stored rate may hold either separator: the default tables are written with
// "," whatever the locale, so it is read without the locale.
std::string ShownRate(std::string_view stored) {
    std::string text = Trim(stored);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return RateField(Val(text)).value_or(Trim(stored));
}

std::optional<std::string> StoredRate(std::string_view typed, std::size_t) {
    const std::string text = Trim(typed);
    if (!IsNumeric(text)) return std::nullopt;
    return RateField(StrToDbl(text));
}

const FieldBinding kRows[] = {
    // The rate first: a rate that fails leaves the record as it was.
    {.control = "txtP530",
     .field = R::P530,
     .kind = FieldKind::kText,
     .maxLength = 15,
     .shown = ShownRate,
     .stored = StoredRate},
    {.control = "txtP531", .field = R::P531, .kind = FieldKind::kText, .trim = true, .maxLength = 8},
};

std::string StoredNumber(const TableRecord& rec) { return rec.GetTrimmed(R::number); }

TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumValute},
            .entry = {.layout = &R::kLayout,
                      .rows = kRows,
                      .chooserName = "cbxValute",
                      // The number is the file's, kept as read.
                      .numberField = -1,
                      .nounSection = kSection,
                      .nounKey = "5",
                      .tableFile = kFileValute,
                      .read = ReadRecord(GetValuta),
                      .write = WriteRecord(SaveValuta),
                      .listRecords = true,
                      .itemText = StoredNumber}};
}

// The decimals the money scale now stands for.
int DecimalsInForce() {
    int decimals = 0;
    for (std::int64_t scale = glMoneyScale; scale >= 10; scale /= 10) ++decimals;
    return decimals;
}

}  // namespace

frmValute::frmValute() : TableEditor(Data()) {
    SetBody(BuildFrames());
    connect(txtCurrencyDecimals, &QLineEdit::textChanged, this, [this] { txtCurrencyDecimals_Change(); });
    const std::vector<QWidget*> order = {Chooser(),           txtP531, txtP530, cbxP532,
                                         txtCurrencyDecimals, cmdLoad, cmdSave, cmdSend};
    SetTabOrder(order);
}

QWidget* frmValute::BuildFrames() {
    auto* frames = new QWidget;
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(3);
    txtP531 = NamedBox(frames, "txtP531", Px(1500));
    txtP530 = NamedBox(frames, "txtP530", Px(2400));
    cbxP532 = new QComboBox(frames);
    cbxP532->setObjectName(QStringLiteral("cbxP532"));
    cbxP532->addItems({QStringLiteral("0"), QStringLiteral("2")});
    lblCurrencyDecimals = NamedLabel(frames, "lblCurrencyDecimals");
    txtCurrencyDecimals = NamedBox(frames, "txtCurrencyDecimals", Px(450));
    txtCurrencyDecimals->setMaxLength(1);
    lblWarningCurrDec = NamedLabel(frames, "lblWarningCurrDec");
    lblWarningCurrDec->setWordWrap(true);

    auto* grid = new QGridLayout;
    AddLabelled(*grid, 0, 0, Label1[0], Chooser());
    AddLabelled(*grid, 1, 0, Label1[1], txtP531);
    AddLabelled(*grid, 2, 0, Label1[2], txtP530);
    AddLabelled(*grid, 3, 0, Label1[3], cbxP532);
    AddLabelled(*grid, 4, 0, lblCurrencyDecimals, txtCurrencyDecimals);
    grid->addWidget(lblWarningCurrDec, 5, 0, 1, 2);
    for (QWidget* control : std::vector<QWidget*>{Chooser(), txtP531, txtP530, cbxP532, txtCurrencyDecimals}) {
        grid->setAlignment(control, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(frames);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addStretch(1);
    return frames;
}

void frmValute::InitForm() {
    TableEditor::InitForm();
    SetCaption(*lblCurrencyDecimals, GetLangText(kSection, "currencydec"));
    const int decimals = GetCurrencyDec();
    // Set quietly, then applied on purpose: with no stored value (a config.ini
    // that cannot be written) the decimals in force are shown and kept.
    txtCurrencyDecimals->blockSignals(true);
    txtCurrencyDecimals->setText(ToQt(Format(decimals >= 0 ? decimals : DecimalsInForce(), "0")));
    txtCurrencyDecimals->blockSignals(false);
    if (decimals >= 0) txtCurrencyDecimals_Change();
    lblWarningCurrDec->setText(LabelText(ToQt(GetLangText(kSection, "cdwarning"))));
}

void frmValute::txtCurrencyDecimals_Change() {
    const double typed = Val(Trim(FromQt(txtCurrencyDecimals->text())));
    SetCurrencyDec(static_cast<int>(RoundHalfEven(typed)));
}

void frmValute::ShowOwnFields(const TableRecord& rec) {
    cbxP532->setCurrentIndex(rec.GetTrimmed(R::P532) == "2" ? 1 : 0);
}

void frmValute::ClearOwnFields() { cbxP532->setCurrentIndex(-1); }

bool frmValute::SetOwnFields(TableRecord& rec) {
    if (cbxP532->currentIndex() < 0) return true;  // nothing chosen: the stored setting stays
    rec.Set(R::P532, Trim(FromQt(cbxP532->currentText())));
    return true;
}

bool frmValute::OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const {
    return a.Get(R::P532) != b.Get(R::P532);
}

bool frmValute::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadValute(); }
bool frmValute::QueueSend(std::int16_t, std::int16_t) { return CmdSendValute(); }

}  // namespace corvadet::ui
