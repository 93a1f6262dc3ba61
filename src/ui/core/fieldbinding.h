// Controls bound to the fields of a table record, one row per control.
//
// A row names its control by objectName (the design's name: txtP120,
// chkP121AA, cbxP126) and the record field it shows and sets, with the kind of
// value it holds. Showing, reading back with the checks, comparing for the
// change question, captions, length limits and model gates all walk the same
// rows, so a control can never be shown from one field and saved into another.
//
// Kinds, as shown and as set:
// - kText: the field trimmed; the text, trimmed first when the row says,
//   placed left and blank-filled. A row with `accept` also tests Val of the
//   trimmed text.
// - kNumber: Val of the field as plain digits; Val of the text, rounded, within
//   lo..hi (or `accept`), zero-filled to the width.
// - kMoney: the money text of the stored integer; StrToScaled of the text within
//   lo..hi. A number too large for the conversion fails (it is no 0); text
//   that is no number stays 0, or fails in a row with `numberOnly` (an empty
//   box is 0 there too).
// - kBit: a check box for one bit (`bit`) of the field. The rows of one field
//   lie together; the field becomes the sum of their ticked bits, so a bit
//   without a box is written 0.
// - kListIndex: a list's index := Val of the field (none when the list has no
//   such item); its index zero-filled, the field kept while no item is chosen.
// A value the field cannot take (too wide) fails like one out of range; a row
// that fails keeps the field as it was.
//
// A text row may bring a conversion of its window's own (a code shown as its
// value and stored with three digits when it is a number): `shown` gives the
// text for the stored field, `stored` the field for the text typed, nothing
// when the text fails. Its field is compared as stored text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/layouts.h"

class QWidget;

namespace corvadet::ui {

enum class FieldKind { kText, kNumber, kMoney, kBit, kListIndex };

struct FieldBinding {
    std::string_view control;  // the control's objectName
    int field = 0;             // the record field (RepartoRec::P120 ...)
    FieldKind kind = FieldKind::kText;
    double lo = 0;             // kNumber, kMoney: the values taken
    double hi = 0;
    bool (*accept)(double value) = nullptr;  // in place of lo..hi
    int bit = 0;               // kBit: its value (A = 128 ... H = 1)
    bool trim = false;         // kText: trimmed before it is stored
    std::string_view captionKey{};  // the caption in the window's section; none: not captioned here
    int maxLength = 0;         // kText: the typing limit; 0: none
    int descrKind = -1;        // kText: the typing limit is ConfigLevel::GetMaxDescrLen(descrKind)
    int capability = -1;       // enabled only with this capability
    bool (*visible)() = nullptr;    // shown only while this holds
    int element = 0;           // the element of an array field
    bool (*enabled)() = nullptr;    // enabled only while this holds (with `capability`, when both are given)
    std::string (*shown)(std::string_view stored) = nullptr;                                  // kText
    std::optional<std::string> (*stored)(std::string_view typed, std::size_t width) = nullptr;  // kText
    bool numberOnly = false;   // kMoney: text that is no number fails rather than storing 0
};

// An amount typed in a box, scaled: an empty box is 0; text that is no number
// (under the locale's decimal mark) or too large to convert gives nothing, so
// a mistyped price is refused rather than stored as 0.
std::optional<std::int32_t> TypedAmount(std::string_view text);

// The control of a row in `window`; nullptr when it has none of that name.
QWidget* BoundControl(QWidget& window, const FieldBinding& row);

// Captions, typing limits, gates (InitForm's steps for the bound controls).
void InitBoundControls(QWidget& window, std::span<const FieldBinding> rows, const std::string& section);

// The model gates again: `capability` and `enabled` decide Enabled, `visible` Visible.
void ApplyBoundGates(QWidget& window, std::span<const FieldBinding> rows);

// Every row's field into its control.
void ShowBoundFields(QWidget& window, std::span<const FieldBinding> rows, const TableRecord& rec);
// Every control emptied: boxes cleared, check boxes unticked, lists without a choice.
void ClearBoundFields(QWidget& window, std::span<const FieldBinding> rows);

// The controls into `rec`, each row checked; false when any failed. With
// `readOn` every row is read whatever failed before, else reading stops at
// the first failure.
bool SetBoundFields(QWidget& window, std::span<const FieldBinding> rows, TableRecord& rec, bool readOn);

// True when a field the rows bind differs: text fields as stored, the others
// (and a text row with `accept`, which holds a number) by value ("007" and "7"
// are equal). With `bitsUnderMask` a flag of check boxes is compared only in
// the bits that have a box.
bool BoundFieldsDiffer(std::span<const FieldBinding> rows, const TableRecord& a, const TableRecord& b,
                       bool bitsUnderMask = false);

}  // namespace corvadet::ui
