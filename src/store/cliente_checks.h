// Upper bounds read by the customer record checks when they run.
#pragma once

#include <cstdint>

namespace corvadet::cliente_bounds {

std::int64_t PriceList();        // 1
std::int64_t MaxVatRate();       // the VAT table of the register model
std::int64_t NumFMult();         // multiple-function entries
std::int64_t NumClientGroups();  // customer groups
std::int64_t LoyaltyLine();      // 2
std::int64_t PointsBalance();    // 30000

}  // namespace corvadet::cliente_bounds
