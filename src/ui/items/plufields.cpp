/*
 * Builds the controls for the ten fields of a PLU record and carries values between those boxes,
 * the record and the record file. BuildPLUFrame has to run first, since it fills the PLUBoxes
 * pointers; the chooser and the buttons it lays out already exist in the CodeEditor window. The
 * helpers that read a box all start from its trimmed text and give a check, a rounded number or a
 * stored description. The two range tests read the register's limits at the time of the call, so a
 * constant row can point to them.
 */
#include "ui/items/plufields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/money.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "platform/numparse.h"
#include "store/pluoffer.h"
#include "store/validation.h"
#include "ui/core/codeeditor.h"
#include "ui/core/named.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

// Same order as `made` in BuildPLUFrame: entry i becomes the name of the box that `made[i]` points
// to, so the two lists must change together.
constexpr const char* kBoxNames[] = {"txtP220A", "txtP220B", "txtP220C", "txtP220D",  "txtP220E",
                                     "txtP220F", "txtP220G", "txtP220H", "txtP220Ea", "txtP220Eb"};
std::string Trimmed(const QLineEdit& box) { return Trim(FromQt(box.text())); }

}  // namespace

QWidget* BuildPLUFrame(CodeEditor& window, std::vector<QLabel*>& labels, PLUBoxes& boxes, QWidget* extra) {
    auto* frame = new QWidget;
    // The labels are appended here but read back below as `labels[0]` to `labels[10]`, so the
    // vector must come in empty.
    for (int i = 0; i <= 10; ++i) labels.push_back(new QLabel(frame));
    QLineEdit** made[] = {&boxes.txtP220A, &boxes.txtP220B, &boxes.txtP220C, &boxes.txtP220D,  &boxes.txtP220E,
                          &boxes.txtP220F, &boxes.txtP220G, &boxes.txtP220H, &boxes.txtP220Ea, &boxes.txtP220Eb};
    for (std::size_t i = 0; i < std::size(made); ++i) {
        QLineEdit* box = NamedBox(frame, kBoxNames[i]);
        *made[i] = box;
        // Index 2 is the description: without the width limit it can fill the stretched column 1
        // of the grid.
        if (i != 2) box->setMaximumWidth(110);
        // textEdited is emitted for the user's typing and not for setText, so filling the boxes
        // from a record does not move the edit state.
        QObject::connect(box, &QLineEdit::textEdited, &window, [&window] { window.SetModState(); });
    }

    window.cbxCode->setParent(frame);
    window.cmdList->setParent(frame);
    window.cmdConfForm->setParent(frame);
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(window.cbxCode);
    chooser->addWidget(window.cmdList);
    chooser->addWidget(window.cmdConfForm);
    chooser->addStretch(1);

    auto* grid = new QGridLayout;
    grid->addWidget(labels[0], 0, 0);
    grid->addLayout(chooser, 0, 1);
    labels[0]->setBuddy(window.cbxCode);
    const std::array<QLineEdit*, 10> all = boxes.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Row 0 holds the chooser, so box i sits in row i + 1 beside label i + 1: txtP220A (i = 0)
        // gets row 1 and `labels[1]`.
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(labels[i + 1], row, 0);
        grid->addWidget(all[i], row, 1);
        labels[i + 1]->setBuddy(all[i]);
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {window.cmdAdd, window.cmdMod, window.cmdDel}) {
        button->setParent(frame);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addLayout(buttons);
    if (extra != nullptr) {
        extra->setParent(frame);
        column->addWidget(extra);
    }
    column->addStretch(1);
    return frame;
}

void SetPLUDefaults(PLURec& rec, std::string_view e) {
    rec.Set(PLURec::C, "");
    // Numbers are given as zero-padded text, so department 1 is "001" and not "1".
    for (const auto& [field, value] : std::initializer_list<std::pair<int, std::string_view>>{{PLURec::A, "000000000"},
                                                                                              {PLURec::B, "001"},
                                                                                              {PLURec::D, "0000"},
                                                                                              {PLURec::E, e},
                                                                                              {PLURec::F, "000000000"},
                                                                                              {PLURec::G, "9"},
                                                                                              {PLURec::H, "000"},
                                                                                              {PLURec::Ea, "00000"},
                                                                                              {PLURec::Eb, "00000"}}) {
        rec.Set(field, value);
    }
}

std::vector<TextRowsModel::Row> ReadPLURows(const std::filesystem::path& file, std::size_t count,
                                            const std::function<TextRowsModel::Row(std::string_view)>& rowOf) {
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) return {};
    // The division drops an incomplete record at the end: with 89-byte records a file of 200 bytes
    // gives at most 2 rows, whatever `count` says. This also keeps the substr below inside the
    // bytes.
    count = std::min(count, bytes.size() / kPLURecLen);
    std::vector<TextRowsModel::Row> rows;
    rows.reserve(count);
    // `rowOf` gets a view into the local `bytes`, which ends with this function, so the row it
    // returns must hold its own copy of the text.
    for (std::size_t i = 0; i < count; ++i)
        rows.push_back(rowOf(std::string_view(bytes).substr(i * kPLURecLen, kPLURecLen)));
    return rows;
}

bool DepartmentNumber(double value) { return value >= 1 && value <= gnNumReparti; }

bool MultipleFunctionKey(double value) { return value >= 0 && value <= gnNumFMult; }

// Tells a typed 0 from text that is no number, which BoxValue alone cannot, as it gives 0 for
// both.
bool IsNumberText(const QLineEdit& box) { return IsNumeric(Trimmed(box)); }

bool StoreDescriptionBox(const QLineEdit& box, PLURec& rec) {
    std::string text = Trimmed(box);
    const bool blanked = ClearSeparators(text);
    // The record takes the text even when a separator was blanked; the false returned tells the
    // caller of the change and does not mean that nothing was stored.
    rec.Set(PLURec::C, text);
    return !blanked;
}

std::span<const FieldBinding> PLURowsBetween(std::span<const FieldBinding> rows, std::string_view first,
                                             std::string_view last) {
    const auto from = std::ranges::find(rows, first, &FieldBinding::control);
    // The search for `last` starts at `from`, so naming one control twice gives that single row,
    // while a `last` that stands before `first` gives an empty span. When `first` is missing,
    // `from` is already the end and the result is empty too.
    const auto to = std::ranges::find(from, rows.end(), last, &FieldBinding::control);
    if (to == rows.end()) return {};
    return {from, to + 1};
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t BoxValue(const QLineEdit& box) { return static_cast<std::int64_t>(RoundHalfEven(Val(Trimmed(box)))); }

}  // namespace corvadet::ui
