// The one walk of bound rows over the program's own variables (a register
// card's values): numbers held within their type, number texts stored as their
// whole value, set-only rows never shown, a flag value rebuilt from its boxes;
// strict numbers read under the locale or by their leading number, and what
// reading does with a hidden box.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/money.h"
#include "ui/core/cardfields.h"
#include "ui/core/fieldbinding.h"
#include "ui/core/named.h"

namespace corvadet::ui {
namespace {

// The starting values differ from what the tests store, so a variable that was written can be told
// from one left alone.
struct CardVariables {
    std::string number = "9";
    std::string name = "kept";
    std::int32_t count = 5;
    // The low four bits belong to no check box. They are set at the start so that a test can see
    // them go when the value is rebuilt.
    std::int16_t flags = 0x0F;
};

// The rows point straight at the members of `v`, so showing and setting work on these variables
// and the tests look there for the result.
class BoundVariablesTest : public ::testing::Test {
protected:
    BoundVariablesTest()
        : numberBox(NamedBox(&window, "txtNumber")),
          nameBox(NamedBox(&window, "txtName")),
          countBox(NamedBox(&window, "txtCount")),
          bitA(NamedCheck(&window, "chkFlagA")),
          bitB(NamedCheck(&window, "chkFlagB")),
          rows{{.control = "txtNumber", .kind = FieldKind::kText, .stored = WholeNumberText, .variable = &v.number},
               {.control = "txtName", .kind = FieldKind::kText, .trim = true, .variable = &v.name, .setOnly = true},
               {.control = "txtCount", .kind = FieldKind::kNumber, .accept = AnyNumber, .variable = &v.count},
               {.control = "chkFlagA", .kind = FieldKind::kBit, .bit = 128, .variable = &v.flags},
               {.control = "chkFlagB", .kind = FieldKind::kBit, .bit = 64, .variable = &v.flags}} {}

    // Each row names its own variable, so `values` starts empty and is not looked at afterwards.
    bool Set() {
        VariableValues values;
        return SetBoundValues(window, rows, values, true);
    }

