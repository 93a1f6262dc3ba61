// The pick list: several columns of rows, from which the user chooses one.
//
// Callers (the customer, PLU, offer and department windows) empty it with
// ClearList, add columns with AddColumn, fill cells with List, run it with
// ShowModal and read ChosenRow and then the cells of that row. Rows count by
// the position shown, sorted or not, so the row chosen and the cells read
// back are the same row after the user sorted the list by a column.
//
// A list of many thousand rows (every PLU item) is not copied into the
// dialog: SetModel shows the caller's model in a tree view instead, sorted by
// a header click through a proxy, so opening it costs no more than showing
// the rows in view. ChosenRow and List(row, col) then count rows as shown.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QAbstractItemModel;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;
class QTreeWidget;

namespace corvadet::ui {

class frmList : public QDialog {
public:
    explicit frmList(QWidget* parent = nullptr);

    // Puts `text` into a cell: col 0 is the row's main text, 1 and up its
    // further columns. `row` equal to the number of rows adds a row at the end
    // first. False, with the list unchanged, for a row beyond that or a column
    // the list lacks.
    bool List(int row, int col, const std::string& text);
    // The text of a cell; "" for a row or column the list lacks.
    std::string List(int row, int col) const;
    // Every column and row removed; rows stay in the order they are put in
    // until the user sorts by a column.
    void ClearList();
    // A column with `caption`, as wide as the list times `fraction` less 450 twips.
    void AddColumn(const std::string& caption, double fraction);
    int RowCount() const;
    // Shows `model`'s columns from `firstColumn` on, one per column added,
    // instead of the rows put in with List; its rows cannot be written here.
    // The model must outlive its use here; ClearList lets it go.
    void SetModel(QAbstractItemModel* model, int firstColumn = 0);

    // Shows the list modally, nothing chosen at the start;
    // returns the row chosen, -1 for none or Cancel.
    int ShowModal();
    int ChosenRow() const { return chosenRow_; }

    // What the controls do.
    void RowClick(int row);
    void RowDoubleClick(int row);
    void HeaderClick(int column);
    void OKButton_Click();
    void CancelButton_Click();
    void reject() override;

    QTreeWidget* ListView1 = nullptr;
    QTreeView* ModelView = nullptr;  // the list while a model is set
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    bool UsesModel() const;

    int chosenRow_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QSortFilterProxyModel* proxy_ = nullptr;
    std::vector<int> widths_;  // of the columns added, for a model set after them
};

// The one pick list of the run, created on first use as a dialog of `owner`
// (the main window), which destroys it.
frmList& SharedList(QWidget* owner);
// Destroys the shared pick list, when there is one (a window that used it unloads).
void UnloadSharedList();

}  // namespace corvadet::ui
