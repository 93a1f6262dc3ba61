// What the key-table fuzz targets share: the keyboard of a model set up from
// the input's first byte, and the check that a key file the program saved,
// read again over tables that hold something else, gives back every key.
#pragma once

#include "fuzz_support.h"

#include "core/configlevel.h"
#include "core/navigator.h"
#include "store/keyconf.h"
#include "store/keytables.h"

#include <cstdint>

namespace corvadet::fuzz {

// The key tables at their start, the register model `model`, the keyboard
// variant of bits 3-4 of `mode`, the key file's name and the number of keys.
inline void StartKeyboard(int model, std::uint8_t mode) {
    ResetConfigLevel();
    ResetKeyTableState();
    ResetKeyConfState();
    gstrFormKey.clear();
    ConfigLevel::Instance().InitOffLine(model, "Z020036");
    gnTipoTastiera = static_cast<std::int16_t>((mode >> 3) & 3);
    SetKeybInfos();
}

// Loads the key file again over tables filled with other values; stops the run
// unless keys 0 to gnKeybKeys of both levels come back as `level0` and
// `level1` held them (what a key file stores: flag, position and function),
// each knowing its number.
inline void RequireKeyFileLoadsBack(const KeyTable& level0, const KeyTable& level1) {
    const auto same = [](const KeyEntry& a, const KeyEntry& b) {
        return a.bDefined == b.bDefined && a.nCodPos == b.nCodPos && a.nCodFun == b.nCodFun;
    };
    gaKeyLev0.fill(KeyEntry{-1, true, -1, -1, -1, false});
    gaKeyLev1.fill(KeyEntry{-1, true, -1, -1, -1, false});
    LoadKeyConf();
    for (int i = 0; i <= gnKeybKeys; ++i) {
        Require(same(gaKeyLev0[i], level0[i]) && same(gaKeyLev1[i], level1[i]),
                "a saved key file loads back into the same keys");
        Require(gaKeyLev0[i].nKeyNum == i && gaKeyLev1[i].nKeyNum == i, "a key loaded back knows its number");
    }
}

}  // namespace corvadet::fuzz
