/*
 * Converts PLU items between the colon-separated lines of the exchange and fixed 89-byte records
 * on disk. StoreItems loads the file into a map keyed by the padded code, lays the received
 * answers over it and rewrites the whole file in key order. DeliverItems goes the other way,
 * turning each record into one line. Both walk the same field table, which keeps the two
 * directions in step.
 */
#include "regsim/memory_items.h"

#include <map>

#include "core/text.h"
#include "platform/atomic_file.h"
#include "platform/numparse.h"
#include "store/records.h"

namespace corvadet::regsim {

namespace {

constexpr std::size_t kRecordLength = 89;

// The numeric fields after the description, with their masks, in record order.
struct NumberField {
    int field;
    std::string_view mask;
};
// Entry k matches answer field k + 4, so reordering changes both what is stored and what is
// delivered. A mask pads with zeros: 12 under "0000" is stored as 0012.
constexpr NumberField kAfterDescription[] = {
    {PLURec::D, "0000"}, {PLURec::E, "00000"}, {PLURec::F, "000000000"}, {PLURec::G, "0"}, {PLURec::H, "000"},
    {PLURec::Ea, "00000"}, {PLURec::Eb, "00000"},
};

std::vector<std::string> Fields(const std::string& answer) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    // Even an empty answer yields one field, so f[0] in StoreItems exists; a closing ':' adds an
    // empty last field.
    while (true) {
        const std::size_t end = answer.find(':', at);
        fields.push_back(answer.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return fields;
        at = end + 1;
    }
}

std::int64_t Number(const std::vector<std::string>& fields, std::size_t k) {
    // A field the answer leaves out counts as 0, so a send that stops at G stores zeros in H, Ea
    // and Eb.
    return k < fields.size() ? static_cast<std::int64_t>(Val(fields[k])) : 0;
}

// The records of `file` by their stored (right-aligned) code.
std::map<std::string, std::string> ReadItems(const std::filesystem::path& file) {
    std::map<std::string, std::string> items;
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) return items;
    // An incomplete tail is ignored: 200 bytes give records at 0 and 89, and the last 22 bytes are
    // dropped.
    for (std::size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength) {
        const PLURec rec(std::string_view(bytes).substr(at, kRecordLength));
        if (!Trim(rec.Get(PLURec::code)).empty()) items[std::string(rec.Get(PLURec::code))] = rec.Bytes();
    }
    return items;
}

}  // namespace

int StoreItems(const std::filesystem::path& file, const std::vector<std::string>& answers) {
    std::map<std::string, std::string> items = ReadItems(file);
    int stored = 0;
    for (const std::string& answer : answers) {
        const std::vector<std::string> f = Fields(answer);
        const std::string code = Trim(f[0]);
        // The length limit also keeps the unsigned 13 - code.size() from wrapping, and four fields
        // guarantee f[3].
        if (code.empty() || code.size() > 13 || f.size() < 4) continue;
        PLURec rec;
        // Right alignment puts numeric codes in numeric order, since a space sorts before a digit:
        // 9 comes before 10.
        rec.Set(PLURec::code, std::string(13 - code.size(), ' ') + code);
        rec.Set(PLURec::A, Format(Number(f, 1), "000000000"));
        rec.Set(PLURec::B, Format(Number(f, 2), "000"));
        rec.Set(PLURec::C, f[3]);
        std::size_t k = 4;
        for (const NumberField& n : kAfterDescription) rec.Set(n.field, Format(Number(f, k++), n.mask));
        rec.SetLineEnd();
        // A repeated code keeps the last answer, though each one adds to the count.
        items[std::string(rec.Get(PLURec::code))] = rec.Bytes();
        ++stored;
    }
    std::string bytes;
    for (const auto& [code, record] : items) bytes += record;
    return platform::WriteFileAtomic(file, bytes) ? stored : 0;
}

std::vector<DataLine> DeliverItems(const std::vector<std::filesystem::path>& files) {
    std::vector<DataLine> lines;
    for (const std::filesystem::path& file : files) {
        for (const auto& [code, bytes] : ReadItems(file)) {
            const PLURec rec(bytes);
            std::string data = Trim(code) + ":";
            for (int field : {PLURec::A, PLURec::B}) data += Format(static_cast<std::int64_t>(rec.Value(field)), "0") + ":";
            std::string description = rec.GetTrimmed(PLURec::C);
            for (char& c : description) {
                // A ':' left in the description would shift every field after it.
                if (c == ':' || c == ';') c = ' ';
            }
            data += description + ":";
            for (const NumberField& n : kAfterDescription)
                data += Format(static_cast<std::int64_t>(rec.Value(n.field)), "0") + ":";
            lines.push_back(DataLine{.data = std::move(data)});
        }
    }
    return lines;
}

}  // namespace corvadet::regsim
