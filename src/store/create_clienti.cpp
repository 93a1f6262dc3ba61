#include "store/create_clienti.h"

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "store/clientm.h"

#include <string>

namespace corvadet {

void CreateClienti() {
    ClientM cli;
    cli.CliType(ConfigLevel::Instance().GetClientType(gnCassaAttiva));
    const std::filesystem::path file = gCassaDir / "Clienti.txt";

    // Opening creates a missing file (and upgrades a file of version-3 records for version 4).
    std::int16_t n = cli.OpenFile(file);
    cli.CloseFile(n);
    if (!gbFillSample) return;

    cli.SetFile(file, true);
    cli.strDesc2("");
    cli.strDesc3("");
    cli.strDesc4("");
    cli.strCF_PIVA("");
    cli.strListino("0");
    cli.strIVA("0");
    cli.strFMUlt("0");
    cli.strCredito("0");
    cli.strFlag("0");
    cli.strGroup("");
    cli.strLineaFid("");
    cli.strSaldoPunti("");
    for (int i = 1; i <= gnNumClienti; ++i) {
        cli.strCodice(std::to_string(i));
        cli.strDesc1("Cliente " + std::to_string(i));
        // The first failure has been reported once; the rest would only repeat it.
        if (!cli.QueCli()) return;
    }
}

}  // namespace corvadet
