// Fuzz target for the keyboard files a user hands in: the keyboard layout file
// beside the program (klay..., the place of each key, through which two models
// number their keys) and the register folder's key file, with the keys a
// register delivers. Whatever they hold, a keyboard read from the register
// stays inside the key tables and is saved to a key file that loads back into
// the same keys, and the keyboard's send walks each level once and ends.
//
// Input: byte 0 picks the model (bits 0-2; two of them number their keys by
// their places in the layout file) and the keyboard variant (bits 3-4); the
// rest is the layout file, the key file and the delivered keys (one
// "type:level:position:function" a line) cut at the record separator (byte
// 30). A file the input does not reach is missing.
#include "fuzz_support.h"
#include "key_checks.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/navigator.h"
#include "core/runstate.h"
#include "exchange/keys.h"
#include "link/dispatch.h"
#include "link/handlers.h"
#include "store/keyconf.h"
#include "store/keytables.h"

#include <array>
#include <filesystem>

namespace {

using namespace corvadet;
using fuzz::Require;

// Models that number their keys by place (13, 9), and others of both families.
constexpr std::array<int, 8> kModels = {13, 9, 3, 10, 14, 107, 111, 124};

void CheckTables() {
    Require(gnKeybKeys >= 0 && gnKeybKeys < kKeyTableSize, "the key count fits the table");
    for (const KeyTable* level : {&gaKeyLev0, &gaKeyLev1})
        for (int i = 0; i <= gnKeybKeys; ++i)
            Require((*level)[i].nFunIndex >= -1 && (*level)[i].nFunIndex < std::max<int>(gnNumFunzioni, 1),
                    "a key's function index names a loaded function");
}

// The keyboard's send: one answer per defined key of each level, then "*".
void CheckSend() {
    gRunState.gnTxKeyCur = 0;
    gRunState.gnTxKeyPhase = 0;
    const int most = 2 * (gnKeybKeys + 1) + 2;
    int answers = 0;
    while (AnsTastiera() != "*") Require(++answers <= most, "the keyboard's send ends");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    fuzz::UseQuietPort();
    gCassaDir = fuzz::ScratchDir() / "Cassa1";
    std::filesystem::create_directories(gCassaDir);
    gstrFunCodeFile = fuzz::ScratchDir() / "Cod.eng";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    ResetRunState();
    fuzz::StartKeyboard(kModels[mode & 7], mode);
    const std::filesystem::path layout = fuzz::ScratchDir() / (ConfigLevel::Instance().GetKeybLayoutFileBase() + "_" +
                                                               std::to_string(gnTipoTastiera) + ".txt");
    const std::filesystem::path delivered = fuzz::ScratchDir() / "delivered.txt";
    fuzz::WriteInputFiles(fuzz::AsText(data + 1, size - 1), {layout, gstrKeyConfFile, delivered});

    LoadKeyConf();
    CheckTables();
    gRunState.gbRxTastiera = true;
    for (const std::string& line : fuzz::IniLines(fuzz::ReadBytes(delivered))) {
        if (line.starts_with('*')) continue;  // the end comes last, below
        gstrAnsData = line;
        // The layout files lie in the folder the program runs in; the fuzzer's
        // own paths are its folder's, so it gets it back before any check.
        const std::filesystem::path home = std::filesystem::current_path();
        std::filesystem::current_path(fuzz::ScratchDir());
        const int r = SetDataTastiera();
        std::filesystem::current_path(home);
        Require(r == kDataNothingMore || r == kDataMalformed, "a delivered key is stored or refused");
        CheckTables();
    }
    gstrAnsData = "*";
    Require(SetDataTastiera() == kDataTableDone, "the end of the keyboard ends its read");
    Require(!gRunState.gbRxTastiera, "the keyboard's read is over");
    CheckSend();

    // What the read saved loads back into the same keys.
    fuzz::RequireKeyFileLoadsBack(KeyTable(gaKeyLev0), KeyTable(gaKeyLev1));
    return 0;
}
