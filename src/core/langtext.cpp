/*
 * Reads texts from the language file, trying a key of the register's model when the plain one
 * gives nothing, and hands them to controls and message boxes. gLangFile has to be set before the
 * first lookup.
 */
#include "core/langtext.h"

#include "core/configlevel.h"
#include "core/text.h"
#include "platform/profile.h"

namespace corvadet {

void ResetLangText() {
    gLangFile.clear();
    gstrLangTag.clear();
}

std::string GetLangText(std::string_view section, std::string_view key) {
    std::string text = profile::GetString(gLangFile, section, key, "");
    if (!text.empty()) return text;
    // For key "title" and model code 114 this gives "title_114".
    std::string modelKey = std::string(key) + "_" + Format(ConfigLevel::Instance().CashTypen(), "0");
    return profile::GetString(gLangFile, section, modelKey, "");
}

std::string GetCmdDescr(std::string_view code) {
    std::string key(code.substr(0, 2));
    // The size test guards code[1]: a token of one character is its own key.
    if (code.size() >= 2 && code[1] >= 'a' && code[1] <= 'z') key += code[1];
    return GetLangText("Protocol_" + ConfigLevel::Instance().CashType(), key);
}

void SetCtlCaption(CaptionedControl& control, const std::string& text) {
    if (text.empty()) {
        control.Hide();
    } else {
        control.SetCaption(text);
    }
}

int LangMsgBox(std::string_view msgKey, int style, std::string_view titleKey) {
    return Ui().MessageBox(GetLangText("Msg", msgKey), style, GetLangText("Msg1", titleKey));
}

}  // namespace corvadet
