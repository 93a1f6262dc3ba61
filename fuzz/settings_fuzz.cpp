// Fuzz target for the settings files of a register folder: Cassa.txt,
// VEKCassa.txt and VEKAdvertise.txt loaded from whatever bytes they hold, then
// saved and loaded again. The save must work (one damaged line must never stop
// every later save), what is loaded again must equal what was saved, and a
// second save must write the same bytes.
//
// Input: byte 0 picks the model (bits 0-2) and the firmware release of the
// register (bits 3-4); the rest is Cassa.txt, VEKCassa.txt and VEKAdvertise.txt
// cut at the record separator (byte 30). A file the input does not reach is
// missing.
#include "fuzz_support.h"

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/linkrec.h"
#include "core/tablesizes.h"
#include "core/vekcassaconfig.h"
#include "link/cassaload.h"
#include "store/advertise.h"

#include <array>

namespace {

using namespace corvadet;
using fuzz::Require;

// Two ZUR models, then VEK models, the galvo one with its own defaults among them.
constexpr std::array<int, 6> kModels = {10, 14, 107, 113, 119, 124};
// Releases on either side of the change from 6 to 10 icon periods, and none.
constexpr std::array<const char*, 3> kReleases = {"", "R010000", "R022050"};

bool IsVek() { return ConfigLevel::Instance().CashFamily() == "VEK"; }

// What a load leaves in memory.
struct Settings {
    CassaConf conf;
    std::int16_t tipo = 0;
    std::string indi, pg;
    std::int16_t b90Type = 0;
    VEKCassaConfig vek;
    std::array<AdvertiseLine, kAdvertiseLines> advertise;
};

// The steps of the register selection that read the three files.
Settings Load() {
    ResetTableSizes();
    if (IsVek()) {
        gnNumRigheInt = 9;
        ReadCassaIni();
        TakeVEKTableSizes();
    }
    ReadCassaTxt(CassaTxtPath(), gCassaConf);
    LoadAdvertise();
    return {gCassaConf, gnTipoTastiera, gB90Indi, gB90Pg, gnB90Type, gVEKCassaConfig, gaAdvertise};
}

// The advertising file is written with line breaks turned into blanks.
std::array<AdvertiseLine, kAdvertiseLines> AsWritten(std::array<AdvertiseLine, kAdvertiseLines> lines) {
    for (AdvertiseLine& line : lines)
        for (std::string* text : {&line.MessageRolling, &line.MessageBlinking})
            for (char& c : *text)
                if (c == '\r' || c == '\n') c = ' ';
    return lines;
}

std::array<std::string, 3> SavedBytes() {
    return {fuzz::ReadBytes(CassaTxtPath()), fuzz::ReadBytes(VEKCassaFile()), fuzz::ReadBytes(AdvertiseFile())};
}

void Save() {
    Require(SaveCassaConf(), "a settings file loaded from any bytes can be saved");
    Require(SaveAdvertise(), "an advertising file loaded from any bytes can be saved");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    gCassaDir = fuzz::ScratchDir() / "Cassa1";
    std::filesystem::create_directories(gCassaDir);
    // No setup.ini: VAT defaults are 0. No base folder: nothing logged.
    gSetupIni = fuzz::ScratchDir() / "setup.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    ResetConfigLevel();
    ResetCassaConf();
    ResetVEKCassaConfig();
    ResetAdvertise();
    ResetLinkRec();
    gbInteractive = false;
    gnCassaAttiva = 0;
    ConfigLevel::Instance().InitOffLine(kModels[(mode & 7) % kModels.size()], "Z020036");
    ConfigLevel::Instance().SetCashVersion(0, kReleases[((mode >> 3) & 3) % kReleases.size()]);

    fuzz::WriteInputFiles(fuzz::AsText(data + 1, size - 1), {CassaTxtPath(), VEKCassaFile(), AdvertiseFile()});

    const Settings first = Load();
    Save();
    const auto savedOnce = SavedBytes();

    const Settings again = Load();
    gCassaConfSaved = first.conf;
    Require(!TestGlbChange(), "the settings record loads back as it was saved");
    Require(again.tipo == first.tipo && again.indi == first.indi && again.pg == first.pg &&
                again.b90Type == first.b90Type,
            "the keyboard variant and history keys load back as saved");
    Require(!IsVek() || again.vek == first.vek, "the capability record loads back as saved");
    Require(again.advertise == AsWritten(first.advertise), "the advertising lines load back as saved");

    Save();
    Require(SavedBytes() == savedOnce, "saving what was loaded back writes the same bytes");
    return 0;
}
