// The serial trace, serial.log in the current directory: one line per frame sent
// or received and per link error,
//   "hh:mm:ss,mmm Tx  (pp-nn-ppp)-> data"
// stamped from the millisecond tick count, with the port, the register number
// on the link and the register parameter P013. Bytes below 32 or above 126 are
// written as "[" code "]". The file is recreated by the first line of a run;
// each line is then appended whole or not at all (a full disk drops a line,
// never leaves part of one) until SerLogClose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

inline std::filesystem::path gSerLogFile;
// -1 while serial.log is closed.
inline std::int16_t gnSerLogFileNum = -1;
// Trace frames sent and received / trace link errors.
inline bool gbSerLogTxRx = false;
inline bool gbSerLogErr = false;

// Kinds of trace line.
enum SerLogKind : int {
    kSerLogTx = 1,   // the link record's transmit buffer
    kSerLogRx = 2,   // the link record's receive buffer
    kSerLogErr = 3,  // the caller's text
};

// Closes the trace and puts the block above back to its start values.
void ResetSerialLog();

// gSerLogFile := current directory / "serial.log", closed.
void SetSerLogName();

// One trace line of `kind`: frames only while gbSerLogTxRx, errors while
// gbSerLogErr or in connection-test mode (which also adds the line to the
// progress window's errors). Any other kind writes nothing.
void SerLogWrite(int kind, std::string_view text = {});

// The printable form of bytes: [4]0;[2] for EOT, "0", ";", STX.
std::string SerLogFmt(std::string_view bytes);

// The line SerLogWrite writes for `data`, without CR LF.
std::string SerLogLine(std::string_view marker, std::string_view data);

// Closes serial.log; the next line recreates it.
void SerLogClose();

// Closes serial.log and recreates it empty at once, so that a trace started by
// the user drops the old one even when no line follows. False when it cannot
// be created (the next line tries again).
bool SerLogOpen();

}  // namespace corvadet
