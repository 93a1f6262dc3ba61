// Fuzz target for the key and function tables: whatever a function-code file
// and a key file hold, loading them stays inside the tables, the lookups answer
// with the first matching entry, and a key file saved from the tables loads
// back into the same keys and saves again to the same bytes.
//
// Input: byte 0 picks the model (bits 0-2) and the keyboard variant (bits 3-4);
// the rest is the function-code file and the key file cut at the record
// separator (byte 30). A file the input does not reach is missing.
#include "fuzz_support.h"
#include "key_checks.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/navigator.h"
#include "store/keyconf.h"
#include "store/keytables.h"

#include <algorithm>
#include <array>

namespace {

using namespace corvadet;
using fuzz::Require;

// Models with keyboards of different sizes and variant rules, both families.
constexpr std::array<int, 8> kModels = {3, 10, 14, 100, 107, 111, 113, 124};

void CheckFunctionTable() {
    Require(gnNumFunzioni >= 0 && gnNumFunzioni <= kFunTableSize, "the function count fits the table");
    for (int i = 0; i < gnNumFunzioni; ++i) {
        const std::int16_t found = FindFunIndex(gaFunzioni[i].nCode);
        Require(found >= 0 && found <= i && gaFunzioni[found].nCode == gaFunzioni[i].nCode,
                "a function code leads to its first entry");
    }
}

void CheckKeyTable() {
    Require(gnKeybKeys >= 0 && gnKeybKeys < kKeyTableSize, "the key count fits the table");
    for (int i = 0; i <= gnKeybKeys; ++i) {
        const KeyEntry& key = gaKeyLev0[i];
        const std::int16_t found = FindKeyIndex(key.nCodPos);
        Require(found >= 0 && found <= i && gaKeyLev0[found].nCodPos == key.nCodPos,
                "a key position leads to its first key");
        Require(SelectKey(static_cast<std::int16_t>(i)) && gnKeyCodPos == key.nCodPos && gnKeyCodFun == key.nCodFun,
                "selecting a key takes its values");
        // -1 when the code is not loaded; 0, the start value, for a key the file did not set.
        Require(key.nFunIndex >= -1 && key.nFunIndex < std::max<int>(gnNumFunzioni, 1),
                "a key's function index names a loaded function");
    }
    Require(!SelectKey(-1) && !SelectKey(kKeyTableSize), "a key outside the table cannot be selected");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    gCassaDir = fuzz::ScratchDir();
    gstrFunCodeFile = fuzz::ScratchDir() / "Cod.eng";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    fuzz::StartKeyboard(kModels[mode & 7], mode);
    gstrFunCodeFile = fuzz::ScratchDir() / "Cod.eng";

    fuzz::WriteInputFiles(fuzz::AsText(data + 1, size - 1), {gstrFunCodeFile, gstrKeyConfFile});

    LoadFunzioni();
    CheckFunctionTable();
    LoadKeyConf();
    CheckKeyTable();
    TurnKeybTypePcToEcr(TurnKeybTypeEcrToPc(gnTipoTastiera));

    Require(SaveKeyConf(), "a key file loaded from any bytes can be saved");
    const KeyTable level0 = gaKeyLev0;
    const KeyTable level1 = gaKeyLev1;
    const std::string saved = fuzz::ReadBytes(gstrKeyConfFile);

    fuzz::RequireKeyFileLoadsBack(level0, level1);
    CheckKeyTable();
    Require(SaveKeyConf() && fuzz::ReadBytes(gstrKeyConfFile) == saved, "saving what was loaded back writes the same bytes");
    return 0;
}
