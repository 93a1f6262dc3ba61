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

// The bitmaps the converter reads: a 14-byte file header, an information
// header of one of the lengths below (the longer ones begin with the fields
// of the short one), two palette entries, then the pixels where the file
// header says they start.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSizes[] = {40, 108, 124};
constexpr std::size_t kShortestHeader = kFileHeaderSize + 40;
constexpr std::size_t kPaletteEntry = 4;  // blue, green, red, unused
constexpr std::size_t kPaletteEntries = 2;
constexpr std::int32_t kMaxSide = 65535;
// A palette colour darker than this (of 255) prints.
constexpr int kDarkBelow = 128;

LogoRefusalInfo gLastRefusal;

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

// What the conversion takes from a bitmap's headers.
struct LogoBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::size_t pixels = 0;  // where the pixel rows start
    // Whether a pixel of bit value 0, and one of bit value 1, prints.
    bool zeroPrints = true;
    bool onePrints = false;
};

bool Refuse(LogoRefusal reason, std::int64_t value = 0, std::int64_t value2 = 0) {
    gLastRefusal = {reason, value, value2};
    return false;
}

bool PrintsDark(const std::string& bytes, std::size_t entry) {
    const int blue = static_cast<std::uint8_t>(bytes[entry]);
    const int green = static_cast<std::uint8_t>(bytes[entry + 1]);
    const int red = static_cast<std::uint8_t>(bytes[entry + 2]);
    return (299 * red + 587 * green + 114 * blue) / 1000 < kDarkBelow;
}

// The headers read; anything the conversion would misread (another depth, an
// unknown header, compression, a larger palette, rows top down, a file
// shorter than its pixels) is refused, with its reason.
bool ReadLogoBitmap(const std::string& bytes, LogoBitmap& bmp) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') return Refuse(LogoRefusal::kNotBmp);
    if (bytes.size() < kShortestHeader) return Refuse(LogoRefusal::kTooShort, static_cast<std::int64_t>(kShortestHeader - bytes.size()));
    const std::uint32_t infoSize = Le32(bytes, 14);
    if (std::find(std::begin(kInfoHeaderSizes), std::end(kInfoHeaderSizes), infoSize) == std::end(kInfoHeaderSizes)) {
        return Refuse(LogoRefusal::kHeaderSize, infoSize);
    }
    const std::size_t palette = kFileHeaderSize + infoSize;
    const std::size_t paletteEnd = palette + kPaletteEntries * kPaletteEntry;
    if (bytes.size() < paletteEnd) return Refuse(LogoRefusal::kTooShort, static_cast<std::int64_t>(paletteEnd - bytes.size()));
    if (Le16(bytes, 28) != 1) return Refuse(LogoRefusal::kBitsPerPixel, Le16(bytes, 28));
    if (Le32(bytes, 30) != 0) return Refuse(LogoRefusal::kCompression, Le32(bytes, 30));
    const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
    const auto height = static_cast<std::int32_t>(Le32(bytes, 22));
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        return Refuse(LogoRefusal::kSize, width, height);
    }
    // 0 stands for the two colours a 1-bit picture has.
    const std::uint32_t colours = Le32(bytes, 46);
    if (colours != 0 && colours != kPaletteEntries) return Refuse(LogoRefusal::kPalette, colours);
    const std::uint32_t pixels = Le32(bytes, 10);
    if (pixels < paletteEnd) return Refuse(LogoRefusal::kPixelOffset, pixels);
    const std::size_t end = pixels + Stride(width) * static_cast<std::size_t>(height);
    if (bytes.size() < end) return Refuse(LogoRefusal::kTooShort, static_cast<std::int64_t>(end - bytes.size()));
    bmp = {width, height, pixels, PrintsDark(bytes, palette), PrintsDark(bytes, palette + kPaletteEntry)};
    return true;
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

const LogoRefusalInfo& LastLogoRefusal() { return gLastRefusal; }

LogoResult ConvertLogoBmp() {
    gLastRefusal = {};
    const std::optional<std::string> bmp = ReadWhole(gstrLogoBmpSource);
    if (!bmp) {
        (void)Refuse(LogoRefusal::kUnreadable);
        return LogoResult::kBadBitmap;
    }
    LogoBitmap picture;
    if (!ReadLogoBitmap(*bmp, picture)) return LogoResult::kBadBitmap;

    const std::int32_t width = picture.width;
    const std::int32_t height = picture.height;
    const std::size_t sourceBytes = (static_cast<std::size_t>(width) + 7) / 8;
    const std::size_t stride = Stride(width);
    const auto rowBytes = static_cast<std::size_t>(gnLogoRowBytes);
    const std::size_t taken = std::min(sourceBytes, rowBytes);
    const std::int32_t rows = std::min(height, gnLogoHeight);
    // The top rows of the picture make the logo: the bottom ones beyond it are skipped.
    std::size_t at = picture.pixels + stride * static_cast<std::size_t>(height - rows);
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
            // 1 where the pixel prints; nothing beyond the picture's width.
            std::uint8_t b = 0;
            if (x <= taken) {
                const auto source = static_cast<std::uint8_t>((*bmp)[at + x - 1]);
                b = static_cast<std::uint8_t>((picture.onePrints ? source : 0) | (picture.zeroPrints ? ~source : 0));
            }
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
