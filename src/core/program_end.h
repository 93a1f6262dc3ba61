// Ending the program from deep inside the engine (for example an unsupported
// register model). Every such place calls RequestProgramEnd, so a test can put
// its own handler in and watch the request instead of losing the test process.
#pragma once

#include <functional>

namespace corvadet {

using ProgramEndHandler = std::function<void(int status)>;

// Ends the program with `status` (std::exit by default). With a test handler
// installed, the handler runs and the call returns: callers must return at once
// and leave nothing half done.
void RequestProgramEnd(int status);

// Installs `handler`; an empty handler restores std::exit.
void SetProgramEndHandler(ProgramEndHandler handler);

}  // namespace corvadet
