#include "store/logo.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/configlevel.h"
#include "core/globals.h"
#include "core/navigator.h"
#include "platform/atomic_file.h"

namespace corvadet {

namespace {

// Entry k keeps the k leftmost pixels of a byte (entry 0 keeps all of them).
constexpr std::array<std::uint8_t, 8> kLeftMask = {255, 128, 192, 224, 240, 248, 252, 254};

// The header of the only bitmaps the converter reads: a 14-byte file header,
// a 40-byte information header and two palette entries, then the pixels.
constexpr std::size_t kPixelOffset = 62;
constexpr std::int32_t kInfoHeaderSize = 40;
constexpr std::int32_t kMaxSide = 65535;

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t Le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

std::size_t Stride(std::int32_t width) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    return (rowBytes + 3) / 4 * 4;
}

// The header read as the bitmaps the converter was made for have it: anything
// else (another depth, a larger header or palette, compression, rows top
// down, a file shorter than its pixels) would be read as garbage and sent.
bool IsLogoBitmap(const std::string& bytes) {
    if (bytes.size() < kPixelOffset || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (Le32(bytes, 10) != kPixelOffset || Le32(bytes, 14) != kInfoHeaderSize) return false;
    const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Le32(bytes, 22));
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return false;
    if (Le16(bytes, 26) != 1 || Le16(bytes, 28) != 1 || Le32(bytes, 30) != 0) return false;
    return bytes.size() >= kPixelOffset + Stride(width) * static_cast<std::size_t>(height);
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::uint8_t Reversed(std::uint8_t b) {
    std::uint8_t out = 0;
    for (int k = 0; k < 8; ++k) {
        if ((b & (1u << k)) != 0) out = static_cast<std::uint8_t>(out | (1u << (7 - k)));
    }
    return out;
}

}  // namespace

std::int32_t BinStrToLong(std::string_view text, int n) {
    std::uint32_t value = 0;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), text.size());
    for (std::size_t i = count; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(text[i]);
    return static_cast<std::int32_t>(value);
}

std::filesystem::path LogoWorkFile() { return gCassaDir / "Bitmap.bxx"; }

bool WriteLogoPair(const std::string& work, const std::string& bin) {
    // Both files are written out in full, on disk, before either replaces the
    // old one, so a full disk leaves the last conversion's pair as it was.
    platform::AtomicFileWriter workFile(LogoWorkFile());
    platform::AtomicFileWriter binFile(gstrLogoBinFile);
    if (!workFile.Write(work) || !binFile.Write(bin) || !workFile.Sync() || !binFile.Sync()) return false;
    // Bitmap.bxx goes in first: a kill between the two renames leaves the old
    // Bitmap.bin, the file the registers are sent, beside the new work file,
    // never a new logo beside an old work file. A Bitmap.bin that cannot be
    // put in place after all takes the old work file back with it.
    std::string oldWork;
    const bool hadWork = platform::ReadWholeFile(LogoWorkFile(), oldWork);
    if (!workFile.Commit()) return false;
    if (binFile.Commit()) return true;
    if (hadWork) {
        static_cast<void>(platform::WriteFileAtomic(LogoWorkFile(), oldWork));
    } else {
        std::error_code ec;
        std::filesystem::remove(LogoWorkFile(), ec);
    }
    return false;
}

void SetLogoGeometry() {
    const std::string& model = ConfigLevel::Instance().CashType();
    if (model == "PELVA31" || model == "KORVANE") {
        gnLogoWidth = 288;
        gnLogoHeight = 144;
    } else if (model == "TALURI80") {
        gnLogoWidth = 576;
        gnLogoHeight = 187;
    } else {
        gnLogoWidth = 432;
        gnLogoHeight = 187;
    }
    gnLogoRowBytes = gnLogoWidth / 8;
    gstrLogoBmpSource = gstrIconBmpFile;
    gstrLogoBinFile = gCassaDir / "Bitmap.bin";
}

LogoResult ConvertLogoBmp() {
    const std::optional<std::string> bmp = ReadWhole(gstrLogoBmpSource);
    if (!bmp || !IsLogoBitmap(*bmp)) return LogoResult::kBadBitmap;

    const std::int32_t width = BinStrToLong(std::string_view(*bmp).substr(18), 2);
    const std::int32_t height = BinStrToLong(std::string_view(*bmp).substr(22), 2);
    const std::size_t sourceBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const std::size_t stride = Stride(width);
    const auto rowBytes = static_cast<std::size_t>(gnLogoRowBytes);
    const std::size_t taken = std::min(sourceBytes, rowBytes);
    const std::int32_t rows = std::min(height, gnLogoHeight);
    // The top rows of the picture make the logo: the bottom ones beyond it are skipped.
    std::size_t at = kPixelOffset + stride * static_cast<std::size_t>(height - rows);
    // The last source byte, when the width ends inside it, keeps only the pixels of the width.
    const bool partLastByte = taken == sourceBytes && width % 8 != 0;

    std::vector<std::uint8_t> logo(rowBytes * static_cast<std::size_t>(rows));
    std::string work;
    work.reserve(logo.size());
    SetPGBRange(1, rows);
    for (std::int32_t r = 1; r <= rows; ++r) {
        SetPGBValue(static_cast<std::int16_t>(r));
        // Bottom row of the kept part first, into the last logo row.
        const std::size_t rowStart = rowBytes * static_cast<std::size_t>(rows - r);
        for (std::size_t x = 1; x <= rowBytes; ++x) {
            std::uint8_t b = x <= taken ? static_cast<std::uint8_t>((*bmp)[at + x - 1]) : 255;
            b = static_cast<std::uint8_t>(~b);
            if (x == taken && partLastByte) b &= kLeftMask[static_cast<std::size_t>(width % 8)];
            const std::uint8_t out = Reversed(b);
            logo[rowStart + x - 1] = out;
            work.push_back(static_cast<char>(out));
        }
        at += stride;
    }
    SetPGBValue(-1);

    return WriteLogoPair(work, std::string(logo.begin(), logo.end())) ? LogoResult::kOk : LogoResult::kWriteFailed;
}

}  // namespace corvadet
