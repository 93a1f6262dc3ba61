// What the search, count and edit operations of PLU.txt and Offerte.txt share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/records.h"

namespace corvadet::pluoffer_detail {

// Where the last search left a file: `valid` once a search completed (found or
// not) and until the next delete or failed search; `found` when the position
// names the searched record (or the one just inserted); `pos` the position the
// search left, so a position changed from outside is not trusted; `code` the
// code searched (or inserted), compared without its surrounding blanks when
// `trim`. The file may be replaced after the search (a load, another program):
// a change made at `pos` checks first that the record there still holds the code.
struct SearchMark {
    bool valid = false;
    bool found = false;
    std::int32_t pos = 0;
    std::string code{};
    bool trim = false;
};

// One of the two sorted files.
struct SortedFile {
    std::filesystem::path (*path)();
    std::string_view tempName;  // the copy kept in the working register folder
    std::int32_t* count;
    std::int32_t* pos;
    SearchMark* mark;
    std::string_view countLabel;
    std::string_view searchLabel;
    std::string_view addLabel;
    std::string_view modLabel;
    std::string_view delLabel;
};

inline SearchMark gPLUMark;
inline SearchMark gOffMark;

const SortedFile& PLUFile();
const SortedFile& OfferFile();

// The bisection over `f` for `key` (right-aligned to the code width), leaving
// its position and mark as GetPLU does; `trimCodes` compares the codes without
// their surrounding blanks.
bool SearchSorted(const SortedFile& f, std::string key, bool trimCodes, PLURec& rec);

// Whether two code fields name the same item under the file's comparison.
bool SameCode(std::string_view a, std::string_view b, bool trim);

// ConvRecFile with the reason of a refusal or failure.
bool ConvertOldFile(const std::filesystem::path& file, std::string& error);

}  // namespace corvadet::pluoffer_detail
