// Fuzz target for the customer file: whatever Clienti.txt holds, opening it
// (upgrading an older version-4 file), searching, adding and deleting end, keep
// every other customer's bytes, never leave a file number open, and on a file
// sorted by code find every customer that is there and keep the file sorted.
//
// Input: byte 0 picks the record version (bits 0-1: 1 to 4); then one line with
// the code to search and add, a unit separator (byte 31) and the code to search
// and delete; the rest is Clienti.txt.
#include "fuzz_support.h"

#include "core/filenums.h"
#include "core/globals.h"
#include "core/tablesizes.h"
#include "core/text.h"
#include "store/clientm.h"

namespace {

using namespace corvadet;
using fuzz::Require;

constexpr std::size_t kVersion3Length = 169;
constexpr std::size_t kVersion4Length = 175;

// Clienti.txt as records of one length, numbered from 1.
class Records {
public:
    Records(std::string bytes, std::size_t length) : bytes_(std::move(bytes)), length_(length) {}

    std::int32_t Count() const { return static_cast<std::int32_t>(bytes_.size() / length_); }
    bool Whole() const { return bytes_.size() % length_ == 0; }
    std::string Code(std::int32_t n) const { return Record(n).substr(0, kCliCodeWidth); }
    // A record without its terminator, which a rewrite makes CR LF.
    std::string Body(std::int32_t n) const { return Record(n).substr(0, length_ - 2); }
    // Codes strictly ascending: the order the search relies on.
    bool Sorted() const {
        for (std::int32_t n = 2; n <= Count(); ++n)
            if (!(Code(n - 1) < Code(n))) return false;
        return true;
    }
    bool Holds(const std::string& code) const {
        for (std::int32_t n = 1; n <= Count(); ++n)
            if (Code(n) == code) return true;
        return false;
    }
    std::int32_t CountBelow(const std::string& code) const {
        std::int32_t below = 0;
        for (std::int32_t n = 1; n <= Count(); ++n) below += Code(n) < code ? 1 : 0;
        return below;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string Record(std::int32_t n) const {
        return bytes_.substr(static_cast<std::size_t>(n - 1) * length_, length_);
    }
    std::string bytes_;
    std::size_t length_;
};

// `after` is `before` with one record more at `at` (inserted) or one record less
// at `at` (deleted); every other record keeps its bytes.
void CheckOthersKept(const Records& before, const Records& after, std::int32_t at, int change) {
    Require(after.Whole() && after.Count() == before.Count() + change, "an add or delete changes the count by one");
    for (std::int32_t n = 1; n <= after.Count(); ++n) {
        if (change > 0 && n == at) continue;
        const std::int32_t from = n < at ? n : n - change;
        Require(after.Body(n) == before.Body(from), "an add or delete keeps every other customer");
    }
}

// The code as the record stores it (trimmed, right-aligned, blank when too long).
std::string StoredCode(std::int16_t version, std::string_view code) {
    ClientM probe;
    probe.CliType(version);
    probe.Let(CliField::Codice, code);
    return probe.Get(CliField::Codice);
}

bool Openable(ClientM& cli, const std::filesystem::path& file) {
    std::int16_t n = cli.OpenFile(file);
    const bool opened = n >= 0;
    cli.CloseFile(n);
    return opened;
}

struct SearchResult {
    bool found = false;
    bool upgraded = false;  // the search's open upgraded the file
};

// Search: the position found, and on a sorted file the right answer.
SearchResult Search(ClientM& cli, const std::filesystem::path& file, std::int16_t version, std::string_view code) {
    const bool found = cli.GetCli(code);
    const bool upgraded = cli.Record()->LastOpenUpgraded();
    const Records now(fuzz::ReadBytes(file), cli.Record()->GetLen());
    const std::string key = StoredCode(version, code);
    const std::int32_t at = cli.nCurrentRec();
    Require(at >= 1 && at <= now.Count() + 1, "a search names a record of the file or the one after");
    Require(!found || now.Code(at) == key, "a customer found is at the position named");
    if (now.Sorted() && !Trim(key).empty() && Openable(cli, file)) {
        Require(found == now.Holds(key), "a sorted file's search finds every customer there");
        Require(found || at == now.CountBelow(key) + 1, "a search names where a new code belongs");
    }
    return {found, upgraded};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    gbInteractive = false;
    ResetTableSizes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto version = static_cast<std::int16_t>((data[0] & 3) + 1);
    const auto input = fuzz::SplitInput(fuzz::AsText(data + 1, size - 1), '\n', 2);
    const auto codes = fuzz::SplitInput(input[0], '\x1f', 2);
    const std::string_view addCode = codes[0];
    const std::string_view delCode = codes.size() > 1 ? codes[1] : addCode;
    const std::string original(input.size() > 1 ? input[1] : std::string_view());

    const std::filesystem::path file = fuzz::ScratchDir() / "Clienti.txt";
    std::filesystem::path backup = file;
    backup += ".bak";
    std::error_code ec;
    std::filesystem::remove(backup, ec);
    fuzz::WriteBytes(file, original);

    ClientM cli;
    cli.CliType(version);
    const std::size_t length = cli.Record()->GetLen();
    cli.SetFile(file, true);
    Require(cli.nCliNum() == static_cast<std::int32_t>(original.size() / length), "the count is the whole records");

    // Open and search; a version-4 manager upgrades a file of version-3 records.
    const SearchResult search = Search(cli, file, version, addCode);
    const bool found = search.found;
    const std::string opened = fuzz::ReadBytes(file);
    if (search.upgraded) {
        Require(version == 4 && original.size() % kVersion3Length == 0, "only a version-3 file is upgraded");
        Require(opened.size() == original.size() / kVersion3Length * kVersion4Length,
                "an upgrade keeps every customer");
        Require(fuzz::ReadBytes(backup) == original, "an upgrade keeps the old file as a copy");
    } else {
        Require(opened == original, "a search changes nothing");
    }
    cli.CheckCli();

    // Add the searched code when it is not there.
    const std::string key = StoredCode(version, addCode);
    if (!found && !Trim(key).empty()) {
        const Records before(opened, length);
        const std::int32_t at = cli.nCurrentRec();
        const bool sortedBefore = before.Sorted();
        cli.SetRecord("");
        cli.Let(CliField::Codice, addCode);
        cli.Let(CliField::Desc1, "fuzz");
        const bool added = cli.AddCli();
        const Records after(fuzz::ReadBytes(file), length);
        if (before.Whole() && sortedBefore && Openable(cli, file)) Require(added, "a new code goes into a sorted file");
        if (!added) {
            Require(after.Bytes() == before.Bytes(), "a refused add leaves the file as it was");
        } else {
            CheckOthersKept(before, after, at, 1);
            Require(after.Code(at) == key, "the added customer is where the search said");
            Require(at == 1 || after.Code(at - 1) < key, "the added code sorts after its predecessor");
            Require(at == after.Count() || key < after.Code(at + 1), "the added code sorts before its successor");
            if (sortedBefore) Require(after.Sorted() && cli.GetCli(addCode), "a sorted file stays sorted");
        }
    }

    // Delete the second code when it is there.
    if (Search(cli, file, version, delCode).found) {
        const Records before(fuzz::ReadBytes(file), length);
        const std::int32_t at = cli.nCurrentRec();
        const bool deleted = cli.DelCli();
        const Records after(fuzz::ReadBytes(file), length);
        if (before.Whole()) Require(deleted, "a customer just found can be deleted");
        if (!deleted) {
            Require(after.Bytes() == before.Bytes(), "a refused delete leaves the file as it was");
        } else {
            CheckOthersKept(before, after, at, -1);
            if (before.Sorted()) Require(!cli.GetCli(delCode), "a deleted customer is gone");
        }
    }
    Require(OpenFileNumCount() == 0, "every file opened is closed again");
    return 0;
}
