// The PLU file (PLU.txt) and the offer file (Offerte.txt).
//
// Both hold 89-byte PLURec records sorted ascending by the 13-byte code field
// as stored (codes right-aligned behind blanks, so numeric codes sort by
// value), and an item is found by its code. The windows and handlers count a
// file, search a code (which leaves a position), then insert, rewrite or delete
// at that position.
//
// PLU.txt lies in the working register folder, or in the shared PLU folder when
// the PLU file is shared (gbGlobPLU). PLUTemp.txt and OffTemp.txt, in the
// working register folder, keep the file as it was before the last insert or
// delete. Every insert, delete and upgrade builds the new file beside the old
// one and renames it into place, so a failure leaves the old file whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/records.h"

namespace corvadet {

// Records in PLU.txt and the position the last PLU search left (from 1).
inline std::int32_t glNumRecPLU = 0;
inline std::int32_t glPosPLU = 0;
// The same for Offerte.txt.
inline std::int32_t glNumRecOff = 0;
inline std::int32_t glPosOff = 0;

// Start values of the four words; forgets any search position.
void ResetPLUOfferState();

inline constexpr std::string_view kFilePLUTemp = "PLUTemp.txt";
inline constexpr std::string_view kFileOffTemp = "OffTemp.txt";
inline constexpr std::size_t kPLURecLen = kPLULayout.length;
inline constexpr std::size_t kPLURecOldLen = kPLUOldLayout.length;
inline constexpr std::size_t kPLUCodeLen = kPLUFields[PLURec::code].width;

// PLU.txt in use: the shared PLU folder's when gbGlobPLU is set, else the working folder's.
std::filesystem::path PLUFilePath();
std::filesystem::path OfferFilePath();

// Counts PLU.txt into glNumRecPLU (its whole records), upgrading a file of the older
// 78-byte records first. False, after the box "GetPLUNum - ..." in an interactive run,
// when the file is missing (count unchanged), when its first line is shorter than a
// record but it is no genuine old file (left untouched), or when its length is not a
// whole number of records (the count is then its whole records). A file of whole
// 89-byte records each ending in CR LF is current, whatever its first line.
bool GetPLUNum();
bool GetOffNum();

// Searches `code` (right-aligned to 13 as passed; compared without surrounding blanks
// when bit 0 of P210 is set) by bisection. True when found: glPosPLU is its record.
// False otherwise: glPosPLU is where the code belongs (1 before the first record,
// count + 1 after the last). `rec` holds the last record read. A code longer than 13
// characters once trimmed is refused without a message; a missing or unreadable file
// shows "GetPLU - ..." in an interactive run. After either, glPosPLU is 1 and no
// insert, rewrite or delete will act until the next successful search.
bool GetPLU(std::string_view code, PLURec& rec);
// The same on Offerte.txt for the offer `number` (up to four digits), whose code is
// "99999999" followed by the number zero-filled to four digits; codes are always
// compared without surrounding blanks. A longer number fails as an error ("GetOff - ").
bool GetOff(std::string_view number, PLURec& rec);

// Inserts `rec` (its line end set to CR LF first) at the position the last search
// left and recounts the file. PLUTemp.txt then holds the file as it was. Refused
// (false, "AddPLU - ..." in an interactive run) unless a search has positioned the
// file since the last delete, or when the file's length is not a whole number of
// records. After it the position names the inserted record.
[[nodiscard]] bool AddPLU(PLURec& rec);
[[nodiscard]] bool AddOfferta(PLURec& rec);

// Rewrites the record at the position of the last search that found its code (or of
// the last insert), the line end set to CR LF first. Refused like AddPLU, and when
// that search did not find the code (the position would name another item).
bool ModPLU(PLURec& rec);
bool ModOfferta(PLURec& rec);

// Deletes the record at the position of the last search that found its code (or of
// the last insert) and recounts the file; PLUTemp.txt then holds the file as it was.
// Refused like ModPLU. Afterwards a new search is needed before the next change.
bool DelPLU();
bool DelOfferta();

// Rewrites a file of 78-byte records as 89-byte records (E widened to five digits,
// Ea and Eb "00000"), keeping the old file as `file` + ".bak". Only a genuine old
// file is converted: its first line 78 bytes long and its length a whole number of
// 78-byte records, and not already whole 89-byte records each ending in CR LF;
// anything else is left untouched and gives false. No message.
[[nodiscard]] bool ConvRecFile(const std::filesystem::path& file);

}  // namespace corvadet
