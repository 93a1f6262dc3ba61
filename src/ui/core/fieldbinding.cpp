#include "ui/core/fieldbinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cstdint>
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

template <class Control>
Control* ControlOf(QWidget& window, const FieldBinding& row) {
    return window.findChild<Control*>(QString::fromLatin1(row.control.data(), static_cast<qsizetype>(row.control.size())));
}

std::int64_t FieldValue(const TableRecord& rec, const FieldBinding& row) {
    return static_cast<std::int64_t>(RoundHalfEven(rec.Value(row.field, row.element)));
}

bool InRange(const FieldBinding& row, double value) {
    if (row.accept != nullptr) return row.accept(value);
    return value >= row.lo && value <= row.hi;
}

// The next row binds another field, or another kind: the last box of a bit group.
bool EndsBitGroup(std::span<const FieldBinding> rows, std::size_t i) {
    if (i + 1 == rows.size()) return true;
    const FieldBinding& next = rows[i + 1];
    return next.kind != FieldKind::kBit || next.field != rows[i].field || next.element != rows[i].element;
}

// One text, number, money or list row into the record; false when it fails.
bool SetOne(QWidget& window, const FieldBinding& row, TableRecord& rec) {
    if (row.kind == FieldKind::kListIndex) {
        auto* list = ControlOf<QComboBox>(window, row);
        if (list == nullptr || list->currentIndex() < 0) return true;  // the stored value stays
        return rec.SetNumber(row.field, list->currentIndex(), row.element);
    }
    auto* box = ControlOf<QLineEdit>(window, row);
    if (box == nullptr) return true;
    const std::string text = FromQt(box->text());
    switch (row.kind) {
        case FieldKind::kText: {
            if (row.stored != nullptr) {
                const std::optional<std::string> value = row.stored(text, rec.Get(row.field, row.element).size());
                if (!value) return false;
                rec.Set(row.field, *value, row.element);
                return true;
            }
            const std::string stored = row.trim ? Trim(text) : text;
            if (row.accept != nullptr && !row.accept(Val(Trim(text)))) return false;
            rec.Set(row.field, stored, row.element);
            return true;
        }
        case FieldKind::kNumber: {
            const double value = Val(text);
            return InRange(row, value) &&
                   rec.SetNumber(row.field, static_cast<std::int64_t>(RoundHalfEven(value)), row.element);
        }
        case FieldKind::kMoney: {
            const std::optional<std::int32_t> scaled = row.numberOnly ? TypedAmount(text) : TypedScaled(text);
            return scaled && InRange(row, *scaled) && rec.SetNumber(row.field, *scaled, row.element);
        }
        default: return true;
    }
}

}  // namespace

std::optional<std::int32_t> TypedAmount(std::string_view text) {
    const std::string typed = Trim(text);
    if (typed.empty()) return 0;
    if (!IsNumeric(typed)) return std::nullopt;
    return TypedScaled(typed);
}

QWidget* BoundControl(QWidget& window, const FieldBinding& row) { return ControlOf<QWidget>(window, row); }

void InitBoundControls(QWidget& window, std::span<const FieldBinding> rows, const std::string& section) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const FieldBinding& row : rows) {
        QWidget* control = BoundControl(window, row);
        if (control == nullptr) continue;
        if (!row.captionKey.empty()) {
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                SetCaption(*button, GetLangText(section, row.captionKey));
            }
        }
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            const int limit = row.descrKind >= 0 ? level.GetMaxDescrLen(row.descrKind) : row.maxLength;
            if (limit > 0) SetTypingLimit(*box, limit);
        }
    }
    ApplyBoundGates(window, rows);
}

void ApplyBoundGates(QWidget& window, std::span<const FieldBinding> rows) {
    const ConfigLevel& level = ConfigLevel::Instance();
    for (const FieldBinding& row : rows) {
        QWidget* control = BoundControl(window, row);
        if (control == nullptr) continue;
        if (row.capability >= 0 || row.enabled != nullptr) {
            control->setEnabled((row.capability < 0 || level.GetCapability(row.capability)) &&
                                (row.enabled == nullptr || row.enabled()));
        }
        if (row.visible != nullptr) control->setVisible(row.visible());
    }
}

void ShowBoundFields(QWidget& window, std::span<const FieldBinding> rows, const TableRecord& rec) {
    for (const FieldBinding& row : rows) {
        switch (row.kind) {
            case FieldKind::kBit:
                if (auto* check = ControlOf<QAbstractButton>(window, row)) {
                    check->setChecked((FieldValue(rec, row) & row.bit) != 0);
                }
                break;
            case FieldKind::kListIndex:
                if (auto* list = ControlOf<QComboBox>(window, row)) {
                    const std::int64_t index = FieldValue(rec, row);
                    list->setCurrentIndex(index >= 0 && index < list->count() ? static_cast<int>(index) : -1);
                }
                break;
            default:
                if (auto* box = ControlOf<QLineEdit>(window, row)) {
                    std::string shown = rec.GetTrimmed(row.field, row.element);
                    if (row.shown != nullptr) shown = row.shown(rec.Get(row.field, row.element));
                    if (row.kind == FieldKind::kNumber) shown = Format(FieldValue(rec, row), "0");
                    if (row.kind == FieldKind::kMoney) shown = ScaledToPriceStr(rec.Value(row.field, row.element));
                    ShowBoxText(*box, shown);
                }
                break;
        }
    }
}

void ClearBoundFields(QWidget& window, std::span<const FieldBinding> rows) {
    for (const FieldBinding& row : rows) {
        if (auto* box = ControlOf<QLineEdit>(window, row)) ShowBoxText(*box, "");
        if (auto* check = ControlOf<QAbstractButton>(window, row)) check->setChecked(false);
        if (auto* list = ControlOf<QComboBox>(window, row)) list->setCurrentIndex(-1);
    }
}

bool SetBoundFields(QWidget& window, std::span<const FieldBinding> rows, TableRecord& rec, bool readOn) {
    bool ok = true;
    std::int64_t bits = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldBinding& row = rows[i];
        bool passed = true;
        if (row.kind == FieldKind::kBit) {
            auto* check = ControlOf<QAbstractButton>(window, row);
            if (check != nullptr && check->isChecked()) bits += row.bit;
            if (EndsBitGroup(rows, i)) {
                passed = rec.SetNumber(row.field, bits, row.element);
                bits = 0;
            }
        } else {
            passed = SetOne(window, row, rec);
        }
        if (passed) continue;
        ok = false;
        if (!readOn) return false;
    }
    return ok;
}

bool BoundFieldsDiffer(std::span<const FieldBinding> rows, const TableRecord& a, const TableRecord& b,
                       bool bitsUnderMask) {
    for (const FieldBinding& row : rows) {
        if (row.kind == FieldKind::kBit && bitsUnderMask) {
            if ((FieldValue(a, row) & row.bit) != (FieldValue(b, row) & row.bit)) return true;
        } else if (row.kind == FieldKind::kText && row.accept == nullptr) {
            if (a.Get(row.field, row.element) != b.Get(row.field, row.element)) return true;
        } else if (a.Value(row.field, row.element) != b.Value(row.field, row.element)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvadet::ui
