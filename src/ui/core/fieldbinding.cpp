/*
 * Carries values between a window's Qt controls and their owner by walking a table of rows: a
 * row's control is found by name among the window's children, and its widget class together with
 * the row's kind picks the conversion. Showing runs from ShowBoundValues through ShowOne to the
 * widget. Reading runs from SetBoundValues through SetOne, or BitShare for bits, and reaches the
 * owner's setters only after the row's checks. Records take part through RecordValues and
 * variables through VariableValues, both behind BoundValues. Nothing is remembered between calls;
 * within one reading, only the sum of a bit group passes from row to row.
 */
#include "ui/core/fieldbinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/configlevel.h"
#include "core/langtext.h"
#include "core/money.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/textlimit.h"

namespace corvadet::ui {

namespace {

// Weight of the first of eight flags; RowBit shifts it right, so index 0 or letter A gives 128 and
// index 7 or letter H gives 1.
constexpr int kTopBit = 128;

// Finds a descendant by both name and class, so a control of another class gives nullptr and
// callers can try one class after another. The empty name is answered first because findChild
// takes a null name as a match for any child: a row without a label would otherwise get the first
// label in the window.
template <class Control>
Control* Named(QWidget& window, std::string_view name) {
    return name.empty()
               ? nullptr
               : window.findChild<Control*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

template <class Control>
Control* ControlOf(QWidget& window, const FieldBinding& row) {
    return Named<Control>(window, row.control);
}

// The fields of one table record.
class RecordValues final : public BoundValues {
public:
    // Without `write` the object serves for reading only, as the setters use write_ untested.
    // ShowBoundFields passes it on as a const BoundValues, through which no setter can be called.
    // SetBoundFields gives the same record twice, so a later row reads what an earlier one has
    // written.
    explicit RecordValues(const TableRecord& rec, TableRecord* write = nullptr) : read_(rec), write_(write) {}
    std::optional<std::string> Text(const FieldBinding& row) const override {
        // Left untrimmed, since the reading side hands this text's length to a row's `stored`
        // conversion as the width.
        return std::string(read_.Get(row.field, row.element));
    }
    std::optional<std::string> ShownText(const FieldBinding& row) const override {
        if (row.shown != nullptr) return row.shown(read_.Get(row.field, row.element));
        return read_.GetTrimmed(row.field, row.element);
    }
    bool SetText(const FieldBinding& row, const std::string& text) override {
        write_->Set(row.field, text, row.element);
        return true;
    }
    std::optional<double> Number(const FieldBinding& row) const override { return read_.Value(row.field, row.element); }
    bool SetNumber(const FieldBinding& row, std::int64_t value) override {
        return write_->SetNumber(row.field, value, row.element);
    }

private:
    const TableRecord& read_;
    TableRecord* write_;
};

// Rounds before the cast, which alone would cut the fraction off: 6.9999 becomes 7, not 6. Bit
// tests and list indexes need such an integer.
std::int64_t Whole(double value) { return static_cast<std::int64_t>(RoundHalfEven(value)); }

// Both ends count as inside. As lo and hi default to 0, a row that sets neither and has no
// `accept` takes only 0.
bool InRange(const FieldBinding& row, double value) {
    if (row.accept != nullptr) return row.accept(value);
    return value >= row.lo && value <= row.hi;
}

// The next row binds another value, or another kind: the last control of a bit group.
bool EndsBitGroup(std::span<const FieldBinding> rows, std::size_t i) {
    if (i + 1 == rows.size()) return true;
    const FieldBinding& next = rows[i + 1];
    return next.kind != FieldKind::kBit || next.field != rows[i].field || next.element != rows[i].element ||
           next.param != rows[i].param || next.variable != rows[i].variable;
}

// The two characters of a masked box's part, as the box shows them.
std::string MaskPart(const QLineEdit& box, int part) {
    // displayText keeps the mask's blanks and separators, where text() drops the blanks and would
    // shift later parts to the left. Each part is two characters and one separator: in "12:34"
    // part 1 starts at position 3 and gives "34".
    const std::string shown = FromQt(box.displayText());
    const std::size_t at = static_cast<std::size_t>(part) * 3;
    return at < shown.size() ? shown.substr(at, 2) : std::string();
}

void ShowMaskPart(QLineEdit& box, int part, std::int64_t value) {
    std::string shown = FromQt(box.displayText());
    const std::size_t at = static_cast<std::size_t>(part) * 3;
    // A part that does not fit whole in the shown text leaves the box untouched.
    if (at + 2 > shown.size()) return;
    // Exactly two characters go back in either way, so the other parts keep their places: 7 is
    // written "07", while 120 or a negative value shows as unfilled.
    const std::string digits = value >= 0 && value <= 99 ? Format(value, "00") : std::string("__");
    shown.replace(at, 2, digits);
    // The whole text is set again with only this part changed, which lets the rows of one box be
    // shown one after another.
    box.setText(ToQt(shown));
}

void ShowNumber(QWidget& window, const FieldBinding& row, std::int64_t value) {
    // Looked up as a plain widget, since a number may sit in several classes of control; the casts
    // below choose how it is shown. A missing control, or one of another class, is passed over.
    QWidget* control = BoundControl(window, row);
    if (auto* check = qobject_cast<QAbstractButton*>(control)) {
        check->setChecked(value != 0);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ToQt(Format(value, "0")));
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        if (row.part >= 0) {
            ShowMaskPart(*box, row.part, value);
        } else {
            ShowBoxText(*box, Format(value, "0"));
        }
    }
}

void ShowList(QComboBox& list, const FieldBinding& row, std::int64_t value) {
    // Without codes the value is the index itself. The upper bound is tested on the 64-bit value,
    // before it is narrowed to int.
    if (row.codes.empty()) {
        list.setCurrentIndex(value >= 0 && value < list.count() ? static_cast<int>(value) : -1);
        return;
    }
    // The position of the code is the index of the entry: with codes 10, 20, 30 the value 20
    // selects entry 1. Of two equal codes the first is shown.
    const auto code = std::find(row.codes.begin(), row.codes.end(), value);
    if (code == row.codes.end()) return;  // no entry stands for it: the choice stays
    const int index = static_cast<int>(code - row.codes.begin());
    // More codes than entries is allowed for: a code whose entry the list lacks clears the choice.
    list.setCurrentIndex(index < list.count() ? index : -1);
}

void ShowOne(QWidget& window, const FieldBinding& row, const BoundValues& values) {
    if (row.kind == FieldKind::kText || (row.kind == FieldKind::kNumber && row.showsText)) {
        auto* box = ControlOf<QLineEdit>(window, row);
        if (box == nullptr) return;
        if (const std::optional<std::string> text = values.ShownText(row)) ShowBoxText(*box, *text);
        return;
    }
    const std::optional<double> number = values.Number(row);
    // An owner without this value leaves the control as it was, rather than showing 0.
    if (!number) return;
    switch (row.kind) {
        case FieldKind::kMoney:
            if (auto* box = ControlOf<QLineEdit>(window, row)) ShowBoxText(*box, ScaledToPriceStr(*number));
            break;
        case FieldKind::kNumber:
            ShowNumber(window, row, Whole(*number));
            break;
        case FieldKind::kListIndex:
            if (auto* list = ControlOf<QComboBox>(window, row)) ShowList(*list, row, Whole(*number));
            break;
        // Only kBit comes here, kText having returned above. With 160 stored, a row for bit 32 is
        // ticked (160 & 32 = 32) and one for bit 64 is not.
        default:
            if (auto* check = ControlOf<QAbstractButton>(window, row)) {
                check->setChecked((Whole(*number) & RowBit(row)) != 0);
            } else if (auto* list = ControlOf<QComboBox>(window, row)) {
                const int index = (Whole(*number) & RowBit(row)) != 0 ? 1 : 0;
                list->setCurrentIndex(index < list->count() ? index : -1);
            }
            break;
    }
}

// One bit row's share of its value; `old` is the value as stored.
std::int64_t BitShare(QWidget& window, const FieldBinding& row, std::int64_t old) {
    const int bit = RowBit(row);
    if (auto* check = ControlOf<QAbstractButton>(window, row)) return check->isChecked() ? bit : 0;
    if (auto* list = ControlOf<QComboBox>(window, row)) {
        if (list->currentIndex() < 0) return old & bit;
        return static_cast<std::int64_t>(list->currentIndex()) * bit;
    }
    return 0;
}

// Whether a strict row's text must be a number: always, but for a hidden control read unchecked.
bool TestsNumber(const FieldBinding& row, const QWidget& control) {
    // isHidden tells of the control itself. Once its window has been shown, a control that is out
    // of sight only because its parent is hidden does not count as hidden and is still tested.
    return row.whenHidden != WhenHidden::kUnchecked || !control.isHidden();
}

// A strict row's number: one under the locale's decimal mark (text that is
// none, when not tested, as far as it goes), rounded, then within range.
std::optional<double> StrictNumber(const FieldBinding& row, const std::string& text, bool test) {
    const bool numeric = IsNumeric(text);
    if (test && !numeric) return std::nullopt;
    // StrToDbl is given only text that passed IsNumeric; untested text that failed it goes through
    // Val even in a kLocale row. With a decimal comma, "12,7" is read as 13 by a kLocale row and
    // as 12 by a kStrict one, which takes the leading number.
    const bool locale = numeric && row.numberText == NumberText::kLocale;
    const double value = RoundHalfEven(locale ? StrToDbl(text) : Val(text));
    // The range is tested on the rounded number: with hi 99, a kLocale row takes 99.4 as 99.
    if (!InRange(row, value)) return std::nullopt;
    return value;
}

// The number a kNumber row's control holds; nothing when there is none or it fails.
std::optional<double> NumberRead(QWidget& window, const FieldBinding& row) {
    QWidget* control = BoundControl(window, row);
    // A check box returns at once, so neither lo..hi nor `accept` applies to it.
    if (auto* check = qobject_cast<QAbstractButton*>(control)) return check->isChecked() ? 1 : 0;
    double value = 0;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        value = Val(FromQt(label->text()));
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        const std::string text = row.part >= 0 ? MaskPart(*box, row.part) : FromQt(box->text());
        if (row.numberText != NumberText::kAny)
            return StrictNumber(row, row.trim ? Trim(text) : text, TestsNumber(row, *box));
        value = Val(row.trim ? Trim(text) : text);
    } else {
        // Counts as a failure for a control of a class that holds no number. SetOne has already
        // let a missing control pass before calling here.
        return std::nullopt;
    }
    // Here the range comes before the rounding, unlike in StrictNumber: with hi 99, a typed 99.4
    // fails.
    if (!InRange(row, value)) return std::nullopt;
    return RoundHalfEven(value);
}

bool SetText(QWidget& window, const FieldBinding& row, BoundValues& values) {
    auto* box = ControlOf<QLineEdit>(window, row);
    const std::optional<std::string> old = values.Text(row);
    // A row with no box or no stored text passes without being read, so one table can serve
    // windows that lack some of its controls.
    if (box == nullptr || !old) return true;
    const std::string text = FromQt(box->text());
    // The row's own conversion gets the text exactly as typed and replaces all the steps below:
    // `trim`, `padTo` and `accept` have no effect on such a row.
    if (row.stored != nullptr) {
        const std::optional<std::string> value = row.stored(text, old->size());
        return value && values.SetText(row, *value);
    }
    std::string stored = row.trim ? Trim(text) : text;
    const std::size_t width = static_cast<std::size_t>(std::max(row.padTo, 0));
    // With padTo 3, "7" gets two zeros and becomes "007", and an empty text becomes "000". The min
    // keeps the unsigned subtraction from wrapping when the text is longer: "1234" gives 3 - 3 and
    // stays as it is.
    stored.insert(0, width - std::min(width, stored.size()), '0');
    // Tests the typed text without the added zeros, and before anything is stored, so a refused
    // text leaves the value alone. lo and hi play no part in a text row.
    if (row.accept != nullptr && !row.accept(Val(Trim(text)))) return false;
    return values.SetText(row, stored);
}

// One text, number, money or list row into `values`; false when it fails.
bool SetOne(QWidget& window, const FieldBinding& row, BoundValues& values) {
    if (row.kind == FieldKind::kText) return SetText(window, row, values);
    if (!values.Number(row)) return true;  // no such value: nothing to set
    switch (row.kind) {
        case FieldKind::kListIndex: {
            auto* list = ControlOf<QComboBox>(window, row);
            if (list == nullptr || list->currentIndex() < 0) return true;  // the stored value stays
            const auto index = static_cast<std::size_t>(list->currentIndex());
            if (row.codes.empty()) return values.SetNumber(row, list->currentIndex());
            if (index >= row.codes.size()) return true;  // an entry without a code: the value stays
            return values.SetNumber(row, row.codes[index]);
        }
        case FieldKind::kNumber: {
            // Tested apart from the reading, because NumberRead gives nothing both for a missing
            // control, which passes here, and for a bad value, which must fail.
            if (BoundControl(window, row) == nullptr) return true;
            const std::optional<double> value = NumberRead(window, row);
            if (!value) return false;
            // Held within 64 bits: a row that takes any number can be typed beyond them.
            constexpr double kWidest = 9.0e18;
            // Converting a double outside the 64-bit range is undefined in C++, and 9.0e18 lies
            // just inside it (2^63 is about 9.22e18). An owner with a narrower type then refuses
            // or limits the value itself.
            return values.SetNumber(row, static_cast<std::int64_t>(std::clamp(*value, -kWidest, kWidest)));
        }
        case FieldKind::kMoney: {
            auto* box = ControlOf<QLineEdit>(window, row);
            if (box == nullptr) return true;
            const std::string text = row.trim ? Trim(FromQt(box->text())) : FromQt(box->text());
            // The strict test comes first, so an empty box fails in a strict row even with
            // `numberOnly`, where TypedAmount alone would make it 0.
            if (row.numberText != NumberText::kAny && TestsNumber(row, *box) && !IsNumeric(text)) return false;
            const std::optional<std::int32_t> scaled = row.numberOnly ? TypedAmount(text) : TypedScaled(text);
            // lo and hi are compared with the scaled integer, not with the amount as typed, so a
            // money row's limits must be given in scaled units. The setter is reached only when
            // the conversion and the range have both passed.
            return scaled && InRange(row, *scaled) && values.SetNumber(row, *scaled);
        }
        default:
            // Bit rows do not come this way: SetBoundValues gathers them itself, as one row alone
            // does not know the whole value.
            return true;
    }
}

// `value` held within the range of `Number`.
template <class Number>
Number Held(std::int64_t value) {
    return static_cast<Number>(
        std::clamp<std::int64_t>(value, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max()));
}

}  // namespace

