// Version 3: 169-byte records; the group, two more descriptions and the tax code
// follow the version-1 fields and join the formatted record above protocol level 0.
#include "store/cliente.h"
#include "store/cliente_checks.h"

#include <iterator>

namespace corvadet {

namespace {

using enum CliField;
using enum CliCheckKind;
namespace b = cliente_bounds;

constexpr CliFieldDesc kFields[] = {
    {Codice, 0, 12}, {Desc1, 12, 30}, {Desc2, 42, 30}, {Listino, 72, 1},
    {IVA, 73, 1}, {FMUlt, 74, 3}, {Credito, 77, 8}, {Flag, 85, 3},
    {Group, 88, 3}, {Desc3, 91, 30}, {Desc4, 121, 30}, {CF_PIVA, 151, 16},
    {Term, 167, 2},
};

// The group's pair comes after the descriptions, although the field stands before them.
constexpr CliField kProperties[] = {Codice, Desc1, Desc2, Listino, IVA,   FMUlt,
                                    Credito, Flag, Desc3, Desc4,   Group, CF_PIVA};

constexpr CliField kFormatted[] = {Codice, Desc1, Desc2, Listino, IVA, FMUlt, Credito, Flag};
constexpr CliField kExtension[] = {Group, Desc3, Desc4, CF_PIVA};

constexpr CliCheckStep kChecks[] = {
    {Numeric, Codice, 1, nullptr},
    {Strip, Desc1, 0, nullptr},
    {Strip, Desc2, 0, nullptr},
    {Strip, Desc3, 0, nullptr},
    {Strip, Desc4, 0, nullptr},
    {NumericInRange, Listino, 2, b::PriceList},
    {VatRate, IVA, 3, b::MaxVatRate},
    {NumericInRange, FMUlt, 4, b::NumFMult},
    {Numeric, Credito, 5, nullptr},
    {StoredCredit, Credito, 5, nullptr},
    {Numeric, Flag, 6, nullptr},
    {NumericInRange, Group, 7, b::NumClientGroups},
    {Strip, CF_PIVA, 0, nullptr},
};

static_assert(CliFieldsTile(std::begin(kFields), std::end(kFields), 169));

constexpr ClienteLayout kLayout{3, kFields, kProperties, kFormatted, kExtension, false, kChecks};

}  // namespace

const ClienteLayout& Cliente3Layout() { return kLayout; }

}  // namespace corvadet
