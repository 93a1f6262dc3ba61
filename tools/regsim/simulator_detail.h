// Helpers shared by the simulator's source files; not part of its API.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace corvadet::regsim::detail {

inline std::chrono::milliseconds Ms(int ms) { return std::chrono::milliseconds(ms); }

// Byte i of a message as 0 to 255.
inline unsigned Byte(const std::string& raw, std::size_t i) { return static_cast<unsigned char>(raw[i]); }

}  // namespace corvadet::regsim::detail
