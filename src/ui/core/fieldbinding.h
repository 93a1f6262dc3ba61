// Controls bound to the values they show and set, one row per control: the
// one row type every form describes its controls with.
//
// A row names its control by objectName (the design's name: txtP120,
// chkP121AA, cbxP126) and the value it shows and sets, with the kind of value
// it holds. What the value is part of stands behind a BoundValues: the fields
// of a table record (`field`, `element`) or the register's parameters in the
// settings record (`param`, see ui/core/paramrows.h) or a variable of the
// program's own (`variable`: a card value). Showing, reading back
// with the checks, captions, typing limits and model gates all walk the same
// rows, so a control can never be shown from one value and saved into another.
//
// Kinds, as shown and as set:
// - kText: the value as its owner shows it (a record field trimmed, a
//   parameter as stored); the text, trimmed first when the row says, "0" put
//   in front up to `padTo` characters, stored (a record field placed left and
//   blank-filled). A row with `accept` also tests Val of the trimmed text.
// - kNumber: Val of the value as plain digits, into a box, a label, a check
//   box (ticked for anything but 0) or a two-digit part of a masked box (read
//   by position, "_" unfilled gives 0); Val of the text (a check box's 0 or 1),
//   rounded, within lo..hi (or `accept`).
// - kMoney: the money text of the stored integer; StrToScaled of the text
//   (trimmed first when the row says) within lo..hi. A number too large for
//   the conversion fails (it is no 0); text that is no number stays 0, or
//   fails in a row with `numberOnly` (an empty box is 0 there too).
// - kBit: a check box for one bit (`bit`, or the weight the control's name
//   gives), or a list whose index (0 or 1) is the bit. The rows of one value
//   lie together; the value becomes the sum of their bits (plus the bits the
//   rows `keep`), so a bit without a control is written 0. A list showing
//   nothing keeps the bit stored.
// - kListIndex: the list's index, or the code of its entry (`codes`). A value
//   past the list shows nothing; a code no entry has leaves the choice as it
//   was; a list showing nothing, or an entry without a code, keeps the value.
// A value a record field or a parameter cannot take (too wide) fails like one
// out of range; a row that fails keeps its value as it was. A variable's
// number beyond its type's range is held at the end of the range.
//
// A number or money row whose `numberText` is strict takes only a number
// under the locale's decimal mark (an empty box fails); a number row reads
// its leading number (kStrict) or the number under the locale (kLocale),
// rounded before its range is tested. What reading does with a control its
// window hides says `whenHidden`. A number row with `showsText` shows its
// value's text as its owner shows it ("00042"), not its number. A value held
// as text takes a number as its digits, "0" put in front up to `padTo`
// characters.
//
// A row with a `label` captions the label in place of the control. A row
// whose `versions` name the record versions that show it is shown, with its
// label, only for those (ShowRecordVersion).
//
// A text row may bring a conversion of its window's own (a code shown as its
// value and stored with three digits when it is a number): `shown` gives the
// text for the stored value, `stored` the value for the text typed, nothing
// when the text fails. Its field is compared as stored text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "store/layouts.h"

class QWidget;

