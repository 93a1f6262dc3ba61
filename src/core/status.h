// Status messages: a short text in the first panel of the main window's status
// bar, written to msg.log as well; and the summary a command's time-out leaves in
// the progress window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

// Main-timer ticks left before the status message is cleared.
inline std::int16_t gnStatusCount = 0;

inline void ResetStatus() { gnStatusCount = 0; }

// Both keys empty: clears the panel, logs nothing. Otherwise shows and logs the
// text of "Msg"/key1 (when key1 is not empty) followed by " - " and the text of
// "Msg1"/key2 (when key2 is not empty).
void ShowStatusMsg(std::string_view key1, std::string_view key2);

// Both texts empty: clears the panel, logs nothing. Otherwise shows and logs
// text1, followed by "-" and text2 when text2 is not empty.
void ShowStatusText(std::string_view text1, std::string_view text2);

// As ShowStatusText; when it shows a text the main timer clears it after `ticks`.
void ShowStatusText2(std::string_view text1, std::string_view text2, std::int16_t ticks);

// After a command's answers timed out: tells in the progress window's errors
// whether nothing answered, a card or statistic-group read was left without its
// data, or a card or statistic-group write was left unconfirmed, and disarms
// the flags it reported on.
void ShowSendResult();

}  // namespace corvadet
