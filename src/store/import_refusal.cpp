/*
 * Holds one refusal reason for the whole process: StartImportCheck clears it, the first
 * RefuseImportFile after that sets it, and ImportRefusal reads it.
 */
#include "store/import_refusal.h"

#include <system_error>

namespace corvadet {

namespace {

std::string gstrImportRefusal;

}  // namespace

void StartImportCheck() { gstrImportRefusal.clear(); }

bool RefuseImportFile(const std::string& reason) {
    // The first reason is the cause; what failed after it only follows from it.
    if (gstrImportRefusal.empty()) gstrImportRefusal = reason;
    return false;
}

const std::string& ImportRefusal() { return gstrImportRefusal; }

std::string ImportFileProblem(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::directory) return "it is a folder, not a file";
    // This test stands before the one on `ec` because a missing file can set an error code too,
    // and it must still count as no problem.
    if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular)
        return {};
    if (ec) return "it cannot be looked at: " + ec.message();
    return "it is not a regular file";
}

}  // namespace corvadet
