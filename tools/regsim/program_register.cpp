#include "regsim/program_register.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "regsim/commands.h"

namespace corvadet::regsim {

namespace {

struct TokenRow {
    const char* token;
    TokenKind kind;
    const char* code;
    TokenOptions options{};
};

// What each command token makes the register do, and the request or data code
// that carries its records. Where two reads share a token ("&a": ticket amounts
// or an operator card, "&b": customer groups or a waiter card) the table wins.
const TokenRow kTokens[] = {
    // Sends: the register asks for the records.
    {"*F", TokenKind::kSend, "80"}, {"^e", TokenKind::kSend, "67"}, {"^d", TokenKind::kSend, "64"},
    {"^f", TokenKind::kSend, "63"}, {"*Y", TokenKind::kSend, "88"}, {"*Q", TokenKind::kSend, "52"},
    {"*G", TokenKind::kSend, "81"}, {"*L", TokenKind::kSend, "84"}, {"*M", TokenKind::kSend, "70"},
    {"*P", TokenKind::kSend, "53"}, {"^b", TokenKind::kSend, "66"}, {"*Z", TokenKind::kSend, "54"},
    {"*y", TokenKind::kSend, "79"}, {"*H", TokenKind::kSend, "83"}, {"*U", TokenKind::kSend, "86"},
    {"*a", TokenKind::kSend, "58"}, {"*O", TokenKind::kSend, "51"}, {"^i", TokenKind::kSend, "62"},
    {"*o", TokenKind::kSend, "59"}, {"*l", TokenKind::kSend, "56"}, {"*J", TokenKind::kSend, "82"},
    {"^g", TokenKind::kSend, "68"}, {"*T", TokenKind::kSend, "85"}, {"*N", TokenKind::kSend, "50"},
    {"*d", TokenKind::kSend, "01", {'E'}},
    // Parameter blocks: asked for once.
    {"*m", TokenKind::kAskOnce, "57"}, {"*W", TokenKind::kAskOnce, "69"}, {"*s", TokenKind::kAskOnce, "74"},
    {"*r", TokenKind::kAskOnce, "75"}, {"*p", TokenKind::kAskOnce, "73"}, {"*v", TokenKind::kAskOnce, "77"},
    {"*V", TokenKind::kAskOnce, "55"}, {"*X", TokenKind::kAskOnce, "87"}, {"*t", TokenKind::kAskOnce, "76"},
    {"*I", TokenKind::kAskOnce, "89"}, {"*n", TokenKind::kAskOnce, "72"}, {"*z", TokenKind::kAskOnce, "78"},
    // Reads: the register delivers.
    {"&L", TokenKind::kRead, "07"}, {"^E", TokenKind::kRead, "67"}, {"^D", TokenKind::kRead, "64"},
    {"^F", TokenKind::kRead, "71"}, {"&N", TokenKind::kRead, "09"}, {"&P", TokenKind::kRead, "11"},
    {"&R", TokenKind::kRead, "13"}, {"&K", TokenKind::kRead, "15"}, {"&p", TokenKind::kRead, "51"},
    {"&r", TokenKind::kRead, "52"}, {"&s", TokenKind::kRead, "53"}, {"&Z", TokenKind::kRead, "54"},
    {"&a", TokenKind::kRead, "58"}, {"&b", TokenKind::kRead, "59"}, {"^L", TokenKind::kRead, "62"},
    {"^G", TokenKind::kRead, "68"}, {"&k", TokenKind::kRead, "20"}, {"&q", TokenKind::kRead, "26"},
    {"&t", TokenKind::kRead, "27"}, {"&T", TokenKind::kRead, "69"}, {"&f", TokenKind::kRead, "70"},
    {"&c", TokenKind::kRead, "63"}, {"&o", TokenKind::kRead, "25"}, {"&v", TokenKind::kRead, "29"},
    {"&O", TokenKind::kRead, "10"}, {"&i", TokenKind::kRead, "50"}, {"&Q", TokenKind::kRead, "12"},
    {"&S", TokenKind::kRead, "55"}, {"&z", TokenKind::kRead, "78"}, {"&H", TokenKind::kRead, "56"},
    {"&I", TokenKind::kRead, "16", {0, 2}}, {"&u", TokenKind::kRead, "28"}, {"&W", TokenKind::kRead, "14"},
    {"&m", TokenKind::kRead, "24", {0, 2}}, {"^l", TokenKind::kRead, "57"}, {"&M", TokenKind::kRead, "08"},
    {"&d", TokenKind::kRead, "01", {'F'}},
    // Reports.
    {"*A", TokenKind::kRead, "02"}, {"*E", TokenKind::kRead, "03"}, {"*B", TokenKind::kRead, "04"},
    {"*K", TokenKind::kRead, "04"}, {"*C", TokenKind::kRead, "05"}, {"*D", TokenKind::kRead, "06"},
    {"*w", TokenKind::kRead, "19"}, {"*h", TokenKind::kRead, "21"}, {"*f", TokenKind::kRead, "22"},
    {"*R", TokenKind::kRead, "30"}, {"*S", TokenKind::kRead, "31"}, {"*g", TokenKind::kRead, "32"},
    {"*u", TokenKind::kRead, "33"}, {"*b", TokenKind::kRead, "34"}, {"*q", TokenKind::kRead, "35"},
};

// The reports other than the departments': their title line.
const std::pair<std::string_view, std::string_view> kReportTitles[] = {
    {"03", "IVA"},        {"04", "PLU"},     {"05", "OPERATORI"}, {"06", "CAMERIERI"},   {"19", "VALUTE"},
    {"21", "ORARIA"},     {"22", "FINANZIARIO"}, {"30", "CLIENTI"}, {"31", "FATTURE"}, {"32", "BOLLINI"},
    {"33", "TAVOLI"},     {"34", "TICKET"},  {"35", "GRUPPI CLIENTI"},
};

// The departments of the report: the first few with a name.
constexpr std::size_t kReportDepartments = 10;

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

}  // namespace

ProgramRegister::ProgramRegister(int number, std::filesystem::path folder, int helloType)
    : number_(number), memory_(std::move(folder)) {
    Identity id;
    id.name = "CASSA " + std::to_string(number);
    greeting_.SetIdentity(id);
    greeting_.SetHelloType(helloType);
    for (const TokenRow& row : kTokens) exchange_.Map(row.token, row.kind, row.code, row.options);
    exchange_.Keep([this](const std::string& code, const std::string& item) { return Source(code, item); },
                   [this](const std::string& code, const std::vector<std::string>& answers) { Sink(code, answers); });
    // The history a register has when it is switched on: a few sales of a day.
    historyLines_ = {
        {"00", HexKey(1), "01", "VENDITA REP.1   1,50"},
        {"00", HexKey(2), "01", "VENDITA REP.2   3,00"},
        {"00", HexKey(3), "01", "VENDITA REP.1   1,50"},
        {"01", HexKey(3), "02", "TOTALE          6,00"},
    };
    history_.SetLines(historyLines_);
}

Handler ProgramRegister::Wrap(const BulkStream& bulk) {
    Handler closure = [this, inner = exchange_.Wrap()](const Received& r) {
        if (r.kind == EventKind::kFrame && HasCommandItem(r.frame.body, "#Z")) Close();
        return inner(r);
    };
    return greeting_.Wrap(bulk.Wrap(history_.Wrap(keys_.Wrap(std::move(closure)))));
}

std::optional<std::vector<DataLine>> ProgramRegister::Source(const std::string& code, const std::string& item) {
    std::vector<DataLine> lines;
    if (code == "02") {
        long total = 0;
        for (const auto& [n, name] : memory_.Departments()) {
            if (lines.size() == kReportDepartments) break;
            const long cents = 150L * n;
            total += cents;
            lines.push_back(DataLine{.data = ReportLine(name, Amount(cents))});
        }
        lines.push_back(DataLine{.data = ReportLine("TOTALE", Amount(total))});
    } else {
        for (const auto& [report, title] : kReportTitles) {
            if (report != code) continue;
            lines.push_back(DataLine{.data = ReportLine(title, "")});
            lines.push_back(DataLine{.data = ReportLine("TOTALE", Amount(0))});
        }
    }
    if (lines.empty()) {
        std::optional<std::vector<DataLine>> kept = memory_.Deliver(code, item);
        if (!kept) return std::nullopt;
        lines = std::move(*kept);
    }
    Count("C" + code + " records delivered", static_cast<int>(lines.size()));
    return lines;
}

void ProgramRegister::Sink(const std::string& code, const std::vector<std::string>& answers) {
    Count("B" + code + " records taken", static_cast<int>(answers.size()));
    memory_.Store(code, answers);
}

void ProgramRegister::Close() {
    // A closure writes the day's total into the history and starts a new day.
    ++closures_;
    const int next = static_cast<int>(historyLines_.size()) + 1;
    historyLines_.push_back({"01", HexKey(next), "01", "CHIUSURA N." + std::to_string(closures_)});
    historyLines_.push_back({"00", HexKey(next + 1), "01", "VENDITA REP.1   1,50"});
    history_.SetLines(historyLines_);
    Count("closures", 1);
}

void ProgramRegister::Count(const std::string& what, int n) {
    std::lock_guard<std::mutex> lock(countMutex_);
    counts_[what] += n;
}

std::map<std::string, int> ProgramRegister::Counts() const {
    std::lock_guard<std::mutex> lock(countMutex_);
    return counts_;
}

}  // namespace corvadet::regsim
