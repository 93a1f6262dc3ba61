#include "core/logs.h"

#include "core/cassalist.h"
#include "core/globals.h"
#include "core/text.h"
#include "core/switches.h"
#include "core/identity.h"
#include "core/linkrec.h"
#include "platform/append_file.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"

#include <cstdio>
#include <system_error>

namespace corvadet {

namespace {


// Longest request part before it is cut, the length it is cut to, and the
// width it is padded to once ">" is added.
constexpr std::size_t kRequestMax = 80;
constexpr std::size_t kRequestCut = 76;
constexpr std::size_t kRequestWidth = 81;

std::string DateTimeStamp() {
    platform::CalendarTime now = platform::GetClock().Calendar();
    return platform::FormatDate(now) + " - " + platform::FormatTime(now);
}

// Longer than any error log line this program writes with its columns at
// their widths: a last line without its line end and no longer than this is
// what an append cut short left behind.
constexpr std::size_t kLongestErrLine = 256;

// Bytes as they stand, for a log named as something other than a file
// (/dev/null, a terminal): it has no length to keep.
bool WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

// One error log line, whole or not at all: a line a full disk or a file-size
// limit cuts short is taken back, so the next one starts a line of its own,
// and a piece of a line an older append left behind is cut off first.
bool AppendErrLine(const std::filesystem::path& file, std::string_view line) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) return WriteBytes(file, line);
    return platform::AppendLine(file, line, kLongestErrLine);
}

// Right-aligned in `width`; a longer value is kept whole.
std::string Column(const std::string& value, std::size_t width) {
    return value.size() >= width ? value : std::string(width - value.size(), ' ') + value;
}

}  // namespace

void ResetLogs() {
    gbMsgLogNew = true;
    gLogErrFile.clear();
    gSemFile.clear();
    gbNewErrFile = false;
    gbBatchErrRaised = false;
    gnBatchErrCount = 0;
    gbLogErrUnwritten = false;
    gbSemFileUnwritten = false;
}

void WriteMsgLog(std::string_view text) {
    if (gstrBaseDir.empty()) return;
    std::filesystem::path file = gstrBaseDir / "msg.log";
    std::string line = DateTimeStamp() + " : " + std::string(text) + std::string(kCrLf);
    if (gbMsgLogNew) {
        if (platform::WriteFileAtomic(file, line)) gbMsgLogNew = false;
    } else {
        // A line that does not fit is dropped whole.
        static_cast<void>(platform::AppendWhole(file, line));
    }
}

void StartMsgLog() {
    if (gstrBaseDir.empty()) return;
    if (platform::WriteFileAtomic(gstrBaseDir / "msg.log", "")) gbMsgLogNew = false;
}

std::string BatchErrLine(int code) { return BatchErrLine(code, gLink.nCassa); }

std::string BatchErrLine(int code, int entry) {
    std::string line = DateTimeStamp() + " [" + Format(code, "000");
    if (code == kErrIdentity) line += "-" + Format(gnIdentErr, "000");
    line += "]";

    std::string request = " <" + gstrSwR + "|" + gstrReqFile;
    if (request.size() > kRequestMax) request = request.substr(0, kRequestCut) + "...";
    request += ">";
    line += PadRight(request, kRequestWidth);  // at most 81 characters by now

    // A link register outside the list (no "/a" switch) gives blank columns.
    static const CassaEntry kNone{};
    const int n = entry;
    const CassaEntry& c = (n >= 0 && n < kCasseSlots) ? gaCasse[static_cast<std::size_t>(n)] : kNone;
    line += Column(c.strIdent4, 10) + Column(c.strP013, 3) + Column(c.strVersion, 10) + Column(c.strComPort, 3) +
            Column(c.strRS485, 3) + Column(c.strNumero, 3) + Column(c.strUsbVirtual, 3);
    return line;
}

bool WriteLogErr(int code) { return WriteLogErrFor(code, gLink.nCassa); }

bool WriteLogErrFor(int code, int entry) {
    gbBatchErrRaised = true;
    ++gnBatchErrCount;
    if (gLogErrFile.empty()) return false;
    if (AppendErrLine(gLogErrFile, BatchErrLine(code, entry) + std::string(kCrLf))) return true;
    gbLogErrUnwritten = true;
    return false;
}

void CreateSemFile() {
    if (gbInteractive || gSemFile.empty()) return;
    if (!platform::WriteFileAtomic(gSemFile, "")) gbSemFileUnwritten = true;
}

std::string RemoveSemFile() {
    if (gbInteractive || gSemFile.empty()) return {};
    std::error_code error;
    std::filesystem::remove(gSemFile, error);
    return error ? error.message() : std::string();
}

bool AppendTextFile(std::string_view name, std::string_view line) {
    std::filesystem::path file = gCassaDir / std::string(name);
    std::string bytes = std::string(line) + std::string(kCrLf);
    if (gbNewErrFile) return platform::WriteFileAtomic(file, bytes);
    return platform::AppendWhole(file, bytes);
}

}  // namespace corvadet
