// A simulated register's memory: a folder of the program's own table files.
//
// The simulator program keeps each register's tables as the program keeps a
// register folder, so that what a send stored can be looked at with the
// program's tools and what a load delivers is what was sent. An empty folder
// gets the model's default tables first.
//
// A send's records (the PC's answers to one request code) go into the table
// the register delivers with the paired data code ("80" into the departments
// that "07" delivers); a read delivers the records of that table, each field
// closed by ":". PLU items and offers go into PLU.txt and Offerte.txt by their
// code, and the PLU archive ("08") delivers both. Records of a send the
// register has no table for are kept as they came, one a line, in B<code>.txt
// of the folder; the customers' read ("16") delivers those of their send.
//
// The table code works on the program's working folder, a process-wide
// setting: every call selects this register's folder first. One thread (the
// simulator's) uses every register's memory.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "regsim/exchange.h"

namespace corvadet::regsim {

// Selects the register model of every memory of the run, as the program's /t
// names it. False when the program does not know the model.
bool SelectModel(int modelCode);

class RegisterMemory {
public:
    explicit RegisterMemory(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Creates the folder and every missing table with the model's defaults.
    // False, with the reason, when the folder cannot be made or a table is missing.
    bool Prepare(std::string& error);
    const std::filesystem::path& Folder() const { return folder_; }

    // The lines a read of data code `code` delivers (the item of the command,
    // such as "&L1:30", may name the first and last record); nullopt when the
    // register keeps no table of that code.
    std::optional<std::vector<DataLine>> Deliver(const std::string& code, const std::string& item);
    // Keeps the records of a send of request code `code`; the number stored.
    int Store(const std::string& code, const std::vector<std::string>& answers);

    // The department names and numbers of the folder, for the reports.
    std::vector<std::pair<int, std::string>> Departments();

private:
    void Select() const;

    std::filesystem::path folder_;
};

}  // namespace corvadet::regsim
