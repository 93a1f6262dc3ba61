#include "regsim/memory.h"

#include <cstdlib>
#include <span>
#include <utility>

#include "core/configlevel.h"
#include "core/configlevel_models.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/vekcassaconfig.h"
#include "exchange/data_tables.h"
#include "platform/atomic_file.h"
#include "regsim/memory_items.h"
#include "store/create_clienti.h"
#include "store/defaults.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet::regsim {

namespace {

namespace fs = std::filesystem;

// The tables a register keeps, with the creator of each default file.
struct KeptTable {
    const char* file;
    void (*create)();
};
constexpr KeptTable kKeptTables[] = {
    {"Reparti.txt", CreateReparti},     {"RepFid.txt", CreateRepFid},       {"SubFid.txt", CreateSubFid},
    {"CirCli.txt", CreateCirCli},       {"PLU.txt", CreatePLU},             {"Offerte.txt", CreateOfferte},
    {"ModPag.txt", CreateModPag},       {"TicketAmount.txt", CreateTicketAmount}, {"RResto.txt", CreateRResto},
    {"Valute.txt", CreateValute},       {"ScoMag.txt", CreateScoMag},       {"Bollini.txt", CreateBollini},
    {"Operatori.txt", CreateOperatori}, {"Camerieri.txt", CreateCamerieri}, {"Clienti.txt", CreateClienti},
    {"PrezPeso.txt", CreatePrezPeso},   {"GrpRep.txt", CreateGrpRep},       {"GrpSta.txt", CreateGrpSta},
    {"IconText.txt", CreateIconText},
};

// The request code of a send and the data code its table is delivered with.
constexpr std::pair<std::string_view, std::string_view> kSendToData[] = {
    {"80", "07"}, {"83", "09"}, {"86", "11"}, {"88", "13"}, {"82", "15"}, {"51", "51"}, {"52", "52"}, {"53", "53"},
    {"54", "54"}, {"58", "58"}, {"59", "59"}, {"62", "62"}, {"64", "64"}, {"67", "67"}, {"68", "68"}, {"63", "71"},
};

const DataTable* TableOfSend(std::string_view code) {
    for (const auto& [send, data] : kSendToData) {
        if (send == code) return FindDataTable(data);
    }
    return nullptr;
}

// "&L5:9": records 5 to 9; an item without a range: every record.
// Sends kept as they came whose lines a read delivers as they are (the
// customers: the PC's answer is the register's own list of fields).
constexpr std::pair<std::string_view, std::string_view> kKeptAsSent[] = {{"16", "70"}};

std::pair<int, int> RangeOf(const std::string& item, int last) {
    const std::size_t colon = item.find(':');
    if (item.size() <= 2 || colon == std::string::npos) return {1, last};
    const int from = std::atoi(item.c_str() + 2);
    const int to = std::atoi(item.c_str() + colon + 1);
    return {from < 1 ? 1 : from, to < 1 || to > last ? last : to};
}

// One wire field of a delivered record, as a register writes it.
std::string FieldText(const InField& f, const TableRecord& rec, std::int32_t n, std::int32_t line, int lineIndex) {
    if (f.role == InRole::kRecordNumber) return std::to_string(n - f.add);
    if (f.role == InRole::kLine) return std::to_string(line - f.add);
    if (f.kind == InKind::kSkip || f.target < 0) return "0";
    const int element = f.element == kElementOfLine ? lineIndex : f.element;
    if (f.kind == InKind::kNumber) return std::to_string(static_cast<std::int64_t>(rec.Value(f.target, element)) - f.add);
    // A separator inside a text would end its field early.
    std::string text = rec.GetTrimmed(f.target, element);
    for (char& c : text) {
        if (c == ':' || c == ';') c = ' ';
    }
    return text;
}

}  // namespace

bool SelectModel(int modelCode) {
    if (FindCashModelByCode(modelCode) == nullptr) return false;
    gbInteractive = false;
    ConfigLevel::Instance().InitOffLine(modelCode, "Z020036");
    return true;
}

void RegisterMemory::Select() const {
    gCassaDir = folder_;
    ResetTableSizes();
    if (IsVekFamily()) {
        ReadCassaIni();
        TakeVEKTableSizes();
    }
}