std::string NumberAsText(const FieldBinding& row, std::int64_t value) {
    std::string text = Format(value, "0");
    const std::size_t width = static_cast<std::size_t>(std::max(row.padTo, 0));
    // The zeros fill up to the width and never shorten the number: with padTo 5, 42 gives "00042"
    // and 123456 stays whole.
    text.insert(0, width - std::min(width, text.size()), '0');
    return text;
}

std::optional<std::string> VariableValues::Text(const FieldBinding& row) const {
    // The variant holds a pointer and get_if points at that, hence the double dereference. The
    // variable must exist for as long as its row is used, and a null pointer in the row is not
    // tested for. A number variable gives nothing here, so a text row bound to one is passed over.
    if (auto* const* text = std::get_if<std::string*>(&row.variable)) return **text;
    return std::nullopt;
}

bool VariableValues::SetText(const FieldBinding& row, const std::string& text) {
    if (auto* const* variable = std::get_if<std::string*>(&row.variable)) **variable = text;
    return true;
}

std::optional<double> VariableValues::Number(const FieldBinding& row) const {
    // A number kept as text is read by its value, so "00042" counts as 42; SetNumber puts the
    // zeros back by `padTo`.
    if (auto* const* text = std::get_if<std::string*>(&row.variable)) return Val(**text);
    if (auto* const* count = std::get_if<std::int32_t*>(&row.variable)) return **count;
    if (auto* const* word = std::get_if<std::int16_t*>(&row.variable)) return **word;
    return std::nullopt;
}

