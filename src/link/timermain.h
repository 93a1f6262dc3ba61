// The link engine: one step per main-timer tick, on the state word gLink.nState.
//
//  0 idle: start the next queued command; in a batch run first the next
//    register's requests, or the end of the run;
//  1 command running: greet the register and send the command on the first
//    tick, then handle the register's frames until the command's answers are
//    in or no link activity has been seen for its time-out (batch error 11,
//    whose line says whether the register refused, garbled or said nothing;
//    a batch register's work then ends, with its protocol level handed back
//    when it still answers a poll);
//  2 command ended: the protocol level "+n;" after a command whose body went out;
//  3 settle: half a second, then the next command, the next request, or the
//    next register of the run with the snapshot replayed;
//  4 bulk send of the icon or fast PLU file;
//  5 failed greeting: the register's queue is dropped, the run goes on with
//    the next register.
// A close request of the main window becomes a stop once the engine is idle;
// the stop becomes the shutdown (semaphore file of a batch run, windows
// closed) and ends the main loop. A batch run always ends that way, whatever
// ended it, after the history copy of a "#H" request.
#pragma once

#include <string>

namespace corvadet {

// One step of the engine.
void GestTimerMain();

// The protocol-level command: "+", the level byte of the last identity AND 7
// as one digit, ";" (such as "+3;").
std::string GetLevelCmd();

// Start values of the engine's own words.
void ResetTimerMain();

// In a batch run, the working register's work ends because of a failure whose
// one line the caller has already written (a file its delivery goes to cannot
// be written, its command timed out): no more of its answers are waited for,
// no further line is written for the same failure, its remaining requests are
// skipped and the next register is served. Safe to call from a frame handler
// in the middle of a command, or while the line drains after it: the engine
// acts on it at its next step. Before the next register, a register that
// still answers one hello poll (within gLink.sngTmoAns) gets the protocol
// level "0;+n;" once, as after any command, so that it is not left locked for
// programming; one that does not costs that wait and writes no line. Nothing
// in an interactive run, where the run's own path reports and goes on.
void EndRegisterWork();

}  // namespace corvadet
