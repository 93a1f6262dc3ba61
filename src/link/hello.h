// Greeting a register before a command.
//
// Before the PC sends a command it polls the register (DLE, or DC1 for hello
// type 1), waits for its identity answer ("A01", identanswer.h), checks that
// the register's protocol level admits the command, and only then sends the
// command frame. A register is greeted in full once (poll, identity, status
// request "#P;#H;" unless its hello type is 1, drain) and marked greeted in the
// register list; every later command still polls and waits for the identity.
// The hello type is the register's Cassa.txt [Communication] hellotype
// (gCassaConf.gnHelloType).
#pragma once

namespace corvadet {

// Greets the current register and sends the pending command frame. 0 when the
// register answered and the command frame was acknowledged (after a refused
// level, the empty frame "0;" in its place); non-0 on failure, already
// reported. gLink.bCmdPending ends as it was on entry.
//
// A register whose protocol level L has (L AND mask) != 0 and (L AND 3) <= 2
// refuses commands (mask 24 interactively, 56 in a batch run): a waiting
// command is dropped with the status message "Msg" 17 - "Msg1" 71 and batch
// error 2. Dropping a command (also every command in connection-test mode)
// marks the register's hello-failed word, asks the queue to empty itself at
// its next run and forgets the answers expected.
//
// gLink.bAbort set during the polls ends the greeting without a command frame:
// result -1, nothing reported here.
//
// No identity: with gLink.bHelloRetry the status message "Msg" 86 - "Msg1" 2
// and another poll, until an identity comes or gLink.bAbort (in a batch run
// also until the run's time-out has passed); without it (or then) the
// queue is emptied, the answers expected forgotten, the progress window's
// errors get "Msg" 60, a blank and "Msg1" 12, the line is drained and a batch
// run logs error 1: result -1.
int GestHelloReq();

// The full first greeting of the current register; nothing but marking it when
// it is already greeted. False when no identity came: the progress window's
// errors get "Msg" 60, a blank and "Msg1" 12, the batch error log code 5.
bool DoHello();

// Waits up to gLink.sngTmoAns for an identity answer (ChkFrame), polling the
// register on RS-485 (an identity that comes in as a poll goes out counts
// too). Any other frame is handled (ParseFrame), the register polled again and
// the wait starts afresh. 0 when the identity came; otherwise non-0 after tracing "Errori" 4.
// gLink.bAbort ends the wait.
int WaitIdent();

// One poll of the register, and a wait of gLink.sngTmoAns for its identity
// answer, without polling again: frames other than the identity are handled
// (ParseFrame) within the same wait. True when the identity came. Nothing is
// reported either way: the caller asks only whether the register still
// answers, after a failure that has its line already.
bool AnswersOnePoll();

}  // namespace corvadet
