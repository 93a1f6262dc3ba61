// The register models this program supports: one row per model code, with the
// answers that depend only on the model (model string, family, keyboard layout,
// number of key configurations, fixed description length, late VEK set).
#pragma once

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

// Every supported model, in code order.
std::span<const CashModel> CashModels();

// The row of a model code, nullptr when the code is not supported.
const CashModel* FindCashModelByCode(int code);

// True for a code of the late VEK set.
bool IsLateVekCode(int code);

}  // namespace corvadet
