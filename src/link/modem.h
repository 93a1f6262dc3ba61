// The modem side of the link port: dialling the working register's phone-book
// entry, the carrier, hanging up.
//
// The modem is driven with text commands ending in CR, each acknowledged with
// "OK"; the command lists come from modem.ini (gModemIni), the numbers from the
// phone book (link/phonebookini.h). Every wait here blocks on the port or the
// clock with a deadline and lets window events run at each wake-up, so the
// dialler window's Abort is heard during a dial.
//
// The dialler window (frmModemConnection) shows what happens; its state and
// its dial live here, so that a run without windows dials the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace corvadet {

// The dialler's state.
struct ModemDiallerState {
    bool bConnected = false;  // the dialler has the connection up
    bool bDialing = false;    // a dial is running
    bool bAbortReq = false;   // the user asked to stop the dial
};
inline ModemDiallerState gDialler;

// Start values of the state above.
void ResetModem();

// Seconds the modem has to answer a command with "OK", and the dial to bring
// the carrier up.
inline constexpr double kModemCmdTimeout = 5.0;
inline constexpr double kModemDialTimeout = 30.0;

// The commands "Cmd1", "Cmd2" ... of modem.ini [section], each key followed by
// `suffix`, up to the first key that is missing (or empty); values read into
// 128-character buffers.
std::vector<std::string> ModemCmdList(const std::string& section, const std::string& suffix = "");

// The initialisation commands for phone-book `entry`: [Init1] "Cmd" & k &
// "(" & entry & ")" when "Cmd1(entry)" exists, else the plain "Cmd" & k.
std::vector<std::string> InitScript(int entry);

// True when the link is ready and the port holds the carrier.
bool ModemConnected();

// Writes `command` and CR (nothing for an empty command), then waits up to
// kModemCmdTimeout for "OK" among the bytes received, which may arrive in
// pieces. The input is not emptied before: a reply already received counts.
[[nodiscard]] bool SendModemCmd(const std::string& command);

// Sends the initialisation commands of `entry` in order; false at the first
// one not acknowledged.
[[nodiscard]] bool RunInitScript(int entry);

// Dials `number` for phone-book `entry` and waits up to kModemDialTimeout for
// the carrier: true at once when it is already up. A dial that fails, or that
// the user stops (gDialler.bAbortReq), hangs the modem up; DialFailure() then
// says why. On a port without modem lines the modem's "CONNECT" stands for
// the carrier (platform::SerialPort::AssumeCarrier).
[[nodiscard]] bool ModemDial(const std::string& number, int entry);

// Why the last dial failed, with what the modem said: "the modem answered
// "ERROR" to "ATZ"", "the modem did not answer "ATZ"", "no carrier within 30
// s of "ATDT0123" (the modem said "NO CARRIER")", "the dial was stopped".
const std::string& DialFailure();

// The escape into command mode: "+" three times, 200 ms after each. False when
// the port refused a write.
[[nodiscard]] bool ModemEscape();

// Hangs the modem up (nothing on a direct link or a closed port): escape, the
// [Disconnect1] "Disconnect" command, a DTR drop while the carrier stays, then
// [Disconnect1]'s command list.
void ModemDisconnect();

// What the dialler window does as it loads, without its controls: the working
// register's phone-book entry from its Cassa.txt [Communication]
// PhoneBookIndex into gCassaConf.gnPhoneBookIndex, and the state afresh
// (bConnected as ModemConnected says).
void LoadModemDialler();

enum class DialOutcome {
    kNone,          // nothing dialled: connected already, or a dial is running
    kConnected,
    kNotConnected,
};

// Dials the working register's entry unless connected. `dialing` runs as the
// dial starts (the window shows it). A call while a dial runs (an activation
// of the window, which the dial's waits let through) dials nothing and leaves
// the user's abort request in place.
DialOutcome DialConnection(const std::function<void()>& dialing = {});

// The port opener's modem step: with windows the dialler window, shown modally
// until the user closes it; without windows the dialler's load and dial here,
// ending with the dial (an unattended run has nobody to close a window). True
// when the port holds the carrier afterwards.
[[nodiscard]] bool ModemConnect();

// The end of a run: hangs a connected modem up and closes the port.
void ClosePortAtEnd();

}  // namespace corvadet
