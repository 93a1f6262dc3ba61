#include "link/history_position.h"

#include <algorithm>
#include <fstream>

#include "core/cassaconf.h"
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
    const std::optional<HistoryKeys> keys = LastStoredHistoryKeys(TableFilePath(kFileStorico));
    if (!keys || (keys->indi == gB90Indi && keys->pg == gB90Pg)) return;
    gB90Indi = keys->indi;
    gB90Pg = keys->pg;
    // A read cut by a kill left Cassa.txt behind the file: were the file moved
    // away before the next read, the lines after Cassa.txt's keys would come
    // again. A Cassa.txt that cannot be written now is tried again when the
    // next read ends, and a history request refuses to read while it cannot
    // be written (batchhist.cpp).
    static_cast<void>(SaveHistoryPosition());
}

void NoteHistoryLineStored(std::string_view key1, std::string_view key2) {
    if (!IsHistoryAddress(key1, key2)) return;
    gB90Indi = key1;
    gB90Pg = key2;
}

bool SaveHistoryPosition() {
    return profile::WriteStrings(CassaTxtPath(), {{"B90", "indi", gB90Indi}, {"B90", "pg", gB90Pg}});
}

}  // namespace corvadet
