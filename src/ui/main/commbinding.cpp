/*
 * Holds the constant table that ties each control of the communication window to its parameter,
 * with its range or bit and, where needed, a function that decides whether it is shown. CommRows
 * hands out this table, and its order is the order of storing. The functions in the rows ask the
 * configuration level or the register family when they are called, so the constant table still
 * follows the selected register.
 */
#include "ui/main/commbinding.h"

#include "core/configlevel.h"
#include "core/linkrec.h"

namespace corvadet::ui {

namespace {

// A stored word is 16 bits: a value beyond them is refused, never wrapped.
constexpr double kWordMin = -32768;
constexpr double kWordMax = 32767;

// Group and letter are template parameters because a row holds a plain function pointer without
// arguments: P911Shown<1, 'E'> is such a function. The letter is made into a terminated string for
// the call.
template <int group, char letter>
bool P911Shown() {
    const char name[2] = {letter, '\0'};
    return ConfigLevel::Instance().GetP911Enable(gLink.nCassaSel, group, name);
}

template <char letter>
bool P915Shown() {
    const char name[2] = {letter, '\0'};
    return ConfigLevel::Instance().GetP915Enable(name);
}

bool DeferredPagesShown() { return ConfigLevel::Instance().GetDeferredInvoicePagesEnable(); }

// 0 is taken in the VEK family only; elsewhere the lowest is 1.
bool P923Taken(double value) { return value >= (IsVekFamily() ? 0 : 1) && value <= 10; }

using K = FieldKind;

// Without `shown` the row carries a null pointer, meaning that no condition is attached to showing
// the box.
constexpr ParamRow Number(std::string_view control, std::string_view param, double lo, double hi,
                          bool (*shown)() = nullptr) {
    return {.control = control, .param = param, .kind = K::kNumber, .lo = lo, .hi = hi, .trim = true, .visible = shown};
}

// clang-format off
constexpr ParamRow kRows[] = {
    Number("txtP013", "P013", 0, 99),
    Number("txtP910", "P910", 0, 3),
    ParamBit("chkP911A", "P911", "17"),
    ParamBit("chkP911B", "P911", "18"),
    ParamBit("chkP911C", "P911", "19"),
    ParamBit("chkP911D", "P911", "20"),
    ParamBit("chkP911E", "P911", "32", -1, P911Shown<1, 'E'>),
    ParamBit("chkP911G", "P911", "22"),
    ParamBit("chkP911H", "P911", "23"),
    ParamBit("chkP911_2A", "P911_2", "remote", -1, P911Shown<2, 'A'>),
    ParamBit("chkP911_2B", "P911_2", "serhistory", -1, P911Shown<2, 'B'>),
    {.control = "chkP914", .param = "P914", .kind = K::kBit, .bit = 1, .captionKey = "14"},
    ParamBit("chkP915A", "P915", "24", 6),
    ParamBit("chkP915B", "P915", "25", 18),
    ParamBit("chkP915C", "P915", "26", 26, P915Shown<'C'>),
    ParamBit("chkP915G", "P915", "33", -1, P915Shown<'G'>),
    ParamBit("chkP915H", "P915", "36", 6, P915Shown<'H'>),
    {.control = "chkP920", .param = "P920", .kind = K::kBit, .bit = 1, .captionKey = "15"},
    Number("txtP921", "P921", 0, 99),
    Number("txtP922N", "P922N", 0, 999),
    Number("txtP922F", "P922F", 0, 999),
    Number("txtP922S", "P922S", 0, 999),
    {.control = "txtP923", .param = "P923", .kind = K::kNumber, .accept = P923Taken, .trim = true},
    {.control = "chkP930", .param = "P930", .kind = K::kBit, .bit = 1, .captionKey = "16"},
    Number("txtMemPages(0)", "P681S", 1, kWordMax),
    Number("txtMemPages(1)", "P681C", kWordMin, kWordMax),
    Number("txtMemPages(2)", "P681F", kWordMin, kWordMax, DeferredPagesShown),
};
// clang-format on

}  // namespace

// The span points into the static table, so it stays valid for the whole run and callers need no
// copy.
std::span<const ParamRow> CommRows() { return kRows; }

}  // namespace corvadet::ui
