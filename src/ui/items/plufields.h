// The fields of a PLU record as the PLU item and offer windows show them: the
// same 89-byte record (code, A price, B department, C description, D, E, F
// second price, G, H multiple-function key, Ea, Eb), the same ten boxes
// txtP220A to txtP220Eb, the same labels Label1(0) (the code) to Label1(10).
//
// Each window lists its boxes as rows of the one row type
// (ui/core/fieldbinding.h) with the makers below; what differs between the
// two (which fields are checked, stored fixed or hidden, the steps between
// the rows) stays in each window's SetDati, which walks its rows in parts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "ui/core/fieldbinding.h"
#include "ui/core/textrows.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace corvadet::ui {

class CodeEditor;

// The boxes in label order: Label1(i + 1) belongs to box i.
struct PLUBoxes {
    QLineEdit* txtP220A = nullptr;
    QLineEdit* txtP220B = nullptr;
    QLineEdit* txtP220C = nullptr;
    QLineEdit* txtP220D = nullptr;
    QLineEdit* txtP220E = nullptr;
    QLineEdit* txtP220F = nullptr;
    QLineEdit* txtP220G = nullptr;
    QLineEdit* txtP220H = nullptr;
    QLineEdit* txtP220Ea = nullptr;
    QLineEdit* txtP220Eb = nullptr;

    std::array<QLineEdit*, 10> All() const {
        return {txtP220A, txtP220B, txtP220C, txtP220D, txtP220E, txtP220F, txtP220G, txtP220H, txtP220Ea, txtP220Eb};
    }
};

// The largest amount a box takes, in minor units: nine digits.
inline constexpr double kMaxPLUAmount = 999999999;

// A department of the register (1 up); a multiple-function key of it (0 up).
bool DepartmentNumber(double value);
bool MultipleFunctionKey(double value);

// The rows both windows make alike. Numbers and amounts are taken only as a
// number under the locale (an empty box is none), a number as its leading
// number, rounded. A row's `maxLength` of 0 leaves the box without a limit.
constexpr FieldBinding PLUNumberRow(std::string_view control, int field, double hi, int maxLength,
                                    int capability = -1) {
    return {.control = control,
            .field = field,
            .kind = FieldKind::kNumber,
            .lo = 0,
            .hi = hi,
            .trim = true,
            .maxLength = maxLength,
            .capability = capability,
            .numberText = NumberText::kStrict};
}
constexpr FieldBinding PLUAmountRow(std::string_view control, int field, int maxLength) {
    FieldBinding row = PLUNumberRow(control, field, kMaxPLUAmount, maxLength);
    row.kind = FieldKind::kMoney;
    return row;
}
// A number row taking what `accept` takes in place of a range.
constexpr FieldBinding PLUCheckedRow(std::string_view control, int field, bool (*accept)(double), int maxLength,
                                     int capability = -1) {
    FieldBinding row = PLUNumberRow(control, field, 0, maxLength, capability);
    row.accept = accept;
    return row;
}
inline constexpr FieldBinding kPLUDepartmentRow = PLUCheckedRow("txtP220B", PLURec::B, DepartmentNumber, 3);
// The description, shown trimmed, its typing limit the register's description
// length of `descrKind`; read by StoreDescriptionBox.
constexpr FieldBinding PLUDescriptionRow(int descrKind) {
    return {.control = "txtP220C", .field = PLURec::C, .descrKind = descrKind};
}
// The multiple-function key H.
constexpr FieldBinding PLUKeyRow(int capability) {
    return PLUCheckedRow("txtP220H", PLURec::H, MultipleFunctionKey, 3, capability);
}

// The rows of `rows` from the one of the control `first` through the one of
// `last`: the part of a window's rows read between two of its own steps.
std::span<const FieldBinding> PLURowsBetween(std::span<const FieldBinding> rows, std::string_view first,
                                             std::string_view last);

// The frame of the chooser, the fields and the Add, Modify and Delete buttons,
// with `extra` (the window's own controls) under them. Makes the eleven labels
// (appended to `labels`) and the boxes, each label the buddy of its control;
// every box edited by the user moves the window's edit state.
QWidget* BuildPLUFrame(CodeEditor& window, std::vector<QLabel*>& labels, PLUBoxes& boxes, QWidget* extra);

// The defaults of a new entry: a blank description, department 1, VAT index
// 9, E as given, every other number 0. The code is left as it is.
void SetPLUDefaults(PLURec& rec, std::string_view e);

// The rows of the first `count` records of `file`, each made by `rowOf` from
// its bytes; none when the file cannot be read. `count` is what the store
// counted, never more than the whole records the file holds.
std::vector<TextRowsModel::Row> ReadPLURows(const std::filesystem::path& file, std::size_t count,
                                            const std::function<TextRowsModel::Row(std::string_view)>& rowOf);

// A box's text is a number (blanks around it allowed; empty is none).
bool IsNumberText(const QLineEdit& box);
// The description: trimmed, ":" and ";" blanked, left-aligned; false when a
// separator was blanked (the record built keeps it blanked).
bool StoreDescriptionBox(const QLineEdit& box, PLURec& rec);

// The box's number, rounded (0 for text that is no number).
std::int64_t BoxValue(const QLineEdit& box);

}  // namespace corvadet::ui
