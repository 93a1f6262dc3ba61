// Answer dispatch: ParseFrame hands every register frame whose checksum holds
// to the dispatcher of its answer class, with the body (class letter,
// two-digit code, one character the register's own, then the data) and the
// code already taken. Each dispatcher calls the handler registered for the
// code (handlers.h) or gives the register the answer for a code without one,
// so the register can always go on:
//  - A: "01" (an identity answer outside a greeting) gets nothing, result -1;
//    any other code ACK.
//  - B: a request with a handler gets the handler's record as a data frame.
//    Codes "02"-"04", "10"-"25", "27", "30", "40"-"44" (compared as text) drop
//    the pending command body and get the empty reply frame "0;"; any other
//    code gets ACK.
//  - C, F: the data line key1 ":" key2 ":" data is taken apart for the data
//    handler and its keys remembered as the history start (not those of an end
//    marker "ZZZZ"/"ZZ", nor keys holding a control byte); a handler's result 0
//    or 1 saves the register settings, 0 also refreshes the window shown. A
//    code without a handler gets ACK, result -1, even for a line without its
//    keys; a line without its keys for a handler is refused with NAK.
//  - E: "01" with a handler as class B; any other code ACK.
// Results: the result of the frame sent, or of the data handler.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvadet {

// The frame being handled, for the handlers: the body of the last frame
// dispatched and, for classes C and F, its data line taken apart.
inline std::string gstrAnsBody;
inline std::string gstrAnsKey1;
inline std::string gstrAnsKey2;
inline std::string gstrAnsData;     // everything after key2's ":"
inline std::string gstrAnsDataCut;  // the data up to and including its second-to-last ":"

// Start values of the block above.
void ResetAnsFrame();

int GestAnsA(const std::string& body, const std::string& code);
int GestAnsB(const std::string& body, const std::string& code);
int GestAnsC(const std::string& body, const std::string& code);
int GestAnsE(const std::string& body, const std::string& code);
int GestAnsF(const std::string& body, const std::string& code);

// Sends an answer record as a data frame (SendDataFrame).
int SendAnswer(std::string_view record);

// The data line of a class C or F body, from its fifth character on.
struct DataLine {
    std::string key1;
    std::string key2;
    std::string data;
    std::string dataCut;  // empty when the data holds fewer than two ":"
};

// nullopt when the two ":" that close key1 and key2 are missing.
std::optional<DataLine> SplitDataLine(std::string_view body);

// The statement of the running command that begins with `token` (such as
// "&M1:500" for "&M"), once the register has taken that command; nullopt
// before, or when the command holds no such statement. A read of several
// commands (the PLU settings, then the PLU archive) counts a delivery only
// while its own command runs: what comes under another command of the same
// read is the rest of an earlier delivery.
std::optional<std::string_view> TakenCommandStatement(std::string_view token);

// True for the request codes that get the empty reply frame when no handler
// answers them.
bool IsEmptyReplyCode(std::string_view code);

// In a batch run, a delivery whose file failed (a handler could not keep a
// line, and has written the failure's line and ended the register's work):
// from here until the next command starts, nothing the register says (a
// delivery's lines, its requests) is answered or handled. An ACK would ask it
// for its next line, which could not be kept either, and tell it the line
// was kept. Nothing in an interactive run.
void RefuseRestOfDelivery();
// The next command starts: the register is answered again.
void EndDeliveryRefusal();
bool DeliveryRefused();

}  // namespace corvadet
