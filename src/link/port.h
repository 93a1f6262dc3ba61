// The serial port of the link and its line settings.
//
// One port object serves the whole run (the main window's communications
// control); LinkPort() hands it out and a test may put a fake in its place.
// The port stays open between commands: OpenPort reopens it only when a
// setting it tests has changed, and leaves the result in gbLinkReady.
//
// Every wait here and in the frame layer measures platform::GetClock().Now()
// and sleeps on the port (or the clock) between turns, letting window events
// run at each wake-up, so a quiet line costs no CPU.
#pragma once

#include <cstdint>
#include <string>

#include "core/linkrec.h"
#include "platform/serial.h"

namespace corvadet {

// Port settings kept beside the link record. The port number itself is the
// current register's gnComPort (core/cassalist.h) and the phone-book entry
// gCassaConf.gnPhoneBookIndex (core/cassaconf.h).
inline std::int16_t gnBaudIndex = 0;  // 1 9600, 2 19200, 3 38400, 4 57600, other 115200
inline std::int32_t glDTRDelay = 0;   // pause after opening the port, milliseconds

// Start values of the block above.
void ResetPortSettings();

// The current register is reached through a modem (P911 bit H).
bool ModemLink();

// The port of the run. SetLinkPort(nullptr) puts the run's own port back; the
// caller of SetLinkPort keeps ownership of what it installs.
platform::SerialPort& LinkPort();
void SetLinkPort(platform::SerialPort* port);

// "speed,n,8,1" of a baud index: 1 "9600", 2 "19200", 3 "38400", 4 "57600",
// any other value "115200".
std::string BaudSettings(int baudIndex);
// The speed of a baud index, bits per second.
int BaudSpeed(int baudIndex);

// The six time-outs of `rec`. Mode 0 (direct line): characters 1.0 s, identity
// 3.0 s (0.1 s in connection-test mode), ACK 5.0 s, bulk query 1.0 s, bulk step
// 3.0 s, drain 0.3 s. Mode 1 (modem): 5.0 s each and drain 3.0 s. Other modes
// change nothing.
void SetDefTimeouts(int mode, CommLinkRec& rec);

// Baud index from config.ini [Communication] baud of the base folder; when the
// key is missing, 3 (38400) for the models listed in kFastModels, else 2
// (19200). DTR delay from setup.ini [Communication] DTRDelay (default 0).
void LoadCommSettings();

// Writes the baud index to config.ini [Communication] baud. False when the
// file cannot be written.
bool SaveBaud();

// Brings the port into the wanted state. It is reopened when it is closed, or
// its settings or port number differ from the wanted ones, or, on a modem link,
// the carrier is down or it was dialled for another phone-book entry. A reopen
// forgets the current register's greeting. gbLinkReady ends true only with the
// port open (and, on a modem link, the carrier up); a port that cannot be opened
// leaves it false, and LinkFailure() says why.
void OpenPort();

// Why the link is not ready, naming the device: "/dev/ttyUSB3: no such
// device", "/dev/ttyS1: the modem answered "ERROR" to "ATZ"", "/dev/ttyS1:
// the modem lost the carrier". Empty while nothing failed.
const std::string& LinkFailure();

// The last OpenPort failed because another program holds the port's device
// (a window run of another data folder, a job, a terminal program): nothing
// was set or written on its line. False once an open succeeds or fails
// otherwise.
bool PortHeldElsewhere();

// The register the link works with, as the logs name it: "register " and its
// number, 1 for the folder Cassa1.
std::string LinkRegisterLabel();

// Where the device of port gnComPort comes from, for a line that tells a shop
// which device was tried and why that one: "port 1, [Ports] COM1 of
// /srv/shop/setup.ini", or "port 1: /srv/shop/setup.ini names no [Ports]
// COM1, the system's default". DescribePort puts the device in front:
// "/dev/ttyS0 (port 1: ...)".
std::string PortSource();
std::string DescribePort();

// A modem link has lost its line: the carrier dropped while the link was ready
// (on a device without modem lines, the other side hung up). Seen once, it
// stays lost, and the link not ready, until the port is closed or opened
// afresh; every wait of the link ends early meanwhile, so the engine can end
// the register's work at once instead of when its time-outs have passed.
bool LineLost();

// Unless P911 has bit 128: status message "Msg" 86 - "Msg1" 2 and a pause of the
// DTR delay.
void WaitDTRDelay();

// Drops every byte received and not yet read, those kept back included.
void ClearInBuffer();

// When (LinkNow) the line last brought any byte, seen by InputPending,
// TakeLineInput, WaitLineInput or ClearInBuffer; 0 while none came.
double LastHeardAt();

// True when received bytes wait to be read, or were kept back.
bool InputPending();

// Every byte waiting: those kept back first, then what the port holds.
std::string TakeLineInput();
// Puts bytes read but not used back in front of the input: what came after
// an acknowledgement or a frame is the start of the register's next message.
// A reopened port, or ClearInBuffer, drops them.
void KeepLineInput(std::string bytes);

// How long the bytes written and still queued in the port's driver take to
// go out at the port's speed (10 bits a byte). A write returns once the
// driver holds the bytes, so a wait for an answer to them starts this much
// later than it seems: at 9600 bit/s a full driver queue is seconds of line.
double QueuedOutputSeconds();

// Writes gLink.strTxFrame and waits, letting window events run, until it has
// left the port. False when it could not be written or did not leave within
// gLink.sngTmoAck: the caller counts that attempt as unanswered, and what had
// not gone out by then is dropped, so that it never follows later.
bool OutputFrame();

// One turn of a wait loop: blocks until bytes wait or `deadline` (seconds of the
// monotonic clock) comes, at most a few milliseconds, then lets window events
// run. True when bytes wait (bytes kept back wait at once).
bool WaitLineInput(double deadline);

// One turn of a wait for `count` bytes known to be on their way (the rest of a
// frame): sleeps while they take at the port's speed, never past `deadline`
// and at most a few milliseconds, then lets window events run. A frame then
// costs a wake-up or two instead of one for each byte.
void WaitLineBytes(std::size_t count, double deadline);

// Seconds of the monotonic clock (the clock every wait and stored time uses).
double LinkNow();

}  // namespace corvadet
