// A byte string written as its codes, for frames and control bytes.
#pragma once

#include <initializer_list>
#include <string>

namespace corvadet::test {

inline std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

}  // namespace corvadet::test
