#include "store/layouts.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(layout->fields.back().offset, length - 2);
        TableRecord blank(*layout);
        EXPECT_EQ(blank.Bytes(), std::string(static_cast<std::size_t>(length) - 2, ' ') + "\r\n");
    }
    for (const RecordLayout* layout : kAllLayouts) {
        EXPECT_TRUE(FieldsTile(*layout)) << layout->name;
        EXPECT_TRUE(NestedFit(*layout)) << layout->name;
    }
}

TEST(Layouts, DepartmentNumberAndLineEnd) {
    RepartoRec rec(std::string(89, 'x'));
    rec.SetNumber(RepartoRec::number, 12);
    rec.SetLineEnd();
    EXPECT_EQ(rec.Bytes().substr(0, 4), "0012");
    EXPECT_EQ(rec.Bytes().substr(87), "\r\n");
}

TEST(Layouts, CodesAreRightAligned) {
    PLURec rec;
    rec.SetAligned(PLURec::code, "4711");
    EXPECT_EQ(rec.Get(PLURec::code), "         4711");
    DirPLURec key;
    key.SetAligned(DirPLURec::code, " 123 ");
    EXPECT_EQ(key.Get(DirPLURec::code), "          123");
}

TEST(Layouts, PlaceFieldFitsEachAlignment) {
    struct Case {
        std::string value;
        std::size_t width;
        FieldAlign align;
        std::string expected;
    };
    const Case cases[] = {
        {"ab", 4, FieldAlign::kText, "ab  "},
        {"abcdef", 4, FieldAlign::kText, "abcd"},
        {" 12 ", 5, FieldAlign::kCode, "   12"},
        {"7", 3, FieldAlign::kNumber, "007"},
        {" 12.5", 4, FieldAlign::kNumber, "0012"},  // halves to even
        {"13.5", 4, FieldAlign::kNumber, "0014"},
        {"abc", 3, FieldAlign::kNumber, "000"},
        {"12345", 3, FieldAlign::kNumber, "123"},  // cut like any fixed-width field
        {"", 2, FieldAlign::kLineEnd, "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceField(c.value, c.width, c.align), c.expected) << c.value;
}

TEST(Layouts, ArraysAndNestedRecords) {
    RepFidRec rec;
    FidLineRec line;
    line.Set(FidLineRec::Tipo, "1");
    line.Set(FidLineRec::Soglia, "00000500", 1);
    rec.Set(RepFidRec::Fid, line.Bytes(), 2);
    // Line 3 starts at 104; its second threshold at 104 + 18 + 8.
    EXPECT_EQ(rec.Bytes().substr(104, 1), "1");
    EXPECT_EQ(rec.Bytes().substr(130, 8), "00000500");
    EXPECT_EQ(FidLineRec(rec.Get(RepFidRec::Fid, 2)).Get(FidLineRec::Soglia, 1), "00000500");

    FMultRec fm;
    FMultStep step;
    step.Set(FMultStep::stepNumber, "60");
    step.Set(FMultStep::function, "123");
    fm.Set(FMultRec::Steps, step.Bytes(), 59);
    EXPECT_EQ(fm.Bytes().substr(313, 5), "60123");

    // Out-of-range indices read nothing and change nothing.
    EXPECT_EQ(fm.Get(FMultRec::Steps, 60), "");
    const std::string before = fm.Bytes();
    fm.Set(FMultRec::Steps, "99999", 60);
    fm.Set(99, "x");
    EXPECT_EQ(fm.Bytes(), before);
}

TEST(Layouts, LeafSlotsExpandArraysAndNestedRecords) {
    auto slots = LeafSlots(kRepFidLayout);
    // number, then 3 lines of Tipo, Calcolo and 2 x 3 values.
    ASSERT_EQ(slots.size(), 1u + 3 * 8);
    EXPECT_EQ(slots[1].name, "Fid(1).Tipo");
    EXPECT_EQ(slots[4].name, "Fid(1).Step(2)");
    EXPECT_EQ(slots[4].offset, 4 + 2 + 8);
    EXPECT_EQ(slots.back().name, "Fid(3).Valore(2)");
    EXPECT_EQ(LeafSlots(kRepFidLayout, true).back().align, FieldAlign::kLineEnd);
}

TEST(Layouts, FormattedRecordRoundTrip) {
    NumNomeRec rec;
    rec.Set(NumNomeRec::number, "07");
    rec.Set(NumNomeRec::name, "  Mario Rossi");
    EXPECT_EQ(FormatRecord(rec), "07:Mario Rossi");

    ModPagRec pay;
    ASSERT_TRUE(FillRecord(pay, SplitFormatted("3:Credit card:24:0:0:0")));
    EXPECT_EQ(pay.Bytes(), "03Credit card                   02400000000000000000000\r\n");
    EXPECT_FALSE(FillRecord(pay, SplitFormatted("3:short")));
    EXPECT_EQ(SplitFormatted("a::b:"), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
}  // namespace corvadet
