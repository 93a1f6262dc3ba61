// The one walk of bound rows over the program's own variables (a register
// card's values): numbers held within their type, number texts stored as their
// whole value, set-only rows never shown, a flag value rebuilt from its boxes.
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/core/cardfields.h"
#include "ui/core/fieldbinding.h"
#include "ui/core/named.h"

namespace corvadet::ui {
namespace {

struct CardVariables {
    std::string number = "9";
    std::string name = "kept";
    std::int32_t count = 5;
    std::int16_t flags = 0x0F;
};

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

    bool Set() {
        VariableValues values;
        return SetBoundValues(window, rows, values, true);
    }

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
    v.flags = 64 | 1;
    ShowBoundValues(window, rows, VariableValues());
    EXPECT_EQ(numberBox->text(), "9");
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
    const Case cases[] = {
        {"12.6", 13},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"1e300", std::numeric_limits<std::int32_t>::max()},
        {"abc", 0},
    };
    for (const Case& c : cases) {
        countBox->setText(QString::fromLatin1(c.typed));
        EXPECT_TRUE(Set()) << c.typed;
        EXPECT_EQ(v.count, c.stored) << c.typed;
    }
}

TEST_F(BoundVariablesTest, TextsAreStoredAsTheirRowsSayAndTheFlagsFromTheBoxesAlone) {
    numberBox->setText("07");
    nameBox->setText("  Anna ");
    bitA->setChecked(true);
    EXPECT_TRUE(Set());
    EXPECT_EQ(v.number, "7");
    EXPECT_EQ(v.name, "Anna");
    EXPECT_EQ(v.flags, 128);  // the bits without a box are cleared

    numberBox->setText("A7");
    EXPECT_TRUE(Set());
    EXPECT_EQ(v.number, "A7");
}

}  // namespace
}  // namespace corvadet::ui
