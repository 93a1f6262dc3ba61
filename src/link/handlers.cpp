#include "link/handlers.h"

namespace corvadet {

namespace {

// The program's registry: one row per code that has a handler, as the exchange
// installed them. A code without a row gets the dispatch's own answer (an empty
// reply frame or ACK).
std::span<const HandlerRow>& ProgramRows() {
    static std::span<const HandlerRow> rows;
    return rows;
}

// What a test put in place of the registry.
std::span<const HandlerRow>& InstalledRows() {
    static std::span<const HandlerRow> rows;
    return rows;
}

}  // namespace

std::span<const HandlerRow> HandlerRows() {
    const std::span<const HandlerRow> installed = InstalledRows();
    return installed.empty() ? ProgramRows() : installed;
}

const HandlerRow* FindHandler(char cls, std::string_view code) {
    for (const HandlerRow& row : HandlerRows()) {
        if (row.cls == cls && row.code == code) return &row;
    }
    return nullptr;
}

void InstallHandlerRows(std::span<const HandlerRow> rows) { ProgramRows() = rows; }

void SetHandlerRows(std::span<const HandlerRow> rows) { InstalledRows() = rows; }

}  // namespace corvadet
