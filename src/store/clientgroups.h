// The customer group file ClientG.txt: one 26-byte record per group, record n
// holding group n (code "001" for group 1, a 21-character description, CR LF;
// ClientGroupFileRec of records.h).
//
// ClientGroupsM reads and writes single group records; the file is open only
// inside GetGroup and SetGroup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/recordfile.h"
#include "store/records.h"

namespace corvadet {

// A customer group as windows and handlers hold it. The code is kept as given
// (a code typed or received may be longer than the file's three digits).
struct ClientGroupRec {
    std::string code;
    std::string description;
};

class ClientGroupsM {
public:
    ClientGroupsM() = default;
    ~ClientGroupsM() { GrpCloseFile(); }
    ClientGroupsM(const ClientGroupsM&) = delete;
    ClientGroupsM& operator=(const ClientGroupsM&) = delete;

    // Keeps the file name and whether failures are shown; opens nothing.
    void SetFile(const std::filesystem::path& strFname, bool fVerb);

    // Reads group n into `rec`: the code as its plain number left-aligned in three
    // characters ("007" as "7" and two blanks, a code without a number as "0"), the
    // description as stored (21 characters). A group past the end reads blank.
    bool GetGroup(std::int32_t n, ClientGroupRec& rec);

    // Writes `rec` as the record of the group its code names, the code written with
    // three digits ("7" as "007"), the description cut or blank-filled to 21. A code
    // that is not a group number from 1 to gnNumClientGroups is refused: it must not
    // land on another group's record ("1234" is not group 123).
    bool SetGroup(const ClientGroupRec& rec);

private:
    bool GrpIsOpen() const { return file_.IsOpen(); }
    bool GrpOpenFile();
    void GrpCloseFile() { file_.Close(); }
    bool Fail(std::string_view label, std::string_view error);

    std::filesystem::path path_;
    platform::RecordFile file_;
    bool fVerb_ = false;
};

}  // namespace corvadet
