// The modem side of the link port: dialling the register's phone-book entry,
// the carrier, hanging up.
//
// Stand-in until the modem dialler and its window are built: ModemConnected
// is whole; ModemConnect dials nothing and reports whether the carrier is
// already up; ModemDisconnect does nothing.
#pragma once

namespace corvadet {

// True when the link is ready and the port holds the carrier.
bool ModemConnected();

// Shows the modem connection window modally, which dials the working
// register's phone-book entry; true when the carrier is up afterwards.
bool ModemConnect();

// Hangs the modem up (nothing on a direct link or a closed port).
void ModemDisconnect();

}  // namespace corvadet
