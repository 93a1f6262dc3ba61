// Reading the register's frames from the line and handing them on.
//
// A register frame has the command frame's layout (frames.h); on RS-485 its
// second byte is the register's own address. Its body starts with the answer
// class letter and a two-digit code. Every read is traced to serial.log as
// " Rx  (", every fault as " Err (".
#pragma once

#include <string>

namespace corvadet {

// Reads one frame into gLink.strRxFrame, until ETX or gLink.sngTmoChar of
// silence since the last byte. Bytes before the frame's EOT that cannot begin
// one (noise, a late ACK, the broken start of a frame) are traced and skipped;
// a read that finds nothing else ends at once with -1.
// 0 when it read a frame from EOT to ETX: then gLink.nSeq1 takes its first
// sequence byte, gLink.sngLastTime the time, and the bytes after the frame
// stay in the input as the start of the register's next message. A SYN (the
// register is busy) refreshes gLink.sngLastTime and gives -1 without being
// traced as an error.
int RxFrame();

// Traces and drops the bytes waiting in the input that cannot begin a message
// of the register, up to the first that can (EOT or SYN). True when such a
// byte waits.
bool DropStrayInput();

// Checks gLink.strRxFrame and hands it to the dispatcher of its class: A, B,
// C, E and F to GestAnsA ... GestAnsF (dispatch.h), D is acknowledged. A frame
// with a bad checksum, too short to take apart or of another class is answered
// NAK; only a good checksum takes both sequence numbers for the echo. A frame
// equal to the one handled last (same sequence bytes and body) is the
// register's repeat: it is acknowledged again and not handled twice. Result:
// the handler's, or the ACK's or NAK's. The body of a frame handled (class
// letter first) goes to `handled` when given; "" otherwise.
int ParseFrame(std::string* handled = nullptr);

// Reads and handles the register's messages already waiting (a few at most:
// a register says one thing at a time), waiting for nothing more than the
// rest of a frame begun. For loops that send frame after frame without
// reading in between (the bulk streams): the sender itself reads nothing.
void HandleWaitingFrames();

// Receives and handles the register's frames until gLink.sngTmoDrain of
// silence after the last one (polling the register on RS-485). 0 at once when
// the port is closed; otherwise the last ParseFrame result, 0 when none came.
int DrainLine();

}  // namespace corvadet
