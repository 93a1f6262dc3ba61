// The people windows in the form-key table: one call at start-up adds their
// rows.
#pragma once

namespace corvadet::ui {

void RegisterPeopleForms();

}  // namespace corvadet::ui
