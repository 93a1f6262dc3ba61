/*
 * Turns capability flag indexes, alone or as the pair held by a gate, into short English phrases.
 * The gate routine works out which of its two slots are named and takes each phrase from the index
 * routine, which reads a constant table by position.
 */
#include "link/capability_words.h"

#include <array>
#include <string_view>

namespace corvadet {

namespace {

// By capability index. Where a flag gates several scattered options the words
// name what a batch request or a window's button would have asked for.
constexpr std::array<std::string_view, 31> kWords = {
    "keyboard layout and macros",         // 0
    "receipt header lines",               // 1
    "icon texts and period icons",        // 2
    "icon management",                    // 3
    "departments",                        // 4
    "department groups",                  // 5
    "PLU items",                          // 6
    "offers",                             // 7
    "direct PLU keys",                    // 8
    "price/weight barcode codes",         // 9
    "payment modes",                      // 10
    "currencies",                         // 11
    "change float",                       // 12
    "discounts and surcharges",           // 13
    "stamps",                             // 14
    "loyalty",                            // 15
    "operators",                          // 16
    "waiters",                            // 17
    "customers",                          // 18
    "customer groups",                    // 19
    "this report",                        // 20
    "these receipt and general options",  // 21
    "chip-card functions",                // 22
    "this function",                      // 23
    "this function",                      // 24
    "general option P019",                // 25
    "multiple-function keys",             // 26
    "these receipt options",              // 27
    "general option P041",                // 28
    "meal tickets",                       // 29
    "advertising message",                // 30
};

}  // namespace

std::string CapabilityWords(int index) {
    // The table ends at index 30; -1, the mark of an empty gate slot, and 31 or more must stop
    // here, since the cast below would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(kWords.size())) return "this function";
    return std::string(kWords[static_cast<std::size_t>(index)]);
}

std::string GateWords(const Gate& gate) {
    // A gate that names no flag holds -1 twice and also leaves here, as "this function"; Gate(6)
    // gives "PLU items".
    if (gate.any[1] < 0) return CapabilityWords(gate.any[0]);
    if (gate.any[0] < 0) return CapabilityWords(gate.any[1]);
    // Both slots are named: Gate(6, 7) gives "PLU items or offers", since one true flag is enough.
    return CapabilityWords(gate.any[0]) + " or " + CapabilityWords(gate.any[1]);
}

}  // namespace corvadet
