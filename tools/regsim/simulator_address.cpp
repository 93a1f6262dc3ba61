// Which register on the line a message is for: the registers' indices, their
// address bytes on RS-485, and the register a message's address picks.
#include "regsim/simulator.h"

#include <string>

#include "regsim/simulator_detail.h"

namespace corvadet::regsim {
namespace {

constexpr int kLastIndex = 15;  // sixteen registers share a line at most

}  // namespace

using detail::Byte;

std::string Simulator::CheckRegisters() const {
    if (stations_.size() > 1 && !options_.rs485) return "several registers need an RS-485 line";
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        const int index = stations_[i].index;
        if (index < 0 || index > kLastIndex) {
            return "register index " + std::to_string(index) + " is outside 0 to 15";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (stations_[j].index == index) return "register " + std::to_string(index) + " given twice";
        }
    }
    return {};
}

std::optional<int> Simulator::AddressOf(const Station& station) const {
    if (!options_.rs485) return std::nullopt;
    return kFirstAddress + station.index;
}

Simulator::Station* Simulator::StationOf(int registerIndex) {
    for (Station& station : stations_) {
        if (station.index == registerIndex) return &station;
    }
    return nullptr;
}

Simulator::Station* Simulator::StationAt(std::optional<int> address) {
    if (!options_.rs485) return &stations_.front();  // a direct line has one register and no address
    if (!address) return nullptr;
    return StationOf(*address - kFirstAddress);
}

Simulator::Station* Simulator::ControlTarget(const std::string& raw) {
    if (!options_.rs485) return &stations_.front();
    if (raw.size() < 3 || raw[1] != raw[2]) return nullptr;
    return StationAt(static_cast<int>(Byte(raw, 1)));
}

int Simulator::AddressedIndex(const std::string& raw) const {
    if (!options_.rs485) return stations_.front().index;
    if (raw.size() < 2) return kEveryRegister;
    const int index = static_cast<int>(Byte(raw, 1)) - kFirstAddress;
    return index >= 0 && index <= kLastIndex ? index : kEveryRegister;
}

}  // namespace corvadet::regsim
