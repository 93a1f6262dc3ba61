#include "core/navigator.h"

namespace corvadet {

void ResetNavigatorState() { gstrFormKey.clear(); }

void SetPGBRange(std::int16_t /*min*/, std::int16_t /*max*/) {}

void SetPGBValue(std::int16_t /*value*/) {}

}  // namespace corvadet
