// Fuzz target for the logo conversion: whatever file a user picks as the logo
// bitmap, the conversion ends, touches no memory it does not own, and either
// refuses the file with the register folder's logo pair left as it was, or
// leaves a new pair that holds the same rows in two orders: Bitmap.bin top
// row first, Bitmap.bxx bottom row first, each row as wide as the model's
// logo, no more rows than the model's logo has.
//
// Input: byte 0 picks the model (bits 0-1); the rest is the bitmap file.
#include "fuzz_support.h"

#include "core/configlevel.h"
#include "core/globals.h"
#include "store/logo.h"

#include <array>

namespace {

using namespace corvadet;
using fuzz::Require;

// The three logo sizes: 288 x 144, 576 x 187 and 432 x 187.
constexpr std::array<int, 4> kModels = {3, 14, 107, 9};

const std::string kOldBin = "old Bitmap.bin";
const std::string kOldWork = "old Bitmap.bxx";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::UseQuietHost();
    gCassaDir = fuzz::ScratchDir();
    gstrIconBmpFile = fuzz::ScratchDir() / "logo.bmp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ResetConfigLevel();
    ConfigLevel::Instance().InitOffLine(kModels[data[0] & 3], "Z020036");
    SetLogoGeometry();
    fuzz::WriteBytes(gstrIconBmpFile, fuzz::AsText(data + 1, size - 1));
    fuzz::WriteBytes(gstrLogoBinFile, kOldBin);
    fuzz::WriteBytes(LogoWorkFile(), kOldWork);

    const LogoResult result = ConvertLogoBmp();
    const std::string bin = fuzz::ReadBytes(gstrLogoBinFile);
    const std::string work = fuzz::ReadBytes(LogoWorkFile());
    Require(result != LogoResult::kWriteFailed, "a writable folder takes the logo pair");
    if (result == LogoResult::kBadBitmap) {
        Require(bin == kOldBin && work == kOldWork, "a refused bitmap leaves the old pair");
        return 0;
    }
    const auto rowBytes = static_cast<std::size_t>(gnLogoRowBytes);
    Require(rowBytes == static_cast<std::size_t>(gnLogoWidth) / 8, "a logo row holds its width's pixels");
    Require(bin.size() == work.size(), "both files hold the same bytes");
    Require(bin.size() % rowBytes == 0, "the logo is whole rows");
    const std::size_t rows = bin.size() / rowBytes;
    Require(rows <= static_cast<std::size_t>(gnLogoHeight), "no more rows than the model's logo");
    for (std::size_t r = 0; r < rows; ++r) {
        Require(bin.compare(r * rowBytes, rowBytes, work, (rows - 1 - r) * rowBytes, rowBytes) == 0,
                "the work file holds the logo's rows bottom first");
    }
    return 0;
}
