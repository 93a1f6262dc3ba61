// What the two bulk senders share: the registers of the port they send to,
// greeting them and giving each the command, the count query with its re-send
// rule, and bringing every register back to normal at the end.
//
// A bulk stream goes to every register of the port at once; the count query
// and the number frame go to one register at a time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvadet {

// One register of the register list, as the send sees it.
struct BulkRow {
    bool configured = false;
    bool onPort = false;   // enabled, on the link's port
    bool greeted = false;  // answered, and still taking the file
    bool answered = false; // answered the greeting (it may have stopped taking the file since)
    std::int16_t number = 0;
    std::int16_t level = 0;  // protocol level byte of its identity
    // Re-sends asked from one point: a register that keeps asking is dropped.
    std::int32_t resendPoint = -1;
    int resends = 0;
};

struct BulkWork {
    std::array<BulkRow, 16> rows{};
    std::int16_t state = 0;
    bool helloRetry = true;
    bool commandSent = false;
    std::string command;  // the command body the send started with
    bool aborted = false;
    bool failed = false;
};

// Where the stream stands, as the count query sees it.
struct BulkCursor {
    // Records every register should hold by now; the number frame carries it.
    std::function<std::int32_t()> expected;
    // Where the re-send rule would restart, and the restart itself.
    std::function<std::int32_t()> resendPoint;
    std::function<void()> backUp;
};

// Short counts from the same point a register may answer before it is dropped.
inline constexpr int kMaxResends = 3;

// The work table of the link's port; the registers on it are marked done.
void FillBulkWork(BulkWork& work);

// Greets every register of the port (a greeting that drops the command fails
// the whole send), then sends the command to each one greeted. False when the
// send cannot go on (engine state restored, level byte cleared).
bool GreetBulkRows(BulkWork& work);

// The stream begins: on RS-485 a poll to every register at once, then the
// status message of the send (Msg `msgKey`).
void BeginBulkStream(std::string_view msgKey);

// True while some register still takes the file.
bool AnyBulkRow(const BulkWork& work);

// The query "?" to every register taking the file, each count checked against
// the cursor (a short one backs the cursor up), then the number frame. When a
// register asked for a re-send the query is made once more.
void QueryBulkRows(BulkWork& work, BulkCursor& cursor);

// setup.ini [Communication] USBDelay when the link's register is on a USB
// virtual port, else 0 (milliseconds, 0 to 10 s).
int BulkRecordPause();

// The bulk end "*", then every register of the port greeted again and closed
// with its level and "*3;".
void CloseBulkRows(BulkWork& work);

// The status message cleared; the registers of the port that did not take the
// file listed in the progress errors. In a batch run each register that was
// greeted and then did not take the file is batch error 011 (one that did not
// answer its greeting has its 001 already).
void ReportBulkRows(const BulkWork& work);

// The end of either send: progress off, link time now, one answer less.
void EndBulkSend();

}  // namespace corvadet
