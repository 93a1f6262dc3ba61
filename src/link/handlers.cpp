#include "link/handlers.h"

#include <vector>

namespace corvadet {

namespace {

// The program's registry: one row per code that has a handler. A code without
// a row gets the dispatch's own answer (an empty reply frame or ACK).
const std::vector<HandlerRow>& ProgramRows() {
    static const std::vector<HandlerRow> rows = {
        // Class B: the register asks for the next record of a table.
        //   {.cls = 'B', .code = "80", .answer = AnsReparti},
        // Class C: the register delivers a record or a report line.
        //   {.cls = 'C', .code = "07", .data = SetDataReparti},
        // Class E: the register asks for an advertising line.
        // Class F: the register delivers an advertising line.
    };
    return rows;
}

std::span<const HandlerRow>& InstalledRows() {
    static std::span<const HandlerRow> rows;
    return rows;
}

}  // namespace

std::span<const HandlerRow> HandlerRows() {
    const std::span<const HandlerRow> installed = InstalledRows();
    return installed.empty() ? std::span<const HandlerRow>(ProgramRows()) : installed;
}

const HandlerRow* FindHandler(char cls, std::string_view code) {
    for (const HandlerRow& row : HandlerRows()) {
        if (row.cls == cls && row.code == code) return &row;
    }
    return nullptr;
}

void SetHandlerRows(std::span<const HandlerRow> rows) { InstalledRows() = rows; }

}  // namespace corvadet
