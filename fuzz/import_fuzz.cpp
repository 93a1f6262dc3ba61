// Fuzz target for the importers of external table files: whatever a file
// holds, the record rules and the sorted import must end, and what they store
// must be a sorted table of whole, valid records with no code twice; the
// numbered tables must get whole records within the table only.
//
// Input: byte 0 picks the importer (below), byte 1 the settings it runs under
// (bit 0 alphanumeric PLU codes, bits 1-2 the register's protocol level); the
// rest is the external file. The files are held in memory: the same rules and
// the same run the importers use, without the disk.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cassaconf.h"
#include "core/cassalist.h"
#include "core/configlevel.h"
#include "core/tablesizes.h"
#include "core/uihost.h"
#include "store/client_import.h"
#include "store/clientm.h"
#include "store/import_sort.h"
#include "store/pluoffer.h"
#include "store/pluoffer_import.h"
#include "store/records.h"
#include "store/table_import.h"
#include "store/validation.h"

namespace {

using namespace corvadet;

class QuietHost : public HeadlessHost {
public:
    void ProcessEvents() override {}
};

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool EndsInCrLf(std::string_view rec) { return rec.size() >= 2 && rec.substr(rec.size() - 2) == "\r\n"; }

// Runs the sorted import over `file` in memory and checks what it stored.
void SortedImport(const import_sort::Rules& rules, std::size_t length, std::string_view file,
                  const std::function<std::int16_t(const std::string& stored)>& recheck) {
    std::string table;
    std::size_t listed = 0;
    import_sort::Io io;
    io.count = static_cast<std::int32_t>(file.size() / length);
    io.read = [&](std::int32_t line, std::string& rec) {
        rec.assign(file.substr(static_cast<std::size_t>(line - 1) * length, length));
        return true;
    };
    io.write = [&](const std::string& rec) {
        Require(rec.size() == length && EndsInCrLf(rec));
        Require(recheck(rec) == 0);
        table += rec;
        return true;
    };
    io.list = [&](std::string) { ++listed; };
    io.firstPassStep = [] { return false; };
    io.secondPassStep = [] {};
    const import_sort::Outcome out = import_sort::Run(rules, io);
    Require(out.end == import_sort::End::kComplete);
    Require(static_cast<std::size_t>(out.stored) * length == table.size());
    // Every line is stored or listed (a stored record may be listed once more, as changed).
    Require(static_cast<std::size_t>(out.stored) + listed >= static_cast<std::size_t>(io.count));
    // Strictly ascending keys: sorted, and no code twice.
    for (std::size_t at = length; at < table.size(); at += length) {
        const std::string before = table.substr(at - length, length);
        const std::string here = table.substr(at, length);
        Require(rules.key(before) < rules.key(here));
    }
}

void PlaceAll(const NumberedImport& t, std::string_view file) {
    std::string table;
    for (std::size_t at = 0; at + t.length <= file.size(); at += t.length) {
        const std::string before = table;
        std::int32_t n = 0;
        if (!PlaceImportRecord(t, file.substr(at, t.length), table, n)) {
            Require(table == before);
            continue;
        }
        Require(n >= 1 && n <= t.tableSize());
        Require(table.size() % t.length == 0 && table.size() <= static_cast<std::size_t>(t.tableSize()) * t.length);
        Require(EndsInCrLf(std::string_view(table).substr(static_cast<std::size_t>(n - 1) * t.length, t.length)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QuietHost host;
    SetUi(&host);
    ResetTableSizes();
    ResetCassaConf();
    ConfigLevel::Instance().InitOffLine(3, "R022036");
    gCassaConf.gnP211 = 13;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t which = data[0];
    const std::uint8_t settings = data[1];
    const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);
    gCassaConf.gnP210 = static_cast<std::int16_t>(settings & 1);
    std::int16_t protoLevel = static_cast<std::int16_t>((settings >> 1) & 3);
    ConfigLevel::Instance().SetProtoLevel(gnCassaAttiva, protoLevel);

    switch (which % 11) {
        case 0:
            SortedImport(PLUImportRules(), kPLURecLen, file, [](const std::string& rec) { return CheckPLU(PLURec(rec)); });
            break;
        case 1:
            SortedImport(OfferImportRules(), kPLURecLen, file, [](const std::string& rec) {
                PLURec offer(rec);
                return CheckOffer(offer);
            });
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            const auto version = static_cast<std::int16_t>(which % 11 - 1);
            ClientM cli;
            cli.CliType(version);
            ClientM stored;
            stored.CliType(version);
            SortedImport(CustomerImportRules(cli), cli.Record()->GetLen(), file, [&stored](const std::string& rec) {
                stored.SetRecord(rec);
                return stored.CheckCli();
            });
            break;
        }
        case 6: PlaceAll(RepartiImport(), file); break;
        case 7: PlaceAll(RepFidImport(), file); break;
        case 8: PlaceAll(ScoMagImport(), file); break;
        case 9: PlaceAll(CirCliImport(), file); break;
        case 10: PlaceAll(SubFidImport(), file); break;
    }
    return 0;
}
