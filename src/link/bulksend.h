// The bulk senders: the icon file and the fast PLU file go to the register as
// bulk frames, run by the main timer's bulk state.
//
// Stand-in until the bulk senders are built: they send nothing.
#pragma once

namespace corvadet {

// Sends the icon file to the current register (gLink.bIcoSendReq).
void GestSendIco();

// Sends the fast PLU file to the current register (gLink.bPLUSendReq).
void GestSendPLU();

}  // namespace corvadet
