/*
 * Sorts and filters records in two passes while keeping only their keys and line numbers in
 * memory. The first pass checks each record in source order and remembers the accepted ones; a
 * stable sort then orders them, and the second pass reads each again by line number, drops earlier
 * duplicates, prepares the rest and writes them. The reader must therefore serve lines in
 * arbitrary order and return the same record both times.
 */
#include "store/import_sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/text.h"

namespace corvadet::import_sort {

SortKey SortKey::Of(std::string_view text) {
    SortKey key;
    // Text beyond 16 bytes is cut off, so two keys that differ only after the 16th byte compare as
    // equal.
    key.size = static_cast<std::uint8_t>(std::min(text.size(), key.bytes.size()));
    std::memcpy(key.bytes.data(), text.data(), key.size);
    return key;
}

bool operator<(const SortKey& a, const SortKey& b) {
    // memcmp compares unsigned bytes, as std::string's compare does in the searches.
    const int c = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.size, b.size));
    // The size decides when the shared bytes match: "12" against "123" compares 2 bytes as equal,
    // then 2 < 3 puts "12" first.
    return c < 0 || (c == 0 && a.size < b.size);
}

bool operator==(const SortKey& a, const SortKey& b) { return a.View() == b.View(); }

namespace {

struct Row {
    SortKey key;
    std::int32_t line;
};

std::string WithLine(std::string head, std::string_view shown, std::int32_t line) {
    head += shown;
    head += " line ";
    head += std::to_string(line);
    return head;
}

std::string_view Shown(const std::string& rec, std::size_t shown) {
    return std::string_view(rec).substr(0, shown);
}

}  // namespace

std::string RejectLine(std::int16_t code, std::string_view shown, std::int32_t line) {
    std::string head = "E <" + Format(code, "00") + "> ";
    return WithLine(std::move(head), shown, line);
}

std::string WarnLine(std::string_view shown, std::int32_t line) { return WithLine("W -    ", shown, line); }

std::string DuplicateLine(std::string_view shown, std::int32_t line) { return WithLine("D -    ", shown, line); }

Outcome Run(const Rules& rules, const Io& io) {
    Outcome out;
    std::vector<Row> rows;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into an
    // enormous size.
    rows.reserve(static_cast<std::size_t>(std::max(io.count, 0)));
    std::string rec;

    // First pass, in source order: validate, list the rejected, keep the keys.
    for (std::int32_t line = 1; line <= io.count; ++line) {
        if (io.firstPassStep()) {
            out.end = line == 1 ? End::kStoppedAtStart : End::kStopped;
            break;
        }
        // Set before the read, so that after a failure it names the line that could not be read.
        out.lastLine = line;
        if (!io.read(line, rec)) {
            out.end = End::kReadFailed;
            return out;
        }
        const std::int16_t code = rules.check(rec);
        if (code != 0) {
            io.list(RejectLine(code, Shown(rec, rules.shown), line));
        } else {
            rows.push_back({rules.key(rec), line});
        }
    }
    // A later stop does not return here: the rows gathered so far are still sorted and stored.
    if (out.end == End::kStoppedAtStart) return out;

    // Equal keys keep their source order, so the last of them is the one stored.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

    // Second pass, in key order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        io.secondPassStep();
        const std::int32_t line = rows[i].line;
        out.lastLine = line;
        if (!io.read(line, rec)) {
            out.end = End::kReadFailed;
            return out;
        }
        if (i + 1 < rows.size() && rows[i].key == rows[i + 1].key) {
            io.list(DuplicateLine(Shown(rec, rules.shown), line));
            continue;
        }
        // `prepare` changes the record in place, so the text for the warning line has to be copied
        // first.
        const std::string asRead = rec;
        if (rules.prepare(rec)) io.list(WarnLine(Shown(asRead, rules.shown), line));
        if (!io.write(rec)) {
            out.end = End::kWriteFailed;
            return out;
        }
        ++out.stored;
    }
    return out;
}

}  // namespace corvadet::import_sort