bool VariableValues::SetNumber(const FieldBinding& row, std::int64_t value) {
    // The variant holds one alternative at a time, so at most one of these three assigns. Nothing
    // can be refused, as Held limits the number to the type, and the result is true even for a row
    // without a variable.
    if (auto* const* text = std::get_if<std::string*>(&row.variable)) **text = NumberAsText(row, value);
    if (auto* const* count = std::get_if<std::int32_t*>(&row.variable)) **count = Held<std::int32_t>(value);
    if (auto* const* word = std::get_if<std::int16_t*>(&row.variable)) **word = Held<std::int16_t>(value);
    return true;
}

// Given as a row's `accept`, it switches off lo..hi, whose defaults would let only 0 through.
bool AnyNumber(double /*value*/) { return true; }

std::optional<std::int32_t> TypedAmount(std::string_view text) {
    const std::string typed = Trim(text);
    if (typed.empty()) return 0;
    if (!IsNumeric(typed)) return std::nullopt;
    return TypedScaled(typed);
}

// Changes nothing and looks at the boxes as they are now, so its answer explains a failed reading
// only while the typed text still stands. Its conditions mirror those of NumberRead and SetOne and
// have to change together with them.
bool BoundNumberUnread(QWidget& window, std::span<const FieldBinding> rows) {
    return std::any_of(rows.begin(), rows.end(), [&window](const FieldBinding& row) {
        if (row.kind != FieldKind::kMoney && row.kind != FieldKind::kNumber) return false;
        auto* box = ControlOf<QLineEdit>(window, row);
        if (box == nullptr || (row.whenHidden == WhenHidden::kPassedOver && box->isHidden())) return false;
        const std::string raw = row.part >= 0 ? MaskPart(*box, row.part) : FromQt(box->text());
        const std::string text = row.trim ? Trim(raw) : raw;
        // As the reading tests it: a strict row wants a number, a money row
        // with `numberOnly` a number or nothing.
        if (row.numberText != NumberText::kAny) return TestsNumber(row, *box) && !IsNumeric(text);
        if (row.kind == FieldKind::kMoney && row.numberOnly) return !Trim(text).empty() && !IsNumeric(text);
        return false;
    });
}

