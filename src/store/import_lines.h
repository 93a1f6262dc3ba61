// The lines of an import file of fixed-width records. A shop makes such a file
// with an editor or a script: one record a line, each line the table's width
// and CR LF. An editor that strips trailing blanks or a file made on Linux
// (LF alone) shifts every record after the first, so cutting the file into
// blocks of the record length would put a line end and the next line's bytes
// into a field and lose lines. The line end of every whole record is therefore
// checked before any is taken; nothing beyond it is tested (the fields are the
// importer's). A partial record after the last whole one is ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// Checks that `file` holds at least one whole record of `length` bytes and
// that each whole record ends in CR LF; `count` gets the whole records. False
// when it does not: the reason is noted with RefuseImportFile (the line and
// the length it must have). False without a reason when the file is not there,
// which the caller tells in its own way.
[[nodiscard]] bool CheckImportLines(const std::filesystem::path& file, std::size_t length, std::int32_t& count);

// The width a line of a `length`-byte record must have, in words: "each line
// must be 51 characters and CR LF (53 bytes)".
std::string ImportLineRule(std::size_t length);

// What is wrong with line `line`, whose bytes start `rec` (a record's worth, or
// what the file holds of it), in words: "line 2 holds 30 characters and CR LF,
// where each line must be 51 characters and CR LF (53 bytes)".
std::string DescribeImportLine(std::int32_t line, std::string_view rec, std::size_t length);

}  // namespace corvadet
