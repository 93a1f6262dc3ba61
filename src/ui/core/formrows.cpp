/*
 * Keeps the registered form rows in one list for the whole process, one row per key, and finds
 * them by linear search.
 */
#include "ui/core/formrows.h"

#include <algorithm>

namespace corvadet::ui {

namespace {
std::vector<FormKeyRow> gRegistered;
}  // namespace

void RegisterFormKeyRows(const std::vector<FormKeyRow>& rows) {
    for (const FormKeyRow& row : rows) {
        auto same = std::find_if(gRegistered.begin(), gRegistered.end(),
                                 [&row](const FormKeyRow& r) { return r.key == row.key; });
        if (same != gRegistered.end()) {
            *same = row;
        } else {
            gRegistered.push_back(row);
        }
    }
}

const FormKeyRow* RegisteredFormKeyRow(std::string_view key) {
    auto found =
        std::find_if(gRegistered.begin(), gRegistered.end(), [key](const FormKeyRow& r) { return r.key == key; });
    // The pointer goes into the vector itself: a later registration may move the rows and a clear
    // destroys them, so use it at once and don't keep it.
    return found != gRegistered.end() ? &*found : nullptr;
}

void ClearRegisteredFormKeyRows() { gRegistered.clear(); }

}  // namespace corvadet::ui
