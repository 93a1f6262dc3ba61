// A simulated register's memory: the tables it keeps, by the register's own
// layouts (layouts.h), in a folder of its own.
//
// A send's records (the PC's answers to one request code) are kept by their
// key, each replacing the record of the same key; a read delivers the records
// of its table in key order, or those whose first key lies in the range the
// command gives ("&L5:9"). Deletions remove records by the same keys.
//
// Each table lives in <name>.txt of the folder, written whole after every
// change (a temporary file renamed over it): one record a line, its fields as
// name=value separated by tabs, in the order the register took them. A folder
// that already holds tables is read when the register starts, so a register
// keeps its memory from one run of the simulator to the next.
//
// Used by one thread at a time (the simulator's).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "regsim/layouts.h"

namespace corvadet::regsim {

// A record: its named fields, in the order taken.
using Field = std::pair<std::string, std::string>;
using Record = std::vector<Field>;

// The value of field `name`; nullptr when the record does not hold it.
const std::string* FieldOf(const Record& record, std::string_view name);

// The first and last key of a range, as a command gives them ("5:9"); an
// empty bound is open.
struct KeyRange {
    std::string from;
    std::string to;
};
// "5:9" -> 5 to 9; a text without ":" -> nullopt (every record).
std::optional<KeyRange> RangeOf(std::string_view text);

// Orders key values as a register does: numbers by value (before any text),
// texts as they are, leading and trailing blanks aside.
int CompareKeyValue(std::string_view a, std::string_view b);

class RegisterMemory {
public:
    explicit RegisterMemory(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Creates the folder and reads the tables it holds. False, with the reason,
    // when the folder cannot be made or a table file cannot be read.
    bool Prepare(std::string& error);
    const std::filesystem::path& Folder() const { return folder_; }

    // Keeps the PC's answers to one send of request code `request` (the end
    // "*" left out); the number of records kept. Nothing for a code without a layout.
    int Take(std::string_view request, const std::vector<std::string>& answers);
    // The data parts a read of data code `data` delivers, for the rest of the
    // command's item after its token (a range, or nothing); nullopt when the
    // register keeps no table of that code.
    std::optional<std::vector<std::string>> Deliver(std::string_view data, std::string_view range);

    // Keeps `records` in `table`, each replacing the record of its key; the number kept.
    int Put(std::string_view table, const std::vector<Record>& records);
    // Removes the records of `table` whose first key lies in `range` (every
    // record without one); the number removed.
    int Remove(std::string_view table, const std::optional<KeyRange>& range);
    // The records of `table` in key order.
    std::vector<Record> Records(std::string_view table) const;

    // Why the last change could not be saved; empty when every save succeeded.
    const std::string& SaveError() const { return saveError_; }

private:
    struct KeyLess {
        bool operator()(const std::vector<std::string>& a, const std::vector<std::string>& b) const;
    };
    using Table = std::map<std::vector<std::string>, Record, KeyLess>;

    void Keep(Table& table, const TableLayout& layout, Record record);
    int TakeFunctions(Table& table, const std::vector<std::string>& answers);
    std::vector<std::string> DeliverFunctions(const Table& table, const std::optional<KeyRange>& range) const;
    void Save(std::string_view name);
    bool Load(const TableLayout& layout, std::string& error);
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path folder_;
    std::map<std::string, Table, std::less<>> tables_;
    std::string saveError_;
};

}  // namespace corvadet::regsim
