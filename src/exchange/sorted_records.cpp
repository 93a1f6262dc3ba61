#include "exchange/sorted_records.h"

#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace corvadet {

namespace {

// A code as two numbers ordered as the code's bytes compare: its bytes from
// the high end, zeros after them, its length in the last byte (which orders a
// code before a longer one it begins, even one going on with zero bytes). A
// sort of tens of thousands of records then compares numbers, not texts.
class CodeKey {
public:
    explicit CodeKey(std::string_view code) {
        unsigned char b[SortedRecords::kMaxCodeLen + 1] = {};
        const std::size_t n = std::min(code.size(), SortedRecords::kMaxCodeLen);
        std::memcpy(b, code.data(), n);
        b[SortedRecords::kMaxCodeLen] = static_cast<unsigned char>(n);
        high_ = BigEndian(b);
        low_ = BigEndian(b + 8);
    }
    auto operator<=>(const CodeKey&) const = default;

private:
    static std::uint64_t BigEndian(const unsigned char* bytes) {
        std::uint64_t v = 0;
        std::memcpy(&v, bytes, sizeof v);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        return v;
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

}  // namespace

SortedRecords::SortedRecords(std::size_t length, std::size_t codeOffset, std::size_t codeWidth, bool trimmed)
    : length_(length),
      codeOffset_(std::min(codeOffset, length)),
      codeWidth_(std::min({codeWidth, kMaxCodeLen, length - codeOffset_})),
      trimmed_(trimmed) {}

void SortedRecords::Reserve(std::size_t records) { bytes_.reserve(records * length_); }

void SortedRecords::Add(std::string_view record) {
    record = record.substr(0, length_);
    bytes_ += record;
    bytes_.append(length_ - record.size(), ' ');
}

std::string_view SortedRecords::Record(std::size_t i) const {
    return std::string_view(bytes_).substr(i * length_, length_);
}

std::string_view SortedRecords::Code(std::string_view record) const {
    const std::string_view code = record.substr(codeOffset_, codeWidth_);
    return trimmed_ ? TrimView(code) : code;
}

bool SortedRecords::WriteTo(platform::AtomicFileWriter& out) const {
    const std::size_t count = length_ == 0 ? 0 : bytes_.size() / length_;
    // The index breaks ties between equal codes: the order added.
    std::vector<std::pair<CodeKey, std::size_t>> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) order.emplace_back(CodeKey(Code(Record(i))), i);
    std::sort(order.begin(), order.end());

    // A write call for every record would cost more than the sort.
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::string piece;
    piece.reserve(kPiece + length_);
    for (const auto& entry : order) {
        piece += Record(entry.second);
        if (piece.size() >= kPiece) {
            if (!out.Write(piece)) return false;
            piece.clear();
        }
    }
    return out.Write(piece);
}

}  // namespace corvadet