std::string RefusedValueText(bool unread) {
    if (!unread) return GetLangText("Errori", "8");
    return GetLangText("Errori", "NotNumber") + " " + std::string(1, gDecSep);
}

QWidget* BoundControl(QWidget& window, const FieldBinding& row) { return ControlOf<QWidget>(window, row); }

int ControlIndex(std::string_view control) {
    if (control.empty() || control.back() != ')') return -1;
    const std::size_t open = control.rfind('(');
    if (open == std::string_view::npos) return -1;
    // Takes what lies between the last "(" and the closing ")": in "chkP019(3)", 10 characters
    // long with "(" at 7, that is 10 - 7 - 2 = 1 character from position 8, "3".
    return ValInt(control.substr(open + 1, control.size() - open - 2), 0, 99, -1);
}

int RowBit(const FieldBinding& row) {
    if (row.bit != 0) return row.bit;
    const int index = ControlIndex(row.control);
    // An index in the name goes before a letter: "(2)" gives 128 >> 2 = 32. From index 8 on the
    // result is 0, a row that shows unticked and adds no bit.
    if (index >= 0) return index < 8 ? kTopBit >> index : 0;
    const char letter = row.control.empty() ? '\0' : row.control.back();
    return letter >= 'A' && letter <= 'H' ? kTopBit >> (letter - 'A') : 0;
}

