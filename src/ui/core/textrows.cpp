/*
 * Keeps a list's rows in memory and serves them to Qt views as a table. Each change is wrapped in
 * the signals Qt expects, so attached views stay in step with the rows. Views read through data(),
 * which passes row and column to Text() and converts the bytes found.
 */
#include "ui/core/textrows.h"

#include <QComboBox>
#include <QListView>

#include <utility>

#include "ui/core/qtext.h"

namespace corvadet::ui {

TextRowsModel::TextRowsModel(int columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns) {}

void TextRowsModel::Reset(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

bool TextRowsModel::InsertRow(int position, Row row) {
    if (position < 0 || position > RowCount()) return false;
    // First and last are both `position` because one row goes in; with 3 rows, position 3 appends.
    beginInsertRows(QModelIndex(), position, position);
    rows_.insert(rows_.begin() + position, std::move(row));
    endInsertRows();
    return true;
}

bool TextRowsModel::RemoveRow(int position) {
    if (position < 0 || position >= RowCount()) return false;
    beginRemoveRows(QModelIndex(), position, position);
    rows_.erase(rows_.begin() + position);
    endRemoveRows();
    return true;
}

bool TextRowsModel::ReplaceRow(int position, Row row) {
    if (position < 0 || position >= RowCount()) return false;
    rows_[static_cast<std::size_t>(position)] = std::move(row);
    // The row count is unchanged, so views are told to redraw the cells instead of being reset.
    emit dataChanged(index(position, 0), index(position, columns_ - 1));
    return true;
}

const std::string& TextRowsModel::Text(int row, int column) const {
    // A static string, so the reference returned for a missing cell stays valid after the call.
    static const std::string kNone;
    if (row < 0 || row >= RowCount() || column < 0) return kNone;
    const Row& cells = rows_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : kNone;
}

// A valid parent is a cell, and cells of a table have no children.
int TextRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RowCount(); }

int TextRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return ToQt(Text(index.row(), index.column()));
}

void SetRowsModel(QComboBox& combo, TextRowsModel& model, int widthChars) {
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo.setMinimumContentsLength(widthChars);
    auto* view = new QListView(&combo);
    view->setUniformItemSizes(true);
    combo.setView(view);
    // The combo box does not own the model, which must outlive its use here.
    combo.setModel(&model);
}

}  // namespace corvadet::ui
