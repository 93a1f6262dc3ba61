// The conversions of the staging files into the table files (staging.h).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/navigator.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "exchange/delivered.h"
#include "exchange/staging.h"
#include "exchange/transfer.h"
#include "link/cmdtarget.h"
#include "platform/atomic_file.h"
#include "store/clientm.h"
#include "store/pluoffer.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kFileClienti = "Clienti.txt";

// The lines of a staging file, each without its CR LF.
bool ReadStagedLines(std::string_view name, std::vector<std::string>& lines) {
    std::string bytes;
    if (!platform::ReadWholeFile(TableFilePath(name), bytes)) return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return true;
}

bool FailConversion(std::string_view file, std::size_t line) {
    Ui().AddError(GetLangText("Errori", "convline") + " " + std::string(file) + " " + std::to_string(line), true);
    if (!gbInteractive) WriteLogErr(kErrBadCommand);
    return false;
}

void StartConversion(std::string_view statusKey) {
    SetPGBRange(1, 100);
    ShowTransferStatus(statusKey);
}

// ---- C08.txt ----

// A number field of a staged PLU line formatted with `mask`; false when it
// leaves the 32-bit range or is wider than its record field.
bool PutNumber(PLURec& rec, int field, std::string_view text, std::string_view mask) {
    std::int64_t value = 0;
    if (!DeliveredNumber(text, IntType::kI4, value)) return false;
    const std::string formatted = Format(value, mask);
    if (formatted.size() > PLURec::kLayout.fields[field].width) return false;
    rec.Set(field, PadRight(formatted, PLURec::kLayout.fields[field].width));
    return true;
}

// One staged line as a PLU record; false when it cannot be converted whole.
bool StagedItem(std::string_view line, bool extended, PLURec& rec, bool& offer) {
    std::size_t at = 0;
    std::string_view f[11];
    for (int i = 0; i < 8; ++i)
        if (!NextField(line, at, f[i])) return false;
    const bool hasH = NextField(line, at, f[8]);
    if (extended && !(hasH && NextField(line, at, f[9]) && NextField(line, at, f[10]))) return false;

    const std::string code = Trim(f[0]);
    if (code.size() > kPLUCodeLen) return false;
    offer = code.starts_with("99999999");
    rec.Set(PLURec::code, std::string(kPLUCodeLen - code.size(), ' ') + code);
    rec.Set(PLURec::C, PadRight(std::string(f[3]).substr(0, 30), 30));
    const bool numbers = PutNumber(rec, PLURec::A, f[1], "000000000") && PutNumber(rec, PLURec::B, f[2], "000") &&
                         PutNumber(rec, PLURec::D, f[4], "0000") && PutNumber(rec, PLURec::E, f[5], "00000") &&
                         PutNumber(rec, PLURec::F, f[6], "000000000") && PutNumber(rec, PLURec::G, f[7], "0");
    if (!numbers) return false;
    if (hasH) {
        if (!PutNumber(rec, PLURec::H, f[8], "000")) return false;
    } else {
        rec.Set(PLURec::H, "000");
    }
    if (!extended) {
        rec.Set(PLURec::Ea, "0    ");
        rec.Set(PLURec::Eb, "0    ");
    } else if (!PutNumber(rec, PLURec::Ea, f[9], "00000") ||
               !PutNumber(rec, PLURec::Eb, f[10], offer ? "0" : "00000")) {
        return false;
    }
    rec.SetLineEnd();
    return true;
}

// The code as the search of the file compares it.
std::string SearchKey(const PLURec& rec, bool trimmed) {
    std::string code(rec.Get(PLURec::code));
    return trimmed ? Trim(code) : code;
}

// Each key taken once: a sort compares every record many times.
void SortItems(std::vector<PLURec>& items, bool trimmed) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) keys.emplace_back(SearchKey(items[i], trimmed), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PLURec> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keys) sorted.push_back(std::move(items[k.second]));
    items = std::move(sorted);
}

std::string Joined(const std::vector<PLURec>& items) {
    std::string bytes;
    bytes.reserve(items.size() * kPLURecLen);
    for (const PLURec& r : items) bytes += r.Bytes();
    return bytes;
}

// ---- C16.txt ----

