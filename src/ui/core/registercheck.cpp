/*
 * Checks the selected register against the shared register table and words the question asked
 * before a deletion. The globals are read afresh at each call; only toldFor_ lasts between checks,
 * to choose between the box and the status bar.
 */
#include "ui/core/registercheck.h"

#include "core/cassalist.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "platform/numparse.h"

namespace corvadet::ui {

namespace {

bool SelectedEnabled() {
    const int k = gLink.nCassaSel;
    // The range test comes first, so a selection outside the table never indexes it.
    return k >= 0 && k < kCasseSlots && gaCasse[static_cast<std::size_t>(k)].bEnabled;
}

}  // namespace

bool SelectedRegisterCheck::Enabled() {
    if (SelectedEnabled()) return true;
    if (toldFor_ != gLink.nCassaSel) {
        // Noted before the box opens, so a check made while it is up takes the quiet path below.
        toldFor_ = gLink.nCassaSel;
        return CheckCassaAttiva();
    }
    // Told once already: the status bar keeps saying it, logged once.
    const std::string text = GetLangText("Msg", "82");
    if (Ui().StatusText() != text) ShowStatusText(text, "");
    return false;
}

std::string EnabledRegisterList() {
    std::string list;
    for (int i = 0; i < kMaxCasse; ++i) {
        const CassaEntry& entry = gaCasse[static_cast<std::size_t>(i)];
        if (entry.bConfigured && entry.bEnabled) {
            // strNumero counts from 0: registers "0" and "2" give "1,3,".
            list += Format(static_cast<std::int64_t>(Val(entry.strNumero)) + 1, "0") + ",";
        }
    }
    return list;
}

bool AnotherRegisterCurrent() { return gnCassaAttiva != gLink.nCassaSel; }

bool ConfirmDeleteInRegisters() {
    if (!CheckCassaAttiva()) return false;
    const std::string prompt =
        GetLangText("Msg", "75") + " " + GetLangText("Msg", "DelRegisters") + " <" + EnabledRegisterList() + ">";
    return Ui().MessageBox(prompt, kMbYesNo, GetLangText("Msg", "74")) == kMbResYes;
}

}  // namespace corvadet::ui
