// The main window's wait display, which runs while the link waits for the
// register.
#pragma once

namespace corvadet {

// Brings the wait display up to date (called at every turn of a frame read and
// while a command's answers are awaited).
void ShowWait();

}  // namespace corvadet
