// The item and pricing windows in the form-key table: one call at start-up
// adds their rows.
#pragma once

namespace corvadet::ui {

void RegisterItemForms();

}  // namespace corvadet::ui
