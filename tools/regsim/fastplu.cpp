#include "regsim/fastplu.h"

#include <cstdint>
#include <string>

namespace corvadet::regsim {

namespace {

// Reads the fields of a record one after another.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::string Number(std::size_t width) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        }
        at_ += width;
        return std::to_string(value);
    }
    // A text up to its first NUL.
    std::string Text(std::size_t width) {
        std::string_view text = bytes_.substr(at_, width);
        at_ += width;
        return std::string(text.substr(0, text.find('\0')));
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A numeric code without its leading "0"s; a code of letters as it is.
std::string Code(std::string text) {
    if (text.find_first_not_of("0123456789") != std::string::npos) return text;
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

}  // namespace

std::optional<Record> FastPluItem(std::string_view bytes) {
    // Everything but the code and Ea and Eb: A, B, the description, G, D, E, F and H.
    constexpr std::size_t kOtherFields = 4 + 1 + 30 + 1 + 1 + 2 + 4 + 1;
    std::size_t codeLength = 0;
    bool extended = false;
    for (const std::size_t code : {12u, 13u}) {
        for (const bool ea : {false, true}) {
            if (bytes.size() == code + kOtherFields + (ea ? 4 : 0)) {
                codeLength = code;
                extended = ea;
            }
        }
    }
    if (codeLength == 0) return std::nullopt;
    Reader r(bytes);
    Record item;
    item.emplace_back("code", Code(r.Text(codeLength)));
    item.emplace_back("A", r.Number(4));
    item.emplace_back("B", r.Number(1));
    item.emplace_back("C", r.Text(30));
    const std::string g = r.Number(1);
    const std::string d = r.Number(1);
    const std::string e = r.Number(2);
    std::string ea, eb;
    if (extended) {
        ea = r.Number(2);
        eb = r.Number(2);
    }
    const std::string f = r.Number(4);
    const std::string h = r.Number(1);
    item.emplace_back("D", d);
    item.emplace_back("E", e);
    item.emplace_back("F", f);
    item.emplace_back("G", g);
    item.emplace_back("H", h);
    if (extended) {
        item.emplace_back("Ea", ea);
        item.emplace_back("Eb", eb);
    }
    return item;
}

}  // namespace corvadet::regsim