void InitBoundRows(QWidget& window, std::span<const FieldBinding> rows, const std::string& section) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const FieldBinding& row : rows) {
        QWidget* control = BoundControl(window, row);
        if (control == nullptr) continue;
        if (!row.captionKey.empty()) {
            // An empty label name finds nothing here, so the caption falls to the control itself
            // when it is a button. A box without a label gets none.
            if (auto* label = Named<QLabel>(window, row.label)) {
                SetCaption(*label, GetLangText(section, row.captionKey));
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                SetCaption(*button, GetLangText(section, row.captionKey));
            }
        }
        // A masked box's parts share one box: its mask, not a row, limits it.
        if (auto* box = qobject_cast<QLineEdit*>(control); box != nullptr && row.part < 0) {
            // A descrKind from 0 up takes the place of maxLength altogether, even when the level's
            // limit is 0, which leaves the typing limit as it was.
            const int limit = row.descrKind >= 0 ? level.GetMaxDescrLen(row.descrKind) : row.maxLength;
            if (limit > 0) SetTypingLimit(*box, limit);
        }
    }
}

void InitBoundControls(QWidget& window, std::span<const FieldBinding> rows, const std::string& section) {
    InitBoundRows(window, rows, section);
    ApplyBoundGates(window, rows);
}

void ShowRecordVersion(QWidget& window, std::span<const FieldBinding> rows, int version) {
    constexpr int kVersions = 8;
    for (const FieldBinding& row : rows) {
        if (row.versions == kEveryRecordVersion) continue;
        // The range is tested before the shift, which is undefined for a negative count. A mask of
        // 6 shows the row for versions 1 and 2; a version outside 0..7 hides every row that names
        // its versions. ApplyBoundGates also sets visibility for rows with `visible`, so for a row
        // with both the later call decides.
        const bool shown = version >= 0 && version < kVersions && (row.versions & (1u << version)) != 0;
        for (QWidget* control : {Named<QWidget>(window, row.label), BoundControl(window, row)}) {
            if (control != nullptr) control->setVisible(shown);
        }
    }
}

