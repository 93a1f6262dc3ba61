// Version 4: 175-byte records; version 3 with the loyalty line and points balance.
#include "store/cliente.h"
#include "store/cliente_checks.h"

#include <iterator>

namespace corvadet {

namespace {

using enum CliField;
using enum CliCheckKind;
namespace b = cliente_bounds;

// Offsets below 167 match version 3, but its CR LF at 167 would fall into LineaFid and SaldoPunti,
// so old records go through UpgradeRecord field by field.
constexpr CliFieldDesc kFields[] = {
    {Codice, 0, 12}, {Desc1, 12, 30}, {Desc2, 42, 30}, {Listino, 72, 1},
    {IVA, 73, 1}, {FMUlt, 74, 3}, {Credito, 77, 8}, {Flag, 85, 3},
    {Group, 88, 3}, {Desc3, 91, 30}, {Desc4, 121, 30}, {CF_PIVA, 151, 16},
    {LineaFid, 167, 1}, {SaldoPunti, 168, 5}, {Term, 173, 2},
};

// UpgradeRecord fills the new record through Let, so a carried field dropped from this list would
// come over blank. The order has no effect on the lookup.
constexpr CliField kProperties[] = {Codice,  Desc1, Desc2, Listino, IVA,   FMUlt,   Credito,
                                    Flag,    Desc3, Desc4, Group,   CF_PIVA, LineaFid, SaldoPunti};

constexpr CliField kFormatted[] = {Codice, Desc1, Desc2, Listino, IVA, FMUlt, Credito, Flag};
// At level 0 SetFormattedRecord still resets these, Group to "0" and the others to blanks, so no
// previous customer's values remain.
constexpr CliField kExtension[] = {Group, Desc3, Desc4, CF_PIVA, LineaFid, SaldoPunti};

// The loyalty steps make no numeric test, so the blanks of an upgraded record are not refused as
// non-numbers.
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
    {ValueInRange, LineaFid, 8, b::LoyaltyLine},
    {ValueInRange, SaldoPunti, 9, b::PointsBalance},
};

static_assert(CliFieldsTile(std::begin(kFields), std::end(kFields), 175));

constexpr ClienteLayout kLayout{4, kFields, kProperties, kFormatted, kExtension, false, kChecks};

}  // namespace

const ClienteLayout& Cliente4Layout() { return kLayout; }

}  // namespace corvadet
