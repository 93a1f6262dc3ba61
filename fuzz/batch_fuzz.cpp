// Fuzz target for a batch configuration and the data folder's config.ini run
// through the request runner: whatever requests a job's files hold, every one
// the runner accepts queues only templates that a frame can carry (no control
// byte), and only a closing request ("#Z") queues the closing statement: no
// text a request carries can slip one in.
//
// Input: the batch configuration's text, byte 30, then config.ini's. The
// configuration's own folder, error log and semaphore keys are replaced by the
// run's scratch folder, so a request never writes outside it.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/logs.h"
#include "core/runmode.h"
#include "core/runstate.h"
#include "core/switches.h"
#include "link/batchconf.h"
#include "link/batchrun.h"
#include "link/cmdqueue.h"
#include "link/nextcassa.h"

namespace {

using namespace corvadet;
using fuzz::Require;

// The key of an INI line, lower-cased and trimmed ("" for no "=").
std::string KeyOf(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    std::string key;
    for (char c : line.substr(0, eq))
        if (c != ' ' && c != '\t') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The configuration with the run's own folder, log and no semaphore.
std::string Confined(std::string_view text) {
    const std::string base = fuzz::ScratchDir().string();
    std::string out = "[Casse]\r\npath=" + base + "/data/\r\nlogerr=" + base + "/err.log\r\n";
    for (const std::string& line : fuzz::IniLines(text)) {
        const std::string key = KeyOf(line);
        if (key == "path" || key == "logerr" || key == "sem") continue;
        out += line + "\r\n";
    }
    return out;
}

bool HasControlByte(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// A statement of the template (the register reads them between ";") that is
// the closing.
bool HasClosing(std::string_view templ) {
    for (std::size_t at = 0; at <= templ.size();) {
        const std::size_t end = std::min(templ.find(';', at), templ.size());
        if (templ.substr(at, end - at).starts_with("#Z")) return true;
        at = end + 1;
    }
    return false;
}

// The templates the request just accepted queued, checked and dropped.
void CheckQueued() {
    const bool closing = gstrSwR.starts_with("#Z");
    for (const CmdQueueEntry& e : gCmdQueue) {
        if (e.nState != kCmdQueued) continue;
        Require(!HasControlByte(e.strCmd), "no control byte is queued");
        Require(closing || !HasClosing(e.strCmd), "only a closing request queues the closing");
    }
    ClearCmdQueue();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    fuzz::UseQuietPort();
    std::filesystem::create_directories(fuzz::ScratchDir() / "data" / "Cassa1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = fuzz::SplitInput(fuzz::AsText(data, size), '\x1e', 2);
    const std::filesystem::path dir = fuzz::ScratchDir();
    const std::filesystem::path batch = dir / "batch.ini";
    fuzz::WriteBytes(batch, Confined(pieces[0]));
    // Register 1 on port 1, enabled, whatever the input adds.
    fuzz::WriteBytes(dir / "data" / "config.ini",
                     "[Casse]\r\nC0=0||||1|0|0|0|1\r\n" + std::string(pieces.size() > 1 ? pieces[1] : ""));

    ResetRunMode();
    ResetCmdQueue();
    ResetRunState();
    ResetBatchRun();
    ResetBatchRunner();
    ResetLinkRec();
    gbInteractive = false;
    gstrSwR = "**";
    gstrReqFile = batch.string();
    ConfigLevel::Instance().InitOffLine(107, "Z020036");
    static_cast<void>(LoadBatchConf());
    // The folder stays the run's, whatever config.ini said.
    gstrBaseDir = dir / "data";
    gstrGlobPLUDir = gstrBaseDir / "Cassa1";
    gSemFile.clear();
    if (!GestNextCassa(true)) return 0;
    Require(gCassaDir.string().starts_with(dir.string()), "the register folder is the run's");
    while (NextRequest()) CheckQueued();
    return 0;
}
