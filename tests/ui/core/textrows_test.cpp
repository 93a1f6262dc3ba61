// The model of long text lists: what a combo box shows from it, one row
// inserted or removed in place, and a list of 32000 items set in one reset.
#include <QComboBox>
#include <QListView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ui/core/textrows.h"

namespace corvadet::ui {
namespace {

// A TextRowsModel is filled and changed while a QComboBox is attached to it, and the checks are
// made on what the combo shows as well as on the model. Signal spies tell whether a change came as
// a reset or as single rows, which decides whether the combo can keep its current choice.
std::vector<QString> Items(const QComboBox& combo) {
    std::vector<QString> items;
    for (int i = 0; i < combo.count(); ++i) items.push_back(combo.itemText(i));
    return items;
}

TEST(TextRows, AComboShowsTheFirstColumnAsTheBytesRead) {
    TextRowsModel model(2);
    QComboBox combo;
    SetRowsModel(combo, model, 13);
    // The three rows hold two, one and no cells in a model of two columns, so the checks below
    // also meet cells that were never given.
    model.Reset({{"  12", "a"}, {"Caf\xE9"}, {}});
    EXPECT_EQ(Items(combo), (std::vector<QString>{"  12", QStringLiteral("Caf\u00E9"), ""}));
    EXPECT_EQ(model.Text(0, 1), "a");
    EXPECT_EQ(model.Text(1, 1), "");   // a short row
    EXPECT_EQ(model.Text(3, 0), "");   // past the rows
    EXPECT_EQ(model.index(0, 1).data().toString(), "a");
    // With uniform sizes the view need not measure each row, and a combo adjusting to its contents
    // would go through them all for its width; both count with long lists.
    EXPECT_TRUE(static_cast<QListView*>(combo.view())->uniformItemSizes());
    EXPECT_NE(combo.sizeAdjustPolicy(), QComboBox::AdjustToContents);
}

TEST(TextRows, OneRowInsertedOrRemovedInPlaceKeepsTheOthersAndTheChoice) {
    TextRowsModel model(1);
    QComboBox combo;
    SetRowsModel(combo, model, 8);
    model.Reset({{"a"}, {"c"}});
    // "c" starts at row 1, moves to 2 when "b" goes in before it, and returns to 1 when "a" is
    // removed. The choice has to follow the item, not the number.
    combo.setCurrentIndex(1);
    // Made after the filling Reset(), so that one is not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model.InsertRow(1, {"b"}));
    // The list has three rows by now, so position 3 is its end and the row is appended.
    EXPECT_TRUE(model.InsertRow(3, {"d"}));
    EXPECT_EQ(Items(combo), (std::vector<QString>{"a", "b", "c", "d"}));
    EXPECT_EQ(combo.currentText(), "c");
    EXPECT_TRUE(model.RemoveRow(0));
    EXPECT_EQ(Items(combo), (std::vector<QString>{"b", "c", "d"}));
    EXPECT_EQ(combo.currentText(), "c");
    EXPECT_EQ(resets.count(), 0);
    // Positions outside the list change nothing.
    EXPECT_FALSE(model.InsertRow(5, {"x"}));
    EXPECT_FALSE(model.InsertRow(-1, {"x"}));
    // Three rows are numbered 0 to 2: position 3 would do for an insertion but names no row to
    // remove.
    EXPECT_FALSE(model.RemoveRow(3));
    EXPECT_EQ(model.RowCount(), 3);
}

TEST(TextRows, ThirtyTwoThousandItemsComeInOneReset) {
    TextRowsModel model(1);
    QComboBox combo;
    SetRowsModel(combo, model, 13);
    std::vector<TextRowsModel::Row> rows;
    for (int i = 1; i <= 32000; ++i) rows.push_back({std::to_string(i)});
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    model.Reset(std::move(rows));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    ASSERT_EQ(combo.count(), 32000);
    // The items count from 1 and the rows from 0, so the last row, 31999, shows "32000".
    combo.setCurrentIndex(31999);
    EXPECT_EQ(combo.currentText(), "32000");
}

}  // namespace
}  // namespace corvadet::ui
