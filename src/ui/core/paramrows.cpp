/*
 * Carries values between a page's controls and the settings record. ShowParamRows and SetParamRows
 * wrap the record in a CassaValues for the shared binding functions, and its accessors find the
 * member of a row through ParamTextOf and ParamNumberOf. Those return pointers into the caller's
 * record, so a write takes effect there at once and the record must outlive the adapter.
 */
#include "ui/core/paramrows.h"

#include <cstdint>
#include <optional>

#include "core/text.h"
#include "platform/numparse.h"

namespace corvadet::ui {

namespace {

// Rows of these kinds live in a string member, even when read or written as a number.
bool HoldsText(const ParamRow& row) { return row.kind == FieldKind::kText || row.kind == FieldKind::kMoney; }

// The parameters of the settings record.
class CassaValues final : public BoundValues {
public:
    explicit CassaValues(CassaConf& conf) : conf_(conf) {}
    std::optional<std::string> Text(const ParamRow& row) const override {
        const std::string* text = ParamTextOf(conf_, row);
        if (text == nullptr) return std::nullopt;
        return *text;
    }
    bool SetText(const ParamRow& row, const std::string& text) override {
        // A row without a text member is passed over and still counts as success.
        if (std::string* member = ParamTextOf(conf_, row)) *member = text;
        return true;
    }
    std::optional<double> Number(const ParamRow& row) const override {
        if (HoldsText(row)) {
            const std::string* text = ParamTextOf(conf_, row);
            if (text == nullptr) return std::nullopt;
            return Val(*text);
        }
        const std::int16_t* number = ParamNumberOf(conf_, row);
        if (number == nullptr) return std::nullopt;
        return *number;
    }
    bool SetNumber(const ParamRow& row, std::int64_t value) override {
        // A number for a text row is stored as its digits: 1250 becomes "1250".
        if (HoldsText(row)) return SetText(row, Format(value, "0"));
        std::int16_t* number = ParamNumberOf(conf_, row);
        if (number == nullptr) return true;
        // Checked before the cast, which would turn 40000 into -25536; the old value stays.
        if (value < INT16_MIN || value > INT16_MAX) return false;
        *number = static_cast<std::int16_t>(value);
        return true;
    }

private:
    CassaConf& conf_;
};

}  // namespace

std::int16_t* ParamNumberOf(CassaConf& conf, const ParamRow& row) {
    // txtP016(2) reaches gnTabIva[2]; an index outside the table gives nullptr, which CassaValues
    // treats as a row without a member.
    if (row.param == kVatParam) {
        const int index = ControlIndex(row.control);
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

void ShowParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf) {
    ShowBoundValues(page, rows, CassaValues(conf));
}

bool SetParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf) {
    CassaValues values(conf);
    return SetBoundValues(page, rows, values, true);
}

}  // namespace corvadet::ui
