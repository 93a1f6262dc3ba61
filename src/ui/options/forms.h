// The parameter, keyboard and display windows in the form-key table: one call
// at start-up adds their rows.
#pragma once

namespace corvadet::ui {

void RegisterOptionForms();

}  // namespace corvadet::ui
