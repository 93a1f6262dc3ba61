// Import of external files of numbered table records: discounts and surcharges
// (ScoMag.txt), departments (Reparti.txt), department loyalty (RepFid.txt),
// subtotal loyalty (SubFid.txt) and customer loyalty circuits (CirCli.txt).
//
// The external file holds records of the table's own layout, one a line ending
// in CR LF; each is stored under the record number its own number field gives
// (SubFid.txt: its first record as the table's one record). The import is all
// or nothing: the file is read once and is whole lines of the record's width
// and CR LF or it is refused before anything is stored (import_lines.h), and
// the new table is built beside the old one and renamed into place only when
// every record could be placed, so a record number outside the table, a number
// field that is no number, or a failed read or write leaves the table as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// `count` receives the records of the file (0 when it is refused). False,
// without a message, when the file is missing or the import is refused as above
// (ImportRefusal says why).
[[nodiscard]] bool ImportScoMag(const std::filesystem::path& file, std::int32_t& count);
[[nodiscard]] bool ImportCirCli(const std::filesystem::path& file, std::int32_t& count);
// Also sets the next department send to the lowest and highest department imported
// (gnTxRepCur, gnTxRepLast).
[[nodiscard]] bool ImportReparti(const std::filesystem::path& file, std::int32_t& count);
// Also sets the next department-loyalty send the same way (gnRepFidFirst, gnRepFidLast);
// each record gets its department number, "0000", in its number field.
[[nodiscard]] bool ImportRepFid(const std::filesystem::path& file, std::int32_t& count);
// Stores the file's first record.
[[nodiscard]] bool ImportSubFid(const std::filesystem::path& file);

// One table's import, for the tests and the fuzz target.
struct NumberedImport {
    std::string_view file;  // in the register folder
    std::size_t length;     // of a record
    // Highest record number of the table (its records are 1 to this).
    std::int32_t (*tableSize)();
    // The record number a record's own field names; false when it is no number.
    bool (*number)(std::string_view rec, double& n);
    // The record as stored under n.
    void (*prepare)(std::string& rec, std::int32_t n);
};

const NumberedImport& ScoMagImport();
const NumberedImport& CirCliImport();
const NumberedImport& RepartiImport();
const NumberedImport& RepFidImport();
const NumberedImport& SubFidImport();

// Places one record of an external file (its whole length) into `table`, the
// bytes of the table file, under its own record number `n`, filling any gap with
// blank records. False, `table` unchanged, when the record names no record of the table.
bool PlaceImportRecord(const NumberedImport& t, std::string_view rec, std::string& table, std::int32_t& n);

}  // namespace corvadet
