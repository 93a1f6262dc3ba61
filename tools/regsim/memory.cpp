/*
 * Turns the PC's answers into named records and turns them back into protocol lines, with the
 * layouts deciding the field order on each side. Prepare has to run first: it fills the tables
 * from their files, and every later save rewrites a file from memory alone, so an earlier Take or
 * Put would overwrite what the file held. Take and Put change a table and then save it, Remove
 * saves only when something went, and Deliver and Records just read. Map order, range checks and
 * the test for unused steps all rest on CompareKeyValue, so a change there affects storage, lookup
 * and delivery together.
 */
#include "regsim/memory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace corvadet::regsim {

namespace {

namespace fs = std::filesystem;

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Empty text, a sign or a decimal point makes a value text, so "-5" sorts after every plain
// number.
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The fields of a line split at ":"; text beyond the last of `names` belongs to it.
std::vector<std::string> Split(std::string_view text, std::size_t names) {
    // With two names "12:AB:CD" gives "12" and "AB:CD"; empty text still gives one empty field.
    // Stopping at the last name keeps the result no longer than the layout's field list, which
    // Take indexes with it.
    std::vector<std::string> fields;
    while (true) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || fields.size() + 1 == names) {
            fields.emplace_back(text);
            return fields;
        }
        fields.emplace_back(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
}

// A value kept in a table file: a tab or a line end would split it.
std::string Kept(std::string value) {
    // Only these three characters matter to Load; an "=" in a value survives because Load splits
    // at the first one.
    std::replace_if(value.begin(), value.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return value;
}

// Both bounds are inclusive and a blank one is open. As texts sort after numbers, a text key lies
// outside any range with a numeric upper bound.
bool InRange(std::string_view value, const std::optional<KeyRange>& range) {
    if (!range) return true;
    if (!Trimmed(range->from).empty() && CompareKeyValue(value, range->from) < 0) return false;
    if (!Trimmed(range->to).empty() && CompareKeyValue(value, range->to) > 0) return false;
    return true;
}

// Writes `text` to `file` through a temporary file renamed over it, so that a
// table is never left half written.
bool WriteWhole(const fs::path& file, const std::string& text) {
    // The temporary file sits beside its target, so the rename stays within one folder.
    const fs::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

// Steps are stored as fields "step1", "step2" and so on. The prefix is also in the saved table
// files, so changing it would leave the steps of existing files undelivered.
constexpr std::string_view kStepPrefix = "step";

}  // namespace

const std::string* FieldOf(const Record& record, std::string_view name) {
    for (const Field& f : record) {
        if (f.first == name) return &f.second;
    }
    return nullptr;
}

std::optional<KeyRange> RangeOf(std::string_view text) {
    while (!text.empty() && text.back() == ';') text.remove_suffix(1);
    // "5:" means 5 and up, ":9" means up to 9; a lone "5" is no range at all.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return KeyRange{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

// Numbers are compared as digit strings, so their length cannot overflow an integer. "007" against
// "12" becomes "7" against "12" and the shorter one is less; "15" against "12" have equal length
// and are settled by their characters. "7" and "007" are equal, and therefore name the same
// record.
int CompareKeyValue(std::string_view a, std::string_view b) {
    a = Trimmed(a);
    b = Trimmed(b);
    const bool na = AllDigits(a);
    const bool nb = AllDigits(b);
    if (na && nb) {
        while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
        while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    } else if (na != nb) {
        return na ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// The first differing part decides. A block's key has no parts, so all its records compare equal
// and the table holds just one.
bool RegisterMemory::KeyLess::operator()(const std::vector<std::string>& a, const std::vector<std::string>& b) const {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = CompareKeyValue(a[i], b[i]);
        if (c != 0) return c < 0;
    }
    return a.size() < b.size();
}

fs::path RegisterMemory::FileOf(std::string_view name) const { return folder_ / (std::string(name) + ".txt"); }

bool RegisterMemory::Prepare(std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The folder itself is tested rather than the error of creating it, so one that already exists
    // is accepted.
    if (!fs::is_directory(folder_, ec)) {
        error = "cannot make the folder " + folder_.string();
        return false;
    }
    for (const TableLayout& layout : Tables()) {
        if (!Load(layout, error)) return false;
    }
    return true;
}

bool RegisterMemory::Load(const TableLayout& layout, std::string& error) {
    // The entry is made even when there is no file, so Save and Remove find the table by name from
    // the start.
    Table& table = tables_[std::string(layout.name)];
    table.clear();
    const fs::path file = FileOf(layout.name);
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        Record record;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            const std::size_t eq = field.find('=');
            if (eq == std::string::npos) continue;
            record.emplace_back(field.substr(0, eq), field.substr(eq + 1));
        }
        // Keys are not stored in the file but rebuilt from the fields; of two lines with the same
        // key the later one wins.
        Keep(table, layout, std::move(record));
    }
    return true;
}

// The table in memory has already changed when this runs, so a failed write leaves memory ahead of
// the file. A later successful save does not clear the error text.
void RegisterMemory::Save(std::string_view name) {
    const auto it = tables_.find(name);
    if (it == tables_.end()) return;
    std::string text;
    for (const auto& [key, record] : it->second) {
        std::string line;
        for (const auto& [field, value] : record) {
            if (!line.empty()) line += '\t';
            line += field + "=" + Kept(value);
        }
        text += line + "\n";
    }
    if (!WriteWhole(FileOf(name), text)) saveError_ = "cannot write " + FileOf(name).string();
}

void RegisterMemory::Keep(Table& table, const TableLayout& layout, Record record) {
    std::vector<std::string> key;
    for (std::string_view k : layout.key) {
        // A missing key field counts as empty text, so records lacking it share one key and
        // replace each other.
        const std::string* value = FieldOf(record, k);
        key.push_back(value ? std::string(Trimmed(*value)) : std::string());
    }
    table[std::move(key)] = std::move(record);
}

int RegisterMemory::Take(std::string_view request, const std::vector<std::string>& answers) {
    const TakenLayout* taken = FindTaken(request);
    const TableLayout* layout = taken ? FindTable(taken->table) : nullptr;
    if (layout == nullptr) return 0;
    Table& table = tables_[std::string(layout->name)];
    int kept = 0;
    if (layout->kind == TableKind::kFunctions) {
        kept = TakeFunctions(table, answers);
    } else {
        for (const std::string& answer : answers) {
            std::string_view text = answer;
            // Without this the last field would keep the closing colon: "1:2:3:" split for three
            // names ends in "3:".
            if (taken->closedFields && !text.empty() && text.back() == ':') text.remove_suffix(1);
            const std::vector<std::string> values = Split(text, taken->fields.size());
            Record record;
            for (std::size_t i = 0; i < values.size(); ++i) record.emplace_back(taken->fields[i], values[i]);
            Keep(table, *layout, std::move(record));
            ++kept;
            // A block is asked for once: its one answer is the whole block.
            if (layout->kind == TableKind::kBlock) break;
        }
    }
    Save(layout->name);
    return kept;
}

// Returns the number of heads, not of steps. Order matters: a step whose key has no head yet is
// dropped.
int RegisterMemory::TakeFunctions(Table& table, const std::vector<std::string>& answers) {
    // "1:number:code:flags" starts a key (its old steps go); "2:number:step:function" sets one of its steps.
    int kept = 0;
    for (const std::string& answer : answers) {
        const std::vector<std::string> f = Split(answer, 4);
        if (f.size() < 4) continue;
        const std::vector<std::string> key{std::string(Trimmed(f[1]))};
        if (f[0] == "1") {
            // Replacing the whole record is what clears the old steps.
            table[key] = Record{{"number", f[1]}, {"code", f[2]}, {"flags", f[3]}};
            ++kept;
        } else if (f[0] == "2" && table.contains(key)) {
            Record& record = table[key];
            const std::string name = std::string(kStepPrefix) + std::string(Trimmed(f[2]));
            // A step sent twice keeps its last function, since the old field is erased before the
            // new one is added.
            std::erase_if(record, [&](const Field& field) { return field.first == name; });
            record.emplace_back(name, f[3]);
        }
    }
    return kept;
}

std::vector<std::string> RegisterMemory::DeliverFunctions(const Table& table,
                                                          const std::optional<KeyRange>& range) const {
    std::vector<std::string> lines;
    for (const auto& [key, record] : table) {
        if (!InRange(key.front(), range)) continue;
        const std::string* number = FieldOf(record, "number");
        const std::string* code = FieldOf(record, "code");
        const std::string* flags = FieldOf(record, "flags");
        // Step lines do not repeat the key number, so they must directly follow their head line.
        lines.push_back("1:" + (number ? *number : "0") + ":" + (code ? *code : "") + ":" + (flags ? *flags : "0") +
                        ":");
        // The steps in step order; an unused step (function 0) is not delivered.
        std::map<int, std::string> steps;
        for (const auto& [name, value] : record) {
            if (!name.starts_with(kStepPrefix)) continue;
            const std::string_view step = std::string_view(name).substr(kStepPrefix.size());
            if (!AllDigits(step) || CompareKeyValue(value, "0") == 0) continue;
            // The map sorts by number, putting step 10 after step 2, which text order would not.
            // Gaps stay: with step 2 set to 0, steps 1 and 3 go out as "2:1:" and "2:3:" lines.
            steps[std::stoi(std::string(step))] = value;
        }
        for (const auto& [step, function] : steps) lines.push_back("2:" + std::to_string(step) + ":" + function + ":");
    }
    return lines;
}

// A known table without matching records gives an empty list, which is distinct from nullopt. A
// table without key fields ignores the range.
std::optional<std::vector<std::string>> RegisterMemory::Deliver(std::string_view data, std::string_view range) {
    const DeliveredLayout* delivered = FindDelivered(data);
    const TableLayout* layout = delivered ? FindTable(delivered->table) : nullptr;
    if (layout == nullptr) return std::nullopt;
    const Table& table = tables_[std::string(layout->name)];
    const std::optional<KeyRange> keys = layout->key.empty() ? std::nullopt : RangeOf(range);
    if (layout->kind == TableKind::kFunctions) return DeliverFunctions(table, keys);
    std::vector<std::string> lines;
    for (const auto& [key, record] : table) {
        if (!key.empty() && !InRange(key.front(), keys)) continue;
        std::string line;
        for (std::string_view name : delivered->fields) {
            if (name == "-") {
                line += "0:";
                continue;
            }
            const bool optional = name.ends_with('?');
            if (optional) name.remove_suffix(1);
            const std::string* value = FieldOf(record, name);
            // Fields after a missing optional one are left out too, even if the record holds them,
            // because a gap would shift their positions.
            if (optional && value == nullptr) break;
            line += (value ? *value : "0") + ":";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int RegisterMemory::Put(std::string_view table, const std::vector<Record>& records) {
    const TableLayout* layout = FindTable(table);
    if (layout == nullptr) return 0;
    Table& kept = tables_[std::string(layout->name)];
    // Records are stored one by one but saved once at the end; two with the same key both count in
    // the result although only the later remains.
    for (const Record& record : records) Keep(kept, *layout, record);
    Save(layout->name);
    return static_cast<int>(records.size());
}

int RegisterMemory::Remove(std::string_view table, const std::optional<KeyRange>& range) {
    const auto it = tables_.find(table);
    if (it == tables_.end()) return 0;
    // Only the first key part is tested, so all records sharing it go together; a block's record
    // goes whatever the range.
    const std::size_t removed =
        std::erase_if(it->second, [&](const auto& entry) { return entry.first.empty() || InRange(entry.first.front(), range); });
    if (removed > 0) Save(table);
    return static_cast<int>(removed);
}

std::vector<Record> RegisterMemory::Records(std::string_view table) const {
    std::vector<Record> records;
    const auto it = tables_.find(table);
    if (it == tables_.end()) return records;
    for (const auto& [key, record] : it->second) records.push_back(record);
    return records;
}

}  // namespace corvadet::regsim
