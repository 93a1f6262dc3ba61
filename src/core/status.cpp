/*
 * Puts messages into the status panel and the message log, and reports a timed-out command as an
 * error line. The message functions end in ShowAndLog unless both inputs are empty, when the panel
 * is cleared without a log entry. ShowStatus returns whether text was shown, so that
 * ShowStatusText2 starts its countdown only for a real message.
 */
#include "core/status.h"

#include "core/langtext.h"
#include "core/logs.h"
#include "core/runstate.h"
#include "core/uihost.h"

namespace corvadet {

namespace {

// Shows `text` in the panel and logs what the panel then holds.
void ShowAndLog(const std::string& text) {
    Ui().SetStatusText(text);
    WriteMsgLog(Ui().StatusText());
}

// False when there is nothing to show (the panel has been cleared).
bool ShowStatus(std::string_view text1, std::string_view text2) {
    if (text1.empty() && text2.empty()) {
        Ui().SetStatusText("");
        return false;
    }
    std::string text(text1);
    // The separator depends on text2 alone: an empty text1 with "B" gives "-B".
    if (!text2.empty()) {
        text += "-";
        text += text2;
    }
    ShowAndLog(text);
    return true;
}

}  // namespace

void ShowStatusMsg(std::string_view key1, std::string_view key2) {
    if (key1.empty() && key2.empty()) {
        Ui().SetStatusText("");
        return;
    }
    std::string text;
    if (!key1.empty()) text = GetLangText("Msg", key1);
    if (!key2.empty()) text += " - " + GetLangText("Msg1", key2);
    ShowAndLog(text);
}

void ShowStatusText(std::string_view text1, std::string_view text2) { ShowStatus(text1, text2); }

void ShowStatusText2(std::string_view text1, std::string_view text2, std::int16_t ticks) {
    // Clearing the panel leaves gnStatusCount as it was.
    if (ShowStatus(text1, text2)) gnStatusCount = ticks;
}

void ShowSendResult() {
    CmdRunState& rs = gRunState;
    const bool anyWrite = rs.gbRxWrCardOpe || rs.gbRxWrCardCam || rs.gbRxWrGrpSta;
    const bool anyRead = rs.gbRxCardOpe || rs.gbRxCardCam || rs.gbRxGrpSta;
    // Writes are tested first: with both kinds of flag set, only the write is reported and the
    // read flags stay set for a later call.
    if (anyWrite) {
        Ui().AddError(GetLangText("Msg", "84") + " " + GetLangText("Msg1", "21"), true);
        rs.gbRxWrCardOpe = rs.gbRxWrCardCam = rs.gbRxWrGrpSta = false;
    } else if (anyRead) {
        Ui().AddError(GetLangText("Msg", "83") + " " + GetLangText("Msg1", "21"), true);
        rs.gbRxCardOpe = rs.gbRxCardCam = rs.gbRxGrpSta = false;
    } else {
        Ui().AddError(GetLangText("Msg", "1") + " " + GetLangText("Msg1", "12"), true);
    }
}

}  // namespace corvadet
