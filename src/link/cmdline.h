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
// first, so a batch run always traces the line. The line is words separated by
// blanks, each word one switch; a "/" inside a value is part of the value. False,
// at the first offending word, when a word does not begin with "/", is shorter
// than "/" plus letter and separator, or its letter is not one of
// e p b t c a r f l s w (letters are case-sensitive), or, for "a", when its
// value is not a register number 1 to 16; false as well for a line without any
// switch or ending in a blank.
bool ParseCommandLine();

}  // namespace corvadet