bool BoundGatesHold(const FieldBinding& row, const std::function<bool(int)>& capability) {
    // A negative number stands for no condition, and `capability` is not called for it.
    return (row.capability < 0 || capability(row.capability)) && (row.capability2 < 0 || capability(row.capability2));
}

void ApplyBoundGates(QWidget& window, std::span<const FieldBinding> rows) {
    const ConfigLevel& level = ConfigLevel::Instance();
    const auto capability = [&level](int n) { return level.GetCapability(n); };
    for (const FieldBinding& row : rows) {
        QWidget* control = BoundControl(window, row);
        if (control == nullptr) continue;
        // A row with neither a first capability nor `enabled` keeps the enabled state its control
        // has. The function is asked only when the capabilities already hold.
        if (row.capability >= 0 || row.enabled != nullptr) {
            control->setEnabled(BoundGatesHold(row, capability) && (row.enabled == nullptr || row.enabled()));
        }
        if (row.visible != nullptr) control->setVisible(row.visible());
    }
}

void ShowBoundValues(QWidget& window, std::span<const FieldBinding> rows, const BoundValues& values) {
    for (const FieldBinding& row : rows) {
        if (!row.setOnly) ShowOne(window, row, values);
    }
}

bool SetBoundValues(QWidget& window, std::span<const FieldBinding> rows, BoundValues& values, bool readOn) {
    bool ok = true;
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding& row = rows[i];
        if (row.whenHidden == WhenHidden::kPassedOver) {
            const QWidget* control = BoundControl(window, row);
            if (control != nullptr && control->isHidden()) continue;
        }
        bool passed = true;
        if (row.kind == FieldKind::kBit) {
            const std::optional<double> old = values.Number(row);
            if (!old) continue;
            // The owner is written only at the group's end, so each row still sees the value as
            // stored. With 161 stored, bit 128 ticked, bit 32 unticked and keep 1, the sum is 128
            // | 0 | (161 & 1) = 129.
            bits |= BitShare(window, row, Whole(*old)) | (Whole(*old) & row.keep);
            if (EndsBitGroup(rows, i)) {
                passed = values.SetNumber(row, bits);
                // The next group must start from 0, or it would inherit these bits.
                bits = 0;
            }
        } else {
            passed = SetOne(window, row, values);
        }
        if (passed) continue;
        ok = false;
        // Rows before the failing one have already been written and stay written; nothing is
        // rolled back.
        if (!readOn) return false;
    }
    return ok;
}

