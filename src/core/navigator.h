// What the engine uses of the navigator window and the form switcher: the form
// key of the child window shown and the shared progress bar.
//
// The bar is a model here, so transfer code, importers and batch runs drive it
// without a window; the windowed host shows whatever the model holds.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

// Form key of the child window now shown ("K_FRMTASTIERA" ...); empty at start.
// Written only by the form switcher.
inline std::string gstrFormKey;

// The shared progress bar. It keeps its own range and value; nothing else holds
// a copy. Values lie within 0..32767, as a 16-bit bar allows.
struct ProgressBarModel {
    std::int32_t min = 0;
    std::int32_t max = 100;
    std::int32_t value = 0;
};
inline ProgressBarModel gPGB;

// Range-set flag: true from an accepted SetPGBRange until SetPGBValue(-1).
// Record storing sets its own range only while this is false, so a range a
// command builder set before the transfer stays.
inline bool bPGBActive = false;

// Start values of the block above (the navigator's InitForm).
void ResetNavigatorState();

// Resets the bar to the range min..max with its value at min. A range the bar
// cannot hold (max not above min, or outside 0..32767) leaves the flag false and
// the bar as far as its assignments got; the caller is not told. The bounds are
// 32-bit so that a record range of a large PLU file is refused, never cut down
// to some other range.
void SetPGBRange(std::int32_t min, std::int32_t max);
// Sets the bar's value; -1 puts the bar back to its minimum and ends the operation.
void SetPGBValue(std::int16_t value);
// One step per record sent, received or processed; past the maximum the bar
// wraps to its minimum instead of stopping.
void IncPGBValue();

}  // namespace corvadet
