// The pick list: several columns of rows, from which the user chooses one.
//
// Callers (the customer, PLU, offer and department windows) empty it with
// ClearList, add columns with AddColumn, fill cells with List, run it with
// ShowModal and read ChosenRow and then the cells of that row. Rows count by
// the position shown, sorted or not, so the row chosen and the cells read
// back are the same row after the user sorted the list by a column.
#pragma once

#include <QDialog>

#include <string>

class QPushButton;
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

    QTreeWidget* ListView1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    int chosenRow_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// The one pick list of the run, created on first use as a dialog of `owner`
// (the main window), which destroys it.
frmList& SharedList(QWidget* owner);
// Destroys the shared pick list, when there is one (a window that used it unloads).
void UnloadSharedList();

}  // namespace corvadet::ui
