#include "store/advertise.h"

#include "core/globals.h"
#include "core/text.h"
#include "platform/numparse.h"
#include "platform/profile.h"
#include "store/validation.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace corvadet {

namespace {

std::string SectionOf(int line) { return "Riga(" + std::to_string(line) + ")"; }

void AddLine(std::vector<profile::KeyWrite>& writes, int line, const AdvertiseLine& a) {
    const std::string section = SectionOf(line);
    auto put = [&](const char* key, std::string value) { writes.push_back({section, key, std::move(value)}); };
    put("Modo", std::to_string(a.Modo));
    put("TimeoutRolling", std::to_string(a.TimeoutRolling));
    put("TimeoutBlinking", std::to_string(a.TimeoutBlinking));
    put("RepetitionRolling", std::to_string(a.RepetitionRolling));
    put("RepetitionBlinking", std::to_string(a.RepetitionBlinking));
    // A message goes into the file as it is held, except that a line break (which
    // would end the INI line and let the rest be read as another key or section)
    // becomes a blank.
    put("MessageRolling", BlankLineBreaks(a.MessageRolling));
    put("MessageBlinking", BlankLineBreaks(a.MessageBlinking));
}

bool WriteLines(const std::array<AdvertiseLine, kAdvertiseLines>& lines) {
    std::vector<profile::KeyWrite> writes;
    for (int i = 0; i < kAdvertiseLines; ++i) AddLine(writes, i, lines[i]);
    return profile::WriteStrings(AdvertiseFile(), writes);
}

// A whole number from 0 to hi written as digits (an optional sign and a
// fraction allowed, rounded half to even); nullopt for any other text.
std::optional<int> SmallNumber(std::string_view text, int hi) {
    const std::optional<double> v = WholeTextNumber(text, {});
    if (!v) return std::nullopt;
    const double whole = RoundHalfEven(*v);
    if (whole < 0 || whole > hi) return std::nullopt;
    return static_cast<int>(whole);
}

std::string ValueOf(const std::map<std::string, std::string>& values, const char* key) {
    auto it = values.find(ToUpperAscii(key));
    if (it == values.end()) return {};
    return it->second.substr(0, profile::kDefaultBufferSize - 1);
}

std::uint8_t ByteOf(const std::map<std::string, std::string>& values, const char* key, int hi) {
    return static_cast<std::uint8_t>(SmallNumber(ValueOf(values, key), hi).value_or(0));
}

}  // namespace

void ResetAdvertise() {
    gaAdvertise.fill(AdvertiseLine{});
    gaAdvertiseSaved.fill(AdvertiseLine{});
}

std::filesystem::path AdvertiseFile() { return gCassaDir / "VEKAdvertise.txt"; }

bool SaveAdvertise() { return WriteLines(gaAdvertise); }

bool CreateAdvertise() { return WriteLines({}); }

void LoadAdvertise() {
    for (int i = 0; i < kAdvertiseLines; ++i) {
        const auto values = profile::GetSectionValues(AdvertiseFile(), SectionOf(i));
        AdvertiseLine& a = gaAdvertise[i];
        a.Modo = ByteOf(values, "Modo", 4);
        a.TimeoutRolling = ByteOf(values, "TimeoutRolling", 255);
        a.TimeoutBlinking = ByteOf(values, "TimeoutBlinking", 255);
        a.RepetitionRolling = ByteOf(values, "RepetitionRolling", 255);
        a.RepetitionBlinking = ByteOf(values, "RepetitionBlinking", 255);
        a.MessageRolling = ValueOf(values, "MessageRolling");
        a.MessageBlinking = ValueOf(values, "MessageBlinking");
    }
}

}  // namespace corvadet
