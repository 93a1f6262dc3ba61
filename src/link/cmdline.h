// The command line of a batch run: switches made of "/", a letter, one
// separator character of any kind and a value without blanks, such as
// "/r=** /f=batch.ini /t:107".
//
// The switch values themselves live in core/switches.h.
#pragma once

#include "core/switches.h"

namespace corvadet {

// Parses gCommandLine (core/runmode.h) into the switch values above and the
// flags the switches "l", "s" and "w" set. Turns both serial trace flags on
// first, so a batch run always traces the line. False, at the first offending
// token, when a token is shorter than two characters or its letter is not one
// of e p b t c a r f l s w (letters are case-sensitive), when the line holds no
// switch at all, or when anything but a switch follows the last blank.
bool ParseCommandLine();

}  // namespace corvadet
