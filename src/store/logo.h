// The logo: a monochrome bitmap turned into the register's logo file.
//
// The register takes its logo as rows of bytes, top row first, 8 pixels a byte
// with the leftmost pixel in bit 0 and 1 for black; the user gives a 1-bit
// Windows bitmap (bottom row first, leftmost pixel in the high bit), whose
// two palette entries say which bit value is the dark one: black prints black
// whichever entry comes first. Its information header may be the short one of
// 40 bytes or a longer one of 108 or 124 (whose first 40 bytes are the same
// fields), as paint programs write them. The size of the logo depends on the
// model.
//
// The converter writes two files in the register folder: Bitmap.bin, which the
// icon send streams to the registers, and Bitmap.bxx, the same bytes in the
// order they were made (bottom row first). A bitmap it cannot read as it
// expects is refused before anything is written, so a bad pick never leaves a
// logo half converted; both files are written beside and renamed in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet {

// The logo's geometry for the working register's model.
inline std::int32_t gnLogoWidth = 0;     // pixels
inline std::int32_t gnLogoHeight = 0;    // rows
inline std::int32_t gnLogoRowBytes = 0;  // bytes a row
// The bitmap the next conversion reads.
inline std::filesystem::path gstrLogoBmpSource;

enum class LogoResult {
    kOk,
    kBadBitmap,    // missing, unreadable, or not a 1-bit uncompressed bottom-up bitmap (LastLogoRefusal says why)
    kWriteFailed,  // Bitmap.bxx or Bitmap.bin could not be written
};

// Why the last conversion refused its bitmap, with the value at fault.
enum class LogoRefusal {
    kNone,
    kUnreadable,    // missing or unreadable
    kNotBmp,        // no "BM" at its start
    kHeaderSize,    // value: the information header's length
    kBitsPerPixel,  // value: its bits per pixel
    kCompression,   // value: its compression method
    kSize,          // value: width, value2: height (below 1, above 65535, or rows top down)
    kPalette,       // value: the colours its palette lists
    kPixelOffset,   // value: where its pixels start, inside its header and palette
    kTooShort,      // value: the bytes missing at its end
};
struct LogoRefusalInfo {
    LogoRefusal reason = LogoRefusal::kNone;
    std::int64_t value = 0;
    std::int64_t value2 = 0;
};
const LogoRefusalInfo& LastLogoRefusal();

// The geometry from the model (ConfigLevel CashType), gstrIconBmpFile as the
// source, gstrLogoBinFile as the folder's Bitmap.bin. Runs before each
// conversion: the model may have changed.
void SetLogoGeometry();

// Converts the source bitmap into Bitmap.bin and Bitmap.bxx. Unless kOk,
// neither file was touched. Progress goes to the navigator's bar.
[[nodiscard]] LogoResult ConvertLogoBmp();

// The first n bytes of `text` as a number, least significant byte first.
std::int32_t BinStrToLong(std::string_view text, int n);

// The working register's Bitmap.bxx.
std::filesystem::path LogoWorkFile();

// Puts the pair in place: `work` as Bitmap.bxx and `bin` as gstrLogoBinFile,
// both or neither. False leaves the old pair (a kill between the two renames
// leaves at most a new Bitmap.bxx beside the old Bitmap.bin).
[[nodiscard]] bool WriteLogoPair(const std::string& work, const std::string& bin);

}  // namespace corvadet
