// The batch history request "#H": its target is the file that receives the
// history at the end of the run, "|", and the keys the register starts its
// history from.
#include <cctype>
#include <string>
#include <string_view>

#include "core/cassaconf.h"
#include "core/failure.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/logs.h"
#include "core/switches.h"
#include "core/text.h"
#include "link/batchconf.h"
#include "link/batchrun.h"
#include "link/batchrun_detail.h"
#include "link/cmdreport.h"
#include "link/cmdtarget.h"
#include "link/history_position.h"
#include "link/port.h"
#include "platform/profile.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

// Kinds of history start (Cassa.txt [B90] type).
constexpr std::int16_t kStartAtKeys = 0;
constexpr std::int16_t kStartAtFirst = 1;  // "XXXX:XX"
constexpr std::int16_t kStartAtNew = 2;    // "****:**"

constexpr std::size_t kHeadLength = 4;

// The folder of the register whose history a "#H" request read last.
std::filesystem::path gHistFolder;

bool IsHexDigits(std::string_view text) {
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The keys as they stand go to the register folder's settings file. False
// when it cannot be written.
bool WriteB90() {
    return profile::WriteStrings(CassaTxtPath(), {{"B90", "indi", gB90Indi},
                                                  {"B90", "pg", gB90Pg},
                                                  {"B90", "type", Format(gnB90Type, "0")}});
}

// Keys that start the history at its first line or at the first new one.
struct FixedKeys {
    std::string_view head;
    std::string_view page;
    std::int16_t type;
};
constexpr FixedKeys kFixedKeys[] = {{"XXXX", "XX", kStartAtFirst}, {"****", "**", kStartAtNew}};

bool TakeKeys(std::string_view head, std::string_view page) {
    for (const FixedKeys& k : kFixedKeys) {
        if (head != k.head) continue;
        if (page != k.page) return false;
        gB90Indi = head;
        gB90Pg = page;
        gnB90Type = k.type;
        gbHistoryKeysGiven = false;
        return true;
    }
    if (head == "PPPP") {
        // The history goes on where the previous read stopped: after the last
        // line Storico.txt holds (history_position.h).
        if (page != "PP") return false;
        gnB90Type = kStartAtKeys;
        gbHistoryKeysGiven = false;
        return true;
    }
    // The page goes to the register as the keys' second value: it must not end
    // the answer or add a value of its own.
    if (!IsHexDigits(head) || !IsSingleValue(page)) return false;
    gB90Indi = head;
    gB90Pg = page;
    gnB90Type = kStartAtKeys;
    gbHistoryKeysGiven = true;
    return true;
}

// ParseTarget, and whether the keys reached Cassa.txt.
bool ParseAndSave(std::string_view keys, bool& saved) {
    saved = false;
    if (keys.find(':') != kHeadLength) return false;
    const bool valid = TakeKeys(ToUpperAscii(keys.substr(0, kHeadLength)), keys.substr(kHeadLength + 1));
    saved = WriteB90();
    return valid;
}

// The keys a request may give, in a shop's words.
constexpr std::string_view kKeysToWrite =
    "write XXXX:XX (from the first line), ****:** (from the first new line), PPPP:PP (on from the last read) or "
    "four hexadecimal digits, a colon and two characters";

// A "#H" request that cannot run as written: its line says what to write.
void RefuseKeys(std::string_view keys, bool noBar) {
    std::string what = "the start keys " + std::string(keys) + " cannot be used";
    if (noBar) {
        what = "no start keys after a \"|\"";
    } else if (keys.empty()) {
        what = "no start keys";
    }
    ReportFailure(kErrCommandOrRunError, "",
                  LinkRegisterLabel() + ": request " + gstrSwR + "|" + gstrReqFile + ": " + what +
                      "; the history was not read, " + std::string(kKeysToWrite));
}

}  // namespace

bool ParseTarget(std::string_view keys) {
    bool saved = false;
    return ParseAndSave(keys, saved);
}

bool batchrun::LoadHistory() {
    const std::size_t bar = gstrReqFile.find('|');
    if (bar == std::string::npos) {
        RefuseKeys({}, true);
        return false;
    }
    const std::string file = gstrReqFile.substr(0, bar);
    // Nothing is asked of the register while its lines could not be stored:
    // it keeps its position, and the next read after the file was moved away
    // brings them all.
    if (HistoryOverLimit()) {
        // The position the full file gives goes to Cassa.txt, which alone
        // serves once the file is moved away (a read cut short left it behind).
        const std::string unsaved = WriteB90() ? std::string()
                                               : "; its read position could not be saved to " +
                                                     CassaTxtPath().string() + ", so keep the file until it can";
        ReportFailure(kErrHistoryLimit, GetLangText("Errori", "hstlimiterror"),
                      LinkRegisterLabel() + ": " + TableFilePath(kFileStorico).string() +
                          " is over the history size limit; the history was not read" + unsaved);
        return false;
    }
    bool saved = false;
    const std::string_view keys = std::string_view(gstrReqFile).substr(bar + 1);
    if (!ParseAndSave(keys, saved)) {
        // Keys the register cannot start from: the request is not run.
        RefuseKeys(keys, false);
        return false;
    }
    // A read whose position could not be kept would bring the same lines
    // again next time: nothing is asked while Cassa.txt cannot be written.
    if (!saved) {
        gbHistoryKeysGiven = false;
        const std::string settings = CassaTxtPath().string();
        ReportFailure(kErrCommandOrRunError, GetLangText("Errori", "filewrite") + " " + settings,
                      LinkRegisterLabel() + ": the history's read position cannot be saved to " + settings +
                          "; the history was not read");
        return false;
    }
    gstrReqFile = file;
    gstrHistTarget = file;
    gbLoadStorico = true;
    gHistFolder = gCassaDir;
    return CmdLoadStorico(RegisterStep::kNextRegister);
}

void CopyHistoryToTarget() {
    // The history of the last register read, copied whatever its read did.
    if (gstrHistTarget.empty()) return;
    CopyFileToTarget((gHistFolder.empty() ? gCassaDir : gHistFolder) / kFileStorico, gstrHistTarget);
}

}  // namespace corvadet
