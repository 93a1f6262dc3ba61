// A register folder of its own for each store test, with every piece of run
// state the table store reads back at its start value.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "store/pluoffer.h"
#include "support/tempdir.h"

namespace corvadet::test {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCoreGlobals();
        ResetTableSizes();
        ResetPLUOfferState();
        ResetConfigLevel();
        ResetCassaList();
        ResetLangText();
        ResetCassaConf();
        gCassaDir = dir.path();
        SetUi(&ui);
    }

    void TearDown() override {
        SetUi(nullptr);
        ResetCoreGlobals();
        ResetTableSizes();
        ResetPLUOfferState();
        ResetConfigLevel();
        ResetLangText();
    }

    static void SelectModel(int code) { ConfigLevel::Instance().InitOffLine(code, "R022002"); }

    std::string Read(const std::string& name) const { return ReadFile(dir / name); }
    void Write(const std::string& name, const std::string& bytes) const { WriteFile(dir / name, bytes); }

    TempDir dir;
    HeadlessHost ui;
};

// Model codes used by the tests: a VEK model outside the discount-type set, one
// inside it, and a model of the older family.
inline constexpr int kVekNexa = 107;
inline constexpr int kVekIsko = 124;
inline constexpr int kTaluri80 = 14;

}  // namespace corvadet::test
