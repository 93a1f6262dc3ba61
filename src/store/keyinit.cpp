#include "store/keyinit.h"

#include "store/keytables.h"

#include <initializer_list>

namespace corvadet {

namespace {

// Function code of a key the register did not deliver.
constexpr std::int16_t kUnusedKeyFunction = 110;
// Entries 0 to 255 of each level take part; 256 is left alone.
constexpr int kKeysInitialised = 256;

}  // namespace

void InitKeyTables() {
    const std::int16_t funIndex = FindFunIndex(kUnusedKeyFunction);
    for (KeyTable* table : {&gaKeyLev0, &gaKeyLev1}) {
        for (int i = 0; i < kKeysInitialised; ++i) {
            KeyEntry& key = (*table)[i];
            if (key.bReceived) continue;
            key.nCodFun = kUnusedKeyFunction;
            key.nFunIndex = funIndex;
        }
    }
}

void ClearKeyTables() {
    for (KeyTable* table : {&gaKeyLev0, &gaKeyLev1}) {
        for (int i = 0; i < kKeysInitialised; ++i) (*table)[i].bReceived = false;
    }
}

}  // namespace corvadet
