// The check every command start makes before it talks to the register.
#pragma once

namespace corvadet {

// Opens the port when needed and drops what it holds; when the link is not
// ready, adds "Msg" 69, a blank and "Msg1" 13 to the progress window's errors.
// A port another program holds is also told in a message box in the windows
// (once a run for each device).
// Returns gbLinkReady: a command may start only when it is true.
bool ShowHelloErr();

}  // namespace corvadet
