// The tables and option groups of the programming of several registers: one
// row per box with its gate, its copy actions and its load and send builders.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "link/builder.h"

namespace corvadet::ui {

class CashCopier;

inline constexpr int kProgBoxes = 29;

// The boxes taking part in a copy, load or send (ticked and enabled).
using ProgTicks = std::array<bool, kProgBoxes>;

inline constexpr int kBoxHeaderLines = 4;
inline constexpr int kBoxHeaderFromLine0 = 22;
inline constexpr int kBoxVatTable = 23;

// One copy action: a whole file, a whole section or one key of an INI file.
struct CopyStep {
    enum Kind { kFile, kSection, kKey } kind;
    std::string section;
    std::string key;
    std::string file;
};

struct ProgBox {
    Gate gate;                   // none named: always enabled
    std::vector<CopyStep> copy;  // in order
    // Copies that depend on the source register or on other boxes.
    void (*copyMore)(CashCopier&, const ProgTicks&) = nullptr;
    // False when a builder queued nothing (it has told why); a box of two
    // tables queues the second only when the first went.
    bool (*load)(const ProgTicks&) = nullptr;
    bool (*send)(const ProgTicks&) = nullptr;
};

const std::array<ProgBox, kProgBoxes>& ProgBoxes();

// Runs the box's copy actions.
void CopyBox(int box, CashCopier& copier, const ProgTicks& ticks);

// The additions of the header lines' and the advertising messages' boxes.
void PrepareHeaderLines();
bool AdvertisingAllowed();

}  // namespace corvadet::ui
