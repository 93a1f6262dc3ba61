/*
 * Rebuilds a table in memory from the records of an external file and replaces the table file in
 * one write. A NumberedImport constant per table says how a record's number is found, how high it
 * may go and how the record is prepared for storing. Import reads the external file, then the
 * present table, passes the records in file order to PlaceImportRecord and writes last, so a
 * refusal on the way leaves the table file alone. The two department imports then copy the range
 * of numbers placed into gRunState.
 */
#include "store/table_import.h"

#include <cerrno>
#include <cmath>

#include "core/money.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/records.h"
#include "store/tablefile.h"
#include "store/tablefiles.h"

namespace corvadet {

namespace {

// The field read as a whole number, as a text record index always was: the whole
// text a number (blanks around it allowed), rounded half to even.
bool WholeNumber(std::string_view field, double& n) {
    bool numeric = false;
    // n is set even when the text is no number, so it counts only when the result is true. A value
    // of 2.5 gives 2 and 3.5 gives 4.
    n = RoundHalfEven(StrToDbl(field, &numeric));
    return numeric;
}

// The number the trimmed field begins with (0 when none), rounded half to even.
bool LeadingNumber(std::string_view field, double& n) {
    n = RoundHalfEven(Val(Trim(field)));
    // Never refuses by itself: a field without a leading number gives 0, which PlaceImportRecord
    // rejects as below 1.
    return true;
}

template <const RecordLayout& L, int Field>
std::string_view FieldOf(std::string_view rec) {
    // The view points into rec and lives no longer than it. The offset is fixed by the layout, so
    // the record's length must be checked before this is called.
    const FieldSpec& f = L.fields[static_cast<std::size_t>(Field)];
    return rec.substr(f.offset, f.width);
}

// The record number is not needed here; the parameter is there to fit NumberedImport::prepare.
template <typename Rec>
void LineEnd(std::string& rec, std::int32_t) {
    Rec r(rec);
    r.SetLineEnd();
    rec = r.Bytes();
}

void RepFidStored(std::string& rec, std::int32_t n) {
    RepFidRec r(rec);
    // Rewrites the field from the rounded number, so a record that came with "7" is stored with
    // "0007", as SaveRepFid does.
    r.Set(RepFidRec::number, Format(n, "0000"));
    r.SetLineEnd();
    rec = r.Bytes();
}

// The sizes are functions so that the limit is looked up at each import and not fixed when the
// constants below are built.
std::int32_t ScoMagSize() { return gnNumScoMag; }
std::int32_t CirCliSize() { return kNumCirCli; }
std::int32_t RepartiSize() { return gnNumReparti; }
std::int32_t SubFidSize() { return 1; }

const NumberedImport kScoMag{
    kFileScoMag, kScoMagLayout.length, &ScoMagSize,
    [](std::string_view rec, double& n) { return WholeNumber(FieldOf<kScoMagLayout, ScoMagRec::number>(rec), n); },
    &LineEnd<ScoMagRec>};
// The slot is read with LeadingNumber, so text after the digits is accepted here, where
// WholeNumber would refuse the record.
const NumberedImport kCirCli{
    kFileCirCli, kCirCliLayout.length, &CirCliSize,
    [](std::string_view rec, double& n) { return LeadingNumber(FieldOf<kCirCliLayout, CirCliRec::slot>(rec), n); },
    &LineEnd<CirCliRec>};
const NumberedImport kReparti{
    kFileReparti, kRepartoLayout.length, &RepartiSize,
    [](std::string_view rec, double& n) { return WholeNumber(FieldOf<kRepartoLayout, RepartoRec::number>(rec), n); },
    &LineEnd<RepartoRec>};
// Takes its limit from the department table: a loyalty record carries the number of its
// department.
const NumberedImport kRepFid{
    kFileRepFid, kRepFidLayout.length, &RepartiSize,
    [](std::string_view rec, double& n) { return WholeNumber(FieldOf<kRepFidLayout, RepFidRec::number>(rec), n); },
    &RepFidStored};
const NumberedImport kSubFid{kFileSubFid, kSubFidLayout.length, &SubFidSize,
                             [](std::string_view, double& n) {
                                 n = 1;
                                 return true;
                             },
                             &LineEnd<SubFidRec>};

// Lowest and highest record number placed.
struct Range {
    // Callers start lo high and hi low, so that the first record placed sets both.
    std::int32_t lo;
    std::int32_t hi;
};

// Places the first `limit` records of `file` into the table and replaces the
// table file in one step. `count` is the file's records.
bool Import(const NumberedImport& t, const std::filesystem::path& file, std::int32_t& count, std::int32_t limit,
            Range& range) {
    StartImportCheck();
    count = 0;
    ImportRecords records;
    if (!ReadImportFile(file, t.length, records)) return false;
    count = records.count;

    SetPGBTotal(0);
    const std::filesystem::path tablePath = TableFilePath(t.file);
    std::string table;
    // With a negative length nothing is read and the table starts empty; PlaceImportRecord then
    // fills the numbers before the first one placed with blank records.
    if (platform::FileLength(tablePath) >= 0 && !platform::ReadWholeFile(tablePath, table))
        return RefuseImportFile(std::string(t.file) + " cannot be read: " + ErrorDescription(errno));

    for (std::int32_t i = 1; i <= records.count && i <= limit; ++i) {
        IncPGBTotal();
        std::int32_t n = 0;
        // Works on the copy in memory only. When two records carry the same number, the later one
        // in the file replaces the earlier.
        if (!PlaceImportRecord(t, records.Record(i), table, n))
            return RefuseImportFile("record " + std::to_string(i) + " names no record of " + std::string(t.file) +
                                    " (1 to " + std::to_string(t.tableSize()) + ")");
        if (n < range.lo) range.lo = n;
        if (n > range.hi) range.hi = n;
    }
    if (!platform::WriteFileAtomic(tablePath, table))
        return RefuseImportFile(std::string(t.file) + " cannot be written: " + ErrorDescription(errno));
    return true;
}

bool ImportAll(const NumberedImport& t, const std::filesystem::path& file, std::int32_t& count, Range& range) {
    return Import(t, file, count, INT32_MAX, range);
}

// A table sent over a range: the words of the next send become the lowest and
// highest record imported, bounded by the table and 1.
bool ImportRanged(const NumberedImport& t, const std::filesystem::path& file, std::int32_t& count,
                  std::int16_t& first, std::int16_t& last) {
    // Start values at the opposite ends of the table: departments 12, 3 and 7 give lo 3 and hi 12.
    Range range{gnNumReparti, 1};
    if (!ImportAll(t, file, count, range)) return false;
    // Reached only after the table was written, so a refused import leaves the send words as they
    // were. The cast relies on a department count that fits 16 bits.
    first = static_cast<std::int16_t>(range.lo);
    last = static_cast<std::int16_t>(range.hi);
    return true;
}

}  // namespace

const NumberedImport& ScoMagImport() { return kScoMag; }
const NumberedImport& CirCliImport() { return kCirCli; }
const NumberedImport& RepartiImport() { return kReparti; }
const NumberedImport& RepFidImport() { return kRepFid; }
const NumberedImport& SubFidImport() { return kSubFid; }

bool PlaceImportRecord(const NumberedImport& t, std::string_view rec, std::string& table, std::int32_t& n) {
    double number = 0;
    // The length comes first because the number is read at a fixed offset. The range is tested on
    // the double, before the cast, since converting a value too large for 32 bits is undefined;
    // written this way the test also refuses a NaN.
    if (rec.size() != t.length || !t.number(rec, number) || !(number >= 1 && number <= t.tableSize())) return false;
    n = static_cast<std::int32_t>(number);
    std::string stored(rec);
    // Must keep the length of the record: a longer or shorter one would shift the records after
    // it.
    t.prepare(stored, n);

    const std::size_t at = static_cast<std::size_t>(n - 1) * t.length;
    // Rounds down: with records of 40 bytes, a table of 90 bytes has 2 whole records.
    const std::size_t whole = table.size() / t.length;
    if (static_cast<std::size_t>(n) <= whole) {
        table.replace(at, t.length, stored);
        return true;
    }
    // Past the end: a torn last record goes, blank records fill any gap, as a
    // record write past the end of the file does.
    table.resize(whole * t.length);
    const std::string blank = BlankRecord(t.length);
    while (table.size() < at) table += blank;
    table += stored;
    return true;
}

bool ImportScoMag(const std::filesystem::path& file, std::int32_t& count) {
    Range range{INT32_MAX, 0};
    return ImportAll(kScoMag, file, count, range);
}

bool ImportCirCli(const std::filesystem::path& file, std::int32_t& count) {
    Range range{INT32_MAX, 0};
    return ImportAll(kCirCli, file, count, range);
}

bool ImportReparti(const std::filesystem::path& file, std::int32_t& count) {
    return ImportRanged(kReparti, file, count, gRunState.gnTxRepCur, gRunState.gnTxRepLast);
}

bool ImportRepFid(const std::filesystem::path& file, std::int32_t& count) {
    return ImportRanged(kRepFid, file, count, gRunState.gnRepFidFirst, gRunState.gnRepFidLast);
}

bool ImportSubFid(const std::filesystem::path& file) {
    std::int32_t count = 0;
    Range range{INT32_MAX, 0};
    // The limit of 1 places the first record alone; the count and the range are not passed on.
    return Import(kSubFid, file, count, 1, range);
}

}  // namespace corvadet
