// The command line of a batch run: switches made of "/", a letter, one
// separator character of any kind and a value without blanks, such as
// "/r=** /f=batch.ini /t:107".
//
// The switch values are read by the batch configuration and the batch runner,
// by the register list (enable mask) and by the batch error log (request and
// request file).
#pragma once

#include <string>

namespace corvadet {

inline std::string gstrSwE;      // "e": register enable mask, character n+1 "1" enables register n
inline std::string gstrSwP;      // "p": kept, no further effect
inline std::string gstrSwB;      // "b": kept, no further effect
inline std::string gstrSwT;      // "t": register model code
inline std::string gstrSwC;      // "c": link type "1", "2" or "3"
inline std::string gstrSwA;      // "a": register number, from 1
inline std::string gstrSwR;      // "r": the request; "**" first runs the request list
inline std::string gstrReqFile;  // "f": batch configuration file; later the current request's target

// Every switch value empty.
inline void ResetSwitches() {
    gstrSwE.clear();
    gstrSwP.clear();
    gstrSwB.clear();
    gstrSwT.clear();
    gstrSwC.clear();
    gstrSwA.clear();
    gstrSwR.clear();
    gstrReqFile.clear();
}

// Parses gCommandLine (core/runmode.h) into the switch values above and the
// flags the switches "l", "s" and "w" set. Turns both serial trace flags on
// first, so a batch run always traces the line. False, at the first offending
// token, when a token is shorter than two characters or its letter is not one
// of e p b t c a r f l s w (letters are case-sensitive), when the line holds no
// switch at all, or when anything but a switch follows the last blank.
bool ParseCommandLine();

}  // namespace corvadet
