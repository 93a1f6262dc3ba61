#include "store/import_lines.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <new>
#include <utility>

#include "platform/atomic_file.h"
#include "store/import_encoding.h"
#include "store/import_refusal.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

std::function<void(const std::filesystem::path&)> gImportFileReadHook;

std::string Characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

// A record's worth of bytes that is one whole line: CR LF at its end and no
// other line end in it (an LF inside would be the end of a shorter line).
bool IsWholeLine(std::string_view rec, std::size_t length) {
    return rec.size() == length && rec.find('\n') == length - 1 && rec[length - 2] == '\r';
}

// Checks the lines of `bytes`; `count` gets them.
bool CheckLines(std::string_view bytes, std::size_t length, std::int32_t& count) {
    if (bytes.empty()) return RefuseImportFile("it is empty, where " + ImportLineRule(length));
    if (bytes.size() / length > static_cast<std::size_t>(INT32_MAX))
        return RefuseImportFile("it holds more lines than a table can");
    std::int32_t line = 1;
    for (std::size_t at = 0; at < bytes.size(); at += length, ++line) {
        // The lines before this one are whole, so the bytes from `at` start line `line`.
        const std::string_view rec = bytes.substr(at, length);
        if (!IsWholeLine(rec, length)) return RefuseImportFile(DescribeImportLine(line, rec, length));
    }
    count = line - 1;
    return true;
}

bool Read(const std::filesystem::path& file, const ImportWidth& width, ImportRecords& records) {
    records = {};
    if (const std::string problem = ImportFileProblem(file); !problem.empty()) return RefuseImportFile(problem);
    std::string bytes;
    errno = 0;
    if (!platform::ReadWholeFile(file, bytes)) {
        if (errno == ENOENT) return false;
        return RefuseImportFile("it cannot be read: " + ErrorDescription(errno));
    }
    if (gImportFileReadHook) gImportFileReadHook(file);
    // Widths count characters: a file written in UTF-8 is turned into the
    // records' code page before its lines are measured.
    // The bytes as the file holds them are kept only where a conversion may
    // change them (a byte from 0x80: UTF-8, or its mark).
    std::string original;
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        original = bytes;
    const ImportEncoding encoding = ImportBytesToAnsi(bytes);
    if (!encoding.ok) return RefuseImportFile(DescribeUnmappedCharacter(encoding));
    const std::size_t length = width(bytes);
    std::int32_t count = 0;
    if (length < 2 || !CheckLines(bytes, length, count)) return false;
    records.bytes = std::move(bytes);
    if (encoding.utf8) records.original = std::move(original);
    records.length = length;
    records.count = count;
    return true;
}

}  // namespace

std::string ImportLineRule(std::size_t length) {
    const std::size_t text = length >= 2 ? length - 2 : 0;
    return "each line must be " + Characters(text) + " and CR LF (" + std::to_string(length) + " bytes)";
}

std::string DescribeImportLine(std::int32_t line, std::string_view rec, std::size_t length) {
    std::string what = "line " + std::to_string(line) + " ";
    const std::size_t lf = rec.find('\n');
    if (lf == std::string_view::npos) {
        // No line end within a record: the line is too long, or the file ends in it.
        if (rec.size() >= length)
            what += "holds more than " + Characters(length - 2);
        else if (!rec.empty() && rec.back() == '\r')
            what += "holds " + Characters(rec.size() - 1) + " and CR without LF";
        else
            what += "holds " + Characters(rec.size()) + " and no line end";
    } else if (lf > 0 && rec[lf - 1] == '\r') {
        what += "holds " + Characters(lf - 1) + " and CR LF";
    } else {
        what += "holds " + Characters(lf) + " and LF alone";
    }
    return what + ", where " + ImportLineRule(length);
}

bool ReadImportFile(const std::filesystem::path& file, std::size_t length, ImportRecords& records) {
    return ReadImportFile(file, [length](std::string_view) { return length; }, records);
}

bool ReadImportFile(const std::filesystem::path& file, const ImportWidth& width, ImportRecords& records) {
    try {
        return Read(file, width, records);
    } catch (const std::bad_alloc&) {
        records = {};
        return RefuseImportFile("it is too large to be read whole");
    }
}

void SetImportFileReadHook(std::function<void(const std::filesystem::path&)> hook) {
    gImportFileReadHook = std::move(hook);
}

}  // namespace corvadet
