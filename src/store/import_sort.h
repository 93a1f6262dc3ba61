// The sorted import shared by the PLU, offer and customer importers: every
// record of an external file is validated, the accepted ones are put in code
// order, of several records with one code only the last in the file is kept,
// and every rejected, changed or dropped record gets a line in an error list.
//
// The run knows nothing of files: the caller hands it the rules of its record
// type and the ways to read a source record, store a record and list a line.
// The order is that of the bisection searches over the stored file (GetPLU,
// GetOff, ClientM::GetCli): keys compare as unsigned bytes, a shorter key that
// is the start of a longer one first.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvadet::import_sort {

// A record's key: up to 16 bytes (codes are 12 or 13).
struct SortKey {
    std::array<char, 16> bytes{};
    std::uint8_t size = 0;

    static SortKey Of(std::string_view text);
    std::string_view View() const { return {bytes.data(), size}; }
};

bool operator<(const SortKey& a, const SortKey& b);
bool operator==(const SortKey& a, const SortKey& b);

// What one record type needs.
struct Rules {
    // Bytes of a record shown in the list lines (the record without its CR LF).
    std::size_t shown = 0;
    // The validation code of a record read from the source, 0 when it is accepted.
    std::function<std::int16_t(const std::string& rec)> check;
    // The key of an accepted record.
    std::function<SortKey(const std::string& rec)> key;
    // Turns an accepted record as read into the record stored; true when the change
    // is one the list shows ("W" line with the record as read).
    std::function<bool(std::string& rec)> prepare;
};

// Where the records come from and go to.
struct Io {
    // Records in the source, read by number from 1.
    std::int32_t count = 0;
    std::function<bool(std::int32_t line, std::string& rec)> read;
    // Appends a record to the destination.
    std::function<bool(const std::string& rec)> write;
    // One line of the error list.
    std::function<void(std::string line)> list;
    // Before each record of the first pass; true when a stop was asked for.
    std::function<bool()> firstPassStep;
    // Before each record of the second pass.
    std::function<void()> secondPassStep;
};

enum class End {
    kComplete,     // every record handled
    kStopped,      // a stop during the first pass: the records read before it were stored
    kStoppedAtStart,  // a stop before the first record: nothing was read or stored
    kReadFailed,   // a source record could not be read
    kWriteFailed,  // the destination could not be written
    kAllRejected,  // every record was rejected: the destination was kept (SortIntoFile)
};

struct Outcome {
    End end = End::kComplete;
    // Records stored, and the line number handled last (0: none).
    std::int32_t stored = 0;
    std::int32_t lastLine = 0;
};

Outcome Run(const Rules& rules, const Io& io);

// The error list's lines: "E <" code "> ", "W -    " or "D -    ", then the record
// and " line " with the line number.
std::string RejectLine(std::int16_t code, std::string_view shown, std::int32_t line);
std::string WarnLine(std::string_view shown, std::int32_t line);
std::string DuplicateLine(std::string_view shown, std::int32_t line);

}  // namespace corvadet::import_sort
