// What the engine uses of the navigator window and the form switcher: the form
// key of the child window shown and the shared progress bar.
//
// Stand-in until the navigator window exists: the progress calls do nothing
// yet; the windowed host will carry them to the bar.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

// Form key of the child window now shown ("K_FRMTASTIERA" ...); empty at start.
// Written only by the form switcher.
inline std::string gstrFormKey;

// Start values of the block above.
void ResetNavigatorState();

// Resets the shared progress bar to the range min..max, its value at min.
void SetPGBRange(std::int16_t min, std::int16_t max);
// Sets the bar's value; -1 puts the bar back to its minimum and ends the operation.
void SetPGBValue(std::int16_t value);

}  // namespace corvadet
