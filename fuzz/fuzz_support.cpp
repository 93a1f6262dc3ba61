/*
 * Holds the plumbing the fuzz targets share: the quiet window host and port, the scratch folder,
 * input cutting, file access and the failing check. Host, port, clock and folder are function
 * statics, built on first use and kept between inputs. SplitInput does the cutting for
 * WriteInputFiles, which replaces its files on each call.
 */
#include "fuzz_support.h"

#include "support/tempdir.h"

#include "link/port.h"
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>

namespace corvadet::fuzz {

void UseQuietHost() {
    static QuietHost host;
    SetUi(&host);
}

void UseQuietPort() {
    static platform::FakeClock clock;
    static QuietPort port;
    platform::SetClock(&clock);
    SetLinkPort(&port);
}

const std::filesystem::path& ScratchDir() {
    static const test::TempDir dir;
    return dir.path();
}

// Stops one short of parts, so "a,b,c" cut at ',' into 2 gives "a" and "b,c". Empty text still
// gives one empty piece. The pieces are views into text, which must outlive them.
std::vector<std::string_view> SplitInput(std::string_view text, char separator, std::size_t parts) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        out.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.push_back(text);
    return out;
}

void WriteInputFiles(std::string_view text, const std::vector<std::filesystem::path>& files) {
    const auto pieces = SplitInput(text, '\x1e', files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        // Removed first, or a file written for an earlier input would remain when this one has
        // fewer pieces.
        std::filesystem::remove(files[i], ec);
        if (i < pieces.size()) WriteBytes(files[i], pieces[i]);
    }
}

std::vector<std::string> IniLines(std::string_view bytes) {
    // A file with no LF at all (an older editor's) ends its lines in CR alone.
    const char end = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t stop = bytes.find(end);
        std::string_view line = bytes.substr(0, stop);
        if (end == '\n' && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // A final line end adds no empty line: "a\r\nb\r\n" gives "a" and "b".
        bytes.remove_prefix(stop == std::string_view::npos ? bytes.size() : stop + 1);
    }
    return lines;
}

std::string ReadBytes(const std::filesystem::path& file) { return test::ReadFile(file); }

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    test::WriteFile(file, std::string(bytes));
}

void Require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "broken invariant: %s\n", invariant);
    std::abort();
}

}  // namespace corvadet::fuzz
