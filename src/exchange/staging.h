// The staging files of the PLU archive (C08.txt, data "08": PLU items and
// offers in one stream) and of the customer list (C16.txt, data "16"): every
// data part of a table is kept as one line, and at the table's end the
// conversion rebuilds the table files from the whole staging file.
//
// A staging file is built beside its old copy and renamed in when its table
// ends, so a conversion reads either the whole table or, when the file could
// not be written, nothing: that failure is reported once and the table is not
// converted. A table end with no data part of its own recreates the staging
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
// One line (and CR LF) to the open staging file.
void PrintC08(std::string_view line);
void PrintC16(std::string_view line);
// Closes the staging file (the caller resets its word): true when every line
// was written and the file replaced the old one.
bool CloseC08();
bool CloseC16();

// C08.txt into PLU.txt and Offerte.txt of the register folder (whether the PLU
// file is shared or not): only the kinds the file holds are replaced, except
// that the whole delivery of a read that asked for items (`itemRead`, not an
// offer read) always replaces PLU.txt: a register emptied of its items
// delivers none, and PLU.txt must not keep them. Offerte.txt is kept whenever
// no offer comes, as an offer read may bring no item.
// C16.txt into Clienti.txt, always replaced. True when converted.
[[nodiscard]] bool ConvC08(bool itemRead = false);
[[nodiscard]] bool ConvC16();

// The data handlers.
int SetDataPLU();      // "08"
int SetDataClienti();  // "16"

}  // namespace corvadet
