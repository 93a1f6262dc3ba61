// The link record: the whole state of the line between the PC and the register
// it is talking to, one instance for the whole run.
//
// Every routine of the link reads and writes gLink; the register list and the
// logs read a few of its fields. Times are seconds of the program's monotonic
// clock (platform::GetClock().Now()), durations are seconds.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet {

struct CommLinkRec {
    std::int16_t nCassa = 0;      // register the link works with (0 to 15); RS-485 address nCassa + 160
    std::int16_t nSeq2 = 0;       // second sequence byte of the last accepted register frame, minus 32
    std::int16_t nSeq1 = 0;       // first sequence byte of the last register frame, minus 32
    std::string strTxFrame;       // the frame or control bytes being sent (last one sent)
    std::string strRxFrame;       // the bytes received for the frame being read
    bool bHelloReq = false;       // greet the register before the command now starting
    bool bCmdPending = false;     // strCmd still has to go out in the next command frame
    std::string strCmd;           // command body
    std::int16_t nState = 0;      // main-timer engine state 0 to 5
    double sngTmoChar = 0.0;      // silence that ends the reading of one frame
    double sngTmoAns = 0.0;       // wait for the identity answer after a hello poll
    double sngTmoAck = 0.0;       // wait for ACK/NAK after a frame
    double sngTmoBulk = 0.0;      // wait for the bulk-query answer
    double sngTmoStep = 0.0;      // wait step of the bulk senders
    double sngTmoDrain = 0.0;     // silence that ends draining the line
    double sngLastTime = 0.0;     // last frame sent or received, or last busy answer
    double sngCmdTimeout = 0.0;   // answer time-out of the running command
    bool bIcoSendReq = false;     // bulk send of the icon file requested
    bool bPLUSendReq = false;     // bulk send of the fast PLU file requested
    std::int16_t nAnsPending = 0; // answers still expected for the running command
    std::string strSavedCmd;      // body of the last command frame built
    std::string strLastCmd;       // body of the last command actually sent
    bool bRS485 = false;          // the line is an addressed RS-485 network
    bool bAbort = false;          // abort the running transfer
    std::int16_t nCassaSel = 0;   // register selected in the communication window
    bool bHelloRetry = true;      // repeat the hello while the register does not answer
    bool bStatusReq = false;      // the frame being built carries the status request
    std::int16_t nRetries = 3;    // extra sends of a frame after NAK or time-out (four sends in all)
    bool bConnTest = false;       // connection-test mode
    std::string strLastRxFrame;   // the register frame handled last: a frame equal to it is its repeat
    // Whether the register has taken the running command. What it delivers or
    // asks for counts as that command's transfer only once it has: frames it
    // still sends of an earlier command (a job killed mid-read) are
    // acknowledged and dropped. The frame layer sets bCmdTaken the moment the
    // command frame is acknowledged (its ACK, or a frame of the register that
    // came where the ACK belongs), before it handles any frame that followed.
    bool bCmdFrameOut = false;    // the frame being sent carries the running command, not yet acknowledged
    bool bCmdTaken = false;       // the register acknowledged the running command's frame
};

inline CommLinkRec gLink;

// The engine states of gLink.nState (link/timermain.h says what each does).
enum LinkState : std::int16_t {
    kLinkIdle = 0,
    kLinkCommand = 1,
    kLinkCommandEnded = 2,
    kLinkSettle = 3,
    kLinkBulkSend = 4,
    kLinkHelloFailed = 5,
};

// Port open and, on a modem link, carrier up.
inline bool gbLinkReady = false;

// Run time-out of a run over several registers (later config.ini [Generiche]
// commandstimeout) and the longest wait of the connection test for the engine
// to return to idle, seconds.
inline double gsngCmdTimeout = 60.0;
inline double gsngConnTestTime = 70.0;

// The start values the entry routine gives the link record and its companions.
inline void ResetLinkRec() {
    gLink = CommLinkRec{};
    gbLinkReady = false;
    gsngCmdTimeout = 60.0;
    gsngConnTestTime = 70.0;
}

}  // namespace corvadet