namespace corvadet::ui {

enum class FieldKind { kText, kNumber, kMoney, kBit, kListIndex };

// What text a kNumber or kMoney row takes, beyond its range.
enum class NumberText : std::uint8_t {
    kAny,     // as far as it reads as a number (text that is none is 0)
    kStrict,  // a number under the locale only; a kNumber row takes its leading number
    kLocale,  // a number under the locale only; a kNumber row reads it so
};

// What reading does with a control its window hides.
enum class WhenHidden : std::uint8_t {
    kRead,        // read and checked as when shown
    kUnchecked,   // read as far as its text goes: a strict number is not tested for one
    kPassedOver,  // not read: its value stays
};

// The record versions a row is shown for (bit n: version n): every one, never hidden for its version.
inline constexpr std::uint8_t kEveryRecordVersion = 0xFF;

// A variable a row shows and sets in place of a record field or a parameter.
using BoundVariable = std::variant<std::monostate, std::string*, std::int32_t*, std::int16_t*>;

struct FieldBinding {
    std::string_view control;  // the control's objectName
    int field = 0;             // a record's field (RepartoRec::P120 ...)
    std::string_view param{};  // a parameter, as Cassa.txt names it
    FieldKind kind = FieldKind::kText;
    double lo = 0;  // kNumber, kMoney: the values taken
    double hi = 0;
    bool (*accept)(double value) = nullptr;  // in place of lo..hi
    std::span<const int> codes{};            // kListIndex: the code of each entry; none: the index
    int bit = 0;                             // kBit: its value (A = 128 ... H = 1); 0: the control's name says
    bool trim = false;                       // kText, kNumber, kMoney: the text is trimmed before it is read
    std::string_view captionKey{};           // the caption in the window's section; none: not captioned here
    int maxLength = 0;                       // boxes: the typing limit; 0: none
    int descrKind = -1;                      // boxes: the typing limit is ConfigLevel::GetMaxDescrLen(descrKind)
    int capability = -1;                     // enabled only with this capability
    int capability2 = -1;                    // ... and this one
    bool (*visible)() = nullptr;             // shown only while this holds
    int element = 0;                         // the element of an array field
    bool (*enabled)() = nullptr;             // enabled only while this holds (with the capabilities, when given)
    std::string (*shown)(std::string_view stored) = nullptr;                                    // kText
    std::optional<std::string> (*stored)(std::string_view typed, std::size_t width) = nullptr;  // kText
    bool numberOnly = false;   // kMoney: text that is no number fails rather than storing 0
    int padTo = 0;             // kText: "0" put in front up to this many characters
    int keep = 0;              // kBit: bits of the value that stay as they are
    int part = -1;             // kNumber: the two-digit part of a masked box
    BoundVariable variable{};  // a variable of the program's own
    bool setOnly = false;      // set from its control, never shown in it
    std::string_view label{};  // the control's label: captioned in its place, shown and hidden with it
    std::uint8_t versions = kEveryRecordVersion;  // the record versions that show the control
    NumberText numberText = NumberText::kAny;     // kNumber, kMoney: the text taken
    WhenHidden whenHidden = WhenHidden::kRead;    // reading a control its window hides
    bool showsText = false;                       // kNumber: shown as its owner shows its text
};

// What the rows show and set: the values of one record, or of the settings.
// A value the owner has none of for a row is nothing; its row is passed over.
class BoundValues {
public:
    virtual ~BoundValues() = default;
    // The text as stored.
    virtual std::optional<std::string> Text(const FieldBinding& row) const = 0;
    // The text a box shows for it.
    virtual std::optional<std::string> ShownText(const FieldBinding& row) const { return Text(row); }
    virtual bool SetText(const FieldBinding& row, const std::string& text) = 0;
    virtual std::optional<double> Number(const FieldBinding& row) const = 0;
    // False when the value cannot take `value`; it stays as it was.
    virtual bool SetNumber(const FieldBinding& row, std::int64_t value) = 0;
};

// The values of the rows' own variables.
class VariableValues final : public BoundValues {
public:
    std::optional<std::string> Text(const FieldBinding& row) const override;
    bool SetText(const FieldBinding& row, const std::string& text) override;
    std::optional<double> Number(const FieldBinding& row) const override;
    bool SetNumber(const FieldBinding& row, std::int64_t value) override;
};

// A number as a value held as text takes it: its digits, "0" put in front up to the row's `padTo`.
std::string NumberAsText(const FieldBinding& row, std::int64_t value);

// Any number: a row that takes every value.
bool AnyNumber(double value);

// An amount typed in a box, scaled: an empty box is 0; text that is no number
// (under the locale's decimal mark) or too large to convert gives nothing, so
// a mistyped price is refused rather than stored as 0.
std::optional<std::int32_t> TypedAmount(std::string_view text);

// Whether a row that takes only a number holds text that is no number under
// the locale's decimal mark ("1.50" where the mark is ","): the rows failed
// because a number was not read, not because of its range.
bool BoundNumberUnread(QWidget& window, std::span<const FieldBinding> rows);

// The status bar's words for a typed value refused: the number was not read
// (naming the decimal mark the boxes take) when `unread`, else out of range.
std::string RefusedValueText(bool unread);

// The control of a row in `window`; nullptr when it has none of that name.
QWidget* BoundControl(QWidget& window, const FieldBinding& row);

// The array index in a control's name ("chkP019(3)" -> 3); -1 without one.
int ControlIndex(std::string_view control);
// The bit a kBit row stands for: its `bit`, else 128 >> its control's index,
// else its control's last letter's weight (A = 128 ... H = 1).
int RowBit(const FieldBinding& row);

// Captions and typing limits (InitForm's first steps for the bound controls).
void InitBoundRows(QWidget& window, std::span<const FieldBinding> rows, const std::string& section);
// Captions, typing limits, then the gates.
void InitBoundControls(QWidget& window, std::span<const FieldBinding> rows, const std::string& section);

// The rows' controls and labels shown or hidden for the record version (rows of every version are left as they are).
void ShowRecordVersion(QWidget& window, std::span<const FieldBinding> rows, int version);

// Whether a row's capabilities hold under `capability`.
bool BoundGatesHold(const FieldBinding& row, const std::function<bool(int)>& capability);
// The model gates again: the capabilities and `enabled` decide Enabled, `visible` Visible.
void ApplyBoundGates(QWidget& window, std::span<const FieldBinding> rows);

// Every row's value into its control (but for the rows set only).
void ShowBoundValues(QWidget& window, std::span<const FieldBinding> rows, const BoundValues& values);
// The controls into `values`, each row checked; false when any failed. With
// `readOn` every row is read whatever failed before, else reading stops at
// the first failure.
bool SetBoundValues(QWidget& window, std::span<const FieldBinding> rows, BoundValues& values, bool readOn);

// Every row's field into its control.
void ShowBoundFields(QWidget& window, std::span<const FieldBinding> rows, const TableRecord& rec);
// Every control emptied: boxes cleared, check boxes unticked, lists without a choice.
void ClearBoundFields(QWidget& window, std::span<const FieldBinding> rows);

// The controls into `rec`, each row checked; false when any failed (see SetBoundValues).
bool SetBoundFields(QWidget& window, std::span<const FieldBinding> rows, TableRecord& rec, bool readOn);

// A field holds the same in both records: the same text, or in a number
// field the same plain number however written ("03" typed, "3 " stored).
bool SameFieldText(const TableRecord& a, const TableRecord& b, int field, int element = 0);

// True when a field the rows bind differs: text fields as stored (a number
// field by SameFieldText), the others (and a text row with `accept`, which
// holds a number) by value ("007" and "7" are equal). With `bitsUnderMask` a
// flag of check boxes is compared only in the bits that have a box.
bool BoundFieldsDiffer(std::span<const FieldBinding> rows, const TableRecord& a, const TableRecord& b,
                       bool bitsUnderMask = false);

}  // namespace corvadet::ui
