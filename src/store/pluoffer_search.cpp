// Counting and searching PLU.txt and Offerte.txt.
#include <cerrno>

#include "core/cassaconf.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"
#include "store/pluoffer.h"
#include "store/pluoffer_detail.h"
#include "store/reclen.h"
#include "store/tablefile.h"

namespace corvadet {

using pluoffer_detail::SearchMark;
using pluoffer_detail::SortedFile;

namespace pluoffer_detail {

const SortedFile& PLUFile() {
    // The path is held as a function and the counters and mark as pointers, so this one
    // descriptor, built on first use, still serves after gbGlobPLU or the counters change.
    static const SortedFile file{&PLUFilePath,   kFilePLUTemp, &glNumRecPLU, &glPosPLU,   &gPLUMark,
                                 "GetPLUNum - ", "GetPLU - ",  "AddPLU - ",  "ModPLU - ", "DelPLU - "};
    return file;
}

const SortedFile& OfferFile() {
    static const SortedFile file{&OfferFilePath, kFileOffTemp, &glNumRecOff,    &glPosOff,       &gOffMark,
                                 "GetOffNum - ", "GetOff - ",  "AddOfferta - ", "ModOfferta - ", "DelOfferta - "};
    return file;
}

}  // namespace pluoffer_detail

void ResetPLUOfferState() {
    glNumRecPLU = 0;
    glPosPLU = 0;
    glNumRecOff = 0;
    glPosOff = 0;
    pluoffer_detail::gPLUMark = {};
    pluoffer_detail::gOffMark = {};
}

std::filesystem::path PLUFilePath() {
    // The flag is read at each call and moves PLU.txt alone; OfferFilePath goes to TableFilePath
    // whatever its value.
    if (gbGlobPLU) return gstrGlobPLUDir / std::string(kFilePLU);
    return TableFilePath(kFilePLU);
}

std::filesystem::path OfferFilePath() { return TableFilePath(kFileOfferte); }

namespace {

constexpr auto kRecLen = static_cast<std::int64_t>(kPLURecLen);

bool CountFile(const SortedFile& f) {
    const std::filesystem::path path = f.path();
    std::int64_t length = platform::FileLength(path);
    if (length < 0) {
        ReportStoreError(f.countLabel, kErrFileNotFound);
        return false;
    }
    // A result of 0 (empty) or -1 (no usable first line) skips the conversion below, as does 89; a
    // shorter first line such as 78 leads to it.
    const std::int16_t firstLine = GetFileRecLen(path);
    // A current file whose record 1 holds a byte 13 in a field is no old file: it is
    // counted as it is rather than refused or "upgraded" into scrambled records.
    std::string bytes;
    if (firstLine > 0 && firstLine < static_cast<std::int16_t>(kPLURecLen) &&
        !(platform::ReadWholeFile(path, bytes) && HoldsWholeRecords(bytes, kPLURecLen))) {
        std::string error;
        if (!pluoffer_detail::ConvertOldFile(path, error)) {
            *f.count = static_cast<std::int32_t>(length / kRecLen);
            ReportStoreError(f.countLabel, error);
            return false;
        }
        // The conversion changes the size, so it is measured again: ten old records are 780 bytes,
        // which would count as 8, and become 890 bytes, which count as 10.
        length = platform::FileLength(path);
    }
    // Whole records only: rounding a torn file's count up would invent a record.
    *f.count = static_cast<std::int32_t>(length / kRecLen);
    // The count is already stored when this fails: a file of 200 bytes leaves a count of 2, with
    // 22 bytes over, and returns false.
    if (length % kRecLen != 0) {
        ReportStoreError(f.countLabel, kErrBadRecordLength);
        return false;
    }
    return true;
}

// A search that could not be made: no position to act on.
bool FailSearch(const SortedFile& f, std::string_view error) {
    *f.pos = 1;
    *f.mark = {};
    ReportStoreError(f.searchLabel, error);
    return false;
}

}  // namespace

namespace pluoffer_detail {

bool SameCode(std::string_view a, std::string_view b, bool trim) { return trim ? Trim(a) == Trim(b) : a == b; }

// Bisection over the sorted file for `key`; `trimCodes` compares the codes read
// without their surrounding blanks.
bool SearchSorted(const SortedFile& f, std::string key, bool trimCodes, PLURec& rec) {
    *f.mark = {};
    *f.pos = 1;
    // Ends a search that could be made, found or not, by leaving the position and a valid mark.
    // The key is captured by reference, so calls after the trim below record the trimmed key.
    const auto leave = [&f, &key, trimCodes](std::int32_t pos, bool found) {
        *f.pos = pos;
        *f.mark = {true, found, pos, key, trimCodes};
        return found;
    };
    const std::filesystem::path path = f.path();
    const std::int64_t length = platform::FileLength(path);
    if (length < 0) return FailSearch(f, kErrFileNotFound);
    const std::int64_t n = length / kRecLen;
    if (n == 0) return leave(1, false);
    // A key beyond the last record gives position n + 1, which must still fit the 32-bit position.
    if (n > INT32_MAX - 1) return FailSearch(f, kErrBadRecordNumber);

    platform::RecordFile file;
    if (!file.Open(path, kPLURecLen, platform::RecordFile::Mode::ReadOnly))
        return FailSearch(f, ErrorDescription(errno));
    if (trimCodes) key = Trim(key);

    bool readError = false;
    // <0, 0, >0 as the key sorts before, equal to or after the code of record i.
    auto compareAt = [&](std::int64_t i) {
        std::string bytes;
        // A failed read returns 0, which looks like a match, so readError must be tested after
        // each call before cmp is used.
        if (!file.Get(static_cast<std::uint32_t>(i), bytes)) {
            readError = true;
            return 0;
        }
        // The caller's record is the read buffer: after a search without a match it holds the last
        // record probed, and with an empty file it is left as it came.
        rec.Assign(bytes);
        std::string code(rec.Get(PLURec::code));
        if (trimCodes) code = Trim(code);
        // This is a byte comparison, so the file must be in the same order. Untrimmed, " 9" sorts
        // before "10"; trimmed, "9" sorts after it.
        return key.compare(code);
    };

    // The two ends are tested first, which settles keys outside the table and leaves the loop a
    // key between records 1 and n.
    int cmp = compareAt(1);
    if (readError) return FailSearch(f, ErrorDescription(errno));
    if (cmp < 0) return leave(1, false);
    cmp = compareAt(n);
    if (readError) return FailSearch(f, ErrorDescription(errno));
    if (cmp > 0) return leave(static_cast<std::int32_t>(n + 1), false);

    std::int64_t lo = 1;
    std::int64_t hi = n;
    // Codes 10, 20, 30, 40 and key 25: mid 2 sets lo to 2, mid 3 sets hi to 3, then mid 2 equals
    // lo, so lo steps to 3. Without that step the loop would not end.
    while (lo != hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        cmp = compareAt(mid);
        if (readError) return FailSearch(f, ErrorDescription(errno));
        if (cmp == 0) return leave(static_cast<std::int32_t>(mid), true);
        if (cmp < 0)
            hi = (hi == mid) ? hi - 1 : mid;
        else
            lo = (lo == mid) ? lo + 1 : mid;
    }
    cmp = compareAt(lo);
    if (readError) return FailSearch(f, ErrorDescription(errno));
    // Without a match, lo is the first record with a greater code, the place where the key would
    // be inserted.
    return leave(static_cast<std::int32_t>(lo), cmp == 0);
}

}  // namespace pluoffer_detail

bool GetPLUNum() { return CountFile(pluoffer_detail::PLUFile()); }

bool GetOffNum() { return CountFile(pluoffer_detail::OfferFile()); }

bool GetPLU(std::string_view code, PLURec& rec) {
    const SortedFile& f = pluoffer_detail::PLUFile();
    if (Trim(code).size() > kPLUCodeLen) {
        // Too long for any record: refused quietly, leaving nothing to act on.
        *f.pos = 1;
        *f.mark = {};
        return false;
    }
    if (code.size() > kPLUCodeLen) return FailSearch(f, kErrInvalidArgument);
    // Left-padding matches the stored alignment: in the 13-character field "123" becomes ten
    // blanks and the digits.
    std::string key = std::string(kPLUCodeLen - code.size(), ' ') + std::string(code);
    const bool alphanumeric = (gCassaConf.gnP210 & 1) != 0;
    return pluoffer_detail::SearchSorted(f, std::move(key), alphanumeric, rec);
}

bool GetOff(std::string_view number, PLURec& rec) {
    const SortedFile& f = pluoffer_detail::OfferFile();
    constexpr std::size_t kDigits = 4;
    if (number.size() > kDigits) return FailSearch(f, kErrInvalidArgument);
    // Offer "7" becomes "999999990007". That is 12 characters against a field of 13, so the search
    // has to compare trimmed codes.
    std::string key = Trim("99999999" + std::string(kDigits - number.size(), '0') + std::string(number));
    return pluoffer_detail::SearchSorted(f, std::move(key), true, rec);
}

}  // namespace corvadet
