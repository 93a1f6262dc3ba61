#include "store/pluoffer_import.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "core/runmode.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"
#include "store/import_file.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/import_report.h"
#include "store/pluoffer.h"
#include "store/pluoffer_detail.h"
#include "store/reclen.h"
#include "store/tablefile.h"
#include "store/validation.h"

namespace corvadet {

namespace {

using import_sort::Rules;
using import_sort::SortKey;

// What tells the two imports apart.
struct ItemImport {
    std::string_view boxKey;        // "Msg" key of the boxes (refused source, the list)
    std::string_view statusKey;     // "Msg" key of the status message
    std::string_view offerMsg1Key;  // "Msg1" key of the offer to show the list
    std::string_view listName;
    std::int32_t* count;
    std::int32_t* pos;
    pluoffer_detail::SearchMark* mark;
    bool copyUnsorted;  // the source is copied unchecked while gbSortPLU is false
    Rules (*rules)();
};

const ItemImport kPLUImport{"89",          "88",      "25", "PLUErr.txt", &glNumRecPLU, &glPosPLU,
                            &pluoffer_detail::gPLUMark, true, &PLUImportRules};
const ItemImport kOfferImport{"20",          "20",      "offloaderr", "OfferErr.txt", &glNumRecOff, &glPosOff,
                              &pluoffer_detail::gOffMark, false, &OfferImportRules};

constexpr std::size_t kRecLen = kPLURecLen;

std::string_view CodeOf(const std::string& rec) { return std::string_view(rec).substr(0, kPLUCodeLen); }

// The stored form of an accepted record: the code right-aligned, CR LF as its line
// end, ":" and ";" blanked in the description. True when the description had any.
bool StoredItem(PLURec& item, std::string& rec) {
    // The field's own value always fits its width.
    static_cast<void>(item.SetAligned(PLURec::code, item.Get(PLURec::code)));
    item.SetLineEnd();
    std::string description(item.Get(PLURec::C));
    const bool blanked = ClearSeparators(description);
    item.Set(PLURec::C, description);
    rec = item.Bytes();
    return blanked;
}

// A failure before the run started: the box or 008.
bool Fail(const ItemImport& kind, std::string_view description) {
    *kind.pos = 1;
    import_report::ReportFailure(import_report::BoxLabel(kind.boxKey), description);
    return false;
}

// The new file is in place: the old search position names nothing any more.
void TableReplaced(const ItemImport& kind, std::int32_t records) {
    *kind.count = records;
    *kind.mark = {};
}

bool Import(const ItemImport& kind, const std::filesystem::path& source, const std::filesystem::path& destination) {
    if (const std::string problem = ImportFileProblem(source); !problem.empty()) return Fail(kind, problem);
    if (GetFileRecLen(source) == static_cast<std::int16_t>(kPLURecOldLen)) {
        std::string error;
        // A file that only looks old (its first line 78 bytes) is refused by the
        // upgrade and judged by its length below; a failed upgrade ends the import.
        if (!pluoffer_detail::ConvertOldFile(source, error) && error != kErrBadRecordLength)
            return Fail(kind, error);
    }
    ImportRecords records;
    if (!ReadImportFile(source, kRecLen, records)) {
        if (ImportRefusal().empty()) return Fail(kind, kErrFileNotFound);
        // An empty file is no table: taking it would leave the folder without
        // its items. A line of another width or end would shift every record.
        import_report::RefuseSource(kind.boxKey, ImportRefusal());
        return false;
    }
    const std::string& bytes = records.bytes;
    const std::int32_t count = records.count;

    if (kind.copyUnsorted && !gbSortPLU) {
        if (!platform::WriteFileAtomic(destination, bytes)) {
            *kind.pos = 1;
            import_report::ReportWriteFailure(import_report::BoxLabel(kind.boxKey), ErrorDescription(errno));
            return false;
        }
        TableReplaced(kind, count);
        return true;
    }

    *kind.pos = 1;
    import_report::StartRun(kind.statusKey);
    auto read = [&bytes](std::int32_t line, std::string& rec) {
        rec.assign(bytes, static_cast<std::size_t>(line - 1) * kRecLen, kRecLen);
        return true;
    };
    std::string error;
    const import_sort::Outcome outcome = import_sort::SortIntoFile(
        kind.rules(), count, read, destination, {kind.listName, kind.boxKey, kind.offerMsg1Key},
        [&kind](std::int32_t stored) { TableReplaced(kind, stored); }, error);
    const bool failed = outcome.end == import_sort::End::kReadFailed || outcome.end == import_sort::End::kWriteFailed;
    *kind.pos = failed || outcome.lastLine == 0 ? 1 : outcome.lastLine;
    return import_sort::Finish(outcome, import_report::BoxLabel(kind.boxKey), error);
}

bool GuardedImport(const ItemImport& kind, const std::filesystem::path& source,
                   const std::filesystem::path& destination) {
    StartImportCheck();
    try {
        return Import(kind, source, destination);
    } catch (const std::bad_alloc&) {
        // A source too large to hold: nothing was written.
        import_report::EndRun();
        return Fail(kind, "Out of memory");
    }
}

}  // namespace

Rules PLUImportRules() {
    const bool alphanumeric = (gCassaConf.gnP210 & 1) != 0;
    Rules rules;
    rules.shown = kRecLen - kCrLf.size();
    rules.check = [](const std::string& rec) { return CheckPLU(PLURec(rec)); };
    // Numeric codes are searched right-aligned as stored, alphanumeric ones without blanks.
    rules.key = [alphanumeric](const std::string& rec) {
        if (alphanumeric) return SortKey::Of(Trim(CodeOf(rec)));
        // The field's own value always fits its width.
        return SortKey::Of(PlaceField(CodeOf(rec), kPLUCodeLen, FieldAlign::kCode).value_or(std::string(CodeOf(rec))));
    };
    rules.prepare = [](std::string& rec) {
        PLURec item(rec);
        return StoredItem(item, rec);
    };
    return rules;
}

Rules OfferImportRules() {
    Rules rules;
    rules.shown = kRecLen - kCrLf.size();
    rules.check = [](const std::string& rec) {
        PLURec offer(rec);
        return CheckOffer(offer);
    };
    // The offer search compares codes without their blanks.
    rules.key = [](const std::string& rec) { return SortKey::Of(Trim(CodeOf(rec))); };
    rules.prepare = [](std::string& rec) {
        PLURec offer(rec);
        CheckOffer(offer);  // for its fixed VAT index, G = "9"
        return StoredItem(offer, rec);
    };
    return rules;
}

bool SortPLU(const std::filesystem::path& source, const std::filesystem::path& destination) {
    return GuardedImport(kPLUImport, source, destination);
}

bool SortOffer(const std::filesystem::path& source, const std::filesystem::path& destination) {
    return GuardedImport(kOfferImport, source, destination);
}

}  // namespace corvadet
