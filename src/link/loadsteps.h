// The steps of the main window's load that need no window, in their order:
// the serial trace's file name, the decimal separator, the base folder (an
// interactive run works in the data folder chosen at start; a batch run keeps
// the one its configuration named), the currency decimals, the line settings,
// then the engine made ready for its first tick (no bulk send requested, the
// link idle, no stop, close or shutdown pending, the first tick to come).
//
// A batch run calls it where it would show the main window; the windowed
// program's main window calls it from its own load.
#pragma once

namespace corvadet {

void PrepareLoadSteps();

}  // namespace corvadet
