// Version 1: 90-byte records, eight fields, a separator after every field.
#include "store/cliente.h"
#include "store/cliente_checks.h"

#include <iterator>

namespace corvadet {

namespace {

using enum CliField;
using enum CliCheckKind;
namespace b = cliente_bounds;

// Term has to stay last: the ClienteRecord constructor takes the record length from the last
// entry, here 88 + 2 = 90.
constexpr CliFieldDesc kFields[] = {
    {Codice, 0, 12}, {Desc1, 12, 30}, {Desc2, 42, 30}, {Listino, 72, 1},
    {IVA, 73, 1}, {FMUlt, 74, 3}, {Credito, 77, 8}, {Flag, 85, 3},
    {Term, 88, 2},
};

constexpr CliField kProperties[] = {Codice, Desc1, Desc2, Listino, IVA, FMUlt, Credito, Flag};

// SetFormattedRecord stores these through Let, which ignores a field missing from kProperties.
constexpr CliField kFormatted[] = {Codice, Desc1, Desc2, Listino, IVA, FMUlt, Credito, Flag};

// The order decides the result: a record with both a bad Listino and a bad Flag gives 2, not 6.
constexpr CliCheckStep kChecks[] = {
    {Numeric, Codice, 1, nullptr},
    {Strip, Desc1, 0, nullptr},
    {Strip, Desc2, 0, nullptr},
    {NumericInRange, Listino, 2, b::PriceList},
    {VatRate, IVA, 3, b::MaxVatRate},
    {NumericInRange, FMUlt, 4, b::NumFMult},
    {Numeric, Credito, 5, nullptr},
    {StoredCredit, Credito, 5, nullptr},
    {Numeric, Flag, 6, nullptr},
};

static_assert(CliFieldsTile(std::begin(kFields), std::end(kFields), 90));

// With the empty extension, SetFormattedRecord ignores nExtLevel and sets Term only once all eight
// fields were split.
constexpr ClienteLayout kLayout{1, kFields, kProperties, kFormatted, {}, true, kChecks};

}  // namespace

const ClienteLayout& Cliente1Layout() { return kLayout; }

}  // namespace corvadet
