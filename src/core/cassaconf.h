// The working register's programming parameters: the settings record and its
// file Cassa.txt in the register folder.
//
// A register parameter "P" + digits (+ suffix) lives in section "P" + its first
// digit under the remaining characters: P019 is [P0] "19", P4101A is [P4] "101A".
// The option windows edit gCassaConf; gCassaConfSaved is the copy taken when a
// window showed its values, so leaving the window can tell whether anything changed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// Discount options [P4] "1111" to "1116".
inline constexpr int kP4111Count = 6;

struct CassaConf {
    std::int16_t gnP019 = 0, gnP019_1 = 0, gnP019_2 = 0;
    std::int16_t gnOpGenW1 = 0, gnOpGenW2 = 0, gnOpGenW3 = 0;
    std::int16_t gnP012 = 0, gnP013 = 0, gnP015 = 0;
    std::array<std::int16_t, 6> gnTabIva{};              // 0 to GetMaxTabIva - 1 used
    std::int16_t gnP017 = 0;
    std::int16_t gnP020A = 0, gnP020B = 0, gnP020C = 0, gnP020D = 0;
    std::array<std::string, 10> gsIntScontrino{};         // receipt header, 1 to gnNumRigheInt used
    std::int16_t gnP022 = 0;
    std::array<std::string, 3> gsIntScontrinoF{};         // receipt footer, 1 to gnNumRigheFin used
    std::array<std::int16_t, 11> gnP024{};                // icon periods, 1 to GetNIconePeriodo used
    std::array<std::string, 11> gsP025{}, gsP026{};       // their first and last dates
    std::int16_t gnP030 = 0, gnP030_1 = 0, gnP031 = 0, gnP032 = 0, gnP033 = 0;
    std::int16_t gnP040 = 0, gnOpGenW4 = 0, gnP042 = 0, gnP050 = 0;
    std::string gstrP050C, gstrP050P;
    std::int16_t gnP110 = 0;
    std::int16_t gnP210 = 0, gnP211 = 0, gnP212 = 0;
    std::int16_t gnOpGenW5 = 0, gnOpGenW6 = 0, gnOpGenW7 = 0, gnOpGenW8 = 0;
    std::int16_t gnP310 = 0, gnP311 = 0, gnOpGenW9 = 0;
    std::string gstrP4101A;
    std::int16_t gnP4101B = 0;
    std::array<std::int16_t, 7> gnP4111{};                // 1 to kP4111Count used
    std::int16_t gnP510 = 0;
    std::string gstrP511, gstrP512;
    std::int16_t gnP513 = 0;
    std::string gstrP514, gstrP515, gstrP516;
    std::int16_t gnP517 = 0;
    std::string gstrP518, gstrP519;
    std::int16_t gnOpGenW10 = 0, gnOpGenW11 = 0, gnOpGenW12 = 0;
    std::int16_t gnP681S = 0, gnP681C = 0, gnP681F = 0;
    std::int16_t gnP910 = 0, gnP911 = 0, gnP911_2 = 0;
    std::int16_t gnCassaNum = 0;                          // written, never read back
    std::int16_t gnP914 = 0, gnP915 = 0, gnP920 = 0, gnP921 = 0;
    std::int16_t gnP922N = 0, gnP922F = 0, gnP922S = 0, gnP923 = 0, gnP930 = 0;
    std::string gstrP346;                                 // not stored in the file
    std::int16_t gnHelloType = 0, gnPhoneBookIndex = 0;
};

inline CassaConf gCassaConf;
inline CassaConf gCassaConfSaved;

// Keyboard variant of the register, Cassa.txt [Tastiera] "tipo".
inline std::int16_t gnTipoTastiera = 0;

// History start keys, Cassa.txt section "B90": 4 and 2 characters, and the kind of
// start (0 none, 1 "XXXX:XX", 2 "****:**").
inline std::string gB90Indi;
inline std::string gB90Pg;
inline std::int16_t gnB90Type = 0;

// P911 bits that the link settings derive from.
inline constexpr std::int16_t kP911Modem = 1;      // H: modem link
inline constexpr std::int16_t kP911RS485 = 2;      // G: RS-485 line
inline constexpr std::int16_t kP911ProtoLevel = 8; // E: extended protocol
inline constexpr std::int16_t kP911BitA = 128;     // A

// The RS-485 mode a P911 value gives when the register or the user sets it: an
// RS-485 line unless bit A is set without bit G (the load of Cassa.txt takes
// bit G alone).
bool RS485FromP911(std::int16_t p911);

// A register parameter of the settings record by its name ("P914", "P601G",
// "P348(0)", "P4101A"): section "P" and the first digit, key the rest, found in
// the one key table Cassa.txt is read and written by. The indexed parts (VAT
// rates, receipt lines, icon periods, P4111) have no single member and are not
// found; neither is a name outside the table.
struct CassaParam {
    std::int16_t CassaConf::* number = nullptr;
    std::string CassaConf::* text = nullptr;
    explicit operator bool() const { return number != nullptr || text != nullptr; }
};
CassaParam FindCassaParam(std::string_view name);

// Both records, the B90 keys, back to the empty start state.
void ResetCassaConf();

// Cassa.txt of the working register folder.
std::filesystem::path CassaTxtPath();

// Reads every member of Cassa.txt into `conf` (which first takes every default and
// pre-set value for the current model and register), and the companion globals.
// A value that does not fit its member takes that key's default. Derived link
// settings are not touched here.
void ReadCassaTxt(const std::filesystem::path& file, CassaConf& conf);

// Writes the record and the companion globals into `file` in the fixed key order,
// with one atomic replacement. False when the file cannot be written.
bool WriteCassaTxt(const std::filesystem::path& file, const CassaConf& conf);

// Whether gCassaConf differs from gCassaConfSaved in any compared member.
bool TestGlbChange();

// When the user leaves a settings window: on a change, asks whether to keep it and
// drops the edits on No (the RS-485 word follows the restored P911). Returns
// TestGlbChange() as it was before any drop.
bool GestGlbChange();

// LoadCassaConf and SaveCassaConf, which also prepare the register folder's tables
// and the link settings, are in link/cassaload.h.

}  // namespace corvadet
