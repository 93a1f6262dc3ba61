// The batch configuration: the setup folder, link settings and model of an
// unattended run, its logs, its base folder and its request list.
//
// The batch configuration file is the INI file the switch "f" names:
//   [Casse]      path    the base folder (register folders "Cassa1" ... below it)
//                logerr  the batch error log
//                sem     the semaphore file, created when the run ends
//   [Richieste]  1R, 2R ... 129R: one request each, "request|target"
// The request list stops at the first key that is absent or empty.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// One request of the list: the text before the first "|" of its value (its
// first two characters are the request code), and the text after it (empty
// when the value holds no "|").
struct BatchRequestSlot {
    std::string strRequest;
    std::string strTarget;
    // The value was longer than a configuration value may be (127 characters)
    // and holds its first 127: the request is refused, never run against a
    // name or range it was not given.
    bool bCut = false;
};

inline constexpr int kBatchRequestSlots = 129;

inline std::array<BatchRequestSlot, kBatchRequestSlots> gaBatchReq{};
// Slots filled; 0 when none.
inline std::int16_t gnReqCount = 0;
// A history read was requested; the end of the run copies the history.
inline bool gbLoadStorico = false;

// Start values of the block above.
void ResetBatchRun();

// The setup folder of a base folder path: the path cut before its second "/"
// counted from the end ("/srv/shop/data/" gives "/srv/shop", "/srv/shop/data"
// gives "/srv"), the whole path when it holds fewer than two, the root when
// the cut leaves nothing.
std::filesystem::path SetupFolderOf(std::string_view basePath);

// The base folder of the run: the batch configuration's [Casse] path, or the
// current directory when it names none.
std::filesystem::path BatchBaseFolder();

// Setup files, link settings and register model of the run, from the switches
// and the batch configuration's [Casse] path (the current directory when it
// has none): setup.ini, modem.ini and PhoneBook.ini of the setup folder, the
// link's register from "a", the link type from "c" ("1" direct, "2" RS-485
// without DTR wait, "3" RS-485; anything else changes nothing), the model
// from "t" with the release "Z020036". A model code that names no model ends
// the program (ConfigLevel::InitOffLine). Always true.
bool LoadBatchSetup();

// Error log, semaphore, base folder (the current directory when the
// configuration names none) and shared PLU folder ("Cassa1" below it), the
// base folder's config.ini settings (shared PLU file, language file, run
// time-out, history limit), the register list with the "e" mask applied, and
// the request list. True when at least one request was read. A request key
// past the last slot (130R and on) is not read: batch error 003 names the
// first of them, once.
bool LoadBatchConf();

}  // namespace corvadet
