// The fields of a PLU record as the PLU item and offer windows show them: the
// same 89-byte record (code, A price, B department, C description, D, E, F
// second price, G, H multiple-function key, Ea, Eb), the same ten boxes
// txtP220A to txtP220Eb, the same labels Label1(0) (the code) to Label1(10).
//
// What differs between the two windows (which fields are checked, stored
// fixed or hidden) stays in each window's SetDati; the steps they share, a
// box read as a number or an amount into its field, are here.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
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

// The record fields of the boxes, in the same order.
inline constexpr std::array<int, 10> kPLUBoxFields = {PLURec::A, PLURec::B, PLURec::C, PLURec::D,  PLURec::E,
                                                      PLURec::F, PLURec::G, PLURec::H, PLURec::Ea, PLURec::Eb};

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

// The record into the boxes: amounts as money text (shown whole), numbers
// without leading zeros, the description trimmed.
void ShowPLUFields(const PLUBoxes& boxes, const PLURec& rec);
void ClearPLUFields(const PLUBoxes& boxes);

// A box's text is a number (blanks around it allowed; empty is none).
bool IsNumberText(const QLineEdit& box);
// The box's number, rounded, within lo..hi into `field` zero-filled: false,
// the field unchanged, when it is no number, lies outside or does not fit.
bool StoreNumberBox(const QLineEdit& box, PLURec& rec, int field, double lo, double hi);
// The box's amount, scaled, within 0..999999999 (nine digits) into `field`.
bool StoreMoneyBox(const QLineEdit& box, PLURec& rec, int field);
// The description: trimmed, ":" and ";" blanked, left-aligned; false when a
// separator was blanked.
bool StoreDescriptionBox(const QLineEdit& box, PLURec& rec);

// The box's number, rounded (0 for text that is no number).
std::int64_t BoxValue(const QLineEdit& box);

}  // namespace corvadet::ui
