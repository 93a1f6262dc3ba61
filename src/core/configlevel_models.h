// The register models this program supports: one row per model code, with the
// answers that depend only on the model (model string, family, keyboard layout,
// number of key configurations, fixed description length, late VEK set).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvadet {

struct CashModel {
    std::int16_t code;
    std::string_view model;   // model string, e.g. "VEK_NEXA"
    std::string_view family;  // "VEK" or "ZUR"
    std::int16_t layout;      // GetKeybLayoutBase
    std::int16_t confs;       // GetNKeybConf
    // Description length of the older family; 0 where it comes from the
    // register's capability record (VEK family).
    std::int16_t descrLen;
    // The late VEK set: fewer tables and options, other defaults.
    bool late;
};

namespace configlevel_models_detail {
inline constexpr bool kLate = true;

// code, model string, family, layout, confs, description length (0: from the
// capability record), late VEK set.
inline constexpr std::array<CashModel, 28> kCashModels{{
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

}  // namespace configlevel_models_detail

// Every supported model, in code order.
constexpr std::span<const CashModel> CashModels() { return configlevel_models_detail::kCashModels; }

// The row of a model code, nullptr when the code is not supported.
constexpr const CashModel* FindCashModelByCode(int code) {
    for (const CashModel& m : configlevel_models_detail::kCashModels) {
        if (m.code == code) return &m;
    }
    return nullptr;
}

// True for a code of the late VEK set. (The row is compared in place, with no
// pointer to it, so that the checks run at compile time under every build option.)
constexpr bool IsLateVekCode(int code) {
    for (const CashModel& m : configlevel_models_detail::kCashModels) {
        if (m.code == code) return m.late;
    }
    return false;
}

// True for a code of a model of the VEK family.
constexpr bool IsVekModelCode(int code) {
    for (const CashModel& m : configlevel_models_detail::kCashModels) {
        if (m.code == code) return m.family == "VEK";
    }
    return false;
}

}  // namespace corvadet
