// A bitmap file as the logo window's user picks it: 1 bit a pixel, bottom row
// first, every row padded to 4 bytes.
#pragma once

#include <cstdint>
#include <string>

namespace corvadet::test {

// `width` x `height` pixels, every pixel byte `pixels`; the last `topRow`
// bytes given replace the start of the picture's top row (the file's last).
inline std::string MonoBitmap(int width, int height, std::uint8_t pixels, const std::string& topRow = "") {
    const int stride = ((width + 7) / 8 + 3) / 4 * 4;
    std::string bytes(62, '\0');
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(62 + stride * height));
    put(10, 62);
    put(14, 40);
    put(18, static_cast<std::uint32_t>(width));
    put(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 1;
    put(58, 0xFFFFFF);
    bytes += std::string(static_cast<std::size_t>(stride * height), static_cast<char>(pixels));
    bytes.replace(bytes.size() - static_cast<std::size_t>(stride), topRow.size(), topRow);
    return bytes;
}

}  // namespace corvadet::test
