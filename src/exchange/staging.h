// The staging files of the PLU archive (C08.txt, data "08": PLU items and
// offers in one stream) and of the customer list (C16.txt, data "16"): every
// data part of a table is kept as one line, and at the table's end the
// conversion rebuilds the table files from the whole staging file.
//
// A staging file is built beside its old copy and renamed in when its table
// ends, so a conversion reads either the whole table or, when the file could
// not be written, nothing: that failure is reported once and the table is not
// converted. In a batch run a data part the staging file cannot take ends the
// register's work at once: that part and the rest of the delivery are left
// unanswered, as the register's later parts could not be kept either. A table end with no data part of its own recreates the staging
// file empty, so a stale one (maybe another register's) is never converted.
//
// A conversion replaces its targets only after reading and converting every
// line: the new files are built beside the old ones and renamed in. A line
// that cannot be converted, or a target that cannot be written, leaves PLU.txt,
// Offerte.txt and Clienti.txt as they were, copies nothing to a batch request's
// target, and is reported with the file and line (batch error 004).
//
// The conversions write the records in the order the searches need (PLU.txt
// and Offerte.txt as GetPLU and GetOff compare, Clienti.txt by the stored
// 12-character code on unsigned bytes, as GetCli compares): a stable sort that
// drops nothing, so a list already in order gives the file in line order.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvadet {

inline constexpr std::string_view kStagingFileC08 = "C08.txt";
inline constexpr std::string_view kStagingFileC16 = "C16.txt";

// Recreate the staging file under a new number in gnFileC08 / gnFileC16.
void OpenC08();
void OpenC16();
// One line (and CR LF) to the open staging file; false when the file could not
// take it (it failed now or before, and has been reported).
bool PrintC08(std::string_view line);
bool PrintC16(std::string_view line);
// Closes the staging file (the caller resets its word): true when every line
// was written and the file replaced the old one.
bool CloseC08();
bool CloseC16();

// What a PLU read asked for, by its range: items (a range that reaches below
// the offers' codes, or none), offers alone (a range whose every code is an
// offer's), or nothing known (a read outside a batch request's range).
enum class PLURead { kUnknown, kItems, kOffers };

// The kind of the read "&M" statement `statement` asks for.
PLURead PLUReadOf(std::string_view statement);

// C08.txt into PLU.txt and Offerte.txt of the register folder (whether the PLU
// file is shared or not): only the kinds the file holds are replaced, except
// that the whole delivery of a read of items always replaces PLU.txt, and
// that of a read of offers alone always replaces Offerte.txt: a register
// emptied of its items or offers delivers none, and the file must not keep
// them. Offerte.txt is kept whenever no offer comes to a read of items (a
// range of items may hold no offer), PLU.txt whenever no item comes to one of
// offers. C16.txt into Clienti.txt, always replaced. True when converted.
[[nodiscard]] bool ConvC08(PLURead read = PLURead::kUnknown);
[[nodiscard]] bool ConvC16();

// The data handlers.
int SetDataPLU();      // "08"
int SetDataClienti();  // "16"

}  // namespace corvadet
