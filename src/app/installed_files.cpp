#include "app/installed_files.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <system_error>

namespace corvadet {

namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits: it tells an unchanged file from a changed one; nobody
// forges the user's own files against it.
std::uint64_t Checksum(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    return text;
}

using Record = std::map<std::string, std::string>;  // relative name -> checksum (hex) of the version given

// One line a file: the checksum, a blank, the name. A line of any other shape
// is no record, so its file counts as changed by the user and is kept.
Record ReadRecord(const fs::path& file) {
    Record record;
    std::string text;
    if (!platform::ReadWholeFile(file, text)) return record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 18 || line[16] != ' ') continue;
        const std::string sum = line.substr(0, 16);
        if (sum.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        record[line.substr(17)] = sum;
    }
    return record;
}

std::string RecordText(const Record& record) {
    std::string text;
    for (const auto& [name, sum] : record) text += sum + " " + name + "\n";
    return text;
}

// The installed folder's files, relative, sorted.
std::vector<std::string> FilesOf(const fs::path& folder, std::error_code& ec) {
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

InstalledFilesUpdate UpdateInstalledFiles(const fs::path& installed, const fs::path& own) {
    InstalledFilesUpdate update;
    std::error_code ec;
    fs::create_directories(own, ec);
    const std::vector<std::string> names = ec ? std::vector<std::string>() : FilesOf(installed, ec);
    if (ec) {
        update.problem = ec.message();
        return update;
    }
    const fs::path recordFile = own / kInstalledRecord;
    Record record = ReadRecord(recordFile);
    const Record before = record;
    for (const std::string& name : names) {
        std::string bytes;
        if (!platform::ReadWholeFile(installed / name, bytes)) {
            if (update.problem.empty()) update.problem = (installed / name).string() + " cannot be read";
            continue;
        }
        const std::string sum = Hex(Checksum(bytes));
        const fs::path target = own / name;
        std::string present;
        const bool exists = fs::exists(target, ec);
        if (exists && !platform::ReadWholeFile(target, present)) {
            if (update.problem.empty()) update.problem = target.string() + " cannot be read";
            continue;
        }
        const std::string presentSum = exists ? Hex(Checksum(present)) : std::string();
        if (exists && presentSum == sum) {
            // Already the installed version (also a copy the record missed, as
            // after a stop between a file's write and the record's).
            record[name] = sum;
            continue;
        }
        const auto given = record.find(name);
        if (exists && given == record.end()) {
            // Made before there was a record: perhaps the user's, perhaps an
            // older install's; all that is known is that it differs. Told once.
            update.differing.push_back(name);
            record[name] = sum;
            continue;
        }
        if (exists && given->second != presentSum) {
            // Changed by the user: theirs. Told once for each new installed version.
            if (given->second != sum) update.kept.push_back(name);
            record[name] = sum;
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        if (ec || !platform::WriteFileAtomic(target, bytes)) {
            if (update.problem.empty()) update.problem = target.string() + " cannot be written";
            continue;
        }
        (exists ? update.renewed : update.copied).push_back(name);
        record[name] = sum;
    }
    if (record != before && !platform::WriteFileAtomic(recordFile, RecordText(record)) && update.problem.empty()) {
        update.problem = recordFile.string() + " cannot be written";
    }
    return update;
}

}  // namespace corvadet
