#include "link/history_position.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/cassaconf.h"
#include "core/failure.h"
#include "link/dispatch.h"
#include "link/frames.h"
#include "platform/profile.h"
#include "store/tablefile.h"

namespace corvadet {

namespace {

constexpr std::string_view kEndKey1 = "ZZZZ";
constexpr std::string_view kEndKey2 = "ZZ";
// Read back from the end of the file this much at a time.
constexpr std::size_t kChunk = 64 * 1024;

bool HasNoControlByte(std::string_view key) {
    return std::none_of(key.begin(), key.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127;
    });
}

// The keys of one line of Storico.txt (its CR LF taken off) when it is a
// history line with an address.
std::optional<HistoryKeys> KeysOfLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.size() < 3 || !IsHistoryFrame(line[0], line.substr(1, 2))) return std::nullopt;
    const std::optional<DataLine> data = SplitDataLine(line);
    if (!data || !IsHistoryAddress(data->key1, data->key2)) return std::nullopt;
    return HistoryKeys{data->key1, data->key2};
}

namespace fs = std::filesystem;

// The hold this run made for the read that is storing lines; empty when none.
fs::path gHeld;
// A line has been stored since the read began.
bool gbReading = false;
// Lines were stored since Cassa.txt [B90] was last given the position.
bool gbPositionBehind = false;
// The run's failures reported when the read stored its first line.
int gnFailuresBefore = 0;

fs::path HoldPath() { return TableFilePath(kFileStoricoHold); }

// `hold` becomes a second name of `file`, replacing an older hold in one step.
bool MakeHold(const fs::path& file, const fs::path& hold) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    fs::path temp = hold;
    temp += ".new";
    std::error_code ec;
    fs::remove(temp, ec);
    fs::create_hard_link(file, temp, ec);
    if (ec) return false;
    fs::rename(temp, hold, ec);
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

}  // namespace

bool IsHistoryFrame(char cls, std::string_view code) { return cls == 'C' && (code == "00" || code == "01"); }

bool IsHistoryAddress(std::string_view key1, std::string_view key2) {
    return key1 != kEndKey1 && key2 != kEndKey2 && HasNoControlByte(key1) && HasNoControlByte(key2);
}

std::size_t LongestHistoryLine() { return kMaxFrameLength + 2; }

std::optional<HistoryKeys> LastStoredHistoryKeys(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff position = in.tellg();
    if (position <= 0) return std::nullopt;
    // Read backwards a chunk at a time; `rest` holds the start of a line whose
    // beginning lies in the chunk not read yet.
    std::string rest;
    bool atEnd = true;
    while (position > 0) {
        const std::streamoff n = std::min<std::streamoff>(position, kChunk);
        position -= n;
        std::string bytes(static_cast<std::size_t>(n), '\0');
        in.seekg(position);
        if (!in.read(bytes.data(), n)) return std::nullopt;
        bytes += rest;
        if (atEnd) {
            // What follows the last LF is no whole line.
            const std::size_t lf = bytes.rfind('\n');
            bytes.resize(lf == std::string::npos ? 0 : lf + 1);
            atEnd = bytes.empty();
            if (atEnd) {
                rest.clear();
                continue;
            }
        }
        // Whole lines from the last back; the first may start in the chunk before.
        std::size_t end = bytes.size() - 1;  // the LF of the line looked at
        while (true) {
            const std::size_t lf = end == 0 ? std::string::npos : bytes.rfind('\n', end - 1);
            if (lf == std::string::npos && position > 0) {
                rest = bytes.substr(0, end + 1);
                break;
            }
            const std::size_t start = lf == std::string::npos ? 0 : lf + 1;
            if (const std::optional<HistoryKeys> keys = KeysOfLine(std::string_view(bytes).substr(start, end - start)))
                return keys;
            if (lf == std::string::npos) return std::nullopt;
            end = lf;
        }
    }
    return std::nullopt;
}

void TakeHistoryPositionFromFile() {
    if (gbHistoryKeysGiven) return;
    const fs::path hold = HoldPath();
    std::optional<HistoryKeys> keys = LastStoredHistoryKeys(TableFilePath(kFileStorico));
    // Moved away after a read cut short: the hold still reads as the file it wrote.
    if (!keys) keys = LastStoredHistoryKeys(hold);
    bool inStep = true;
    if (keys && (keys->indi != gB90Indi || keys->pg != gB90Pg)) {
        gB90Indi = keys->indi;
        gB90Pg = keys->pg;
        // A Cassa.txt that cannot be written now keeps the hold for the next
        // start, and a history request refuses to read while it cannot be
        // written (batchhist.cpp).
        inStep = SaveHistoryPosition();
    }
    std::error_code ec;
    if (inStep && hold != gHeld) fs::remove(hold, ec);
}

void HoldHistoryFile(const fs::path& file) {
    if (!gbReading) {
        gbReading = true;
        gnFailuresBefore = BatchErrorsRaised();
    }
    const fs::path hold = HoldPath();
    if (gHeld == hold) return;
    gHeld = MakeHold(file, hold) ? hold : fs::path();
}

bool NoteHistoryLineStored(std::string_view key1, std::string_view key2) {
    if (!IsHistoryAddress(key1, key2)) return true;
    gB90Indi = key1;
    gB90Pg = key2;
    gbPositionBehind = true;
    return !gHeld.empty() || SaveHistoryPosition();
}

bool FinishHistoryRead() {
    if (!gbReading) return true;
    gbReading = false;
    const fs::path held = std::exchange(gHeld, fs::path());
    if (gbPositionBehind && !SaveHistoryPosition()) return BatchErrorsRaised() != gnFailuresBefore;
    std::error_code ec;
    if (!held.empty()) fs::remove(held, ec);
    return true;
}

bool SaveHistoryPosition() {
    if (!profile::WriteStrings(CassaTxtPath(), {{"B90", "indi", gB90Indi}, {"B90", "pg", gB90Pg}})) return false;
    gbPositionBehind = false;
    return true;
}

}  // namespace corvadet
