// Record access to the table files of a register folder.
//
// A table file is a run of fixed-length records with no header; record n
// (from 1) lies at byte (n - 1) x L. These are the file operations every
// accessor, creator and the PLU/offer files share: each opens the file, does
// its work and closes it again, and a failure comes back as false with a
// description that the caller shows after its own label.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

namespace platform {
class RecordFile;
}

// The table files of a register folder.
inline constexpr std::string_view kFileReparti = "Reparti.txt";
inline constexpr std::string_view kFileRepFid = "RepFid.txt";
inline constexpr std::string_view kFileSubFid = "SubFid.txt";
inline constexpr std::string_view kFileCirCli = "CirCli.txt";
inline constexpr std::string_view kFilePLU = "PLU.txt";
inline constexpr std::string_view kFileOfferte = "Offerte.txt";
inline constexpr std::string_view kFileDirPLU = "DirPLU.txt";
inline constexpr std::string_view kFileModPag = "ModPag.txt";
inline constexpr std::string_view kFileTicketAmount = "TicketAmount.txt";
inline constexpr std::string_view kFileIconText = "IconText.txt";
inline constexpr std::string_view kFileValute = "Valute.txt";
inline constexpr std::string_view kFileRResto = "RResto.txt";
inline constexpr std::string_view kFileScoMag = "ScoMag.txt";
inline constexpr std::string_view kFileBollini = "Bollini.txt";
inline constexpr std::string_view kFileOperatori = "Operatori.txt";
inline constexpr std::string_view kFileCamerieri = "Camerieri.txt";
inline constexpr std::string_view kFileGrpRep = "GrpRep.txt";
inline constexpr std::string_view kFileGrpSta = "GrpSta.txt";
inline constexpr std::string_view kFileFunMul = "FunMul.txt";
inline constexpr std::string_view kFilePrezPeso = "PrezPeso.txt";
inline constexpr std::string_view kFileClientG = "ClientG.txt";

// Highest record number a save may write: every numbered table has a 16-bit count.
inline constexpr std::int64_t kMaxTableRecord = 32767;

// The file `name` in the working register folder (gCassaDir).
std::filesystem::path TableFilePath(std::string_view name);

// One state of a file, to tell whether someone wrote it since: which file it is
// (a file replaced by a rename is another inode), its size and the time of its
// last write to the nanosecond (not the status change time: a change of its
// permissions is no change of its content). `exists` is false when there is no
// file.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& file);

// Reads record n of `file` (record length `length`) into `out`. A missing file is
// created empty, as opening a table file always did. A record past the end of the
// file reads as a blank record ending in CR LF. False, with `error` set, when the
// file cannot be opened or read or n is below 1.
bool ReadTableRecord(const std::filesystem::path& file, std::size_t length, std::int64_t n, std::string& out,
                     std::string& error);

// Writes `record` as record n of `file` (its length is the record length). A
// number past the end extends the file; any gap before it is filled with blank
// records ending in CR LF. On failure the file keeps its old length and `error`
// tells why; n must lie within 1 to kMaxTableRecord.
[[nodiscard]] bool WriteTableRecord(const std::filesystem::path& file, std::int64_t n, std::string_view record, std::string& error);

// The same two operations on a file already open with its record length; `path`
// names that file (a failed write cuts it back to its old length through it).
bool GetTableRecord(const platform::RecordFile& file, std::int64_t n, std::string& out, std::string& error);
[[nodiscard]] bool PutTableRecord(platform::RecordFile& file, const std::filesystem::path& path, std::int64_t n,
                    std::string_view record, std::string& error);

// A blank record of `length` bytes ending in CR LF.
std::string BlankRecord(std::size_t length);

// In an interactive run, an OK box with `label` followed by `error` (for example
// "SaveModPag - Path not found"); nothing in a batch run or for an empty label.
void ReportStoreError(std::string_view label, std::string_view error);

// The description of a system error number, as the error boxes show it.
std::string ErrorDescription(int errorNumber);

// Descriptions of the failures that are not system errors.
inline constexpr std::string_view kErrBadRecordNumber = "Bad record number";
inline constexpr std::string_view kErrBadRecordLength = "Bad record length";
inline constexpr std::string_view kErrFileNotFound = "File not found";
inline constexpr std::string_view kErrInvalidArgument = "Invalid procedure call or argument";

}  // namespace corvadet
