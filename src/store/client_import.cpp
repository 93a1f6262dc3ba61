#include "store/client_import.h"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "core/cassalist.h"
#include "core/configlevel.h"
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

// The source opened through the manager, closed whichever way the import ends.
class OpenSource {
public:
    OpenSource(ClientM& cli, const std::filesystem::path& file) : cli_(cli), number_(cli.OpenFile(file)) {}
    ~OpenSource() { cli_.CloseFile(number_); }
    OpenSource(const OpenSource&) = delete;
    OpenSource& operator=(const OpenSource&) = delete;
    std::int16_t Number() const { return number_; }

private:
    ClientM& cli_;
    std::int16_t number_;
};

std::string LastError(const ClientM& cli) {
    return cli.Record() ? cli.Record()->LastError() : std::string(kErrInvalidArgument);
}

bool Import(const std::filesystem::path& source, const std::filesystem::path& destination) {
    if (const std::string problem = ImportFileProblem(source); !problem.empty()) return Fail(problem);
    ClientM cli;
    cli.CliType(ConfigLevel::Instance().GetClientType(gnCassaAttiva));
    cli.SetFile(source, true);
    if (cli.nCliNum() == 0) {
        const std::size_t length = cli.Record() ? cli.Record()->GetLen() : 0;
        import_report::RefuseSource(kMsgKey, "it holds no whole line of this register's customers: " + ImportLineRule(length));
        return false;
    }

    import_report::StartRun(kMsgKey);
    OpenSource in(cli, source);
    if (in.Number() < 0) return Fail(LastError(cli));
    std::string error;
    const import_sort::Outcome outcome = import_sort::SortIntoFile(
        CustomerImportRules(cli), cli.nCliNum(),  // counted again when opening upgraded the source
        [&cli, &in](std::int32_t line, std::string& rec) { return cli.ReadRec(in.Number(), rec, line); },
        destination, {kListName, kMsgKey, kOfferMsg1Key}, [](std::int32_t) {}, error);
    if (outcome.end == import_sort::End::kReadFailed) error = LastError(cli);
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
