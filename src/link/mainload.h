// What the main window's load does that needs no window, in its order: the
// serial trace's name, the decimal separator, the base folder (interactive
// runs: the data folder of the start dialog), the currency decimals, the link
// settings, and the main loop prepared (no bulk send, link idle, no close or
// stop pending, the first tick to come). The batch road calls it where the
// main window would load; the windowed main window calls it from its Load.
#pragma once

namespace corvadet {

void LoadMainWindowState();

}  // namespace corvadet
