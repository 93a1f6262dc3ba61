// The parameter, keyboard and display windows in the form-key table: one call
// at start-up puts their rows in place of the stand-ins.
#pragma once

namespace corvadet::ui {

void RegisterOptionForms();

}  // namespace corvadet::ui
