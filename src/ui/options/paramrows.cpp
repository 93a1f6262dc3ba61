/*
 * Moves values both ways between a page's controls and a settings record, driven by a table of
 * rows. On every call a row is resolved afresh: ControlOf finds the control by its object name,
 * and ParamNumberOf or ParamTextOf finds the member in the record, so no widget pointer is kept
 * between calls. ShowParamRows passes each row to ShowOne. SetParamRows passes rows to SetOne,
 * except bit rows, which it gathers itself because several of them make up one stored number.
 * InitParamRows and ApplyParamGates change only the controls, not the record.
 */
#include "ui/options/paramrows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstddef>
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

// Bits are counted from the top: shifting this right by 0 gives 128, by 3 gives 16, by 7 gives 1.
constexpr int kTopBit = 128;

// The name and the type must both match, so asking for a QComboBox where the page has a check box
// of that name gives null. Callers use this to find out which kind of control a row has.
template <class Control>
Control* ControlOf(QWidget& page, const ParamRow& row) {
    // The length is passed along because a string_view need not end in a null character.
    return page.findChild<Control*>(QString::fromLatin1(row.control.data(), static_cast<qsizetype>(row.control.size())));
}

// A number about to be stored: within the row's range, then narrowed.
std::optional<std::int16_t> Ranged(const ParamRow& row, double value) {
    // The range is tested before rounding: with hi = 99, a typed 99.4 is refused, not rounded down
    // to 99.
    if (value < row.lo || value > row.hi) return std::nullopt;
    const double rounded = RoundHalfEven(value);
    // lo and hi are doubles and may reach past 16 bits, so the narrowing below needs its own
    // check.
    if (rounded < INT16_MIN || rounded > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// The two characters of a masked box's part, as the box shows them.
std::string MaskPart(const QLineEdit& box, int part) {
    // displayText keeps the mask's blanks and separators in place. text() drops unfilled blanks,
    // which would shift the later parts to the left.
    const std::string shown = FromQt(box.displayText());
    // Each part takes two characters and one separator: in "12.34.56" part 1 starts at 3 and reads
    // "34".
    const std::size_t at = static_cast<std::size_t>(part) * 3;
    return at < shown.size() ? shown.substr(at, 2) : std::string();
}

// Rewrites two characters of what the box already shows, so the parts set by other rows of the
// same box survive.
void ShowMaskPart(QLineEdit& box, int part, std::int16_t value) {
    std::string shown = FromQt(box.displayText());
    const std::size_t at = static_cast<std::size_t>(part) * 3;
    if (at + 2 > shown.size()) return;
    // A value that does not fit in two digits shows as an unfilled part; 5 shows as "05".
    const std::string digits = value >= 0 && value <= 99 ? Format(value, "00") : std::string("__");
    shown.replace(at, 2, digits);
    box.setText(ToQt(shown));
}

// The next row binds another parameter, or is of another kind: the last of a bit group.
bool EndsBitGroup(std::span<const ParamRow> rows, std::size_t i) {
    // This test must come first, as the line below reads the row after this one.
    if (i + 1 == rows.size()) return true;
    return rows[i + 1].kind != FieldKind::kBit || rows[i + 1].param != rows[i].param;
}

// The control's type decides how the number appears. If the control is missing, every cast gives
// null and nothing happens.
void ShowNumber(QWidget& page, const ParamRow& row, std::int16_t value) {
    QWidget* control = ParamRowControl(page, row);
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

// Turns a stored value into a list index; ListRead is the way back. With codes 1, 5, 10 a stored 5
// selects index 1.
void ShowList(QComboBox& list, const ParamRow& row, std::int16_t value) {
    if (row.codes.empty()) {
        // Without codes the value is itself the index. An index of -1 leaves the list with nothing
        // chosen.
        list.setCurrentIndex(value >= 0 && value < list.count() ? value : -1);
        return;
    }
    const auto code = std::find(row.codes.begin(), row.codes.end(), value);
    if (code == row.codes.end()) return;  // no entry stands for it: the choice stays
    const int index = static_cast<int>(code - row.codes.begin());
    // There may be more codes than entries in the list; a code past the last entry clears the
    // choice.
    list.setCurrentIndex(index < list.count() ? index : -1);
}

void ShowOne(QWidget& page, const ParamRow& row, CassaConf& conf) {
    // Text and money rows live in string members of the record, all other kinds in 16-bit numbers,
    // so the two groups part here.
    if (row.kind == FieldKind::kText || row.kind == FieldKind::kMoney) {
        const std::string* text = ParamTextOf(conf, row);
        auto* box = ControlOf<QLineEdit>(page, row);
        if (text == nullptr || box == nullptr) return;
        ShowBoxText(*box, row.kind == FieldKind::kMoney ? ScaledToPriceStr(Val(*text)) : *text);
        return;
    }
    const std::int16_t* number = ParamNumberOf(conf, row);
    if (number == nullptr) return;
    if (row.kind == FieldKind::kNumber) {
        ShowNumber(page, row, *number);
    } else if (row.kind == FieldKind::kListIndex) {
        if (auto* list = ControlOf<QComboBox>(page, row)) ShowList(*list, row, *number);
    } else if (auto* check = ControlOf<QAbstractButton>(page, row)) {
        // For chkP050C the bit is 32: a stored 33 checks the box, a stored 16 clears it.
        check->setChecked((*number & ParamRowBit(row)) != 0);
    } else if (auto* list = ControlOf<QComboBox>(page, row)) {
        const int index = (*number & ParamRowBit(row)) != 0 ? 1 : 0;
        list->setCurrentIndex(index < list->count() ? index : -1);
    }
}

// One bit row's share of its byte; `old` is the byte as stored.
int BitShare(QWidget& page, const ParamRow& row, int old) {
    const int bit = ParamRowBit(row);
    if (auto* check = ControlOf<QAbstractButton>(page, row)) return check->isChecked() ? bit : 0;
    if (auto* list = ControlOf<QComboBox>(page, row)) {
        // With nothing chosen the list says nothing about the bit, so the stored one is handed
        // back.
        if (list->currentIndex() < 0) return old & bit;
        // The index stands for the bit's value, so the list may hold two entries at most: with bit
        // 32, index 1 gives 32, but index 2 would give 64, which belongs to the neighbouring bit.
        return list->currentIndex() * bit;
    }
    return 0;
}

// Reads back what ShowNumber shows. A missing control, or one of another type, gives nothing, and
// SetOne then reports the row as failed.
std::optional<std::int16_t> NumberRead(QWidget& page, const ParamRow& row) {
    QWidget* control = ParamRowControl(page, row);
    if (auto* check = qobject_cast<QAbstractButton*>(control)) return check->isChecked() ? 1 : 0;
    if (auto* label = qobject_cast<QLabel*>(control)) return Ranged(row, Val(FromQt(label->text())));
    auto* box = qobject_cast<QLineEdit*>(control);
    if (box == nullptr) return std::nullopt;
    if (row.part >= 0) return Ranged(row, Val(MaskPart(*box, row.part)));
    return Ranged(row, Val(FromQt(box->text())));
}

std::optional<std::int16_t> ListRead(QWidget& page, const ParamRow& row) {
    auto* list = ControlOf<QComboBox>(page, row);
    if (list == nullptr || list->currentIndex() < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(list->currentIndex());
    if (row.codes.empty()) return static_cast<std::int16_t>(index);
    // An entry beyond the codes has no value to store.
    if (index >= row.codes.size()) return std::nullopt;
    return static_cast<std::int16_t>(row.codes[index]);
}

// One row other than a bit into `conf`; false when it fails.
bool SetOne(QWidget& page, const ParamRow& row, CassaConf& conf) {
    if (row.kind == FieldKind::kText || row.kind == FieldKind::kMoney) {
        std::string* text = ParamTextOf(conf, row);
        auto* box = ControlOf<QLineEdit>(page, row);
        // A row with no string member or no box is passed over and does not count as a failure.
        if (text == nullptr || box == nullptr) return true;
        const std::string typed = FromQt(box->text());
        if (row.kind == FieldKind::kText) {
            // A negative padTo counts as 0. The min below keeps the unsigned subtraction from
            // wrapping: with padTo 4, "27" becomes "0027", while "12345" gets no zeros and is
            // stored uncut.
            const std::size_t width = static_cast<std::size_t>(std::max(row.padTo, 0));
            *text = std::string(width - std::min(width, typed.size()), '0') + typed;
            return true;
        }
        const std::optional<std::int32_t> scaled = TypedScaled(Trim(typed));
        // The checks come before the assignment, so a refused amount leaves the stored text
        // untouched.
        if (!scaled || *scaled < row.lo || *scaled > row.hi) return false;
        *text = Format(*scaled, "0");
        return true;
    }
    std::int16_t* number = ParamNumberOf(conf, row);
    if (number == nullptr) return true;
    if (row.kind == FieldKind::kListIndex) {
        // Nothing chosen, or an entry without a code: the stored value stays.
        if (const std::optional<std::int16_t> value = ListRead(page, row)) *number = *value;
        return true;
    }
    const std::optional<std::int16_t> value = NumberRead(page, row);
    if (!value) return false;
    *number = *value;
    return true;
}

}  // namespace

// The index must close the name: in "chkP019(3)" the bracket opens at 7 and the length is 10, so
// one character is read from position 8.
int ParamControlIndex(std::string_view control) {
    if (control.empty() || control.back() != ')') return -1;
    const std::size_t open = control.rfind('(');
    if (open == std::string_view::npos) return -1;
    return ValInt(control.substr(open + 1, control.size() - open - 2), 0, 99, -1);
}

int ParamRowBit(const ParamRow& row) {
    const int index = ParamControlIndex(row.control);
    // An index wins over a letter. From 8 upward there is no bit left in the byte, and the result
    // 0 makes the row neither show nor set one.
    if (index >= 0) return index < 8 ? kTopBit >> index : 0;
    const char letter = row.control.empty() ? '\0' : row.control.back();
    return letter >= 'A' && letter <= 'H' ? kTopBit >> (letter - 'A') : 0;
}

// The pointer leads into the caller's record, so writing through it changes conf directly, and it
// is good only while conf lives.
std::int16_t* ParamNumberOf(CassaConf& conf, const ParamRow& row) {
    if (row.param == kVatParam) {
        const int index = ParamControlIndex(row.control);
        // The index comes from the control's name, so it is checked against the table before use.
        if (index < 0 || index >= static_cast<int>(conf.gnTabIva.size())) return nullptr;
        return &conf.gnTabIva[static_cast<std::size_t>(index)];
    }
    const CassaParam param = FindCassaParam(row.param);
    return param.number != nullptr ? &(conf.*param.number) : nullptr;
}

std::string* ParamTextOf(CassaConf& conf, const ParamRow& row) {
    const CassaParam param = FindCassaParam(row.param);
    return param.text != nullptr ? &(conf.*param.text) : nullptr;
}

QWidget* ParamRowControl(QWidget& page, const ParamRow& row) { return ControlOf<QWidget>(page, row); }

void InitParamRows(QWidget& page, std::span<const ParamRow> rows, const std::string& section) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const ParamRow& row : rows) {
        QWidget* control = ParamRowControl(page, row);
        if (control == nullptr) continue;
        if (!row.captionKey.empty()) {
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                SetCaption(*button, GetLangText(section, row.captionKey));
            }
        }
        // Parts of a masked box get no limit here, since in Qt the mask itself fixes the length.
        if (auto* box = qobject_cast<QLineEdit*>(control); box != nullptr && row.part < 0) {
            // A descrKind takes precedence over maxLength, even when the limit it yields is 0,
            // which sets none.
            const int limit = row.descrKind >= 0 ? level.GetMaxDescrLen(row.descrKind) : row.maxLength;
            if (limit > 0) SetTypingLimit(*box, limit);
        }
    }
}

