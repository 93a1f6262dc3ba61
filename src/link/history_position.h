// Where the register's history has been delivered to: the keys (address and
// page) of the last history line stored in the register folder's Storico.txt.
//
// The next read asks the register for the lines after those keys, so the file
// and the position must never disagree, whatever cuts a read short (the
// register falls silent, the disk fills, the job is killed between two
// writes), and whenever the shop moves Storico.txt away (its accounting takes
// the moved file: a line in it must not come again). The position is
// therefore the last whole history line of the file itself, taken whenever a
// register's settings are loaded. Cassa.txt [B90] keeps a copy for when the
// file is gone, saved when a read ends and brought in step at each load.
//
// A job killed in the middle of a read saves nothing more, and the shop may
// move Storico.txt before the program runs again. So while a read stores
// lines, the file has a second name in the register folder (the hold, a hard
// link): whatever the shop does with the name Storico.txt, the hold still
// reads as the file the read wrote, and its last line is the position. Each
// appended line thus saves the position in the same write, at no cost, and
// no moment between two writes (line, then position) can leave one without
// the other. The hold goes once Cassa.txt holds the position. Rewriting
// Cassa.txt for each line instead would sync the whole settings file once
// per line and still leave that moment open.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvadet {

inline constexpr std::string_view kFileStorico = "Storico.txt";
// The hold: Storico.txt's second name while a read stores lines into it.
inline constexpr std::string_view kFileStoricoHold = ".Storico.txt.held";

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

// The current register folder's Storico.txt (or, when it holds no history
// line, the hold a read cut short left behind): gB90Indi and gB90Pg become the
// keys of its last history line, when it holds one (not while keys given by a
// request stand), and Cassa.txt [B90] is given them when it held others. A
// hold left behind goes once Cassa.txt holds its position.
void TakeHistoryPositionFromFile();

// A history line is about to be appended to `file` (the current folder's
// Storico.txt): the read's hold is made first, the file created for it when
// missing. Where no hard link can be made (a file system without them) the
// read goes on and saves the position in Cassa.txt after each line instead.
void HoldHistoryFile(const std::filesystem::path& file);

// A line was stored in Storico.txt: its keys, when they are an address, are
// now where the history stands. False when that position had to be saved to
// Cassa.txt at once (no hold) and could not be.
bool NoteHistoryLineStored(std::string_view key1, std::string_view key2);

// A history read ended, whole or cut short: Cassa.txt [B90] is given the keys
// of the last line stored and the hold goes. When Cassa.txt cannot be written
// the hold stays, so the position is still kept (the next start brings
// Cassa.txt in step): false then, unless a failure of the read was reported
// already (the same full disk that stopped the read gets one line).
bool FinishHistoryRead();

// Cassa.txt [B90] is given the keys as they stand. False when it could not be
// written.
bool SaveHistoryPosition();

}  // namespace corvadet
