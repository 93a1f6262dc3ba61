// Version 4 opens a customer file of version-3 records by upgrading it first.
//
// Only a genuine version-3 file is converted: its first line 169 bytes long and
// its length a whole number of such records. The old file is copied to ".bak"
// (which stays), the new file is built beside the old one and renamed over it, so
// a failure at any point leaves Clienti.txt as it was. A file of any other shape
// is left untouched and refused rather than read as if it held 169-byte records.
#include "platform/atomic_file.h"
#include "store/cliente.h"
#include "store/reclen.h"

#include <array>

namespace corvadet {

namespace {

constexpr std::int16_t kVersion3Length = 169;
constexpr std::int16_t kVersion4Length = 175;

// The fields a version-3 record hands on to version 4; the loyalty fields start blank.
constexpr std::array kCarriedFields = {
    CliField::Codice,  CliField::Desc1, CliField::Desc2, CliField::Listino, CliField::IVA,   CliField::FMUlt,
    CliField::Credito, CliField::Flag,  CliField::Group, CliField::Desc3,   CliField::Desc4, CliField::CF_PIVA,
};

}  // namespace

std::int16_t Cliente4::OpenFile(const std::filesystem::path& strFileName) {
    std::int16_t firstLine = GetFileRecLen(strFileName);
    bool upgraded = false;
    // 0: a missing or empty file, opened (and created) as it is.
    if (firstLine != 0 && firstLine != kVersion4Length) {
        // The shape is judged and the upgrade built on one reading of the file.
        std::string bytes;
        if (!platform::ReadWholeFile(strFileName, bytes)) {
            SetLastError("cannot read " + strFileName.string());
            SetLastOpenUpgraded(false);
            return -1;
        }
        // A byte 13 inside a field of record 1 can make the first line of a current file
        // look like anything; a file of whole version-4 records is current whatever it says.
        if (!HoldsWholeRecords(bytes, kVersion4Length)) {
            bool version3 = firstLine == kVersion3Length && !bytes.empty() && bytes.size() % kVersion3Length == 0;
            if (!version3) {
                SetLastError(strFileName.string() + " does not hold customer records of " +
                             std::to_string(kVersion4Length) + " or " + std::to_string(kVersion3Length) +
                             " bytes; it was left as it is");
                SetLastOpenUpgraded(false);
                return -1;
            }
            if (!ConvertFile(strFileName, bytes)) {
                SetLastOpenUpgraded(false);
                return -1;
            }
            upgraded = true;
        }
    }
    std::int16_t n = ClienteRecord::OpenFile(strFileName);
    SetLastOpenUpgraded(upgraded && n >= 0);
    return n;
}

std::string Cliente4::UpgradeRecord(std::string_view version3) {
    Cliente3 from;
    Cliente4 to;
    from.SetRecord(version3);
    to.SetRecord("");
    for (CliField field : kCarriedFields) to.Let(field, from.Get(field));
    return to.GetRecord();
}

bool Cliente4::ConvertFile(const std::filesystem::path& strFileName, std::string_view old) {
    std::filesystem::path backup = strFileName;
    backup += ".bak";
    if (!platform::WriteFileAtomic(backup, old)) {
        SetLastError("cannot write the copy " + backup.string());
        return false;
    }

    platform::AtomicFileWriter out(strFileName);
    bool ok = out.IsOpen();
    std::size_t count = old.size() / kVersion3Length;
    for (std::size_t i = 0; ok && i < count; ++i) ok = out.Write(UpgradeRecord(old.substr(i * kVersion3Length, kVersion3Length)));
    if (!ok || !out.Commit()) {
        SetLastError("cannot write the upgraded " + strFileName.string() + "; it was left as it was");
        return false;
    }
    return true;
}

}  // namespace corvadet
