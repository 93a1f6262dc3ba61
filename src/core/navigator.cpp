#include "core/navigator.h"

namespace corvadet {
namespace {

constexpr std::int32_t kBarLimit = 32767;

bool InBar(std::int32_t v) { return v >= 0 && v <= kBarLimit; }

// The bar takes a new minimum only below its maximum and a new maximum only
// above its minimum, as a real bar control does; false when it refuses.
bool AssignMin(std::int32_t v) {
    if (!InBar(v) || v >= gPGB.max) return false;
    gPGB.min = v;
    if (gPGB.value < v) gPGB.value = v;
    return true;
}

bool AssignMax(std::int32_t v) {
    if (!InBar(v) || v <= gPGB.min) return false;
    gPGB.max = v;
    if (gPGB.value > v) gPGB.value = v;
    return true;
}

bool AssignValue(std::int32_t v) {
    if (v < gPGB.min || v > gPGB.max) return false;
    gPGB.value = v;
    return true;
}

}  // namespace

void ResetNavigatorState() {
    gstrFormKey.clear();
    gPGB = ProgressBarModel{};
    bPGBActive = false;
}

void SetPGBRange(std::int32_t min, std::int32_t max) {
    // Widest range first, so the new bounds are accepted whatever the old ones were.
    const bool ok = AssignMin(0) && AssignMax(kBarLimit) && AssignMin(min) && AssignMax(max) && AssignValue(min);
    bPGBActive = ok;
}

void SetPGBValue(std::int16_t value) {
    if (value == -1) {
        gPGB.value = gPGB.min;
        bPGBActive = false;
        return;
    }
    // Callers pass values within the range; a value the bar cannot hold is ignored
    // rather than corrupting the range.
    AssignValue(value);
}

void IncPGBValue() {
    std::int32_t v = gPGB.value + 1;
    if (v > gPGB.max) v = gPGB.min;
    gPGB.value = v;
}

}  // namespace corvadet
