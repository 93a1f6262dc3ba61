// The common form of the table creators.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "store/layouts.h"

namespace corvadet::defaults_detail {

// Writes records 1 to `count` of the working folder's file `name`: each starts as
// `base` (the constant fields) and `fill` sets the fields that depend on its number
// n. Records beyond `count` of a longer existing file stay. The file is replaced in
// one step; on any failure it is left as it was (a write that fails is reported,
// ReportUnwrittenFile).
void WriteDefaults(std::string_view name, const TableRecord& base, std::int32_t count,
                   const std::function<void(std::int32_t n, TableRecord& rec)>& fill);

// The same for a `fill` that places codes or numbers and may find one that does not
// fit its field (false): the file is then left as it was.
void WriteCheckedDefaults(std::string_view name, const TableRecord& base, std::int32_t count,
                          const std::function<bool(std::int32_t n, TableRecord& rec)>& fill);

// Makes sure the working folder's file `name` exists, leaving an existing one alone.
void TouchTable(std::string_view name);

}  // namespace corvadet::defaults_detail
