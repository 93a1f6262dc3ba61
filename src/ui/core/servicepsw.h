// The service-mode prompt of the Service menu entry.
#pragma once

#include <string_view>

class QWidget;

namespace corvadet::ui {

// The service access code: six digits, compared with the typed text in upper case.
inline constexpr std::string_view kServiceCode = "270318";

// Asks for the code in the text-entry dialog (typed characters shown as "*").
// The right code switches the capability model's service mode on and says so
// ("Service" active); anything else, an empty text included, switches it off
// and says the code was wrong ("Service" wrongpw). True when it was accepted.
bool GestServicePsw(QWidget* mainWindow);

}  // namespace corvadet::ui
