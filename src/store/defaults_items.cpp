// Creators whose records come from sample data, the language file or the
// customer group numbers.
#include <algorithm>
#include <array>
#include <string>

#include "core/globals.h"
#include "core/langtext.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/defaults.h"
#include "store/defaults_detail.h"
#include "store/pluoffer.h"
#include "store/records.h"
#include "store/tablefile.h"

namespace corvadet {

using defaults_detail::TouchTable;
using defaults_detail::WriteCheckedDefaults;
using defaults_detail::WriteDefaults;

namespace {

constexpr std::int32_t kSampleOffers = 50;

// The fields a sample item and a sample offer share.
PLURec SampleBase() {
    PLURec base;
    base.Set(PLURec::B, "001");
    base.Set(PLURec::D, "0000");
    base.Set(PLURec::F, "000000000");
    base.Set(PLURec::G, "9");
    base.Set(PLURec::H, "000");
    base.Set(PLURec::Ea, "00000");
    base.Set(PLURec::Eb, "00000");
    return base;
}

// Payment names: section "18" keys by payment number; the others are tickets.
struct PaymentName {
    std::int32_t payment;
    std::string_view key;
};
constexpr std::array<PaymentName, 6> kPaymentNames{{
    {1, "cash"},
    {2, "cheque"},
    {3, "credit"},
    {4, "ccard"},
    {5, "ticket"},
    {40, "bancomat"},
}};
constexpr std::string_view kPaymentSection = "18";

std::string PaymentText(std::int32_t n) {
    for (const PaymentName& p : kPaymentNames)
        if (p.payment == n) return GetLangText(kPaymentSection, p.key);
    // Payments 6 to 39 and above 40: the ticket text and the ticket's own number.
    return GetLangText(kPaymentSection, "ticket") + Format(n - 5, "0");
}

std::string_view PaymentFlags(std::int32_t n) {
    if (n == 3) return "024";
    if (n == 5) return "136";
    return "008";
}

}  // namespace

void CreatePLU() {
    if (!gbFillSample) {
        TouchTable(kFilePLU);
        return;
    }
    PLURec base = SampleBase();
    base.Set(PLURec::E, "00000");
    WriteCheckedDefaults(kFilePLU, base, glNumPLU, [](std::int32_t n, TableRecord& rec) {
        rec.Set(PLURec::A, PadLeft("1" + Format(static_cast<std::int64_t>(n) * 10, "0"), 9, '0'));
        rec.Set(PLURec::C, "Desc. " + Format(n, "0"));
        return rec.SetAligned(PLURec::code, Format(n, "0"));
    });
}

void CreateOfferte() {
    if (!gbFillSample) {
        TouchTable(kFileOfferte);
        return;
    }
    PLURec base = SampleBase();
    base.Set(PLURec::A, "000000000");
    base.Set(PLURec::E, "00003");
    WriteCheckedDefaults(kFileOfferte, base, kSampleOffers, [](std::int32_t n, TableRecord& rec) {
        rec.Set(PLURec::C, "Offerta " + Format(n, "0"));
        return rec.SetAligned(PLURec::code, "99999999" + Format(n, "0000"));
    });
}

void CreateModPag() {
    ModPagRec base;
    base.Set(ModPagRec::P522, "0");
    base.Set(ModPagRec::P523, "0");
    base.Set(ModPagRec::P524, "0");
    WriteDefaults(kFileModPag, base, gnNumModPag, [](std::int32_t n, TableRecord& rec) {
        rec.Set(ModPagRec::number, Format(n, "00"));
        rec.Set(ModPagRec::P520, PaymentText(n));
        rec.Set(ModPagRec::P521, PaymentFlags(n));
    });
}

void CreateClientG() {
    // The records ClientGroupsM::SetGroup would store for the groups 1 to N (code
    // "000", blank description), written in one step like every other table, so a
    // failure part-way never leaves half a group file.
    // A three-digit code names at most group 999.
    constexpr std::int32_t kMaxGroup = 999;
    const std::int32_t count = std::min<std::int32_t>(gnNumClientGroups, kMaxGroup);
    WriteCheckedDefaults(kFileClientG, ClientGroupFileRec(), count,
                         [](std::int32_t n, TableRecord& rec) { return rec.SetNumber(ClientGroupFileRec::code, n); });
}

}  // namespace corvadet
