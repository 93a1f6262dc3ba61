// Long lists of texts: a read-only model of rows of text columns.
//
// A drop-down list of every PLU code can hold 32000 items. Added one by one
// (QComboBox::addItem) each item is a model insertion with its own signals,
// and a combo box sized to its contents measures every item; both make a
// window take seconds to open. The rows are kept here as the program's bytes
// (shown through ToQt) and handed to the view in one reset; a list that
// changes by one item inserts or removes that row alone.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

class QComboBox;

namespace corvadet::ui {

class TextRowsModel final : public QAbstractTableModel {
public:
    using Row = std::vector<std::string>;

    explicit TextRowsModel(int columns, QObject* parent = nullptr);

    // Replaces every row at once (one model reset). A row shorter than the
    // column count shows empty cells for the columns it lacks.
    void Reset(std::vector<Row> rows);
    // Inserts `row` before row `position` (0 to RowCount()); false, nothing
    // changed, for a position outside that.
    bool InsertRow(int position, Row row);
    // Removes row `position`; false for a row that does not exist.
    bool RemoveRow(int position);
    // Puts `row` in place of row `position`; false for a row that does not exist.
    bool ReplaceRow(int position, Row row);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The text of a cell as stored; "" outside the rows and columns.
    const std::string& Text(int row, int column = 0) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int columns_;
    std::vector<Row> rows_;
};

// Makes `model` the list of `combo`: every item one line high, so the view
// need not measure them, and the box as wide as `widthChars` characters
// rather than its longest item.
void SetRowsModel(QComboBox& combo, TextRowsModel& model, int widthChars);

}  // namespace corvadet::ui