void ShowBoundFields(QWidget& window, std::span<const FieldBinding> rows, const TableRecord& rec) {
    ShowBoundValues(window, rows, RecordValues(rec));
}

void ClearBoundFields(QWidget& window, std::span<const FieldBinding> rows) {
    for (const FieldBinding& row : rows) {
        // The three lookups exclude each other by class, so at most one acts on a row. Labels keep
        // their text, and rows that are set only are cleared as well.
        if (auto* box = ControlOf<QLineEdit>(window, row)) ShowBoxText(*box, "");
        if (auto* check = ControlOf<QAbstractButton>(window, row)) check->setChecked(false);
        if (auto* list = ControlOf<QComboBox>(window, row)) list->setCurrentIndex(-1);
    }
}

bool SetBoundFields(QWidget& window, std::span<const FieldBinding> rows, TableRecord& rec, bool readOn) {
    RecordValues values(rec, &rec);
    return SetBoundValues(window, rows, values, readOn);
}

bool SameFieldText(const TableRecord& a, const TableRecord& b, int field, int element) {
    if (a.Get(field, element) == b.Get(field, element)) return true;
    // The layout is taken from `a` alone, so both records must share it and `field` must be one of
    // its indexes.
    if (a.Layout().fields[static_cast<std::size_t>(field)].align != FieldAlign::kNumber) return false;
    const auto plainNumber = [](const std::string& text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    // Both texts must be digits only before their values count, so a blank field and "0" stay
    // different, as do texts with a sign or a decimal mark.
    return plainNumber(a.GetTrimmed(field, element)) && plainNumber(b.GetTrimmed(field, element)) &&
           a.Value(field, element) == b.Value(field, element);
}

bool BoundFieldsDiffer(std::span<const FieldBinding> rows, const TableRecord& a, const TableRecord& b,
                       bool bitsUnderMask) {
    for (const FieldBinding& row : rows) {
        if (row.kind == FieldKind::kBit && bitsUnderMask) {
            // Bits outside the row's own do not count: 160 and 161 are the same to a row with bit
            // 128. Without `bitsUnderMask` the row falls to the last branch, which compares whole
            // values and finds them different.
            if ((Whole(a.Value(row.field, row.element)) & row.bit) !=
                (Whole(b.Value(row.field, row.element)) & row.bit)) {
                return true;
            }
        } else if (row.kind == FieldKind::kText && row.accept == nullptr) {
            if (!SameFieldText(a, b, row.field, row.element)) return true;
        } else if (a.Value(row.field, row.element) != b.Value(row.field, row.element)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvadet::ui
