#include "link/batchconf.h"

#include <climits>
#include <map>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/switches.h"
#include "core/text.h"
#include "link/batchrun.h"
#include "platform/numparse.h"
#include "platform/profile.h"

namespace corvadet {

namespace {

namespace fs = std::filesystem;

// The release the capability model assumes for a batch run until the register
// has told its own.
constexpr std::string_view kBatchRelease = "Z020036";

// P911 and the RS-485 flag of each link type of the switch "c".
struct LinkType {
    std::string_view value;
    std::int16_t p911;
    bool rs485;
};
constexpr LinkType kLinkTypes[] = {
    {"1", 128, false},  // direct line, no DTR wait
    {"2", 130, true},   // RS-485, no DTR wait
    {"3", 2, true},     // RS-485
};

// Defaults of the base folder's config.ini settings.
constexpr int kDefaultCmdTimeout = 1800;
constexpr int kDefaultHstLimit = 1800;

// A configuration value is read through a 128-character buffer.
constexpr std::size_t kValueLength = profile::kDefaultBufferSize - 1;

// The batch configuration file ("f"); read before the first request takes
// the variable over for its target.
fs::path BatchConf() { return gstrReqFile; }

std::string CasseValue(std::string_view key, std::string_view def) {
    return profile::GetString(BatchConf(), "Casse", key, def);
}

// The base folder the configuration names; empty when it names none.
std::string ConfiguredBasePath() { return CasseValue("path", ""); }

fs::path CurrentDir() {
    std::error_code ec;
    return fs::current_path(ec);
}

void ApplyLinkType() {
    for (const LinkType& t : kLinkTypes) {
        if (gstrSwC != t.value) continue;
        gCassaConf.gnP911 = t.p911;
        gLink.bRS485 = t.rs485;
    }
}

void ReadBaseConfig() {
    const fs::path ini = BaseConfigIni();
    gbGlobPLU = profile::GetInt(ini, "Globali", "globplu", 0) != 0;
    const std::string lang = profile::GetString(ini, "Generiche", "langfile", "");
    if (!lang.empty()) gLangFile = lang;
    gsngCmdTimeout = profile::GetInt(ini, "Generiche", "commandstimeout", kDefaultCmdTimeout);
    glHstLimit = profile::GetInt(ini, "Generiche", "hstlimit", kDefaultHstLimit);
}

// The "e" mask: character n + 1 "1" enables register n, when it is configured.
void ApplyEnableMask() {
    for (int n = 0; n < kMaxCasse && static_cast<std::size_t>(n) < gstrSwE.size(); ++n) {
        CassaEntry& entry = gaCasse[static_cast<std::size_t>(n)];
        if (gstrSwE[static_cast<std::size_t>(n)] == '1' && entry.bConfigured) entry.bEnabled = true;
    }
}

// A list that goes on past the last slot would end as a success with part of
// it never run: one batch error 003, its request part naming the first key
// not read and the configuration.
void RefuseUnreadRequests(const std::map<std::string, std::string>& values) {
    const std::string key = Format(kBatchRequestSlots + 1, "0") + "R";
    const auto it = values.find(key);
    if (it == values.end() || it->second.empty()) return;
    const std::string request = gstrSwR;
    gstrSwR = key;
    ReportFailure(kErrRequestRefused, key);
    gstrSwR = request;
}

// [Richieste] 1R, 2R ... up to the first key absent or empty. The section is
// read once; its keys come back upper-cased.
std::int16_t ReadRequests() {
    const std::map<std::string, std::string> values = profile::GetSectionValues(BatchConf(), "Richieste");
    std::int16_t count = 0;
    for (int n = 0; n < kBatchRequestSlots; ++n) {
        const auto it = values.find(Format(n + 1, "0") + "R");
        if (it == values.end() || it->second.empty()) break;
        const std::string value = it->second.substr(0, kValueLength);
        BatchRequestSlot& slot = gaBatchReq[static_cast<std::size_t>(n)];
        slot.bCut = it->second.size() > kValueLength;
        const std::size_t bar = value.find('|');
        slot.strRequest = value.substr(0, bar);
        slot.strTarget = bar == std::string::npos ? std::string() : value.substr(bar + 1);
        ++count;
    }
    if (count == kBatchRequestSlots) RefuseUnreadRequests(values);
    return count;
}

}  // namespace

void ResetBatchRun() {
    gaBatchReq.fill(BatchRequestSlot{});
    gnReqCount = 0;
    gbLoadStorico = false;
}

fs::path SetupFolderOf(std::string_view basePath) {
    const std::size_t last = basePath.rfind('/');
    if (last == std::string_view::npos || last == 0) return fs::path(basePath);
    const std::size_t second = basePath.rfind('/', last - 1);
    if (second == std::string_view::npos) return fs::path(basePath);
    if (second == 0) return fs::path("/");
    return fs::path(basePath.substr(0, second));
}

fs::path BatchBaseFolder() {
    // Without a base folder of its own the run works in the current directory,
    // never in the root of the file system.
    const std::string basePath = ConfiguredBasePath();
    return basePath.empty() ? CurrentDir() : fs::path(basePath);
}

bool LoadBatchSetup() {
    const std::string basePath = ConfiguredBasePath();
    const fs::path setup = basePath.empty() ? CurrentDir() : SetupFolderOf(basePath);
    gSetupIni = setup / "setup.ini";
    gModemIni = setup / "modem.ini";
    gPhoneBookIni = setup / "PhoneBook.ini";

    gbLinkReady = false;
    // The command line admits only registers 1 to 16; without "a" the link has
    // no register (-1) until the run makes one current.
    gLink.nCassa = static_cast<std::int16_t>(ValInt(gstrSwA, 0, kMaxCasse, 0) - 1);
    ApplyLinkType();
    ConfigLevel::Instance().InitOffLine(ValInt(gstrSwT, INT16_MIN, INT16_MAX, 0), kBatchRelease);
    return true;
}

bool LoadBatchConf() {
    gLogErrFile = CasseValue("logerr", gLogErrFile.string());
    gSemFile = CasseValue("sem", gSemFile.string());
    gstrBaseDir = BatchBaseFolder();
    gstrGlobPLUDir = gstrBaseDir / "Cassa1";
    // The run's msg.log is its own, even when the run shows no status message:
    // an older run's lines would read as this night's.
    StartMsgLog();

    ReadBaseConfig();
    ReadCasseList();
    if (!gstrSwE.empty()) ApplyEnableMask();

    const std::int16_t count = ReadRequests();
    if (count == 0) return false;
    gnReqCount = count;
    gnReqIndex = -1;
    return true;
}

}  // namespace corvadet
