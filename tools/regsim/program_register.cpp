#include "regsim/program_register.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "regsim/commands.h"
#include "regsim/fastplu.h"

namespace corvadet::regsim {

namespace {

namespace fs = std::filesystem;

// The reports a register delivers, with their title line.
struct ReportRow {
    std::string_view token;
    std::string_view code;
    std::string_view title;
};
const ReportRow kReports[] = {
    {"*A", "02", "REPARTI"},   {"*E", "03", "IVA"},         {"*B", "04", "PLU"},      {"*K", "04", "PLU"},
    {"*C", "05", "OPERATORI"}, {"*D", "06", "CAMERIERI"},   {"*w", "19", "VALUTE"},   {"*h", "21", "ORARIA"},
    {"*f", "22", "FINANZIARIO"}, {"*R", "30", "CLIENTI"},   {"*S", "31", "FATTURE"},  {"*g", "32", "BOLLINI"},
    {"*u", "33", "TAVOLI"},    {"*b", "34", "TICKET"},      {"*q", "35", "GRUPPI CLIENTI"},
};

// Reads the register keeps no data for: it delivers only the end line.
const std::pair<std::string_view, std::string_view> kEmptyReads[] = {{"&c", "63"}, {"^l", "57"}};

// The zeroing commands and the report whose totals each zeroes (the others
// the register only acknowledges).
const std::pair<std::string_view, std::string_view> kZeroings[] = {
    {"#I", "02"}, {"#G", "04"}, {"#D", "30"}, {"#E", "22"}, {"#X", "06"}, {"#q", "35"},
};

// What a deletion removes: the command, its table, and whether it takes
// everything when no range follows it ("#F" alone clears a card, which the
// register keeps nothing of).
struct Deletion {
    std::string_view token;
    std::string_view table;
    bool allWithoutRange;
};
const Deletion kDeletions[] = {
    {"#C", kItemsTable, true},      {"#L", kItemsTable, false},   {"#M", kCustomersTable, true},
    {"#N", kCustomersTable, true},  {"#l", kFunctionsTable, true}, {"#F", "customer_groups", false},
};

// The departments of the report: the first few with a name.
constexpr std::size_t kReportDepartments = 10;

constexpr std::string_view kHistoryFile = "history.txt";
constexpr std::string_view kZeroedFile = "zeroed_reports.txt";
constexpr std::string_view kKeysFile = "direct_keys.txt";
constexpr std::string_view kReadPrefix = "read=";

// After a closure the register asks with this request, its closing data after
// the request's separator, and the PC answers "0;" once it has them.
constexpr std::string_view kClosingRequest = "45";
constexpr std::string_view kClosingTaken = "0;";

// An amount in cents as a register prints it: "12,50".
std::string Amount(long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld,%02ld", cents / 100, cents % 100);
    return text;
}

std::string ReportLine(std::string_view name, std::string_view figures) {
    std::string line(name.substr(0, 20));
    line.append(20 - line.size(), ' ');
    std::string right(figures);
    if (right.size() < 12) right.insert(0, 12 - right.size(), ' ');
    return line + right;
}

// History addresses: four hexadecimal digits.
std::string HexKey(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", n & 0xFFFF);
    return text;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// The reads whose data the register keeps nowhere, by their data code.
const std::pair<std::string_view, std::string_view> kEmptyReadNames[] = {
    {"63", "chip card customers"}, {"57", "memory configuration"}};

std::string ReportName(std::string_view code) {
    for (const ReportRow& r : kReports) {
        if (r.code == code) return "report " + Trim(r.title);
    }
    return "report " + std::string(code);
}

// The name a data or request code goes by in the summary.
std::string NameOf(char cls, const std::string& code) {
    if (cls == 'B' || cls == 'E') {
        if (const TakenLayout* t = FindTaken(code)) return std::string(t->table);
    } else {
        for (const ReportRow& r : kReports) {
            if (r.code == code) return ReportName(code);
        }
        if (const DeliveredLayout* d = FindDelivered(code)) return std::string(d->table);
        for (const auto& [data, name] : kEmptyReadNames) {
            if (data == code) return std::string(name);
        }
    }
    return "no table";
}

// Writes `text` to `file` through a temporary file renamed over it.
void WriteWhole(const fs::path& file, const std::string& text) {
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
}

}  // namespace

ProgramRegister::ProgramRegister(int number, std::filesystem::path folder, int helloType)
    : number_(number), memory_(std::move(folder)) {
    Identity id;
    id.name = "CASSA " + std::to_string(number);
    id.release = std::string(kRelease);
    greeting_.SetIdentity(id);
    greeting_.SetHelloType(helloType);
    for (const TakenLayout& t : TakenLayouts()) {
        const TableLayout* table = FindTable(t.table);
        const TokenKind kind = table && table->kind == TableKind::kBlock ? TokenKind::kAskOnce : TokenKind::kSend;
        exchange_.Map(std::string(t.token), kind, std::string(t.request), {t.cls == 'B' ? '\0' : t.cls});
    }
    for (const DeliveredLayout& d : DeliveredLayouts()) {
        exchange_.Map(std::string(d.token), TokenKind::kRead, std::string(d.data),
                      {d.cls == 'C' ? '\0' : d.cls, d.trailing});
    }
    for (const auto& [token, code] : kEmptyReads) exchange_.Map(std::string(token), TokenKind::kRead, std::string(code));
    for (const ReportRow& r : kReports) exchange_.Map(std::string(r.token), TokenKind::kRead, std::string(r.code));
    exchange_.Keep([this](const std::string& code, const std::string& item) { return Source(code, item); },
                   [this](const std::string& code, const std::vector<std::string>& answers) { Sink(code, answers); });
}

bool ProgramRegister::Prepare(std::string& error) {
    if (!memory_.Prepare(error)) return false;
    // The history: the read position, then one line each (code, keys, data).
    std::vector<HistoryLine> lines;
    std::size_t read = 0;
    std::ifstream history(Folder() / kHistoryFile, std::ios::binary);
    for (std::string line; std::getline(history, line);) {
        if (line.starts_with(kReadPrefix)) {
            read = static_cast<std::size_t>(std::strtoul(line.c_str() + kReadPrefix.size(), nullptr, 10));
            continue;
        }
        HistoryLine h;
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        const std::size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
        if (c == std::string::npos) continue;
        h.code = line.substr(0, a);
        h.key1 = line.substr(a + 1, b - a - 1);
        h.key2 = line.substr(b + 1, c - b - 1);
        h.data = line.substr(c + 1);
        if (h.data.starts_with("CHIUSURA")) ++closures_;
        lines.push_back(std::move(h));
    }
    if (lines.empty()) {
        // The history a register has when it is switched on: a few sales of a day.
        lines = {
            {"00", HexKey(1), "01", "VENDITA REP.1   1,50"},
            {"00", HexKey(2), "01", "VENDITA REP.2   3,00"},
            {"00", HexKey(3), "01", "VENDITA REP.1   1,50"},
            {"01", HexKey(3), "02", "TOTALE          6,00"},
        };
    }
    // The reports zeroed in an earlier run stay at zero, as deleted records stay deleted.
    std::ifstream zeroed(Folder() / kZeroedFile, std::ios::binary);
    for (std::string code; std::getline(zeroed, code);) {
        if (!code.empty()) zeroed_.insert(code);
    }

    history_.SetLines(std::move(lines));
    history_.SetReadPosition(read);
    keptReadPosition_ = history_.ReadPosition();
    KeepHistory();

    std::map<int, std::string> keys;
    std::ifstream keyFile(Folder() / kKeysFile, std::ios::binary);
    for (std::string line; std::getline(keyFile, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) keys[std::atoi(line.c_str())] = line.substr(tab + 1);
    }
    keys_.SetKeys(keys);
    keptKeys_ = keys;
    return true;
}

Handler ProgramRegister::Wrap(const BulkStream& bulk) {
    Handler commands = [this, inner = exchange_.Wrap()](const Received& r) {
        if (r.kind != EventKind::kFrame) return inner(r);
        if (closingAsked_) {
            // The PC's next frame answers the closing data; "0;" says it took them.
            const bool taken = r.frame.body == kClosingTaken;
            if (taken) Count("B45 (closing data) answered", 1);
            closingAsked_ = false;
            if (taken) return Reaction{};
        }
        std::string closing;
        for (std::string_view item : CommandItems(r.frame.body)) {
            if (item == "#Z") closing = Close();
            else Act(item);
        }
        Reaction reaction = inner(r);
        if (!closing.empty()) {
            // After a closure the register hands its closing data to the PC.
            reaction.frames.emplace_back(RequestBody('B', kClosingRequest) + ":" + closing);
            closingAsked_ = true;
        }
        return reaction;
    };
    Handler streams = [this, &bulk, inner = bulk.Wrap(history_.Wrap(keys_.Wrap(std::move(commands))))](
                          const Received& r) {
        if (r.kind == EventKind::kFrame) NoteStream(r.frame.body);
        const bool ended = bulk.Ended(r.registerIndex);
        Reaction reaction = inner(r);
        if (!ended && bulk.Ended(r.registerIndex)) KeepStream(bulk.Records(r.registerIndex));
        KeepHistory();
        KeepKeys();
        return reaction;
    };
    return greeting_.Wrap(std::move(streams));
}

std::optional<std::vector<DataLine>> ProgramRegister::Source(const std::string& code, const std::string& item) {
    std::vector<DataLine> lines = Report(code);
    if (lines.empty()) {
        // Every token is two characters; what follows it is a range, if anything.
        const std::optional<std::vector<std::string>> kept =
            memory_.Deliver(code, item.size() > 2 ? std::string_view(item).substr(2) : std::string_view());
        if (kept) {
            for (const std::string& data : *kept) lines.push_back(DataLine{.data = data});
        }
    }
    const DeliveredLayout* delivered = FindDelivered(code);
    const char cls = delivered ? delivered->cls : 'C';
    Count(std::string(1, cls) + code + " (" + NameOf(cls, code) + ") records delivered", static_cast<int>(lines.size()));
    return lines;
}

std::vector<DataLine> ProgramRegister::Report(const std::string& code) {
    std::vector<DataLine> lines;
    const bool zeroed = zeroed_.contains(code);
    if (code == "02") {
        // The departments' report: each of the first departments with a name
        // at 1,50 times its number, and their total.
        long total = 0;
        for (const Record& department : memory_.Records(kDepartmentsTable)) {
            if (lines.size() == kReportDepartments) break;
            const std::string* name = FieldOf(department, "P120");
            const std::string* number = FieldOf(department, "number");
            if (name == nullptr || number == nullptr || Trim(*name).empty()) continue;
            const long cents = zeroed ? 0 : 150L * std::atol(number->c_str());
            total += cents;
            lines.push_back(DataLine{.data = ReportLine(Trim(*name), Amount(cents))});
        }
        lines.push_back(DataLine{.data = ReportLine("TOTALE", Amount(total))});
        return lines;
    }
    for (const ReportRow& r : kReports) {
        if (r.code != code) continue;
        lines.push_back(DataLine{.data = ReportLine(r.title, "")});
        lines.push_back(DataLine{.data = ReportLine("TOTALE", Amount(0))});
        break;
    }
    return lines;
}

void ProgramRegister::Sink(const std::string& code, const std::vector<std::string>& answers) {
    const TakenLayout* taken = FindTaken(code);
    const char cls = taken ? taken->cls : 'B';
    Count(std::string(1, cls) + code + " (" + NameOf(cls, code) + ") records taken", memory_.Take(code, answers));
}

void ProgramRegister::Act(std::string_view item) {
    for (const auto& [token, report] : kZeroings) {
        if (item == token || (token == "#q" && item.starts_with(token))) {
            if (zeroed_.insert(std::string(report)).second) KeepZeroed();
            Count(ReportName(report) + " (" + std::string(report) + ") zeroed", 1);
            return;
        }
    }
    for (const Deletion& d : kDeletions) {
        if (!item.starts_with(d.token)) continue;
        const std::optional<KeyRange> range = RangeOf(item.substr(d.token.size()));
        if (!range && !d.allWithoutRange) return;
        Count(std::string(d.table) + " deleted", memory_.Remove(d.table, range));
        return;
    }
}

void ProgramRegister::NoteStream(const std::string& body) {
    for (std::string_view item : CommandItems(body)) {
        if (item.starts_with("#z") || item.starts_with("#u")) stream_ = std::string(item);
    }
}

void ProgramRegister::KeepStream(const std::vector<std::string>& records) {
    if (stream_.starts_with("#z")) {
        std::vector<Record> items;
        for (const std::string& bytes : records) {
            if (std::optional<Record> item = FastPluItem(bytes)) items.push_back(std::move(*item));
        }
        Count("fast PLU items kept", memory_.Put(kItemsTable, items));
    } else if (stream_.starts_with("#u")) {
        // An icon: its records one after another, as they came.
        std::string bytes;
        for (const std::string& r : records) bytes += r;
        WriteWhole(Folder() / ("icon" + stream_.substr(2) + ".bin"), bytes);
        Count("icon records kept", static_cast<int>(records.size()));
    }
    stream_.clear();
}

std::string ProgramRegister::Close() {
    // A closure writes the day's total into the history and starts a new day.
    ++closures_;
    const std::string closing = "CHIUSURA N." + std::to_string(closures_);
    const int next = static_cast<int>(history_.Lines().size()) + 1;
    history_.Append({{"01", HexKey(next), "01", closing}, {"00", HexKey(next + 1), "01", "VENDITA REP.1   1,50"}});
    keptReadPosition_ = static_cast<std::size_t>(-1);  // written again below
    KeepHistory();
    Count("closures", 1);
    return closing;
}

void ProgramRegister::KeepHistory() {
    const std::size_t read = history_.ReadPosition();
    if (read == keptReadPosition_) return;
    std::string text = std::string(kReadPrefix) + std::to_string(read) + "\n";
    for (const HistoryLine& h : history_.Lines()) text += h.code + "\t" + h.key1 + "\t" + h.key2 + "\t" + h.data + "\n";
    WriteWhole(Folder() / kHistoryFile, text);
    keptReadPosition_ = read;
}

void ProgramRegister::KeepZeroed() {
    std::string text;
    for (const std::string& code : zeroed_) text += code + "\n";
    WriteWhole(Folder() / kZeroedFile, text);
}

void ProgramRegister::KeepKeys() {
    std::map<int, std::string> keys = keys_.Keys();
    if (keys == keptKeys_) return;
    std::string text;
    for (const auto& [key, code] : keys) text += std::to_string(key) + "\t" + code + "\n";
    WriteWhole(Folder() / kKeysFile, text);
    keptKeys_ = std::move(keys);
}

void ProgramRegister::Count(const std::string& what, int n) {
    std::lock_guard<std::mutex> lock(countMutex_);
    counts_[what] += n;
}

std::map<std::string, int> ProgramRegister::Counts() const {
    std::lock_guard<std::mutex> lock(countMutex_);
    std::map<std::string, int> counts = counts_;
    if (const std::size_t lines = history_.Delivered(); lines > 0) counts["history lines delivered"] = static_cast<int>(lines);
    return counts;
}

}  // namespace corvadet::regsim
