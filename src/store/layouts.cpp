/*
 * Turns the field descriptions of a RecordLayout into byte positions and moves values into and out
 * of fixed-width records through them. Access to one field goes through TableRecord::Position,
 * while whole-record work (FormatRecord, FillRecord) walks the flat slots that LeafSlots expands
 * from arrays and nested records. PlaceField decides how a value fills its width or refuses it,
 * and both SetAligned and FillRecord rely on that answer before they change the record. A
 * TableRecord keeps only a pointer to its layout, so the layout must outlive it, and its byte
 * string stays at the layout's length.
 */
#include "store/layouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text.h"
#include "platform/numparse.h"

namespace corvadet {

// The empty test comes first because back() on an empty span is undefined.
bool RecordLayout::HasLineEnd() const { return !fields.empty() && fields.back().align == FieldAlign::kLineEnd; }

// The nested length is compared with the width of one element, not of the whole array; the
// recursion then applies the same test to deeper levels.
bool NestedFit(const RecordLayout& layout) {
    for (const FieldSpec& f : layout.fields) {
        if ((f.align == FieldAlign::kNested) != (f.nested != nullptr)) return false;
        if (f.nested != nullptr && (f.nested->length != f.width || !NestedFit(*f.nested))) return false;
    }
    return true;
}

namespace {

void AppendSlots(const RecordLayout& layout, std::size_t base, const std::string& prefix, bool withLineEnd,
                 std::vector<FieldSlot>& out) {
    for (const FieldSpec& f : layout.fields) {
        // The flag is handed down the recursion, so line ends inside nested records are left out
        // as well.
        if (f.align == FieldAlign::kLineEnd && !withLineEnd) continue;
        for (std::uint16_t e = 0; e < f.count; ++e) {
            std::string name = prefix + std::string(f.name);
            if (f.count > 1) name += "(" + std::to_string(e + 1) + ")";
            // With base 100, field offset 10 and width 4, the second element (e = 1) lies at 100 +
            // 10 + 4 = 114.
            std::size_t offset = base + f.offset + static_cast<std::size_t>(e) * f.width;
            // A nested field yields no slot of its own, only those of its parts, with the
            // element's offset as their new base.
            if (f.align == FieldAlign::kNested && f.nested != nullptr) {
                AppendSlots(*f.nested, offset, name + ".", withLineEnd, out);
            } else {
                out.push_back({name, static_cast<std::uint16_t>(offset), f.width, f.align});
            }
        }
    }
}

}  // namespace

std::vector<FieldSlot> LeafSlots(const RecordLayout& layout, bool withLineEnd) {
    std::vector<FieldSlot> out;
    AppendSlots(layout, 0, "", withLineEnd, out);
    return out;
}

namespace {

// `value` zero-filled to `width`, a negative one behind its sign; nothing when it
// needs more characters.
std::optional<std::string> NumberField(std::int64_t value, std::size_t width) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest 64-bit
    // value, where -value would overflow.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // One place is kept for the sign: -42 in width 5 has room 4 and becomes "-0042". The min keeps
    // a width of 0 from wrapping around.
    const std::size_t room = negative ? width - std::min<std::size_t>(width, 1) : width;
    if (digits.size() > room) return std::nullopt;
    digits.insert(0, room - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::optional<std::string> PlaceField(std::string_view value, std::size_t width, FieldAlign align) {
    switch (align) {
        case FieldAlign::kCode: {
            // Trimming comes before the length test, so surrounding blanks never make a code too
            // wide.
            std::string code = Trim(value);
            if (code.size() > width) return std::nullopt;
            return std::string(width - code.size(), ' ') + code;
        }
        case FieldAlign::kNumber: {
            // Halves go to the even neighbour: 2.5 is stored as 2, 3.5 as 4.
            const double v = RoundHalfEven(Val(value));
            // Beyond 64 bits no field of a table record could hold it.
            if (!(std::abs(v) < 9.2e18)) return std::nullopt;
            // The cast is defined only because the range test has passed; written as a negation,
            // that test would turn away a NaN too.
            return NumberField(static_cast<std::int64_t>(v), width);
        }
        case FieldAlign::kLineEnd:
            // The value passed in is ignored here.
            return PadRight(kCrLf, width);
        case FieldAlign::kText:
        case FieldAlign::kNested:
            break;
    }
    // Text and nested records never fail; what exceeds the width is cut.
    return PadRight(value, width);
}

TableRecord::TableRecord(const RecordLayout& layout) : layout_(&layout), bytes_(layout.length, ' ') { SetLineEnd(); }

TableRecord::TableRecord(const RecordLayout& layout, std::string_view bytes) : layout_(&layout) { Assign(bytes); }

// The line end is taken from the bytes as they are; a caller that needs CR LF there calls
// SetLineEnd afterwards.
void TableRecord::Assign(std::string_view bytes) { bytes_ = PadRight(bytes, layout_->length); }

// A width of 0 is the sign of an invalid field or element; the returned 0 alone proves nothing,
// since it is also the first field's offset.
std::size_t TableRecord::Position(int field, int element, std::size_t& width) const {
    width = 0;
    if (field < 0 || static_cast<std::size_t>(field) >= layout_->fields.size()) return 0;
    const FieldSpec& f = layout_->fields[static_cast<std::size_t>(field)];
    if (element < 0 || element >= f.count) return 0;
    width = f.width;
    return f.offset + static_cast<std::size_t>(element) * f.width;
}

// An invalid field or element gives an empty view. The view points into bytes_, so it must not be
// kept across a change of the record.
std::string_view TableRecord::Slice(int field, int element) const {
    std::size_t width = 0;
    std::size_t pos = Position(field, element, width);
    return std::string_view(bytes_).substr(pos, width);
}

std::string_view TableRecord::Get(int field, int element) const { return Slice(field, element); }

std::string TableRecord::GetTrimmed(int field, int element) const { return Trim(Slice(field, element)); }

double TableRecord::Value(int field, int element) const { return Val(Slice(field, element)); }

void TableRecord::Set(int field, std::string_view text, int element) {
    std::size_t width = 0;
    std::size_t pos = Position(field, element, width);
    // The copy below writes through a raw pointer, so the bounds have to be settled here.
    if (width == 0 || pos + width > bytes_.size()) return;
    // In place: a record is set field by field for every line of a table. The
    // text may be a field of this very record, hence memmove.
    const std::size_t n = std::min(text.size(), width);
    char* at = bytes_.data() + pos;
    if (n > 0) std::memmove(at, text.data(), n);
    std::fill(at + n, at + width, ' ');
}

bool TableRecord::SetAligned(int field, std::string_view value, int element) {
    std::size_t width = 0;
    std::size_t pos = Position(field, element, width);
    if (width == 0) return false;
    // The placed text is a separate string, so `value` may be a view into this same record.
    const std::optional<std::string> placed =
        PlaceField(value, width, layout_->fields[static_cast<std::size_t>(field)].align);
    if (!placed) return false;
    bytes_.replace(pos, width, *placed);
    return true;
}

// The field's alignment is not consulted: the number is zero-filled whatever the field's kind.
bool TableRecord::SetNumber(int field, std::int64_t value, int element) {
    std::size_t width = 0;
    std::size_t pos = Position(field, element, width);
    const std::optional<std::string> placed = NumberField(value, width);
    if (width == 0 || !placed) return false;
    bytes_.replace(pos, width, *placed);
    return true;
}

void TableRecord::SetLineEnd() {
    if (layout_->HasLineEnd()) Set(static_cast<int>(layout_->fields.size()) - 1, kCrLf);
}

std::string FormatRecord(const TableRecord& rec, char sep) {
    std::string out;
    bool first = true;
    for (const FieldSlot& slot : LeafSlots(rec.Layout())) {
        // A flag rather than a test for empty output, because a blank first field adds nothing yet
        // still needs its separator: blank, then "A", gives ":A".
        if (!first) out += sep;
        first = false;
        out += Trim(std::string_view(rec.Bytes()).substr(slot.offset, slot.width));
    }
    return out;
}

// Empty parts are kept so that values stay in step with the slots: "a::b" gives "a", "" and "b",
// and an empty text gives one empty part.
std::vector<std::string> SplitFormatted(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

FillResult FillRecord(TableRecord& rec, const std::vector<std::string>& values, std::string* unfit) {
    std::vector<FieldSlot> slots = LeafSlots(rec.Layout());
    if (values.size() < slots.size()) return FillResult::kTooFewValues;
    // Work goes on in a copy, so a value refused halfway leaves `rec` untouched.
    std::string bytes = rec.Bytes();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::optional<std::string> placed = PlaceField(values[i], slots[i].width, slots[i].align);
        if (!placed) {
            if (unfit) *unfit = slots[i].name;
            return FillResult::kDoesNotFit;
        }
        // The placed text is exactly as wide as its slot, so the offsets of later slots stay
        // valid.
        bytes.replace(slots[i].offset, slots[i].width, *placed);
    }
    rec.Assign(bytes);
    // The slots leave out the line end, so it is written separately, after Assign has replaced the
    // bytes.
    rec.SetLineEnd();
    return FillResult::kFilled;
}

}  // namespace corvadet
