// Controls bound to the register's parameters in the settings record: rows
// of the one row type (ui/core/fieldbinding.h), in the order a page reads
// them back, each naming its parameter in `param`.
//
// A control's name is the contract: a type prefix, the parameter, then a bit
// letter (chkP050C is bit C of P050, A = 128 ... H = 1) or an array index
// (chkP019(3) is bit D of P019; txtP016(2) is entry 2 of the VAT table). The
// row names the parameter as Cassa.txt does (P050, P019_1, P348(0), P601G);
// its member is the one FindCassaParam gives, so the page and the file can
// never disagree. The VAT table ("P016", stored under "16" and the index) has
// no single member: its rows reach gnTabIva by their index.
//
// A text or money row reaches the parameter's text member (money stored as
// its digits), any other row its number member, narrowed to 16 bits: a value
// too wide fails. A row whose parameter has no member of its kind is passed
// over. A row that fails keeps its parameter, and reading goes on with the
// others.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "ui/core/fieldbinding.h"

class QWidget;

namespace corvadet::ui {

// A row over a parameter.
using ParamRow = FieldBinding;

// A check box for one bit of a parameter (the bit its name gives), captioned
// by `caption` of the window's section, enabled with capability `cap`, shown
// while `shown` holds.
constexpr ParamRow ParamBit(std::string_view control, std::string_view param, std::string_view caption, int cap = -1,
                            bool (*shown)() = nullptr) {
    return {.control = control,
            .param = param,
            .kind = FieldKind::kBit,
            .captionKey = caption,
            .capability = cap,
            .visible = shown};
}

// The VAT table's parameter name.
inline constexpr std::string_view kVatParam = "P016";

// The row's member in `conf`; nullptr when the parameter has none of that kind.
std::int16_t* ParamNumberOf(CassaConf& conf, const ParamRow& row);
std::string* ParamTextOf(CassaConf& conf, const ParamRow& row);

// Every row's parameter into its control.
void ShowParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf);
// The controls into `conf`; false when any row failed (the others are stored).
bool SetParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf);

}  // namespace corvadet::ui
