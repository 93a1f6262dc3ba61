// The lines of an import file of fixed-width records. A shop makes such a file
// with an editor or a script: one record a line, each line the table's width
// and CR LF. An editor that strips trailing blanks or a file made on Linux
// (LF alone) shifts every record after the first, so cutting the file into
// blocks of the record length would put a line end and the next line's bytes
// into a field and lose lines; a Windows editor often leaves the last line
// without its CR LF. Every line is therefore checked before any is taken, and
// a file holding anything but whole lines is refused whole, naming the line:
// dropping a line the shop wrote and reporting success would lose a record.
//
// The file is read once, whole: a shop's export still writing it, or
// replacing it as the job starts, gives the importer one version it checked,
// never the lines of one version checked and those of another imported.
// Nothing beyond the lines is tested here (the fields are the importer's).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace corvadet {

// An import file as it was read and checked: whole lines of one width.
struct ImportRecords {
    std::string bytes;       // the file, in the records' code page
    std::string original;    // the file as read, when its encoding was turned (else empty)
    std::size_t length = 0;  // of a record, CR LF included
    std::int32_t count = 0;  // the records: bytes.size() / length

    // Record n, from 1 to count, with its CR LF.
    std::string_view Record(std::int32_t n) const {
        return std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * length, length);
    }
};

// The record width a file must have, chosen from its bytes (in the records'
// code page); for an importer that reads an older record form as well.
using ImportWidth = std::function<std::size_t(std::string_view bytes)>;

// Reads `file` whole, once, turns it into the records' code page
// (ImportBytesToAnsi) and checks that it is one or more lines of `length`
// bytes, each ending in CR LF and holding no other line end, with nothing
// after the last. False when it is not: the reason is noted with
// RefuseImportFile (the line, what it holds and the width it must have, or the
// character the code page lacks). False without a reason when the file is not
// there, which the caller tells in its own way.
[[nodiscard]] bool ReadImportFile(const std::filesystem::path& file, std::size_t length, ImportRecords& records);
[[nodiscard]] bool ReadImportFile(const std::filesystem::path& file, const ImportWidth& width,
                                  ImportRecords& records);

// For the tests: called with the file's path right after its bytes are read
// (a test replaces the file there, to show the import keeps what it read).
// An empty function removes it.
void SetImportFileReadHook(std::function<void(const std::filesystem::path&)> hook);

// The width a line of a `length`-byte record must have, in words: "each line
// must be 51 characters and CR LF (53 bytes)".
std::string ImportLineRule(std::size_t length);

// What is wrong with line `line`, whose bytes start `rec` (a record's worth, or
// what the file holds of it), in words: "line 2 holds 30 characters and CR LF,
// where each line must be 51 characters and CR LF (53 bytes)".
std::string DescribeImportLine(std::int32_t line, std::string_view rec, std::size_t length);

}  // namespace corvadet
