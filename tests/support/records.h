// Table records as the register folder's files hold them, written out field by
// field for the tests that compare files byte for byte.
#pragma once

#include <string>

namespace corvadet::test {

// `text` cut to `width`, blank-filled on the right or (Right) on the left.
inline std::string Field(const std::string& text, std::size_t width) {
    const std::string cut = text.substr(0, width);
    return cut + std::string(width - cut.size(), ' ');
}
inline std::string RightField(const std::string& text, std::size_t width) {
    const std::string cut = text.substr(0, width);
    return std::string(width - cut.size(), ' ') + cut;
}

// `n` as the four digits of a department number ("0007").
inline std::string Number4(int n) {
    std::string s = std::to_string(n);
    return std::string(4 - s.size(), '0') + s;
}

// A department record of Reparti.txt (89 bytes): number (4), description
// (30), P121A and P121B (3 each), P123, P122, P124 (8 each), P125 "1", P130
// (2), P126 (4), P132 (2), P127, P128 (3 each), P129 (8), CR LF.
inline std::string Dept(const std::string& number, const std::string& desc) {
    return number + Field(desc, 30) + "000" + "000" + "00000000" + "00000000" +
           "00000000" + "1" + "00" + "0000" + "00" + "000" + "000" + "00000000\r\n";
}

// A PLU record of PLU.txt (89 bytes): the code right-aligned in 13, then A 9,
// B 3, C 30 (the description), D 4, E 5, F 9, G 1, H 3, Ea 5, Eb 5, CR LF.
inline std::string Item(const std::string& code, const std::string& desc = "Item") {
    return RightField(code, 13) + "000000100" + "001" + Field(desc, 30) + "0000" + "00000" + "000000000" + "9" + "000" + "00000" + "00000" + "\r\n";
}

}  // namespace corvadet::test
