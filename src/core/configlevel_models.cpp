/*
 * Looks register models up in a constant table where a code names at most one row, though a model
 * string may name two: codes 3 and 4 are both PELVA31. The late-set test goes through the lookup
 * by code, so both agree on which codes exist. The table never changes, so calls may come in any
 * order.
 */
#include "core/configlevel_models.h"

#include <array>

namespace corvadet {

namespace {

constexpr bool kLate = true;

// code, model string, family, layout, confs, description length (0: from the
// capability record), late VEK set.
constexpr std::array<CashModel, 28> kCashModels{{
    {3, "PELVA31", "ZUR", 1, 1, 21, false},
    {4, "PELVA31", "ZUR", 1, 1, 21, false},
    {9, "KORVANE", "ZUR", 1, 1, 21, false},
    {10, "SAVOLT", "ZUR", 0, 3, 30, false},
    {11, "VORTENA", "ZUR", 2, 1, 30, false},
    {12, "BRANDOLET", "ZUR", 3, 4, 30, false},
    {13, "VUREZAREVEZ", "ZUR", 1, 1, 30, false},
    {14, "TALURI80", "ZUR", 3, 4, 30, false},
    {100, "VEK_TRIVALDEJ", "VEK", 4, 4, 0, false},
    {101, "VEK_TALURILITE", "VEK", 4, 4, 0, false},
    {102, "VEK_TALURIPLUS", "VEK", 4, 4, 0, false},
    {105, "VEK_MONDALINE", "VEK", 4, 4, 0, false},
    {106, "VEK_MONDALINEPLUS", "VEK", 4, 4, 0, false},
    {107, "VEK_NEXA", "VEK", 5, 1, 0, false},
    {108, "VEK_VORTENABASIC", "VEK", 6, 1, 0, false},
    {109, "VEK_PM58", "VEK", 4, 4, 0, false},
    {110, "VEK_PM60", "VEK", 4, 4, 0, false},
    {111, "VEK_PM80", "VEK", 4, 4, 0, false},
    {112, "VEK_BRUSTEN", "VEK", 9, 1, 0, false},
    {113, "VEK_VORTENAPLUS", "VEK", 8, 1, 0, false},
    {114, "VEK_ZIRPO", "VEK", 10, 1, 0, kLate},
    {116, "VEK_KP730", "VEK", 12, 1, 0, kLate},
    {119, "VEK_GALVO", "VEK", 14, 1, 0, kLate},
    {120, "VEK_Q7400", "VEK", 12, 1, 0, kLate},
    {121, "VEK_Q7400BT", "VEK", 12, 1, 0, kLate},
    {122, "VEK_PM50", "VEK", 10, 1, 0, kLate},
    {123, "VEK_DATOMERK", "VEK", 12, 1, 0, kLate},
    {124, "VEK_ISKO", "VEK", 12, 1, 0, kLate},
}};

}  // namespace

std::span<const CashModel> CashModels() { return kCashModels; }

// The codes have gaps, so a code cannot serve as an index: 103 falls between 102 and 105, matches
// no row and gives nullptr. The pointer leads into the static table, so it stays valid for the
// whole run and is not the caller's to free.
const CashModel* FindCashModelByCode(int code) {
    for (const CashModel& m : kCashModels) {
        if (m.code == code) return &m;
    }
    return nullptr;
}

bool IsLateVekCode(int code) {
    const CashModel* m = FindCashModelByCode(code);
    // The null test has to come first, as 103 has no row to read.
    return m != nullptr && m->late;
}

}  // namespace corvadet
