#include "store/client_import.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "core/cassalist.h"
#include "core/configlevel.h"
#include "platform/atomic_file.h"
#include "store/cliente.h"
#include "store/clientm.h"
#include "store/import_file.h"
#include "store/import_lines.h"
#include "store/import_refusal.h"
#include "store/import_report.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kMsgKey = "20";
constexpr std::string_view kOfferMsg1Key = "cliloaderr";
constexpr std::string_view kListName = "ClientErr.txt";

bool Fail(std::string_view description) {
    import_report::EndRun();
    import_report::ReportFailure(import_report::BoxLabel(kMsgKey), description);
    return false;
}

// A version-4 register takes a file of version-3 records too: its first line
// 169 bytes with CR LF (the width GetFileRecLen measures). A file shorter than
// one current record is not taken for one: the customer import has always
// counted a source in current records before upgrading it, so a single old
// record is refused.
constexpr std::size_t kVersion3Length = 169;

bool HoldsVersion3(std::string_view bytes, std::size_t length) {
    return bytes.size() >= length && bytes.find('\r') == kVersion3Length - 2;
}

// The records of a version-3 source turned into version 4. The source itself
// is upgraded in place as opening it through the manager does: the file as
// read kept as ".bak", then the source rewritten in the current form.
bool UpgradeSource(const std::filesystem::path& source, ImportRecords& records, std::string& error) {
    std::string upgraded;
    upgraded.reserve(static_cast<std::size_t>(records.count) * (records.length + 6));
    for (std::int32_t i = 1; i <= records.count; ++i) upgraded += Cliente4::UpgradeRecord(records.Record(i));
    std::filesystem::path backup = source;
    backup += ".bak";
    if (!platform::WriteFileAtomic(backup, records.original.empty() ? records.bytes : records.original)) {
        error = "cannot write the copy " + backup.string();
        return false;
    }
    if (!platform::WriteFileAtomic(source, upgraded)) {
        error = "cannot write the upgraded " + source.string() + "; it was left as it was";
        return false;
    }
    records.bytes = std::move(upgraded);
    records.original.clear();
    records.length = records.bytes.size() / static_cast<std::size_t>(records.count);
    return true;
}

bool Import(const std::filesystem::path& source, const std::filesystem::path& destination) {
    if (const std::string problem = ImportFileProblem(source); !problem.empty()) return Fail(problem);
    ClientM cli;
    const std::int16_t version = ConfigLevel::Instance().GetClientType(gnCassaAttiva);
    cli.CliType(version);
    if (!cli.Record()) return Fail("no customer record version has been chosen for this register");
    const std::size_t length = cli.Record()->GetLen();

    // The source is read once: the records sorted are the lines checked.
    ImportRecords records;
    const bool takesVersion3 = version == 4;
    auto width = [takesVersion3, length](std::string_view bytes) {
        return takesVersion3 && HoldsVersion3(bytes, length) ? kVersion3Length : length;
    };
    if (!ReadImportFile(source, width, records)) {
        const std::string why = ImportRefusal().empty() ? std::string(kErrFileNotFound) : ImportRefusal();
        import_report::RefuseSource(kMsgKey, why);
        return false;
    }
    if (records.length != length) {
        std::string error;
        if (!UpgradeSource(source, records, error)) return Fail(error);
    }

    import_report::StartRun(kMsgKey);
    std::string error;
    const import_sort::Outcome outcome = import_sort::SortIntoFile(
        CustomerImportRules(cli), records.count,
        [&records](std::int32_t line, std::string& rec) {
            rec.assign(records.Record(line));
            return true;
        },
        destination, {kListName, kMsgKey, kOfferMsg1Key}, [](std::int32_t) {}, error);
    return import_sort::Finish(outcome, import_report::BoxLabel(kMsgKey), error);
}

// The code as the manager stores a code it is given: trimmed, right-aligned.
void AlignCode(ClientM& cli) { cli.strCodice(cli.strCodice()); }

}  // namespace

import_sort::Rules CustomerImportRules(ClientM& cli) {
    import_sort::Rules rules;
    const std::size_t length = cli.Record() ? cli.Record()->GetLen() : 0;
    rules.shown = length >= 2 ? length - 2 : 0;
    rules.check = [&cli](const std::string& rec) {
        cli.SetRecord(rec);
        return cli.CheckCli();
    };
    // The key GetCli builds from a code: so every stored customer is found.
    rules.key = [&cli](const std::string& rec) {
        cli.SetRecord(rec);
        AlignCode(cli);
        return import_sort::SortKey::Of(cli.strCodice());
    };
    // CheckCli again for its blanking of the separators; nothing is listed for it.
    rules.prepare = [&cli](std::string& rec) {
        cli.SetRecord(rec);
        cli.CheckCli();
        AlignCode(cli);
        rec = cli.GetRecord();
        return false;
    };
    return rules;
}

bool SortCli(const std::filesystem::path& source, const std::filesystem::path& destination) {
    StartImportCheck();
    try {
        return Import(source, destination);
    } catch (const std::bad_alloc&) {
        return Fail("Out of memory");
    }
}

}  // namespace corvadet
