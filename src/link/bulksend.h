// The bulk senders: the icon file and the fast PLU file are too large for the
// record-by-record exchange and go to every register of the port at once as a
// stream of bulk frames, run by the main timer's bulk state.
//
// Both expect the command body in gLink.strCmd (queued by the window that asked
// for the send) and leave gLink.nState as they found it. The registers stay
// locked from the command until their closing frame (level and "*3;"), which
// every register of the port gets, also after an abort.
#pragma once

#include <string>

#include "store/records.h"

namespace corvadet {

// Sends the icon file gstrLogoBinFile (gLink.bIcoSendReq): records of 36, 72 or
// 54 bytes by model. True when at least one register took it.
bool GestSendIco();

// Sends records gnTxPLUCur to gnTxPLULast of gstrFastPLUFile (gLink.bPLUSendReq;
// a last record of -1: to the end of the file), with an acknowledgement for
// each when gbPLUAckRequired. Records that fail CheckPLU are listed in
// PLUTxErr.txt instead. True when at least one register took the file.
bool GestSendPLU();

// The fast PLU record of `rec`: the code in the current register's fast code
// length (numeric codes zero-padded, others padded with NUL), then the numeric
// fields as their low bytes, least significant first, the description padded
// with NUL to 30. Empty when the code does not fit the code length.
std::string PreparePLURec(const PLURec& rec);

}  // namespace corvadet