std::size_t FieldWidth(const ClienteLayout& layout, CliField field) {
    for (const CliFieldDesc& d : layout.fields)
        if (d.field == field) return d.width;
    return 0;
}

bool IsDescription(CliField f) {
    return f == CliField::Desc1 || f == CliField::Desc2 || f == CliField::Desc3 || f == CliField::Desc4;
}

// Every field the line must carry, closed by ":" and not wider than its record
// field (a description is cut instead).
bool CustomerFieldsFit(std::string_view line, const ClienteLayout& layout, std::int16_t level) {
    std::size_t at = 0;
    auto fit = [&](std::span<const CliField> fields) {
        for (CliField field : fields) {
            std::string_view text;
            if (!NextField(line, at, text)) return false;
            const std::size_t width = field == CliField::Codice ? Trim(text).size() : text.size();
            if (!IsDescription(field) && width > FieldWidth(layout, field)) return false;
        }
        return true;
    };
    return fit(layout.formatted) && (level < 1 || fit(layout.extension));
}

}  // namespace

bool ConvC08() {
    StartConversion("54");
    const ConfigLevel& level = ConfigLevel::Instance();
    std::vector<std::string> lines;
    bool ok = ReadStagedLines(kStagingFileC08, lines);
    if (!ok) FailConversion(kStagingFileC08, 0);
    std::vector<PLURec> items, offers;
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        StampLinkActivity();
        IncPGBValue();
        const bool extended = level.GetPLUType(gnCassaAttiva) == 1 && level.GetProtoLevel(gnCassaAttiva) >= 1;
        PLURec rec;
        bool offer = false;
        if (!StagedItem(lines[i], extended, rec, offer)) {
            ok = FailConversion(kStagingFileC08, i + 1);
            break;
        }
        (offer ? offers : items).push_back(std::move(rec));
    }
    if (ok) {
        SortItems(items, (gCassaConf.gnP210 & 1) != 0);
        SortItems(offers, true);
        // Both new files whole before either replaces its old one.
        platform::AtomicFileWriter plu(TableFilePath(kFilePLU)), off(TableFilePath(kFileOfferte));
        const bool written =
            (items.empty() || plu.Write(Joined(items))) && (offers.empty() || off.Write(Joined(offers)));
        if (!written || (!items.empty() && !plu.Commit()) || (!offers.empty() && !off.Commit())) {
            plu.Abort();
            off.Abort();
            ReportUnwrittenFile(items.empty() ? kFileOfferte : kFilePLU);
            ok = false;
        }
    }
    if (ok && !items.empty()) CopyToRequestTarget(kFilePLU);
    if (ok && !offers.empty()) CopyToRequestTarget(kFileOfferte);
    EndTransferDisplay();
    return ok;
}

bool ConvC16() {
    const ConfigLevel& level = ConfigLevel::Instance();
    ClientM customers;
    customers.CliType(level.GetClientType(gnCassaAttiva));
    const std::int16_t ext = level.GetProtoLevel(gnCassaAttiva);
    StartConversion("57");
    std::vector<std::string> lines;
    bool ok = customers.Record() != nullptr && ReadStagedLines(kStagingFileC16, lines);
    if (!ok) FailConversion(kStagingFileC16, 0);
    std::vector<std::string> records;
    for (std::size_t i = 0; ok && i < lines.size(); ++i) {
        StampLinkActivity();
        IncPGBValue();
        if (!CustomerFieldsFit(lines[i], customers.Record()->Layout(), ext)) {
            ok = FailConversion(kStagingFileC16, i + 1);
            break;
        }
        customers.SetRecord("");  // nothing of the customer before
        customers.SetFormattedRecord(lines[i], ":", ext);
        records.push_back(customers.GetRecord());
    }
    if (ok) {
        std::stable_sort(records.begin(), records.end(), [](const std::string& a, const std::string& b) {
            return std::string_view(a).substr(0, kCliCodeWidth) < std::string_view(b).substr(0, kCliCodeWidth);
        });
        std::string bytes;
        for (const std::string& r : records) bytes += r;
        if (!platform::WriteFileAtomic(TableFilePath(kFileClienti), bytes)) {
            ReportUnwrittenFile(kFileClienti);
            ok = false;
        }
    }
    if (ok) CopyToRequestTarget(kFileClienti);
    EndTransferDisplay();
    return ok;
}

}  // namespace corvadet
