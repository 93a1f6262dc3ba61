// The table files that delivered records are stored into, one row per data
// code: the read-request flag, the file and record, the progress display, the
// wire fields in order and the specials of each (data_tables.cpp). One handler
// (StoreDelivered, data_store.cpp) works every row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/runstate.h"
#include "exchange/delivered.h"
#include "store/layouts.h"

namespace corvadet {

// How a table shows its progress:
//  kRange: the first record of a read sets the range 1 to 100 and shows the
//          status text when no range is set yet; every record advances the bar
//          and the run's record counter;
//  kFirst: record 1 shows the status text and sets the range 1 to the table's
//          size; every record advances the bar;
//  kValue: every record advances the bar;
//  kNone:  nothing, and nothing to end at the end of the table.
enum class Progress : std::uint8_t { kRange, kFirst, kValue, kNone };

using Count = std::int16_t (*)();

// Reads record n (and the second index) of the table into `bytes`; writes it.
struct DeliveredIo {
    bool (*read)(std::int32_t n, std::int32_t second, std::string& bytes) = nullptr;
    bool (*write)(std::int32_t n, std::int32_t second, std::string_view bytes) = nullptr;
};

struct DataTable {
    std::string_view code;
    bool CmdRunState::* flag;
    std::string_view file;
    const RecordLayout* layout;
    Progress progress;
    std::string_view statusKey;
    Count progressMax;               // kFirst: the range's end
    std::span<const InField> fields;
    LineRange lines;                 // lines of a record delivered line by line
    int lineField;                   // the field holding the lines when they are records
                                     // of their own (lineLayout); -1: none
    const RecordLayout* lineLayout;
    Count firstBound;                // highest record number (nullptr: the record has none)
    Count secondBound;               // highest second index (nullptr: none)
    bool readModifyWrite;            // the record is read first; only the fields received change
    bool copyAtEnd;                  // the file goes to the batch request target at the end
    bool savesEachLine;              // a record stored mid-table saves the settings
    DeliveredIo io;
};

// The row of a data code; nullptr when the code has no table file.
const DataTable* FindDataTable(std::string_view code);

// Every row, for the checks that run over all of them.
std::span<const DataTable* const> DataTables();

// Puts the fields of `d` (ParseDelivered of the row's fields) into `rec`, a
// record of the row's layout: into the line delivered when the row's lines are
// records of their own.
void PlaceDelivered(const DataTable& t, const DeliveredRecord& d, TableRecord& rec);

}  // namespace corvadet
