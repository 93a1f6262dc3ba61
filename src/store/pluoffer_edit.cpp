// Inserting, rewriting and deleting in PLU.txt and Offerte.txt, and the upgrade
// of files of the older 78-byte record.
//
// An insert or delete rewrites the whole sorted file: the new content is built
// in memory and renamed into place (platform::WriteFileAtomic), after the old
// content has been copied to the working copy (PLUTemp.txt / OffTemp.txt). A
// failure anywhere leaves the file exactly as it was.
#include <cerrno>
#include <cmath>

#include "core/status.h"
#include "core/text.h"
#include "platform/atomic_file.h"
#include "platform/recordfile.h"
#include "store/pluoffer.h"
#include "store/pluoffer_detail.h"
#include "store/reclen.h"
#include "store/tablefile.h"

namespace corvadet {

using pluoffer_detail::SortedFile;

namespace {

bool Refuse(std::string_view label, std::string_view error) {
    ReportStoreError(label, error);
    return false;
}

// The whole file, which must be a whole number of records.
bool LoadSorted(const SortedFile& f, std::string& bytes, std::string& error) {
    const std::filesystem::path path = f.path();
    if (platform::FileLength(path) < 0) {
        error = kErrFileNotFound;
        return false;
    }
    if (!platform::ReadWholeFile(path, bytes)) {
        error = ErrorDescription(errno);
        return false;
    }
    if (bytes.size() % kPLURecLen != 0) {
        error = kErrBadRecordLength;
        return false;
    }
    return true;
}

// True when the last search positioned the file where it still is; with
// `needFound`, also when that position names the searched record.
bool Positioned(const SortedFile& f, bool needFound) {
    return f.mark->valid && f.mark->pos == *f.pos && (f.mark->found || !needFound);
}

// The file as the last search saw it may since have been replaced (a load from
// another window, another program): a change at the search's position first
// checks that the record there still holds `code`, and else looks the code up
// afresh and acts where it is now. A code no longer in the file is refused with
// a status message naming it, and nothing is changed.
enum class Located { kInPlace, kMoved, kRefused };

Located Locate(const SortedFile& f, std::string_view code) {
    const bool trim = f.mark->trim;
    std::string bytes;
    platform::RecordFile file;
    if (file.Open(f.path(), kPLURecLen, platform::RecordFile::Mode::ReadOnly) &&
        file.Get(static_cast<std::uint32_t>(*f.pos), bytes) && bytes.size() == kPLURecLen &&
        pluoffer_detail::SameCode(PLURec(bytes).Get(PLURec::code), code, trim))
        return Located::kInPlace;
    file.Close();
    const std::string key(code);
    PLURec found;
    if (pluoffer_detail::SearchSorted(f, key, trim, found)) return Located::kMoved;
    if (!f.mark->valid) return Located::kRefused;  // the search has said why
    // The window still shows the code: a second try looks it up again and
    // says the same, rather than acting on the position of another item.
    *f.mark = {true, true, *f.pos, key, trim};
    ShowStatusText("Item " + Trim(code) + " is no longer in " + f.path().filename().string() + ": nothing was changed",
                   "");
    return Located::kRefused;
}

// Keeps the content before the change in the working copy, then puts `content` in place.
bool Replace(const SortedFile& f, const std::string& before, const std::string& content, std::string& error) {
    if (!platform::WriteFileAtomic(TableFilePath(f.tempName), before) ||
        !platform::WriteFileAtomic(f.path(), content)) {
        error = ErrorDescription(errno);
        return false;
    }
    return true;
}

bool Insert(const SortedFile& f, PLURec& rec) {
    rec.SetLineEnd();
    if (!Positioned(f, false)) return Refuse(f.addLabel, kErrBadRecordNumber);
    std::string before;
    std::string error;
    if (!LoadSorted(f, before, error)) return Refuse(f.addLabel, error);
    const std::size_t count = before.size() / kPLURecLen;
    const std::int32_t pos = *f.pos;
    if (pos < 1 || static_cast<std::size_t>(pos) > count + 1) return Refuse(f.addLabel, kErrBadRecordNumber);
    std::string after = before;
    after.insert(static_cast<std::size_t>(pos - 1) * kPLURecLen, rec.Bytes());
    if (!Replace(f, before, after, error)) return Refuse(f.addLabel, error);
    *f.count = static_cast<std::int32_t>(after.size() / kPLURecLen);
    *f.mark = {true, true, pos, std::string(rec.Get(PLURec::code)), f.mark->trim};
    return true;
}

bool Rewrite(const SortedFile& f, PLURec& rec) {
    rec.SetLineEnd();
    if (!Positioned(f, true)) return Refuse(f.modLabel, kErrBadRecordNumber);
    const std::string code(rec.Get(PLURec::code));
    if (Locate(f, code) == Located::kRefused) return false;
    const std::filesystem::path path = f.path();
    const std::int64_t length = platform::FileLength(path);
    if (length < 0) return Refuse(f.modLabel, kErrFileNotFound);
    if (length % static_cast<std::int64_t>(kPLURecLen) != 0) return Refuse(f.modLabel, kErrBadRecordLength);
    if (*f.pos > length / static_cast<std::int64_t>(kPLURecLen)) return Refuse(f.modLabel, kErrBadRecordNumber);
    platform::RecordFile file;
    if (!file.Open(path, kPLURecLen)) return Refuse(f.modLabel, ErrorDescription(errno));
    // Replaced again between the look-up and this open: the record is written
    // only where this descriptor shows its own code.
    std::string there;
    if (!file.Get(static_cast<std::uint32_t>(*f.pos), there) || there.size() != kPLURecLen ||
        !pluoffer_detail::SameCode(PLURec(there).Get(PLURec::code), code, f.mark->trim))
        return Refuse(f.modLabel, kErrBadRecordNumber);
    if (!file.Put(static_cast<std::uint32_t>(*f.pos), rec.Bytes())) return Refuse(f.modLabel, ErrorDescription(errno));
    return true;
}

bool Remove(const SortedFile& f) {
    if (!Positioned(f, true)) return Refuse(f.delLabel, kErrBadRecordNumber);
    const std::string code = f.mark->code;
    const bool trim = f.mark->trim;
    if (Locate(f, code) == Located::kRefused) return false;
    std::string before;
    std::string error;
    if (!LoadSorted(f, before, error)) return Refuse(f.delLabel, error);
    const std::int32_t pos = *f.pos;
    if (pos < 1 || static_cast<std::size_t>(pos) > before.size() / kPLURecLen)
        return Refuse(f.delLabel, kErrBadRecordNumber);
    const std::size_t at = static_cast<std::size_t>(pos - 1) * kPLURecLen;
    // Replaced again between the look-up and this read: the position is not trusted.
    if (!pluoffer_detail::SameCode(PLURec(before.substr(at, kPLURecLen)).Get(PLURec::code), code, trim))
        return Refuse(f.delLabel, kErrBadRecordNumber);
    std::string after = before;
    after.erase(at, kPLURecLen);
    if (!Replace(f, before, after, error)) return Refuse(f.delLabel, error);
    *f.count = static_cast<std::int32_t>(after.size() / kPLURecLen);
    // The position now names the record after the deleted one: search again first.
    *f.mark = {};
    return true;
}

// An old 78-byte record widened to the current 89 bytes.
PLURec Widen(std::string_view oldBytes) {
    PLURecOld old(oldBytes);
    PLURec rec;
    rec.Set(PLURec::code, old.Get(PLURecOld::code));
    rec.Set(PLURec::A, old.Get(PLURecOld::A));
    rec.Set(PLURec::B, old.Get(PLURecOld::B));
    rec.Set(PLURec::C, old.Get(PLURecOld::C));
    rec.Set(PLURec::D, old.Get(PLURecOld::D));
    rec.Set(PLURec::E, Format(std::llround(old.Value(PLURecOld::E)), "00000"));
    rec.Set(PLURec::F, old.Get(PLURecOld::F));
    rec.Set(PLURec::G, old.Get(PLURecOld::G));
    rec.Set(PLURec::H, old.Get(PLURecOld::H));
    rec.Set(PLURec::Ea, "00000");
    rec.Set(PLURec::Eb, "00000");
    rec.Set(PLURec::lineEnd, old.Get(PLURecOld::lineEnd));
    return rec;
}

}  // namespace

namespace pluoffer_detail {

bool ConvertOldFile(const std::filesystem::path& file, std::string& error) {
    std::string old;
    // Only a genuine old file: converting anything else as 78-byte records would scramble it.
    if (GetFileRecLen(file) != static_cast<std::int16_t>(kPLURecOldLen)) {
        error = kErrBadRecordLength;
        return false;
    }
    if (!platform::ReadWholeFile(file, old)) {
        error = ErrorDescription(errno);
        return false;
    }
    if (old.empty() || old.size() % kPLURecOldLen != 0 || HoldsWholeRecords(old, kPLURecLen)) {
        error = kErrBadRecordLength;
        return false;
    }
    std::string converted;
    converted.reserve(old.size() / kPLURecOldLen * kPLURecLen);
    for (std::size_t at = 0; at < old.size(); at += kPLURecOldLen)
        converted += Widen(std::string_view(old).substr(at, kPLURecOldLen)).Bytes();
    if (!platform::WriteFileAtomic(file.string() + ".bak", old) || !platform::WriteFileAtomic(file, converted)) {
        error = ErrorDescription(errno);
        return false;
    }
    return true;
}

}  // namespace pluoffer_detail

bool AddPLU(PLURec& rec) { return Insert(pluoffer_detail::PLUFile(), rec); }
bool AddOfferta(PLURec& rec) { return Insert(pluoffer_detail::OfferFile(), rec); }
bool ModPLU(PLURec& rec) { return Rewrite(pluoffer_detail::PLUFile(), rec); }
bool ModOfferta(PLURec& rec) { return Rewrite(pluoffer_detail::OfferFile(), rec); }
bool DelPLU() { return Remove(pluoffer_detail::PLUFile()); }
bool DelOfferta() { return Remove(pluoffer_detail::OfferFile()); }

bool ConvRecFile(const std::filesystem::path& file) {
    std::string error;
    return pluoffer_detail::ConvertOldFile(file, error);
}

}  // namespace corvadet
