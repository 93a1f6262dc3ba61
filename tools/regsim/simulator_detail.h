// Helpers shared by the simulator's source files; not part of its API.
#pragma once

#include <chrono>

namespace corvadet::regsim::detail {

inline std::chrono::milliseconds Ms(int ms) { return std::chrono::milliseconds(ms); }

}  // namespace corvadet::regsim::detail
