// The table exchange handlers as the answer dispatch sees them: one registry
// row per answer class and code, each naming the handler of that code.
//
// The register drives every table transfer:
//  - class "B" (and "E" code "01"): the register asks for the next record of a
//    table. The answer handler takes no arguments, reads its table's run-state
//    words (file-number word, send cursors), and returns the answer record,
//    which the dispatch sends unchanged as one data frame: the record's fields
//    trimmed and joined by ":", "*" after the last record or when the table's
//    send was not requested, "0;", or the empty string where the register
//    expects an empty data frame. On the first request it opens the table file
//    and keeps it in its file-number word; after the last record it closes the
//    file, sets the word to -2 and calls DecAnsPending once (cmdqueue.h). It
//    stamps gLink.sngLastTime.
//  - class "C" (and "F" code "01"): the register delivers a record or a report
//    line. The data handler takes no arguments and reads the parts the dispatch
//    has taken apart (gstrAnsKey1, gstrAnsKey2, gstrAnsData, gstrAnsDataCut in
//    dispatch.h). It stores the data only while its read-request flag or
//    file-number word is armed, sends the ACK itself (SendAck) and stamps
//    gLink.sngLastTime; at the end record (data beginning with "*") it closes
//    its file, disarms its word and calls DecAnsPending. Its result tells the
//    dispatch what follows (kData... below).
//
// The rows of the program's registry are the exchange handlers' (src/exchange),
// installed with one call by the entry routine and the test fixtures: the link
// knows them only through this table.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace corvadet {

using AnswerHandler = std::string (*)();
using DataHandler = int (*)();

// Results of a data handler.
inline constexpr int kDataNothingMore = -1;  // nothing more to do
inline constexpr int kDataTableDone = 0;     // table complete: save the settings, refresh the window shown
inline constexpr int kDataSaveSettings = 1;  // save the register settings only
// The data part does not hold what the handler reads (a field not closed by
// ":", a number out of range): nothing was stored and no ACK sent; the
// dispatch refuses the frame with NAK so that the register sends it again.
inline constexpr int kDataMalformed = -2;

struct HandlerRow {
    char cls = 0;                    // answer class: 'B' or 'E' answer, 'C' or 'F' data
    std::string_view code;           // two-digit code
    AnswerHandler answer = nullptr;  // classes B and E
    DataHandler data = nullptr;      // classes C and F
};

// The rows in use: the program's registry, or what a test put in its place.
std::span<const HandlerRow> HandlerRows();

// Makes `rows` the program's registry (empty until the exchange installs its
// handlers). The caller keeps the rows alive for the rest of the run.
void InstallHandlerRows(std::span<const HandlerRow> rows);

// The row of a class and code, nullptr when the code has no handler.
const HandlerRow* FindHandler(char cls, std::string_view code);

// Puts `rows` in place of the program's registry (tests); an empty span puts
// the registry back. The caller keeps the rows alive while they are in use.
void SetHandlerRows(std::span<const HandlerRow> rows);

}  // namespace corvadet
