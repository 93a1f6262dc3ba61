// The two advertising lines of a VEK register and their file VEKAdvertise.txt.
//
// The register folder keeps the lines in an INI file with one section per line,
// "Riga(0)" and "Riga(1)", each with the keys Modo, TimeoutRolling,
// TimeoutBlinking, RepetitionRolling, RepetitionBlinking (decimal numbers),
// MessageRolling and MessageBlinking (the texts as held). Writes go through the
// profile functions, so other keys and sections in the file stay.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace corvadet {

struct AdvertiseLine {
    std::uint8_t Modo = 0;
    std::uint8_t TimeoutRolling = 0;
    std::uint8_t TimeoutBlinking = 0;
    std::uint8_t RepetitionRolling = 0;
    std::uint8_t RepetitionBlinking = 0;
    std::string MessageRolling;
    std::string MessageBlinking;

    bool operator==(const AdvertiseLine&) const = default;
};

inline constexpr int kAdvertiseLines = 2;

// The live copy: filled from the file, by the advertising window and by the
// advertising receiver; the register's requests are answered from it.
inline std::array<AdvertiseLine, kAdvertiseLines> gaAdvertise{};
// The advertising window's copy for change detection.
inline std::array<AdvertiseLine, kAdvertiseLines> gaAdvertiseSaved{};

// Both arrays back to empty lines.
void ResetAdvertise();

// gCassaDir \ VEKAdvertise.txt.
std::filesystem::path AdvertiseFile();

// Writes both lines of gaAdvertise to the working register's VEKAdvertise.txt,
// in one replacement of the file. False when the file could not be written (it
// is then left as it was).
[[nodiscard]] bool SaveAdvertise();

// Writes the default lines (every number 0, both messages empty) to the working
// register's VEKAdvertise.txt. False when the file could not be written.
[[nodiscard]] bool CreateAdvertise();

// Reads both lines of the working register's VEKAdvertise.txt into gaAdvertise.
// A missing or empty key reads as 0 or the empty text; a Modo outside 0..4 and a
// number that is not a whole number 0..255 read as 0.
void LoadAdvertise();

}  // namespace corvadet
