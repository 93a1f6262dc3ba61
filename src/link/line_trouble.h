// What the register did wrong on the line since it last answered properly.
//
// A command that runs out of time has one failure line, and a shop needs it to
// say what happened: a register that kept refusing the program's frames (NAK),
// one whose frames kept arriving garbled, and one that said nothing at all are
// three different faults with three different mends. The frame layer notes
// each refusal and each broken frame; a good answer of the register (an ACK, a
// frame with a good checksum, its identity) ends the trouble.
#pragma once

#include <string>

namespace corvadet {

// The register refused a frame of the program (NAK).
void NoteFrameRefused();
// A frame of the register failed its checksum, was too short to take apart, or broke off.
void NoteFrameGarbled();
// The register answered properly: what went wrong before is over.
void NoteAnsweredWell();
// A command starts: nothing has gone wrong yet.
void ForgetLineTrouble();

// What happened to a command that got no usable answer for `seconds`, the
// latest trouble first:
//   "the register refused the program's frame 4 times (NAK)"
//   "the register's frames arrived garbled (3 failed their checksum or broke off)"
//   "no answer for 2.5 s"
std::string DescribeNoAnswer(double seconds);

}  // namespace corvadet
