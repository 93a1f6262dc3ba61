/*
 * Edits the stamp entries one at a time on top of the shared table editor. The type and the P432
 * values are bound by table, while the P431 values pass through the own-field methods because
 * their text depends on the type. Showing turns the stored numbers into money or plain text, and
 * saving parses them back under the type then in the record.
 */
#include "ui/items/frmbollini.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>

#include "core/langtext.h"
#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "link/cmdload.h"
#include "link/cmdsend.h"
#include "platform/numparse.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"
#include "ui/core/captions.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

constexpr const char* kSection = "22";
// Bounds the number as stored, so for a money entry it applies to the scaled amount and not to the
// text typed.
constexpr std::int64_t kMaxP431 = 999999;
constexpr int kLabels = 4;

using B = BollinoRec;
using K = FieldKind;

// P430 and the four P432 values; the P431 values follow the type, by hand.
const FieldBinding kRowsBound[] = {
    {.control = "cbxP430", .field = B::P430, .kind = K::kListIndex},
    {.control = "txtP432(0)", .field = B::P432, .kind = K::kNumber, .lo = 0, .hi = 999, .element = 0},
    {.control = "txtP432(1)", .field = B::P432, .kind = K::kNumber, .lo = 0, .hi = 999, .element = 1},
    {.control = "txtP432(2)", .field = B::P432, .kind = K::kNumber, .lo = 0, .hi = 999, .element = 2},
    {.control = "txtP432(3)", .field = B::P432, .kind = K::kNumber, .lo = 0, .hi = 999, .element = 3},
};

// Type "0": the P431 values are money amounts.
bool MoneyValues(const TableRecord& rec) { return rec.Get(B::P430) == "0"; }

// The table file's reader and writer, the bound rows and the chooser are described here for the
// base class. The count is passed by address, so a reader of it finds the current value.
TableEditorData Data() {
    return {.window = {.section = kSection, .count = &gnNumBollini},
            .entry = {.layout = &BollinoRec::kLayout,
                      .rows = kRowsBound,
                      .chooserName = "cbxBollino",
                      .numberField = B::number,
                      .readOn = true,
                      .nounSection = kSection,
                      .nounKey = "6",
                      .tableFile = kFileBollini,
                      .read = ReadRecord(GetBollino),
                      .write = WriteRecord(SaveBollino)},
            .dropEntryOnLoad = true};
}

}  // namespace

frmBollini::frmBollini() : TableEditor(Data()) {
    // The frames come first: the tab order below uses the boxes that BuildFrames creates.
    SetBody(BuildFrames());
    std::vector<QWidget*> order = {Chooser(), cbxP430};
    // Tab runs across each row, P431 then P432, before going down to the next.
    for (int i = 0; i < kRows; ++i) order.insert(order.end(), {txtP431[i], txtP432[i]});
    order.insert(order.end(), {cmdLoad, cmdSave, cmdSend});
    SetTabOrder(order);
}

QWidget* frmBollini::BuildFrames() {
    auto* frames = new QWidget;
    for (int i = 0; i < kLabels; ++i) Label1.push_back(new QLabel(frames));
    // The chooser already exists, made by the base class; here it is only moved into this window's
    // frame.
    Chooser()->setParent(frames);
    Chooser()->setMinimumContentsLength(3);
    cbxP430 = new QComboBox(frames);
    cbxP430->setObjectName(QStringLiteral("cbxP430"));
    for (int i = 0; i < kRows; ++i) {
        txtP431[i] = NamedBox(frames, "txtP431(" + std::to_string(i) + ")", 110);
        // These names must match the control names in kRowsBound, \"txtP432(0)\" to
        // \"txtP432(3)\".
        txtP432[i] = NamedBox(frames, "txtP432(" + std::to_string(i) + ")", 110);
    }
    // Label1 is used by position: 0 the chooser, 1 the type, 2 and 3 the headings of the two value
    // columns.
    Label1[0]->setBuddy(Chooser());
    Label1[1]->setBuddy(cbxP430);
    Label1[2]->setBuddy(txtP431[0]);
    Label1[3]->setBuddy(txtP432[0]);

    auto* grid = new QGridLayout(frames);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Chooser(), 0, 1, Qt::AlignLeft);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(cbxP430, 1, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(Label1[2], 2, 1);
    grid->addWidget(Label1[3], 2, 2);
    for (int i = 0; i < kRows; ++i) {
        // Grid rows 0 to 2 hold the chooser, the type and the headings, so value row i sits at 3 +
        // i: the last, i = 3, at grid row 6, with the stretch in row 7 below.
        grid->addWidget(new QLabel(QString::number(i + 1), frames), 3 + i, 0, Qt::AlignRight);
        grid->addWidget(txtP431[i], 3 + i, 1);
        grid->addWidget(txtP432[i], 3 + i, 2);
    }
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3 + kRows, 1);
    return frames;
}

