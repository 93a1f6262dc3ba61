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
#include "exchange/sorted_records.h"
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

// The lines of a staging file read whole, each given without its CR LF: a
// staging file holds a whole table, so its lines are not copied.
class StagedLines {
public:
    bool Read(std::string_view name) { return platform::ReadWholeFile(TableFilePath(name), bytes_); }
    // How many lines the file holds at most.
    std::size_t Expected() const {
        std::size_t count = 1;
        for (std::size_t at = bytes_.find('\n'); at != std::string::npos; at = bytes_.find('\n', at + 1)) ++count;
        return count;
    }
    // The next line; false after the last. Number() is its number from 1.
    bool Next(std::string_view& line) {
        if (at_ >= bytes_.size()) return false;
        std::size_t end = bytes_.find('\n', at_);
        if (end == std::string::npos) end = bytes_.size();
        line = std::string_view(bytes_).substr(at_, end - at_);
        if (line.ends_with('\r')) line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    std::size_t Number() const { return number_; }

private:
    std::string bytes_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

bool FailConversion(std::string_view file, std::size_t line) {
    Ui().AddError(GetLangText("Errori", "convline") + " " + std::string(file) + " " + std::to_string(line), true);
    if (!gbInteractive) WriteLogErr(kErrCommandOrRunError);
    return false;
}

void StartConversion(std::string_view statusKey) {
    SetPGBRange(1, 100);
    ShowTransferStatus(statusKey);
}

// Nothing else runs while a table converts, so the line's silence is counted
// from the end of the conversion, not stamped for every line.
void EndConversion() {
    StampLinkActivity();
    EndTransferDisplay();
}

// ---- C08.txt ----

// A number field of a staged PLU line formatted with `mask`; false when it
// leaves the 32-bit range or is wider than its record field.
bool PutNumber(PLURec& rec, int field, std::string_view text, std::string_view mask) {
    std::int64_t value = 0;
    if (!DeliveredNumber(text, IntType::kI4, value)) return false;
    const std::string formatted = Format(value, mask);
    if (formatted.size() > PLURec::kLayout.fields[field].width) return false;
    rec.Set(field, formatted);  // blank-filled to the width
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

    const std::string_view code = TrimView(f[0]);
    if (code.size() > kPLUCodeLen) return false;
    offer = code.starts_with("99999999");
    rec.Set(PLURec::code, PadLeft(code, kPLUCodeLen));
    rec.Set(PLURec::C, f[3]);  // cut to the field, blank-filled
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
            const std::size_t width = field == CliField::Codice ? TrimView(text).size() : text.size();
            if (!IsDescription(field) && width > FieldWidth(layout, field)) return false;
        }
        return true;
    };
    return fit(layout.formatted) && (level < 1 || fit(layout.extension));
}

}  // namespace

bool ConvC08(PLURead read) {
    StartConversion("54");
    const ConfigLevel& level = ConfigLevel::Instance();
    const bool extended = level.GetPLUType(gnCassaAttiva) == 1 && level.GetProtoLevel(gnCassaAttiva) >= 1;
    StagedLines lines;
    bool ok = lines.Read(kStagingFileC08);
    if (!ok) FailConversion(kStagingFileC08, 0);
    // The codes as GetPLU and GetOff compare them: offers always trimmed.
    const std::size_t codeOffset = PLURec::kLayout.fields[PLURec::code].offset;
    SortedRecords items(kPLURecLen, codeOffset, kPLUCodeLen, (gCassaConf.gnP210 & 1) != 0);
    SortedRecords offers(kPLURecLen, codeOffset, kPLUCodeLen, true);
    if (ok) items.Reserve(lines.Expected());
    const PLURec blank;
    PLURec rec;
    std::string_view line;
    while (ok && lines.Next(line)) {
        IncPGBValue();
        rec = blank;
        bool offer = false;
        if (!StagedItem(line, extended, rec, offer)) {
            ok = FailConversion(kStagingFileC08, lines.Number());
            break;
        }
        (offer ? offers : items).Add(rec.Bytes());
    }
    // A read of items replaces PLU.txt with what it delivered, none included;
    // a read of offers alone the same for Offerte.txt.
    const bool newItems = read == PLURead::kItems || !items.Empty();
    const bool newOffers = read == PLURead::kOffers || !offers.Empty();
    if (ok) {
        // Both new files whole before either replaces its old one.
        platform::AtomicFileWriter plu(TableFilePath(kFilePLU)), off(TableFilePath(kFileOfferte));
        // The line names the file that failed.
        std::string_view unwritten;
        if (newItems && !items.WriteTo(plu))
            unwritten = kFilePLU;
        else if (newOffers && !offers.WriteTo(off))
            unwritten = kFileOfferte;
        else if (newItems && !plu.Commit())
            unwritten = kFilePLU;
        else if (newOffers && !off.Commit())
            unwritten = kFileOfferte;
        if (!unwritten.empty()) {
            plu.Abort();
            off.Abort();
            ReportUnwrittenFile(unwritten);
            ok = false;
        }
    }
    if (ok && newItems) CopyToRequestTarget(kFilePLU);
    if (ok && newOffers) CopyToRequestTarget(kFileOfferte);
    EndConversion();
    return ok;
}

bool ConvC16() {
    const ConfigLevel& level = ConfigLevel::Instance();
    ClientM customers;
    customers.CliType(level.GetClientType(gnCassaAttiva));
    const std::int16_t ext = level.GetProtoLevel(gnCassaAttiva);
    StartConversion("57");
    StagedLines lines;
    const ClienteRecord* record = customers.Record();
    bool ok = record != nullptr && lines.Read(kStagingFileC16);
    if (!ok) FailConversion(kStagingFileC16, 0);
    // By the stored code on unsigned bytes, as GetCli compares.
    SortedRecords records(ok ? record->GetLen() : 0, 0, kCliCodeWidth, false);
    if (ok) records.Reserve(lines.Expected());
    std::string_view line;
    while (ok && lines.Next(line)) {
        IncPGBValue();
        if (!CustomerFieldsFit(line, record->Layout(), ext)) {
            ok = FailConversion(kStagingFileC16, lines.Number());
            break;
        }
        customers.SetRecord("");  // nothing of the customer before
        customers.SetFormattedRecord(line, ":", ext);
        records.Add(record->GetRecord());
    }
    if (ok) {
        platform::AtomicFileWriter out(TableFilePath(kFileClienti));
        if (!records.WriteTo(out) || !out.Commit()) {
            ReportUnwrittenFile(kFileClienti);
            ok = false;
        }
    }
    if (ok) CopyToRequestTarget(kFileClienti);
    EndConversion();
    return ok;
}

}  // namespace corvadet
