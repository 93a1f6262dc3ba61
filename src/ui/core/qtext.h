// The one crossing between the program's texts and the widgets'.
//
// Every text the program keeps (language file, table records, settings) is
// Windows-1252 bytes in a std::string; widgets take QString. Converting at the
// widget boundary only, and only here, keeps every byte on disk and on the wire
// as it was: what a window shows and gives back round-trips exactly.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace corvadet::ui {

// Windows-1252 bytes as text. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, so they come back unchanged.
QString ToQt(std::string_view bytes);

// Text as Windows-1252 bytes; a character the code page lacks becomes "?".
std::string FromQt(const QString& text);

}  // namespace corvadet::ui
