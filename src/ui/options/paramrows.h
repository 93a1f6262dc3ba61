// Controls bound to the register's parameters in the settings record, one row
// per control, in the order a page reads them back.
//
// A control's name is the contract: a type prefix, the parameter, then a bit
// letter (chkP050C is bit C of P050, A = 128 ... H = 1) or an array index
// (chkP019(3) is bit D of P019; txtP016(2) is entry 2 of the VAT table). The
// row names the parameter as Cassa.txt does (P050, P019_1, P348(0), P601G);
// its member is the one FindCassaParam gives, so the page and the file can
// never disagree. The VAT table ("P016", stored under "16" and the index) has
// no single member: its rows reach gnTabIva by their index.
//
// Kinds, as shown and as set:
// - kBit: a check box for one bit, or a list whose index (0 or 1) is the bit.
//   The rows of one parameter lie together; the byte becomes the sum of their
//   bits (plus the bits the rows `keep`), so a bit without a control is
//   written 0. A list showing nothing keeps the bit stored.
// - kNumber: a box's number (Val of its text, within lo..hi before it is
//   narrowed to 16 bits), a check box's 0 or 1, a label's number, or a
//   two-digit part of a masked box (read by position, "_" unfilled gives 0).
// - kText: the text as typed, "0" put in front up to `padTo` characters.
// - kMoney: the money text of the stored digits; StrToScaled of the trimmed
//   text within lo..hi, stored as digits. A number too large to convert fails
//   (never the 0 StrToScaled gives for it); text that is no number gives 0.
// - kListIndex: the list's index, or the code of its entry (`codes`). A value
//   past the list shows nothing; a code no entry has leaves the choice as it
//   was; a list showing nothing keeps the value stored.
// A row that fails keeps its parameter, and reading goes on with the others.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "ui/core/fieldbinding.h"

class QWidget;

namespace corvadet::ui {

struct ParamRow {
    std::string_view control;  // objectName
    std::string_view param;    // the parameter as Cassa.txt names it
    FieldKind kind = FieldKind::kNumber;
    double lo = 0, hi = 0;                // kNumber (boxes, labels), kMoney
    std::span<const int> codes{};         // kListIndex: the code of each entry
    int maxLength = 0;                    // boxes: the typing limit (0: none)
    int descrKind = -1;                   // boxes: the typing limit is GetMaxDescrLen(descrKind)
    std::string_view captionKey{};        // in the page's section; none: captioned elsewhere
    int capability = -1;                  // enabled only with this capability
    int capability2 = -1;                 // ... and this one
    bool (*visible)() = nullptr;          // shown only while this holds
    int padTo = 0;                        // kText
    int keep = 0;                         // kBit: bits of the parameter that stay as they are
    int part = -1;                        // kNumber: the two-digit part of a masked box
};

// The VAT table's parameter name.
inline constexpr std::string_view kVatParam = "P016";

// The array index in a control's name ("chkP019(3)" -> 3); -1 without one.
int ParamControlIndex(std::string_view control);
// The bit a kBit row stands for: 128 >> its index, else its last letter's weight.
int ParamRowBit(const ParamRow& row);
// The row's member in `conf`; nullptr when the parameter has none of that kind.
std::int16_t* ParamNumberOf(CassaConf& conf, const ParamRow& row);
std::string* ParamTextOf(CassaConf& conf, const ParamRow& row);

QWidget* ParamRowControl(QWidget& page, const ParamRow& row);

// Captions from `section` and typing limits (the first steps of InitForm).
void InitParamRows(QWidget& page, std::span<const ParamRow> rows, const std::string& section);
// Whether a row's capabilities hold under `capability`.
bool ParamRowGatesHold(const ParamRow& row, const std::function<bool(int)>& capability);
// Enabled and Visible of every gated row, from ConfigLevel.
void ApplyParamGates(QWidget& page, std::span<const ParamRow> rows);

// Every row's parameter into its control.
void ShowParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf);
// The controls into `conf`; false when any row failed (the others are stored).
bool SetParamRows(QWidget& page, std::span<const ParamRow> rows, CassaConf& conf);

}  // namespace corvadet::ui
