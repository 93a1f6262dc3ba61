// Copies between register folders for the programming of several registers:
// whole files, whole sections and single keys of INI files, from the source
// register's folder to each destination register's folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvadet::ui {

class CashCopier {
public:
    // Folders "Cassa" & n under the base folder: the source register and the
    // destinations (the source itself is never among them).
    CashCopier(int source, std::vector<int> destinations);

    // Starts the copy actions of one box: a failed file copy skips the rest of
    // the box's actions.
    void NextBox() { failed_ = false; }

    // Replaces the destinations' file by the source's (`name` relative to a
    // register folder); a source file that does not exist copies nothing. A
    // failure is told in a box "CashCopy - " and the error, and ends the copy.
    void CashCopy(const std::string& name);
    // Replaces the section of the destinations' INI file by the source's whole
    // section.
    void CashCopySection(const std::string& section, const std::string& name);
    // Writes the source's value of the key (up to 127 characters, "" when
    // missing) under the same key of the destinations' file.
    void CashCopyKey(const std::string& section, const std::string& key, const std::string& name);

    int Source() const { return source_; }
    // True when a destination is the current register's folder.
    bool CopiedIntoCurrent() const;

private:
    std::filesystem::path Folder(int number) const;

    int source_;
    std::vector<int> destinations_;
    bool failed_ = false;
};

}  // namespace corvadet::ui
