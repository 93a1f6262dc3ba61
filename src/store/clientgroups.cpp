/*
 * Moves single customer group records between a fixed-length file and a ClientGroupRec. SetFile
 * has to come first, because opening fails while the path is empty. GetGroup and SetGroup then
 * open the file, transfer one record and close it again on success and failure alike. A failed
 * open gives a plain false without a message; later errors go through Fail.
 */
#include "store/clientgroups.h"

#include <charconv>
#include <cmath>

#include "core/tablesizes.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "store/tablefile.h"

namespace corvadet {

void ClientGroupsM::SetFile(const std::filesystem::path& strFname, bool fVerb) {
    path_ = strFname;
    fVerb_ = fVerb;
}

bool ClientGroupsM::GrpOpenFile() {
    if (GrpIsOpen() || path_.empty()) return false;
    return file_.Open(path_, kClientGroupLayout.length);
}

bool ClientGroupsM::Fail(std::string_view label, std::string_view error) {
    // Shown in an interactive run only: a box nobody can answer would hold up a batch run.
    if (fVerb_) ReportStoreError(label, error);
    // Closing here matters: GrpOpenFile refuses a file still open, so the next call would fail.
    GrpCloseFile();
    return false;
}

bool ClientGroupsM::GetGroup(std::int32_t n, ClientGroupRec& rec) {
    // Set before anything can fail: after a failure the code is blank, while the description keeps
    // its earlier content.
    rec.code = "   ";
    if (GrpIsOpen() || !GrpOpenFile()) return false;
    std::string bytes;
    std::string error;
    if (!GetTableRecord(file_, n, bytes, error)) return Fail("GetGroup - ", error);
    const ClientGroupFileRec stored(bytes);
    // The shortest decimal text of the value: "7" for "007", "0" for a blank code.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, Val(stored.Get(ClientGroupFileRec::code)));
    rec.code = PadRight(ec == std::errc() ? std::string_view(text, end - text) : "0", 3);
    rec.description = std::string(stored.Get(ClientGroupFileRec::description));
    GrpCloseFile();
    return true;
}

bool ClientGroupsM::SetGroup(const ClientGroupRec& rec) {
    const double value = Val(rec.code);
    // Tested on the double, before the cast: "7.5" fails the floor comparison, "0" the lower
    // bound.
    const bool isGroup = value == std::floor(value) && value >= 1 && value <= gnNumClientGroups;
    if (!GrpOpenFile()) return false;
    if (!isGroup) return Fail("SetGroup - ", kErrBadRecordNumber);
    const auto group = static_cast<std::int64_t>(value);
    ClientGroupFileRec stored;
    if (!stored.SetNumber(ClientGroupFileRec::code, group)) return Fail("SetGroup - ", kErrBadRecordNumber);
    stored.Set(ClientGroupFileRec::description, rec.description);
    std::string error;
    if (!PutTableRecord(file_, path_, group, stored.Bytes(), error)) return Fail("SetGroup - ", error);
    GrpCloseFile();
    return true;
}

}  // namespace corvadet
