#include "store/import_lines.h"

#include <cerrno>

#include "platform/recordfile.h"
#include "store/import_refusal.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

std::string Characters(std::size_t n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

bool EndsInCrLf(std::string_view rec) { return rec.size() >= 2 && rec.substr(rec.size() - 2) == "\r\n"; }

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
        what += rec.size() < length ? "holds " + Characters(rec.size()) + " and no line end"
                                    : "holds more than " + Characters(length - 2);
    } else if (lf > 0 && rec[lf - 1] == '\r') {
        what += "holds " + Characters(lf - 1) + " and CR LF";
    } else {
        what += "holds " + Characters(lf) + " and LF alone";
    }
    return what + ", where " + ImportLineRule(length);
}

bool CheckImportLines(const std::filesystem::path& file, std::size_t length, std::int32_t& count) {
    count = 0;
    if (const std::string problem = ImportFileProblem(file); !problem.empty()) return RefuseImportFile(problem);
    if (platform::FileLength(file) < 0) return false;
    platform::RecordFile in;
    if (!in.Open(file, length, platform::RecordFile::Mode::ReadOnly))
        return RefuseImportFile("it cannot be read: " + ErrorDescription(errno));
    const std::uint32_t whole = in.RecordCount();
    if (whole > static_cast<std::uint32_t>(INT32_MAX)) return RefuseImportFile("it holds more lines than a table can");
    std::string rec;
    if (whole == 0) {
        if (in.SizeBytes() == 0) return RefuseImportFile("it is empty, where " + ImportLineRule(length));
        // What the file holds is less than one line's worth: say what its first line is.
        static_cast<void>(in.Get(1, rec));
        return RefuseImportFile(DescribeImportLine(1, rec, length));
    }
    for (std::uint32_t n = 1; n <= whole; ++n) {
        if (!in.Get(n, rec)) return RefuseImportFile("it cannot be read: " + ErrorDescription(errno));
        // The records before this one are whole lines, so record n starts line n.
        if (!EndsInCrLf(rec)) return RefuseImportFile(DescribeImportLine(static_cast<std::int32_t>(n), rec, length));
    }
    count = static_cast<std::int32_t>(whole);
    return true;
}

}  // namespace corvadet
