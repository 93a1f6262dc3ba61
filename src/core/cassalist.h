// The register list: one entry per register of the shop's network (up to 16),
// kept in memory as gaCasse and on disk as config.ini [Casse] "C0" to "C15" in
// the base folder, and the current register whose folder and settings are in use.
//
// Line format, nine fields separated by "|":
//   P013|identity 4|identity 2|release|port|USB virtual|RS-485|number|enabled
// (the file order of fields 6 to 8 differs from the order in memory).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvadet {

struct CassaEntry {
    std::string strP013;        // register parameter P013 (0 to 99) as text
    std::string strIdent4;      // fourth text of the identity answer
    std::string strIdent2;      // second text of the identity answer
    std::string strVersion;     // firmware release, such as "R022002"
    std::string strComPort;     // serial port number as text
    std::string strRS485;       // "1" on an RS-485 addressed line, else "0"
    std::string strNumero;      // register number on the link, from 0; folder "Cassa" & (number + 1)
    std::string strUsbVirtual;  // "1" on a USB virtual serial port, else "0"
    bool bConfigured = false;   // the entry exists in config.ini
    bool bEnabled = false;      // the register takes part in runs
    bool bDone = false;         // served in the current run
    bool bGreeted = false;      // a full greeting succeeded since the port was opened
    bool bHelloFailed = false;  // the greeting dropped the command: run it once more at the end of the run
    bool bRetried = false;      // already run once more in this run
};

// Registers 0 to 15; entry 16 is never filled from config.ini.
inline constexpr int kCasseSlots = 17;
inline constexpr int kMaxCasse = 16;
inline std::array<CassaEntry, kCasseSlots> gaCasse{};

// Index of the current register.
inline std::int16_t gnCassaAttiva = 0;
// Port of the current register, derived from its entry.
inline std::int16_t gnComPort = 0;
inline bool gbUsbVirtual = false;
// Start of the current run over the registers (monotonic clock, seconds).
inline double gsngRunStart = 0.0;

// Every entry empty and the words above at their start values.
void ResetCassaList();

// Entries 0 to 15 from config.ini. A missing key, or a line with fewer than seven
// "|", leaves its entry cleared (not configured, not enabled). The enabled flag
// is taken from the line only when the batch enable mask is empty and the line
// has its ninth field. Each entry's release goes to ConfigLevel::SetCashVersion.
void ReadCasseList();

// Finds the line (C0 to C15, gaps skipped) whose register number is the link's
// register gLink.nCassa, takes its port settings into gnComPort and gbUsbVirtual
// and copies it into its entry. True, also when none matches.
bool ReadCassaEntry();

// The entry is the link's register: its number field names gLink.nCassa.
bool IsLinkRegister(const CassaEntry& entry);

// Writes the line of every configured register to config.ini (interactive runs
// only; a batch run writes nothing and gets true). False when a write failed.
bool WriteCassaEntry();

// Stores the identity of the just-greeted current register (texts 4, 2 and 3 of
// the identity answer) in its entry and its config.ini line (interactive only). A
// release too long for the line, even with the identity texts cut, is cut itself.
void WriteCassaCur();

// The config.ini value of an entry. identity 4, then identity 2, are cut so that
// the line fits in 127 characters; the release is never cut.
std::string CassaLine(const CassaEntry& entry);

// Rebuilds entry `index` from the current link settings.
void ResetCassaEntry(int index);

// Highest serial port number a register line may name.
inline constexpr int kMaxComPort = 255;

// (SetCassaAttiva, which makes a register the current one, prepares its folder and
// link settings, so it lives with the settings loader in link/cassaload.h.)

// Greeted word of registers 0 to 15 := false.
void ClearGreetedFlags();

// Done, hello-failed and retried words of registers 0 to 15 := false; the run starts now.
void ResetCassaTimers();

// True when exactly one of registers 0 to 15 is enabled.
bool OneCassaEnabled();

// True when the register selected in the communication window is enabled;
// otherwise tells the user so (in either run mode) and returns false.
bool CheckCassaAttiva();

// Asks whether changes are to be saved: false when the user answers No.
bool AskSaveChanges();

}  // namespace corvadet
