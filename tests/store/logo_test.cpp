// The logo converter over bitmaps made here: the sizes each model's logo takes,
// the rows and bytes it keeps and drops, and the bitmaps it refuses.
#include "store/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store_fixture.h"

namespace corvadet::test {
namespace {

constexpr int kPelva31 = 3;
constexpr int kKorvane = 9;
constexpr int kBrandolet = 12;

void PutLe(std::string& bytes, std::size_t at, std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A bitmap file as a paint program writes a 1-bit one; `pixel`(row from the
// bottom, byte of the row) gives each pixel byte, the row's fill bytes are
// `fill`. The palette follows the information header of `infoSize` bytes and
// the pixels follow the palette unless `offset` says otherwise. The header
// fields can be bent for the refusals.
struct Bmp {
    std::int32_t width = 8;
    std::int32_t height = 1;
    std::function<std::uint8_t(int row, int byte)> pixel = [](int, int) { return 0xFF; };
    std::uint8_t fill = 0x00;
    std::uint32_t infoSize = 40;
    std::uint16_t bits = 1;
    std::uint32_t offset = 0;  // 0: right after the palette
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;
    std::uint32_t palette[2] = {0x000000, 0xFFFFFF};  // 0xRRGGBB: black, white
    std::size_t cut = 0;  // bytes missing at the end

    std::string Bytes() const {
        const int rowBytes = (width + 7) / 8;
        const int stride = (rowBytes + 3) / 4 * 4;
        const int rows = height < 0 ? -height : height;
        const std::uint32_t paletteAt = 14 + infoSize;
        const std::uint32_t pixels = offset != 0 ? offset : paletteAt + 8;
        std::string bytes(std::max(pixels, paletteAt + 8), '\0');
        bytes[0] = 'B';
        bytes[1] = 'M';
        PutLe(bytes, 10, pixels, 4);
        PutLe(bytes, 14, infoSize, 4);
        PutLe(bytes, 18, static_cast<std::uint32_t>(width), 4);
        PutLe(bytes, 22, static_cast<std::uint32_t>(height), 4);
        PutLe(bytes, 26, 1, 2);
        PutLe(bytes, 28, bits, 2);
        PutLe(bytes, 30, compression, 4);
        PutLe(bytes, 46, colours, 4);
        PutLe(bytes, paletteAt, palette[0], 4);
        PutLe(bytes, paletteAt + 4, palette[1], 4);
        bytes.resize(pixels);
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < stride; ++x) bytes.push_back(static_cast<char>(x < rowBytes ? pixel(r, x) : fill));
        }
        PutLe(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
        return bytes.substr(0, bytes.size() - cut);
    }
};

std::string Repeat(std::uint8_t byte, std::size_t n) { return std::string(n, static_cast<char>(byte)); }

class LogoTest : public StoreTest {
protected:
    LogoResult Convert(int model, const Bmp& bmp) {
        SelectModel(model);
        Write("pick.bmp", bmp.Bytes());
        gstrIconBmpFile = dir / "pick.bmp";
        SetLogoGeometry();
        return ConvertLogoBmp();
    }
    std::string Bin() const { return Read("Bitmap.bin"); }
    std::string Work() const { return Read("Bitmap.bxx"); }
};

TEST_F(LogoTest, GeometryFollowsTheModel) {
    struct Case {
        int model;
        int width, height, rowBytes;
    } cases[] = {{kPelva31, 288, 144, 36}, {kKorvane, 288, 144, 36}, {kTaluri80, 576, 187, 72}, {kBrandolet, 432, 187, 54},
                 {kVekNexa, 432, 187, 54}};
    for (const Case& c : cases) {
        SelectModel(c.model);
        SetLogoGeometry();
        EXPECT_EQ(gnLogoWidth, c.width) << c.model;
        EXPECT_EQ(gnLogoHeight, c.height) << c.model;
        EXPECT_EQ(gnLogoRowBytes, c.rowBytes) << c.model;
        EXPECT_EQ(gstrLogoBinFile, dir / "Bitmap.bin");
    }
}

TEST_F(LogoTest, BinStrToLongTakesTheLowByteFirst) {
    EXPECT_EQ(BinStrToLong(std::string("\x34\x12\x99", 3), 2), 0x1234);
    EXPECT_EQ(BinStrToLong(std::string("\xFF\xFF", 2), 2), 65535);
    EXPECT_EQ(BinStrToLong(std::string("\x01\x00\x00\x01", 4), 4), 0x01000001);
}

// The picture's top row (the file's last) becomes the logo's first: 0x0F keeps
// its four left pixels (bits 0 to 3), a white row gives zeros.
TEST_F(LogoTest, FullSizeLogoReadsTheLastRowFirst) {
    Bmp bmp{.width = 288, .height = 144, .pixel = [](int row, int byte) -> std::uint8_t {
                if (row != 143) return 0xFF;
                return byte == 0 ? 0x7F : byte == 1 ? 0xFE : 0x0F;
            }};
    ASSERT_EQ(Convert(kPelva31, bmp), LogoResult::kOk);
    const std::string bin = Bin();
    ASSERT_EQ(bin.size(), 5184u);
    EXPECT_EQ(bin.substr(0, 3), std::string("\x01\x80\x0F", 3));
    EXPECT_EQ(bin.substr(2, 34), Repeat(0x0F, 34));
    EXPECT_EQ(bin.substr(36), Repeat(0, 5184 - 36));
    EXPECT_EQ(gstrLogoBinFile, dir / "Bitmap.bin");
}

TEST_F(LogoTest, SizesPaddingAndCuts) {
    struct Case {
        const char* what;
        int model;
        Bmp bmp;
        std::string firstRow;  // the logo's top row
        std::size_t size;
    };
    const Case cases[] = {
        // 432 x 187, stride 56: the two fill bytes (black if read) are skipped.
        {"fill skipped", kBrandolet, Bmp{.width = 432, .height = 187, .fill = 0x00}, Repeat(0, 54), 10098},
        // 600 x 200 on a 576 logo: the 13 bottom rows (black) are skipped, so
        // reading starts at 62 + 76 x 13 = 1050; the right 24 pixels (black) drop.
        {"wide and tall", kTaluri80,
         Bmp{.width = 600, .height = 200, .pixel = [](int row, int byte) -> std::uint8_t {
                 return row < 13 || byte >= 72 ? 0x00 : 0xFF;
             }},
         Repeat(0, 72), 13464},
        // 200 x 100 black on a 288 x 144 logo: 25 bytes of black, 11 of nothing, 100 rows.
        {"narrow and short", kKorvane, Bmp{.width = 200, .height = 100, .pixel = [](int, int) { return 0x00; }},
         Repeat(0xFF, 25) + Repeat(0, 11), 3600},
        // Width 300: the 38th byte keeps its first 4 pixels (mask 240), then 16 bytes of 0.
        {"part byte", kBrandolet, Bmp{.width = 300, .height = 2, .pixel = [](int, int) { return 0x00; }, .fill = 0x00},
         Repeat(0xFF, 37) + "\x0F" + Repeat(0, 16), 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Convert(c.model, c.bmp), LogoResult::kOk);
        const std::string bin = Bin();
        ASSERT_EQ(bin.size(), c.size);
        EXPECT_EQ(bin.substr(0, c.firstRow.size()), c.firstRow);
        // Every row alike: the last as the first.
        EXPECT_EQ(bin.substr(bin.size() - c.firstRow.size()), c.firstRow);
        EXPECT_EQ(Work().size(), c.size);
    }
}

TEST_F(LogoTest, WorkFileHoldsTheBottomRowFirst) {
    Bmp bmp{.width = 288, .height = 2, .pixel = [](int row, int) -> std::uint8_t { return row == 0 ? 0x7F : 0xFE; }};
    ASSERT_EQ(Convert(kPelva31, bmp), LogoResult::kOk);
    EXPECT_EQ(Bin(), Repeat(0x80, 36) + Repeat(0x01, 36));
    EXPECT_EQ(Work(), Repeat(0x01, 36) + Repeat(0x80, 36));
}

// The longer information headers paint programs write (their first 40 bytes
// the short header's fields), with the pixels where the file header says, and
// a palette listing white first: the same logo as the short header's with
// black first. Top row: black, white, the pattern 0x0F in black.
TEST_F(LogoTest, LongerHeadersAndAWhiteFirstPaletteGiveTheSameLogo) {
    const auto picture = [](bool whiteFirst) {
        return [whiteFirst](int row, int byte) -> std::uint8_t {
            std::uint8_t black = 0xFF;  // the bits of the black pixels
            if (row == 3) black = byte == 0 ? 0xFF : byte == 1 ? 0x00 : 0xF0;
            return whiteFirst ? black : static_cast<std::uint8_t>(~black);
        };
    };
    // The three rows below all black.
    const std::string expected = "\xFF" + Repeat(0x00, 1) + Repeat(0x0F, 34) + Repeat(0xFF, 3 * 36);
    const struct {
        const char* what;
        Bmp bmp;
    } cases[] = {
        {"40-byte header", Bmp{.width = 288, .height = 4, .pixel = picture(false)}},
        {"108-byte header", Bmp{.width = 288, .height = 4, .pixel = picture(false), .infoSize = 108}},
        {"124-byte header, pixels after a gap",
         Bmp{.width = 288, .height = 4, .pixel = picture(false), .infoSize = 124, .offset = 200, .colours = 2}},
        {"white first", Bmp{.width = 288, .height = 4, .pixel = picture(true), .palette = {0xFFFFFF, 0x000000}}},
        {"white first, 124-byte header",
         Bmp{.width = 288, .height = 4, .pixel = picture(true), .infoSize = 124, .palette = {0xFFFFFF, 0x102030}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Convert(kPelva31, c.bmp), LogoResult::kOk);
        EXPECT_EQ(Bin(), expected);
        EXPECT_EQ(LastLogoRefusal().reason, LogoRefusal::kNone);
    }
}

// A bitmap the converter would misread is refused, with the reason and the
// value at fault, and the files of the last conversion stay as they were.
TEST_F(LogoTest, RefusedBitmapsLeaveBothFilesAndSayWhy) {
    struct Case {
        const char* what;
        Bmp bmp;
        LogoRefusal reason;
        std::int64_t value, value2;
    };
    const Case cases[] = {
        {"24 bits a pixel", Bmp{.width = 288, .height = 4, .bits = 24}, LogoRefusal::kBitsPerPixel, 24, 0},
        {"compressed", Bmp{.width = 288, .height = 4, .compression = 1}, LogoRefusal::kCompression, 1, 0},
        {"64-byte header", Bmp{.width = 288, .height = 4, .infoSize = 64}, LogoRefusal::kHeaderSize, 64, 0},
        {"rows top down", Bmp{.width = 288, .height = -4}, LogoRefusal::kSize, 288, -4},
        {"no width", Bmp{.width = 0, .height = 4}, LogoRefusal::kSize, 0, 4},
        {"four colours", Bmp{.width = 288, .height = 4, .colours = 4}, LogoRefusal::kPalette, 4, 0},
        {"pixels over the palette", Bmp{.width = 288, .height = 4, .offset = 58}, LogoRefusal::kPixelOffset, 58, 0},
        {"truncated", Bmp{.width = 288, .height = 4, .cut = 3}, LogoRefusal::kTooShort, 3, 0},
    };
    Write("Bitmap.bin", "old bin");
    Write("Bitmap.bxx", "old bxx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert(kPelva31, c.bmp), LogoResult::kBadBitmap);
        EXPECT_EQ(LastLogoRefusal().reason, c.reason);
        EXPECT_EQ(LastLogoRefusal().value, c.value);
        EXPECT_EQ(LastLogoRefusal().value2, c.value2);
        EXPECT_EQ(Bin(), "old bin");
        EXPECT_EQ(Work(), "old bxx");
    }
    Write("pick.bmp", "GIF89a");
    EXPECT_EQ(ConvertLogoBmp(), LogoResult::kBadBitmap);
    EXPECT_EQ(LastLogoRefusal().reason, LogoRefusal::kNotBmp);
    gstrIconBmpFile = dir / "missing.bmp";
    SetLogoGeometry();
    EXPECT_EQ(ConvertLogoBmp(), LogoResult::kBadBitmap);
    EXPECT_EQ(LastLogoRefusal().reason, LogoRefusal::kUnreadable);
    EXPECT_EQ(Bin(), "old bin");
}

TEST_F(LogoTest, ALogoThatCannotBeWrittenLeavesTheOldPair) {
    Write("Bitmap.bxx", "old bxx");
    std::filesystem::create_directory(dir / "Bitmap.bin");  // no file can take its place
    EXPECT_EQ(Convert(kPelva31, Bmp{.width = 288, .height = 144}), LogoResult::kWriteFailed);
    EXPECT_EQ(Work(), "old bxx");
}

}  // namespace
}  // namespace corvadet::test
