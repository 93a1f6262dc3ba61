// The main window's wait display, which runs while the link waits for the
// register.
//
// Stand-in until the main window carries it: ShowWait does nothing.
#pragma once

namespace corvadet {

// Brings the wait display up to date (called at every turn of a frame read).
void ShowWait();

}  // namespace corvadet
