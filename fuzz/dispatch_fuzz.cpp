// Fuzz target for class C and F frames through the answer dispatch with every
// read armed: whatever a register (or a noisy line) delivers, the handlers must
// end, answer it, and leave every table file of the register folder made of
// whole records, whatever they stored or refused.
//
// Input: byte 0 picks the class (bit 0: F, else C) and whether the folder keeps
// the tables of the previous input (bit 1); the rest is the frame body after
// its class letter, such as "07:0001:01:5:DRINKS:1:...".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"

#include "core/cassaconf.h"
#include "core/configlevel.h"
#include "core/filenums.h"
#include "core/globals.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/runstate.h"
#include "core/tablesizes.h"
#include "exchange/data_tables.h"
#include "exchange/exchange.h"
#include "link/dispatch.h"
#include "store/tablefile.h"

namespace {

using namespace corvadet;
using fuzz::Require;

// Every read the PC can ask for is armed, as a run over every table would.
void ArmEveryRead() {
    ResetRunState();
    for (const DataTable* t : DataTables()) gRunState.*t->flag = true;
    gRunState.gnRxDirPLUCur = 1;
    gRunState.gnFileC08 = -1;
    gRunState.gnFileC16 = -1;
    gRunState.gnFileRptReparti = -1;
    gRunState.gnFileStorico = -1;
    gRunState.gbCmdStoricoReq = true;
    gnPLUReadPending = 1;
}

void RequireWholeRecords() {
    for (const DataTable* t : DataTables()) {
        const std::filesystem::path file = TableFilePath(t->file);
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) continue;
        Require(size % t->layout->length == 0, "a table file holds whole records");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    fuzz::UseQuietPort();
    ConfigLevel::Instance().InitOffLine(107, "Z020036");
    gbInteractive = false;
    gstrBaseDir = fuzz::ScratchDir();
    gCassaDir = gstrBaseDir / "Cassa1";
    std::filesystem::create_directories(gCassaDir);
    InstallExchangeHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    if ((data[0] & 2) == 0) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(gCassaDir, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    const std::string body = std::string((data[0] & 1) != 0 ? "F" : "C") +
                             std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string code = body.substr(1, 2);

    ResetLinkRec();
    ResetAnsFrame();
    ArmEveryRead();
    // A malformed frame ends in a NAK; anything else is answered and stored or dropped.
    static_cast<void>((data[0] & 1) != 0 ? GestAnsF(body, code) : GestAnsC(body, code));
    RequireWholeRecords();
    CloseAllFiles();
    CloseAllFileNums();
    return 0;
}