bool RegisterMemory::Prepare(std::string& error) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) {
        error = "cannot make the folder " + folder_.string();
        return false;
    }
    gCassaDir = folder_;
    if (IsVekFamily() && !fs::exists(VEKCassaFile(), ec) && !CreateCassaIni()) {
        error = "cannot write " + VEKCassaFile().string();
        return false;
    }
    Select();
    for (const KeptTable& t : kKeptTables) {
        if (fs::exists(folder_ / t.file, ec)) continue;
        t.create();
        if (!fs::exists(folder_ / t.file, ec)) {
            error = "cannot write " + (folder_ / t.file).string();
            return false;
        }
    }
    return true;
}

std::optional<std::vector<DataLine>> RegisterMemory::Deliver(const std::string& code, const std::string& item) {
    if (code == "08") return DeliverItems({folder_ / kFilePLU, folder_ / kFileOfferte});
    for (const auto& [data, send] : kKeptAsSent) {
        if (data != code) continue;
        std::vector<DataLine> lines;
        std::string bytes;
        if (!platform::ReadWholeFile(folder_ / ("B" + std::string(send) + ".txt"), bytes)) return lines;
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            lines.push_back(DataLine{.data = bytes.substr(at, end - at)});
            at = end == std::string::npos ? bytes.size() : end + 2;
        }
        return lines;
    }
    const DataTable* t = FindDataTable(code);
    if (t == nullptr || t->io.read == nullptr || t->secondBound != nullptr) return std::nullopt;
    Select();
    const int count = t->firstBound != nullptr ? t->firstBound() : 1;
    const auto [from, to] = RangeOf(item, count);
    const bool byLine = t->lines.last >= t->lines.first;
    std::vector<DataLine> lines;
    for (int n = from; n <= to; ++n) {
        std::string bytes;
        if (!t->io.read(n, 0, bytes)) break;
        const TableRecord rec(*t->layout, bytes);
        for (int line = t->lines.first; line <= (byLine ? t->lines.last : t->lines.first); ++line) {
            const int lineIndex = line - t->lines.first;
            // A record whose lines are records of their own gives each line's fields from that line.
            const TableRecord fields = t->lineField >= 0 ? TableRecord(*t->lineLayout, rec.Get(t->lineField, lineIndex))
                                                         : rec;
            std::string data;
            for (const InField& f : t->fields) data += FieldText(f, fields, n, line, lineIndex) + ":";
            lines.push_back(DataLine{.data = std::move(data)});
        }
    }
    return lines;
}

int RegisterMemory::Store(const std::string& code, const std::vector<std::string>& answers) {
    if (code == "81") return StoreItems(folder_ / kFilePLU, answers);
    if (code == "84") return StoreItems(folder_ / kFileOfferte, answers);
    Select();
    const DataTable* t = TableOfSend(code);
    if (t == nullptr || t->io.write == nullptr) {
        std::string text;
        for (const std::string& a : answers) text += a + "\r\n";
        return platform::WriteFileAtomic(folder_ / ("B" + code + ".txt"), text) ? static_cast<int>(answers.size()) : 0;
    }
    int stored = 0;
    for (const std::string& answer : answers) {
        DeliveredRecord d;
        // The PC's answer is the register's own record layout, its last field not yet closed.
        if (ParseDelivered(t->fields, t->lines, answer + ":", d) != ParseResult::kOk) continue;
        if (t->firstBound != nullptr && (d.n < 1 || d.n > t->firstBound())) continue;
        TableRecord rec(*t->layout);
        std::string bytes;
        if (t->readModifyWrite && t->io.read != nullptr && t->io.read(d.n, d.second, bytes)) rec.Assign(bytes);
        PlaceDelivered(*t, d, rec);
        rec.SetLineEnd();
        if (t->io.write(d.n, d.second, rec.Bytes())) ++stored;
    }
    return stored;
}

std::vector<std::pair<int, std::string>> RegisterMemory::Departments() {
    std::vector<std::pair<int, std::string>> departments;
    Select();
    for (int n = 1; n <= gnNumReparti; ++n) {
        RepartoRec rec;
        if (!GetReparto(std::to_string(n), rec)) break;
        const std::string name = Trim(rec.Get(RepartoRec::P120));
        if (!name.empty()) departments.emplace_back(n, name);
    }
    return departments;
}

}  // namespace corvadet::regsim
