// Fuzz target for the reading of delivered records: whatever data line a
// register (or a noisy line) delivers, each table's field reader must end,
// tell a frame it cannot read from one it can, and place what it read into a
// record of that table's layout without touching memory it does not own or
// changing the record's length or line end.
//
// Input: one class C data frame body, such as "C07:0001:01:5:DRINKS:1:...".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exchange/data_tables.h"
#include "exchange/delivered.h"
#include "link/dispatch.h"
#include "store/layouts.h"

namespace {

using namespace corvadet;

void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(bytes), size);
    const std::optional<DataLine> line = SplitDataLine(body);
    if (!line) return 0;
    for (const DataTable* table : DataTables()) {
        DeliveredRecord d;
        const ParseResult r = ParseDelivered(table->fields, table->lines, line->data, d);
        if (r == ParseResult::kMalformed) continue;
        if (table->lineField >= 0) Check(d.line >= table->lines.first && d.line <= table->lines.last);
        TableRecord rec(*table->layout);
        PlaceDelivered(*table, d, rec);
        rec.SetLineEnd();
        Check(rec.Bytes().size() == table->layout->length);
        Check(rec.Bytes().ends_with(kCrLf));
    }
    return 0;
}
