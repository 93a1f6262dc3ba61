#include "link/cassaload.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/status.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "core/vekcassaconfig.h"
#include "link/cmdqueue.h"
#include "link/history_position.h"
#include "core/linkrec.h"
#include "link/port.h"
#include "platform/atomic_file.h"
#include "platform/numparse.h"
#include "store/advertise.h"
#include "store/create_clienti.h"
#include "store/defaults.h"
#include "store/keyconf.h"
#include "store/keytables.h"

#include <filesystem>

namespace corvadet {

namespace {

namespace fs = std::filesystem;

// Creates every missing table file, in the order a new register folder gets them.
// False when a creator left its file missing (it fails silently itself).
bool CreateMissingTables() {
    struct Table {
        const char* file;
        void (*create)();
        bool (*wanted)();
    };
    static const Table tables[] = {
        {"Reparti.txt", CreateReparti, nullptr},
        {"RepFid.txt", CreateRepFid, nullptr},
        {"SubFid.txt", CreateSubFid, nullptr},
        {"CirCli.txt", CreateCirCli, nullptr},
        {"PLU.txt", CreatePLU, nullptr},
        {"Offerte.txt", CreateOfferte, nullptr},
        {"DirPLU.txt", CreateDirPLU, nullptr},
        {"ModPag.txt", CreateModPag, nullptr},
        {"TicketAmount.txt", CreateTicketAmount, nullptr},
        {"RResto.txt", CreateRResto, nullptr},
        {"Valute.txt", CreateValute, nullptr},
        {"ScoMag.txt", CreateScoMag, nullptr},
        {"Bollini.txt", CreateBollini, nullptr},
        {"Operatori.txt", CreateOperatori, nullptr},
        {"Camerieri.txt", CreateCamerieri, nullptr},
        {"Clienti.txt", CreateClienti, nullptr},
        {"ClientG.txt", CreateClientG, [] { return ConfigLevel::Instance().GetClientGroupsEnable(); }},
        {"PrezPeso.txt", CreatePrezPeso, nullptr},
        {"GrpRep.txt", CreateGrpRep, nullptr},
        {"GrpSta.txt", CreateGrpSta, nullptr},
        {"IconText.txt", CreateIconText, nullptr},
        {"FunMul.txt", CreateFunMul, nullptr},
    };
    // An entry that cannot even be looked at (a symlink loop, no access) counts as
    // missing: its creator makes it anew or the load fails, never an exception.
    auto present = [](const fs::path& file) {
        std::error_code ec;
        return fs::exists(file, ec);
    };
    bool ok = true;
    for (const Table& t : tables) {
        if (t.wanted && !t.wanted()) continue;
        fs::path file = gCassaDir / t.file;
        if (present(file)) {
            // An operators file of the older record length is upgraded in place.
            if (t.create == CreateOperatori && !ConvertOperatori()) ok = false;
            continue;
        }
        t.create();
        if (!present(file)) ok = false;
    }
    if (!present(gCassaDir / "VEKAdvertise.txt") && !CreateAdvertise()) ok = false;
    return ok;
}

// Copies the model's default key files from the program's folder when the
// register folder lacks its key file. A missing template is reported and skipped.
void CopyKeyTemplates() {
    SetKeybInfos();
    std::error_code ec;
    if (fs::exists(gstrKeyConfFile, ec)) return;
    const ConfigLevel& cl = ConfigLevel::Instance();
    fs::path programDir = fs::current_path(ec);
    for (int i = 0; i < cl.GetNKeybConf(); ++i) {
        std::string name = cl.GetKeybConfFileBase() + "_" + std::to_string(i) + ".txt";
        std::string bytes;
        if (!platform::ReadWholeFile(programDir / name, bytes)) {
            ShowStatusText(name, GetLangText("Msg", "KeybTemplate"));
            continue;
        }
        if (!platform::WriteFileAtomic(gCassaDir / name, bytes)) ShowStatusText(name, GetLangText("Msg", "KeybTemplate"));
    }
}

// The link settings that follow from the settings just read.
void DeriveLinkSettings() {
    std::int16_t p911 = gCassaConf.gnP911;
    gLink.bRS485 = (p911 & kP911RS485) != 0;
    SetDefTimeouts(ModemLink() ? 1 : 0, gLink);
    std::int16_t level = (p911 & kP911ProtoLevel) != 0 ? 1 : 0;
    // The capability model knows registers by their entry of the list, not by the
    // number they answer to on the line.
    ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, level);
    gCassaConf.gnCassaNum = static_cast<std::int16_t>(gLink.nCassa + 1);
}

}  // namespace