void frmBollini::InitForm() {
    TableEditor::InitForm();
    // Emptied first, so that a second call does not list the types twice.
    cbxP430->clear();
    // The order matters: the type is bound by list position and MoneyValues takes type 0 as money,
    // so this item must stay first.
    cbxP430->addItem(ToQt(GetLangText(kSection, "51")));
    cbxP430->addItem(ToQt(GetLangText(kSection, "52")));
    // Qt selects the first item added to an empty combo box; this undoes it, so no type appears
    // chosen.
    cbxP430->setCurrentIndex(-1);
    // The boxes of rows 2 to 4 have no label of their own: named after their
    // column's and their row's, without the access-key mark a reader would speak.
    for (int i = 1; i < kRows; ++i) {
        const QString row = QStringLiteral(" %1").arg(i + 1);
        txtP431[i]->setAccessibleName(LabelText(Label1[2]->text()) + row);
        txtP432[i]->setAccessibleName(LabelText(Label1[3]->text()) + row);
    }
}

void frmBollini::ShowConf() {
    FillChooser([](const TableRecord& rec) { return rec.GetTrimmed(B::number); });
    ShowNone();
}

// The range is ignored, as the command takes none.
bool frmBollini::QueueLoad(std::int16_t, std::int16_t) { return CmdLoadBollini(); }

bool frmBollini::QueueSend(std::int16_t, std::int16_t) { return CmdSendBollini(); }

void frmBollini::ShowOwnFields(const TableRecord& rec) {
    // The type comes from the record being shown, not from the combo box.
    const bool money = MoneyValues(rec);
    for (int i = 0; i < kRows; ++i) {
        const double value = rec.Value(B::P431, i);
        ShowBoxText(*txtP431[i], money ? ScaledToPriceStr(value) : Format(value, "0"));
    }
}

void frmBollini::ClearOwnFields() {
    for (QLineEdit* box : txtP431) ShowBoxText(*box, "");
}

bool frmBollini::SetOwnFields(TableRecord& rec) {
    // The type as the rows have just set it (or kept it).
    const bool money = MoneyValues(rec);
    // A bad row does not stop the loop: the rows after it are still set, and the result is false
    // if one or more failed.
    bool ok = true;
    for (int i = 0; i < kRows; ++i) {
        const std::string text = Trim(FromQt(txtP431[i]->text()));
        const std::optional<std::int64_t> value = money ? std::optional<std::int64_t>(TypedAmount(text))
                                                        : std::optional<std::int64_t>(RoundHalfEven(Val(text)));
        // The tests run left to right: an amount that gave no value is caught before it is read,
        // and a number out of range, such as 1000000 or -1, does not reach the record.
        if (!value || *value < 0 || *value > kMaxP431 || !rec.SetNumber(B::P431, *value, i)) ok = false;
    }
    return ok;
}

bool frmBollini::OwnFieldsDiffer(const TableRecord& a, const TableRecord& b) const {
    // P431 alone is compared here, since the other fields are bound rows.
    for (int i = 0; i < kRows; ++i) {
        if (a.Get(B::P431, i) != b.Get(B::P431, i)) return true;
    }
    return false;
}

}  // namespace corvadet::ui
