// The user's own copy of the installed files (setup.ini, the language files,
// the key templates), kept in step with the installed ones across upgrades.
//
// A record in the copy (kInstalledRecord) holds, for each file, a checksum of
// the installed version it was last given. At each start a file that is
// missing is copied; a file that still matches its record (the user has not
// changed it) takes a newer installed version; a file the user changed is never
// overwritten: a newer installed version is told once, with how to take it
// (delete the file, and the next start copies it afresh). A file the record
// does not name (a folder from a version before the record) that differs from
// the installed one may be the user's: it is kept and told once as differing,
// since nothing says whether the installed file changed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvadet {

// The record's name in the user's copy.
inline constexpr const char* kInstalledRecord = ".installed";

struct InstalledFilesUpdate {
    std::vector<std::string> copied;     // files the copy lacked
    std::vector<std::string> renewed;    // files replaced by a newer installed version
    std::vector<std::string> differing;  // files, with no record, that differ from the installed ones: kept
    std::vector<std::string> kept;       // files the user changed, of which a new version was installed
    std::string problem;                 // the first file that could not be copied or replaced; empty when none
};

// Brings `own` (made when missing) in step with `installed` as above. Names
// are relative to the folders, in the order of the installed folder's walk.
InstalledFilesUpdate UpdateInstalledFiles(const std::filesystem::path& installed, const std::filesystem::path& own);

}  // namespace corvadet
