// The blocks of the README: every run of lines indented by four blanks, without
// the indent. A block that begins with a mark ("# --- shop: install ---") is a
// script some test runs; every other block is a file's content or a line a
// test checks on its own.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvadet::test {

using Block = std::vector<std::string>;
using Blocks = std::vector<Block>;

inline Blocks ReadmeBlocks(const std::string& readme) {
    Blocks blocks;
    bool inside = false;
    std::istringstream in(readme);
    for (std::string line; std::getline(in, line);) {
        const bool code = line.starts_with("    ");
        if (code && !inside) blocks.push_back({});
        if (code) blocks.back().push_back(line.substr(4));
        inside = code;
    }
    return blocks;
}

// The block whose first line is `mark`, without it; empty when there is none.
inline Block MarkedBlock(const Blocks& blocks, std::string_view mark) {
    for (const Block& b : blocks) {
        if (b.front() == mark) return Block(b.begin() + 1, b.end());
    }
    return {};
}

}  // namespace corvadet::test
