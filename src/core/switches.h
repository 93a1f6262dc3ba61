// Switch values of a batch command line ("/r=** /f=batch.ini /t:107"). The command
// line parser fills them; the batch configuration and runner, the register list
// (enable mask) and the batch error log (request and request file) read them.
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

}  // namespace corvadet
