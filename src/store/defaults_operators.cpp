// The upgrade of Operatori.txt from the older 57-byte record to 58 bytes.
#include <algorithm>
#include <cmath>

#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "store/defaults.h"
#include "store/records.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kLabel = "ConvertOperatori - ";
constexpr std::string_view kFileOpeTmp = "OpeTmp.txt";

bool Refuse(std::string_view error) {
    ReportStoreError(kLabel, error);
    return false;
}

// The first `length` bytes of `bytes` end in CR LF.
bool FirstRecordEndsAt(const std::string& bytes, std::size_t length) {
    return bytes.size() >= length && bytes.compare(length - 2, 2, kCrLf) == 0;
}

OpeRec Widen(std::string_view oldBytes) {
    OpeRecOld old(oldBytes);
    OpeRec rec;
    rec.Set(OpeRec::number, old.Get(OpeRecOld::number));
    rec.Set(OpeRec::P320C, Format(std::llround(old.Value(OpeRecOld::code)), "000"));
    rec.Set(OpeRec::P320S, old.Get(OpeRecOld::P320S));
    rec.Set(OpeRec::P321, old.Get(OpeRecOld::P321));
    for (int i = 0; i < 6; ++i) rec.Set(OpeRec::P322, old.Get(OpeRecOld::P322, i), i);
    rec.Set(OpeRec::lineEnd, old.Get(OpeRecOld::lineEnd));
    return rec;
}

}  // namespace

bool ConvertOperatori() {
    const std::filesystem::path path = TableFilePath(kFileOperatori);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::string old;
    // Failures to read or write end the upgrade silently, as a creator's do.
    if (!platform::ReadWholeFile(path, old)) return false;
    const std::size_t newLen = kOpeLayout.length;
    const std::size_t oldLen = kOpeOldLayout.length;
    if (old.empty() || FirstRecordEndsAt(old, newLen)) return true;
    // Only a genuine old file: anything else read as 57-byte records would be scrambled.
    if (!FirstRecordEndsAt(old, oldLen) || old.size() % oldLen != 0) return Refuse(kErrBadRecordLength);

    if (gnNumOperatori < 1) return false;
    const std::size_t records = std::min<std::size_t>(old.size() / oldLen, static_cast<std::size_t>(gnNumOperatori));
    std::string converted;
    converted.reserve(records * newLen);
    for (std::size_t i = 0; i < records; ++i)
        converted += Widen(std::string_view(old).substr(i * oldLen, oldLen)).Bytes();
    return platform::WriteFileAtomic(TableFilePath(kFileOpeTmp), old) && platform::WriteFileAtomic(path, converted);
}

}  // namespace corvadet