bool LoadCassaConf(bool reset) {
    std::error_code ec;
    if (!fs::is_directory(gCassaDir, ec)) {
        fs::create_directories(gCassaDir, ec);
        if (!fs::is_directory(gCassaDir, ec)) return false;
    }
    const fs::path cassaTxt = CassaTxtPath();
    const bool wasMissing = !fs::exists(cassaTxt, ec);
    if (wasMissing && !platform::WriteFileAtomic(cassaTxt, "")) return false;

    PrepareCmdQueue(reset);

    ResetTableSizes();
    bool ok = true;
    if (IsVekFamily()) {
        gnNumRigheInt = 9;
        if (!fs::exists(VEKCassaFile(), ec) && !CreateCassaIni()) ok = false;
        ReadCassaIni();
        TakeVEKTableSizes();
        // After the sizes, which give every VEK register nine header lines.
        ApplyHeaderLineRule();
    }
    if (!CreateMissingTables()) ok = false;

    // The keyboard variant decides which key file the register uses.
    ReadCassaTxt(cassaTxt, gCassaConf);
    // The history file says how far the history was delivered, whatever cut
    // the last read short before its settings were saved.
    TakeHistoryPositionFromFile();
    CopyKeyTemplates();
    SetFunCodeFile();
    LoadFunzioni();
    LoadKeyConf();

    DeriveLinkSettings();

    if (wasMissing) {
        // The entry of the list (not the register number) that is the current register.
        ResetCassaEntry(gnCassaAttiva);
        ok = SaveCassaConf() && ok;
    } else if (reset) {
        ReadCassaEntry();
    }
    ReadCasseList();
    return ok;
}

void SetCassaAttiva() {
    const int k = gLink.nCassaSel;
    if (k < 0 || k >= kCasseSlots || !gaCasse[k].bConfigured) return;
    MakeCassaCurrent(k);
}

void SelectLinkCassa(std::int16_t index) {
    gLink.nCassa = index;
    gLink.nCassaSel = index;
}

void SetLinkCassa(std::int16_t number) { gLink.nCassa = number; }

void SetLinkRS485(bool rs485) { gLink.bRS485 = rs485; }

bool MakeCassaCurrent(int index) {
    if (index < 0 || index >= kCasseSlots) return false;
    const CassaEntry& entry = gaCasse[static_cast<std::size_t>(index)];
    // A register number outside the network would address another register's frames.
    const int numero = ValInt(entry.strNumero, 0, kMaxCasse - 1, -1);
    if (numero < 0) return false;
    gnComPort = static_cast<std::int16_t>(ValInt(entry.strComPort, 0, kMaxComPort, 0));
    gbUsbVirtual = Val(entry.strUsbVirtual) != 0;
    gLink.nCassa = static_cast<std::int16_t>(numero);
    gCassaDir = gstrBaseDir / ("Cassa" + Format(gLink.nCassa + 1, "0"));
    gnCassaAttiva = static_cast<std::int16_t>(index);
    LoadCassaConf(false);
    return true;
}

void ApplyHeaderLineRule() {
    if (!IsVekFamily()) return;
    if (gnCassaAttiva < 0 || gnCassaAttiva >= kCasseSlots) return;
    if (gaCasse[static_cast<std::size_t>(gnCassaAttiva)].strVersion < "R05038007") gnNumRigheInt = 6;
}

bool SaveCassaConf(std::vector<std::filesystem::path>* unsaved) {
    std::vector<std::filesystem::path> failed;
    if (!WriteCassaTxt(CassaTxtPath(), gCassaConf)) failed.push_back(CassaTxtPath());
    if (IsVekFamily() && !WriteCassaIni()) failed.push_back(VEKCassaFile());
    if (!WriteCassaEntry()) failed.push_back(BaseConfigIni());
    if (unsaved != nullptr) *unsaved = failed;
    return failed.empty();
}

}  // namespace corvadet