    // The order of these members matters: they are initialised as declared, and the boxes need the
    // window while the rows need the address of `v`.
    QWidget window;
    CardVariables v;
    QLineEdit* numberBox;
    QLineEdit* nameBox;
    QLineEdit* countBox;
    QCheckBox* bitA;
    QCheckBox* bitB;
    std::vector<FieldBinding> rows;
};

TEST_F(BoundVariablesTest, ShownButForTheSetOnlyRow) {
    // 65 has bit 64 for chkFlagB, lacks bit 128 for chkFlagA, and has bit 1, which no box shows.
    v.flags = 64 | 1;
    ShowBoundValues(window, rows, VariableValues());
    EXPECT_EQ(numberBox->text(), "9");
    // The variable holds "kept", but a set-only row is not shown, so the box stays as empty as it
    // was.
    EXPECT_EQ(nameBox->text(), "");
    EXPECT_EQ(countBox->text(), "5");
    EXPECT_FALSE(bitA->isChecked());
    EXPECT_TRUE(bitB->isChecked());
}

TEST_F(BoundVariablesTest, ACounterTypedBeyondItsRangeStaysAtItsEnd) {
    struct Case {
        const char* typed;
        std::int32_t stored;
    };
    // A fraction is rounded, 12.6 to 13, and a number beyond 32 bits stops at the nearer end
    // instead of wrapping. Text that is no number is stored as 0. Neighbouring rows expect
    // different values, so a write left out would show.
    const Case cases[] = {
        {"12.6", 13},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"1e300", std::numeric_limits<std::int32_t>::max()},
        {"abc", 0},
    };
    for (const Case& c : cases) {
        countBox->setText(QString::fromLatin1(c.typed));
        // AnyNumber accepts all of these, so setting succeeds even where the value had to be held
        // at an end.
        EXPECT_TRUE(Set()) << c.typed;
        EXPECT_EQ(v.count, c.stored) << c.typed;
    }
}

TEST_F(BoundVariablesTest, TextsAreStoredAsTheirRowsSayAndTheFlagsFromTheBoxesAlone) {
    numberBox->setText("07");
    nameBox->setText("  Anna ");
    bitA->setChecked(true);
    EXPECT_TRUE(Set());
    // The text is stored as its whole value, so the leading zero goes. "A7" below has no whole
    // value and is stored as typed.
    EXPECT_EQ(v.number, "7");
    EXPECT_EQ(v.name, "Anna");
    EXPECT_EQ(v.flags, 128);  // the bits without a box are cleared

    numberBox->setText("A7");
    EXPECT_TRUE(Set());
    EXPECT_EQ(v.number, "A7");
}

TEST(StrictNumberRows, OnlyANumberUnderTheLocaleIsTakenAndAHiddenBoxAsItsRowSays) {
    // The decimal separator is global, so it is saved here and put back at the end. The checks in
    // between are EXPECTs, which don't leave the test early and skip that.
    const char savedSep = gDecSep;
    gDecSep = ',';
    struct Case {
        const char* typed;
        FieldKind kind;
        bool hidden;
        WhenHidden whenHidden;
        bool passes;
        std::string stored;  // "was": the value kept
        NumberText read = NumberText::kLocale;
    };
    using enum WhenHidden;
    // The range is 0 to 1. "1,4" rounds to 1 and passes, "1,6" rounds to 2 and is refused, but
    // kStrict reads only the leading 1 of "1,6" and passes. "-0,4" rounds to 0 and is stored
    // without a sign.
    const Case cases[] = {
        {"1,4", FieldKind::kNumber, false, kRead, true, "001"},  // rounded before its range is tested
        {"-0,4", FieldKind::kNumber, false, kRead, true, "000"},
        {"1,6", FieldKind::kNumber, false, kRead, false, "was"},
        {"1,6", FieldKind::kNumber, false, kRead, true, "001", NumberText::kStrict},  // its leading number
        {"x", FieldKind::kNumber, false, kRead, false, "was", NumberText::kStrict},
        {"1.4", FieldKind::kNumber, false, kRead, false, "was"},  // not a number under this locale
        {"", FieldKind::kNumber, false, kRead, false, "was"},
        {"x", FieldKind::kNumber, true, kRead, false, "was"},
        {"x", FieldKind::kNumber, true, kUnchecked, true, "000"},  // read as far as it goes
        {"5", FieldKind::kNumber, true, kUnchecked, false, "was"},  // its range still holds
        {"x", FieldKind::kNumber, true, kPassedOver, true, "was"},
        {"x", FieldKind::kNumber, false, kPassedOver, false, "was"},
        {"", FieldKind::kMoney, false, kRead, false, "was"},  // no amount of 0
        {"1", FieldKind::kMoney, false, kRead, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.hidden ? " hidden" : " shown"));
        QWidget window;
        QLineEdit* box = NamedBox(&window, "txtValue");
        // Qt counts a child as visible only while its window is shown, so the window is shown
        // first and `hidden` alone decides the box's state.
        window.show();
        box->setVisible(!c.hidden);
        box->setText(QString::fromLatin1(c.typed));
        // "was" can't come from any text typed here, so finding it afterwards proves that the
        // variable was not written.
        std::string value = "was";
        // Numbers are filled up to three digits, so 1 is stored as "001"; the money row has no
        // filling and stores "1".
        const FieldBinding rows[] = {{.control = "txtValue", .kind = c.kind, .lo = 0, .hi = 1, .trim = true,
                                      .padTo = c.kind == FieldKind::kNumber ? 3 : 0, .variable = &value,
                                      .numberText = c.read, .whenHidden = c.whenHidden}};
        VariableValues values;
        EXPECT_EQ(SetBoundValues(window, rows, values, true), c.passes);
        // A refused box leaves its variable as it was. kPassedOver leaves it too but still passes,
        // so the result and the value are checked separately.
        EXPECT_EQ(value, c.stored);
    }
    gDecSep = savedSep;
}

}  // namespace
}  // namespace corvadet::ui
