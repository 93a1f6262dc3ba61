// The register's identity answer, the frame it sends in answer to a hello poll,
// and what the program keeps of it (identity.h).
//
// Body, by character position from 1:
//   1-3   "A01"
//   5-7   protocol-level byte   (3 decimal digits each)
//   9-11  error bits
//   13-15 status bits
//   17-19 a further number, present only when the first ":" at or after
//         position 17 stands at position 20
//   then  text 1 up to the next ":" (kept as it is), text 2 and text 3 (the
//         firmware release) each up to the next ":", text 4 the rest; texts 2
//         to 4 trimmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvadet {

struct IdentAnswer {
    std::int16_t level = 0;
    std::int16_t err = 0;
    std::int16_t status = 0;
    std::int16_t num4 = 0;  // 0 when the answer has no further number
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
};

// The fields of an identity body; nullopt when it does not begin with "A01" or
// a ":" that closes a field is missing.
std::optional<IdentAnswer> ParseIdentAnswer(std::string_view body);

// Checks the frame just read (gLink.strRxFrame) as an identity answer. A bad
// checksum is traced (no NAK here) and gives -1. Otherwise the frame's body
// becomes gstrIdentBody; a body that is an identity answer has its fields kept
// (all of them, or none when one is missing), the identity stored in the
// register's entry and config.ini line (WriteCassaCur) and its error bits
// reported (GestHelloErr): result 0. Any other body gives -1. While the
// communication window is the one shown, it shows the identity afresh (not
// after a field was missing). A frame too short to hold a body gives -1 and is
// left to ParseFrame.
int ChkFrame();

// ChkFrame's work on the body of a frame whose checksum already held.
int TakeIdentBody(const std::string& body);

// Reports the register's error bits (gnIdentErr AND 127) after an identity
// answer: bits 64, 32, 16, 4 and 2 each add a blank and the "Errori" text of
// key "1", "2", "3", "5" and "6"; when any did, the progress window's errors get
// "Msg" 2, " - " and those texts with the register's label, the batch error log
// gets code 255 and the navigator's progress bar ends. Bits 8 and 1 report nothing.
void GestHelloErr();

}  // namespace corvadet
