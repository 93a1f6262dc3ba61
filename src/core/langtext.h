// Language texts: every visible text of the program comes from the language file
// chosen at start (an INI file, "Testi" & "." & tag). Message boxes take their
// prompt from section "Msg" and their title from section "Msg1".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/uihost.h"

namespace corvadet {

// Full name of the language file and "." & the language tag of the run.
inline std::filesystem::path gLangFile;
inline std::string gstrLangTag;

// Start values of the block above.
void ResetLangText();

// The text of section/key (at most 127 characters). When the file delivers
// nothing, also for a key present with an empty value, the key followed by "_"
// and the register's model code is tried; "" when that is absent too.
std::string GetLangText(std::string_view section, std::string_view key);

// Description of a register command token ("*F", "&a") from section "Protocol_"
// & model string. The key is the token's first two characters, followed by the
// second character again when it is a lower-case letter ("&a" reads "&aa"), so
// lower- and upper-case commands stay apart in a case-insensitive file.
std::string GetCmdDescr(std::string_view code);

// A non-empty text becomes the control's caption; an empty one hides the
// control (its caption stays as it was).
void SetCtlCaption(CaptionedControl& control, const std::string& text);

// A message box with the prompt of "Msg"/msgKey and the title of "Msg1"/titleKey;
// returns the button chosen.
int LangMsgBox(std::string_view msgKey, int style, std::string_view titleKey);

}  // namespace corvadet
