// Where the register's history has been delivered to: the keys (address and
// page) of the last history line stored in the register folder's Storico.txt.
//
// The next read asks the register for the lines after those keys, so the file
// and the position must never disagree, whatever cuts a read short (the
// register falls silent, the disk fills, the job is killed between two
// writes). The position is therefore taken from the file itself whenever a
// register's settings are loaded: a line is in the position exactly when it
// is whole in the file. Cassa.txt [B90] keeps a copy, which serves alone when
// Storico.txt holds no history line (the shop moved it away): it is brought in
// step with the file when the settings are loaded (a job killed in the middle
// of a read saved nothing) and saved whenever a read ends, whole or cut.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvadet {

inline constexpr std::string_view kFileStorico = "Storico.txt";

// The register's history lines: class C, data codes 00 and 01.
bool IsHistoryFrame(char cls, std::string_view code);

// Keys that say how far the history has been delivered: not the end marker's
// ("ZZZZ"/"ZZ"), nor keys holding a control byte (written to Cassa.txt, a line
// break would make every later settings save fail).
bool IsHistoryAddress(std::string_view key1, std::string_view key2);

// The longest line a history frame makes in Storico.txt, CR LF included: a
// last line without its LF no longer than this is an append cut short.
std::size_t LongestHistoryLine();

struct HistoryKeys {
    std::string indi;
    std::string pg;
};

// The keys of the last whole history line of `file` with an address (see
// IsHistoryAddress); nullopt when it holds none or cannot be read. A last line
// without its LF is not whole.
std::optional<HistoryKeys> LastStoredHistoryKeys(const std::filesystem::path& file);

// A "#H" request gave the keys its read starts from: they stand until the
// register has asked where to start (AnsStoricoRange clears this), and the
// file does not replace them meanwhile.
inline bool gbHistoryKeysGiven = false;

// The current register folder's Storico.txt: gB90Indi and gB90Pg become the
// keys of its last history line, when it holds one (not while keys given by a
// request stand), and Cassa.txt [B90] is given them when it held others.
void TakeHistoryPositionFromFile();

// A line was stored in Storico.txt: its keys, when they are an address, are
// now where the history stands.
void NoteHistoryLineStored(std::string_view key1, std::string_view key2);

// A history read ended, whole or cut short: Cassa.txt [B90] is given the keys
// of the last line stored. False when Cassa.txt could not be written.
bool SaveHistoryPosition();

}  // namespace corvadet
