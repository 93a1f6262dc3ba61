/*
 * Pins down the fixed-width records of the table files: where fields start, how wide they are and
 * how values are fitted into them. Layout tables describe the fields, record classes use them to
 * read and write slices of one byte string, and a nested layout places a smaller record inside a
 * field. The tests go from whole layouts through single values to arrays, nested records and the
 * colon-separated text form. Expected offsets and widths are written out by hand, so a changed
 * layout has to be changed here too.
 */
#include "store/layouts.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

#include "store/records.h"

namespace corvadet {
namespace {

TEST(Layouts, EveryLayoutTilesItsRecordAndEndsInCrLf) {
    // Record lengths of the table files.
    const std::pair<const RecordLayout*, int> lengths[] = {
        {&kRepartoLayout, 89},  {&kRepFidLayout, 156},      {&kSubFidLayout, 152},  {&kCirCliLayout, 12},
        {&kPLULayout, 89},      {&kPLUOldLayout, 78},       {&kDirPLULayout, 18},   {&kModPagLayout, 57},
        {&kTicketAmountLayout, 15}, {&kTestoIconeLayout, 106}, {&kValutaLayout, 27}, {&kRRestoLayout, 6},
        {&kScoMagLayout, 53},   {&kBollinoLayout, 40},      {&kOpeLayout, 58},      {&kOpeOldLayout, 57},
        {&kNumNomeLayout, 34},  {&kFMultLayout, 320},       {&kPrzPesoLayout, 12},  {&kClientGroupLayout, 26},
    };
    for (auto [layout, length] : lengths) {
        SCOPED_TRACE(std::string(layout->name));
        EXPECT_EQ(layout->length, length);
        EXPECT_TRUE(FieldsTile(*layout));
        EXPECT_TRUE(layout->HasLineEnd());
        // The line end takes the last two bytes, so an 89-byte record has it at offset 87. A new
        // record starts as blanks up to there, with the line end already in place.
        EXPECT_EQ(layout->fields.back().offset, length - 2);
        TableRecord blank(*layout);
        EXPECT_EQ(blank.Bytes(), std::string(static_cast<std::size_t>(length) - 2, ' ') + "\r\n");
    }
    // This list also holds the two layouts used inside other records, kFidLineLayout and
    // kFMultStepLayout. They have no line end of their own and are therefore absent from the table
    // above.
    for (const RecordLayout* layout : kAllLayouts) {
        EXPECT_TRUE(FieldsTile(*layout)) << layout->name;
        EXPECT_TRUE(NestedFit(*layout)) << layout->name;
    }
}

// The fields of a layout as "offset:width" (with "xN" for an array of N) and the
// alignment letter: T text, K right-aligned code, N number, R nested, E line end.
std::string Describe(const RecordLayout& layout) {
    std::string out;
    for (const FieldSpec& f : layout.fields) {
        if (!out.empty()) out += ' ';
        out += std::to_string(f.offset) + ':' + std::to_string(f.width);
        if (f.count > 1) out += 'x' + std::to_string(f.count);
        // The letter is picked by the enumerator's number, so the string must keep the order in
        // which FieldAlign declares its values; inserting one there shifts the letters after it.
        out += "TKNER"[static_cast<int>(f.align)];
    }
    return out;
}

TEST(Layouts, EveryFieldAtItsOffsetWidthAndAlignment) {
    // Field by field in record order, as the record layouts are documented.
    const std::pair<const RecordLayout*, std::string> layouts[] = {
        {&kRepartoLayout,
         "0:4N 4:30T 34:3N 37:3N 40:8N 48:8N 56:8N 64:1N 65:2N 67:4N 71:2N 73:3N 76:3N 79:8N 87:2E"},
        {&kFidLineLayout, "0:1N 1:1N 2:8x2N 18:8x2N 34:8x2N"},
        {&kRepFidLayout, "0:4N 4:50x3R 154:2E"},
        {&kSubFidLayout, "0:50x3R 150:2E"},
        {&kCirCliLayout, "0:2N 2:7N 9:1N 10:2E"},
        {&kPLULayout, "0:13K 13:9N 22:3N 25:30T 55:4N 59:5N 64:9N 73:1N 74:3N 77:5N 82:5N 87:2E"},
        {&kPLUOldLayout, "0:13K 13:9N 22:3N 25:30T 55:4N 59:4N 63:9N 72:1N 73:3N 76:2E"},
        {&kDirPLULayout, "0:13K 13:3N 16:2E"},
        {&kModPagLayout, "0:2N 2:30T 32:3N 35:8N 43:8N 51:4N 55:2E"},
        {&kTicketAmountLayout, "0:2N 2:2N 4:9N 13:2E"},
        {&kTestoIconeLayout, "0:2N 2:2N 4:20x5T 104:2E"},
        {&kValutaLayout, "0:1N 1:15T 16:1N 17:8T 25:2E"},
        {&kRRestoLayout, "0:1N 1:3N 4:2E"},
        {&kScoMagLayout, "0:2N 2:3N 5:8N 13:8N 21:30T 51:2E"},
        {&kBollinoLayout, "0:1N 1:1N 2:6x4N 26:3x4N 38:2E"},
        {&kOpeLayout, "0:2N 2:3N 5:3N 8:30T 38:3x6N 56:2E"},
        {&kOpeOldLayout, "0:2N 2:2N 4:3N 7:30T 37:3x6N 55:2E"},
        {&kNumNomeLayout, "0:2N 2:30T 32:2E"},
        {&kFMultStepLayout, "0:2N 2:3N"},
        {&kFMultLayout, "0:3N 3:12T 15:3N 18:5x60R 318:2E"},
        {&kPrzPesoLayout, "0:2N 2:8N 10:2E"},
        {&kClientGroupLayout, "0:3N 3:21T 24:2E"},
    };
    // A layout added to kAllLayouts fails here until its description is added to the table.
    ASSERT_EQ(std::size(layouts), std::size(kAllLayouts));
    for (const auto& [layout, expected] : layouts) EXPECT_EQ(Describe(*layout), expected) << layout->name;
}

TEST(Layouts, DepartmentNumberAndLineEnd) {
    RepartoRec rec(std::string(89, 'x'));
    ASSERT_TRUE(rec.SetNumber(RepartoRec::number, 12));
    rec.SetLineEnd();
    EXPECT_EQ(rec.Bytes().substr(0, 4), "0012");
    EXPECT_EQ(rec.Bytes().substr(87), "\r\n");
}

// Blanks around the value are dropped before it is aligned, so " 123 " counts as three characters
// and gets ten blanks in front of it in a field of thirteen.
TEST(Layouts, CodesAreRightAligned) {
    PLURec rec;
    ASSERT_TRUE(rec.SetAligned(PLURec::code, "4711"));
    EXPECT_EQ(rec.Get(PLURec::code), "         4711");
    DirPLURec key;
    ASSERT_TRUE(key.SetAligned(DirPLURec::code, " 123 "));
    EXPECT_EQ(key.Get(DirPLURec::code), "          123");
}

TEST(Layouts, PlaceFieldFitsEachAlignment) {
    struct Case {
        std::string value;
        std::size_t width;
        FieldAlign align;
        std::optional<std::string> expected;  // nothing: does not fit
    };
    // A minus sign takes up one of the places and zeros go between it and the digits. In nine
    // places -12345678 just fits, while -123456789 needs ten. Text that is not a number counts as
    // 0, whereas 1e30 is a number and is refused for its size.
    const Case cases[] = {
        {"ab", 4, FieldAlign::kText, "ab  "},
        {"abcdef", 4, FieldAlign::kText, "abcd"},  // texts are cut to their field
        {" 12 ", 5, FieldAlign::kCode, "   12"},
        {"7", 3, FieldAlign::kNumber, "007"},
        {" 12.5", 4, FieldAlign::kNumber, "0012"},  // halves to even
        {"13.5", 4, FieldAlign::kNumber, "0014"},
        {"abc", 3, FieldAlign::kNumber, "000"},
        {"", 2, FieldAlign::kLineEnd, "\r\n"},
        // A number or a code cut to its field would be another value: it does not fit.
        {"12345", 3, FieldAlign::kNumber, std::nullopt},
        {"1234567890", 9, FieldAlign::kNumber, std::nullopt},
        {"999999999", 9, FieldAlign::kNumber, "999999999"},
        {"-1", 9, FieldAlign::kNumber, "-00000001"},
        {"-12345678", 9, FieldAlign::kNumber, "-12345678"},
        {"-123456789", 9, FieldAlign::kNumber, std::nullopt},
        {"1e30", 9, FieldAlign::kNumber, std::nullopt},
        {"12345678901234", 13, FieldAlign::kCode, std::nullopt},
        {" 1234567890123 ", 13, FieldAlign::kCode, "1234567890123"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceField(c.value, c.width, c.align), c.expected) << c.value;

    // A record refuses such a value and keeps what it held.
    PLURec rec;
    // A valid value goes in first, so that the checks after the refusals can tell a kept value
    // from a field that was never filled.
    ASSERT_TRUE(rec.SetAligned(PLURec::A, "125"));
    EXPECT_FALSE(rec.SetAligned(PLURec::A, "1234567890"));
    EXPECT_FALSE(rec.SetAligned(PLURec::code, "12345678901234"));
    EXPECT_FALSE(rec.SetNumber(PLURec::B, 1000));
    EXPECT_EQ(rec.Get(PLURec::A), "000000125");
    EXPECT_EQ(rec.Get(PLURec::code), std::string(13, ' '));
}

TEST(Layouts, ArraysAndNestedRecords) {
    RepFidRec rec;
    FidLineRec line;
    line.Set(FidLineRec::Tipo, "1");
    line.Set(FidLineRec::Soglia, "00000500", 1);
    // Indexes count from 0, so 2 is the third line: 4 + 2 x 50 = 104.
    rec.Set(RepFidRec::Fid, line.Bytes(), 2);
    // Line 3 starts at 104; its second threshold at 104 + 18 + 8.
    EXPECT_EQ(rec.Bytes().substr(104, 1), "1");
    EXPECT_EQ(rec.Bytes().substr(130, 8), "00000500");
    EXPECT_EQ(FidLineRec(rec.Get(RepFidRec::Fid, 2)).Get(FidLineRec::Soglia, 1), "00000500");

    FMultRec fm;
    FMultStep step;
    step.Set(FMultStep::stepNumber, "60");
    step.Set(FMultStep::function, "123");
    // Index 59 is the last of the sixty steps: 18 + 59 x 5 = 313, and its five bytes end just
    // before the line end at 318.
    fm.Set(FMultRec::Steps, step.Bytes(), 59);
    EXPECT_EQ(fm.Bytes().substr(313, 5), "60123");

    // Out-of-range indices read nothing and change nothing.
    EXPECT_EQ(fm.Get(FMultRec::Steps, 60), "");
    const std::string before = fm.Bytes();
    fm.Set(FMultRec::Steps, "99999", 60);
    // A field number the layout does not have is ignored in the same way as an index past the
    // array, with no error reported.
    fm.Set(99, "x");
    EXPECT_EQ(fm.Bytes(), before);
}

TEST(Layouts, LeafSlotsExpandArraysAndNestedRecords) {
    // Without the second argument the line end is left out, which gives 25 slots; with true it
    // comes last.
    auto slots = LeafSlots(kRepFidLayout);
    // number, then 3 lines of Tipo, Calcolo and 2 x 3 values.
    ASSERT_EQ(slots.size(), 1u + 3 * 8);
    // The numbers in slot names count from 1, unlike the indexes of Get and Set: Fid(1) is index
    // 0.
    EXPECT_EQ(slots[1].name, "Fid(1).Tipo");
    EXPECT_EQ(slots[4].name, "Fid(1).Step(2)");
    // 4 bytes for the number, 2 for Tipo and Calcolo, and 8 for the first Step.
    EXPECT_EQ(slots[4].offset, 4 + 2 + 8);
    EXPECT_EQ(slots.back().name, "Fid(3).Valore(2)");
    EXPECT_EQ(LeafSlots(kRepFidLayout, true).back().align, FieldAlign::kLineEnd);
}

TEST(Layouts, FormattedRecordRoundTrip) {
    NumNomeRec rec;
    rec.Set(NumNomeRec::number, "07");
    rec.Set(NumNomeRec::name, "  Mario Rossi");
    // The text form leaves out the line end and drops the blanks around a value, so the two
    // leading blanks of the name are lost.
    EXPECT_EQ(FormatRecord(rec), "07:Mario Rossi");

    ModPagRec pay;
    // Six values for the six fields before the line end; each is fitted by its field's alignment,
    // so 3 becomes 03 and 24 becomes 024.
    ASSERT_EQ(FillRecord(pay, SplitFormatted("3:Credit card:24:0:0:0")), FillResult::kFilled);
    const std::string filled = "03Credit card                   02400000000000000000000\r\n";
    EXPECT_EQ(pay.Bytes(), filled);
    EXPECT_EQ(FillRecord(pay, SplitFormatted("3:short")), FillResult::kTooFewValues);
    // A price too wide for its field refuses the whole record, naming the field.
    std::string unfit;
    // The number and the name would fit, but nothing is written until every value has been found
    // to fit: nine digits do not go into eight places, and the record keeps its earlier bytes.
    EXPECT_EQ(FillRecord(pay, SplitFormatted("4:Cheque:8:123456789:0:0"), &unfit), FillResult::kDoesNotFit);
    EXPECT_EQ(unfit, "P522");
    EXPECT_EQ(pay.Bytes(), filled);
    // Empty parts count as values, even after a trailing colon; dropping them would shift later
    // values into the wrong fields.
    EXPECT_EQ(SplitFormatted("a::b:"), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
}  // namespace corvadet