// A capability of -1 asks for nothing and passes without a call.
bool ParamRowGatesHold(const ParamRow& row, const std::function<bool(int)>& capability) {
    return (row.capability < 0 || capability(row.capability)) && (row.capability2 < 0 || capability(row.capability2));
}

void ApplyParamGates(QWidget& page, std::span<const ParamRow> rows) {
    const ConfigLevel& level = ConfigLevel::Instance();
    const auto capability = [&level](int n) { return level.GetCapability(n); };
    for (const ParamRow& row : rows) {
        QWidget* control = ParamRowControl(page, row);
        if (control == nullptr) continue;
        // Rows without a first capability keep whatever enabled state they had.
        if (row.capability >= 0) control->setEnabled(ParamRowGatesHold(row, capability));
        if (row.visible != nullptr) control->setVisible(row.visible());
    }
}

void ShowParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf) {
    for (const ParamRow& row : rows) ShowOne(page, row, conf);
}

// Rows of one bit parameter must be neighbours: a second, separate run would start from zero and
// overwrite the bits of the first.
bool SetParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf) {
    bool ok = true;
    int bits = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ParamRow& row = rows[i];
        if (row.kind != FieldKind::kBit) {
            // A failure is only noted, so the rows after it are still stored.
            if (!SetOne(page, row, conf)) ok = false;
            continue;
        }
        std::int16_t* number = ParamNumberOf(conf, row);
        if (number == nullptr) continue;
        // The stored number stays unchanged until its group ends, so each row still sees the old
        // bits. With 5 stored, keep = 1, and A and C checked, the result is 128 + 32 + 1 = 161.
        bits |= BitShare(page, row, *number) | (*number & row.keep);
        if (!EndsBitGroup(rows, i)) continue;
        *number = static_cast<std::int16_t>(bits);
        // The next parameter must not inherit these bits.
        bits = 0;
    }
    return ok;
}

}  // namespace corvadet::ui
