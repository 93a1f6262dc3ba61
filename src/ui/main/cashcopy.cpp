/*
 * Copies files, INI sections and INI keys from the source register's folder to the destination
 * folders. The three copy methods share `failed_`: CashCopy sets it on an error, all three return
 * at once while it is set, and NextBox clears it, so NextBox belongs before the actions of each
 * box. A source file that is missing ends the call without setting it.
 */
#include "ui/main/cashcopy.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/globals.h"
#include "core/uihost.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"

namespace corvadet::ui {

namespace {

// Compares the folders on disk and not their spelling, so two paths to one folder match; an error,
// such as a missing folder, counts as different.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// Replaces `target` with `bytes` in one step; the error's text when it fails.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& bytes) {
    // Cleared so that an older error is not reported for this file.
    errno = 0;
    platform::AtomicFileWriter writer(target);
    if (writer.IsOpen() && writer.Write(bytes) && writer.Commit()) return "";
    // Saved before Abort, whose own calls could change errno.
    const int error = errno;
    writer.Abort();
    return error != 0 ? std::strerror(error) : "the file could not be written: " + target.string();
}

}  // namespace

CashCopier::CashCopier(int source, std::vector<int> destinations)
    : source_(source), destinations_(std::move(destinations)) {
    std::erase(destinations_, source_);
}

std::filesystem::path CashCopier::Folder(int number) const { return gstrBaseDir / ("Cassa" + std::to_string(number)); }

void CashCopier::CashCopy(const std::string& name) {
    if (failed_) return;
    const std::filesystem::path source = Folder(source_) / name;
    std::error_code exists;
    if (!std::filesystem::is_regular_file(source, exists)) return;
    std::string bytes;
    std::string error;
    // EIO stands in when errno is 0, because an empty `error` means success below.
    if (!platform::ReadWholeFile(source, bytes)) error = std::strerror(errno != 0 ? errno : EIO);
    // The first failure ends the loop: destinations already replaced keep the new file, later ones
    // their old one.
    for (const int n : destinations_) {
        if (!error.empty()) break;
        error = ReplaceFile(Folder(n) / name, bytes);
    }
    if (error.empty()) return;
    // Set even when no box may be shown, so an unattended run skips the remaining actions as well.
    failed_ = true;
    if (gbInteractive) Ui().MessageBox("CashCopy - " + error, kMbOkOnly | kMbCritical, "");
}

void CashCopier::CashCopySection(const std::string& section, const std::string& name) {
    if (failed_) return;
    const std::filesystem::path source = Folder(source_) / name;
    // Without a source file there is nothing to copy: the destinations keep theirs.
    std::error_code exists;
    if (!std::filesystem::is_regular_file(source, exists)) return;
    const std::vector<std::string> lines = profile::GetSection(source, section);
    for (const int n : destinations_) profile::WriteSection(Folder(n) / name, section, lines);
}

void CashCopier::CashCopyKey(const std::string& section, const std::string& key, const std::string& name) {
    if (failed_) return;
    const std::filesystem::path source = Folder(source_) / name;
    std::error_code exists;
    if (!std::filesystem::is_regular_file(source, exists)) return;
    const std::string value = profile::GetString(source, section, key, "", profile::kDefaultBufferSize);
    for (const int n : destinations_) profile::WriteString(Folder(n) / name, section, key, value);
}

bool CashCopier::CopiedIntoCurrent() const {
    for (const int n : destinations_) {
        if (SameFolder(Folder(n), gCassaDir)) return true;
    }
    return false;
}

}  // namespace corvadet::ui
