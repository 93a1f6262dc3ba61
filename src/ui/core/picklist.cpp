/*
 * Runs a modal dialog over one of two views: a tree widget filled cell by cell, or a tree view on
 * a caller's model behind a sorting proxy. Whether the proxy has a source model decides which one
 * the methods work on. Clicks and selection changes record the chosen row by its shown position,
 * sorting moves that position along, and cancelling drops it. Columns must be added before
 * SetModel, which takes its captions and widths from them.
 */
#include "ui/core/picklist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/langtext.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {
// Taken off each column's share of the width, and also the least width a column gets.
constexpr int kColumnMarginTwips = 450;
// The list's width as designed; columns are sized from it, as the list's
// width is not settled before the dialog first shows.
constexpr int kListWidthTwips = 7200;
constexpr int kListHeightTwips = 4200;
// Turns null when the owner destroys the dialog, so SharedList builds a new one instead of
// returning a dangling reference.
QPointer<frmList> gfrmList;

// A caller's model as the list shows it: its columns from the first one the
// list takes, headed by the list's captions, sorted by the user's header click.
class ListColumns final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void Show(QAbstractItemModel* model, int firstColumn) {
        // Set before the source model, because the column filter reads it as soon as the proxy
        // maps columns.
        first_ = firstColumn;
        setSourceModel(model);
        sort(-1);  // the model's own order until the user sorts
    }
    // The number of captions is also the number of columns let through, so the filter has to be
    // evaluated again.
    void SetCaptions(std::vector<QString> captions) {
        captions_ = std::move(captions);
        invalidateColumnsFilter();
    }
    // `section` counts the proxy's columns, so caption 0 heads the model's column first_. Other
    // roles and the row headers come from the model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            static_cast<std::size_t>(section) < captions_.size()) {
            return captions_[static_cast<std::size_t>(section)];
        }
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    bool filterAcceptsColumn(int column, const QModelIndex&) const override {
        // With first_ 2 and three captions, the model's columns 2, 3 and 4 pass; without captions
        // none does.
        return column >= first_ && column < first_ + static_cast<int>(captions_.size());
    }

private:
    int first_ = 0;
    std::vector<QString> captions_;
};

// The cast holds because the constructor makes proxy_ a ListColumns; the header knows only the
// base class, as the type is local here.
ListColumns& Columns(QSortFilterProxyModel* proxy) { return static_cast<ListColumns&>(*proxy); }
}  // namespace

frmList::frmList(QWidget* parent) : QDialog(parent) {
    setModal(true);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A new tree widget has one column; AddColumn appends after the existing ones, so it must
    // start from none.
    ListView1->setColumnCount(0);
    // Qt's own sorting stays off in both views: HeaderClick sorts, as it must carry the chosen row
    // along.
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setMinimumSize(Px(kListWidthTwips), Px(kListHeightTwips));

    proxy_ = new ListColumns(this);
    ModelView = new QTreeView(this);
    ModelView->setRootIsDecorated(false);
    ModelView->setUniformRowHeights(true);
    ModelView->setAllColumnsShowFocus(true);
    ModelView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ModelView->setSelectionMode(QAbstractItemView::SingleSelection);
    ModelView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModelView->header()->setSectionsClickable(true);
    ModelView->header()->setStretchLastSection(false);
    ModelView->setMinimumSize(Px(kListWidthTwips), Px(kListHeightTwips));
    ModelView->setModel(proxy_);
    ModelView->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addWidget(ModelView, 1);
    layout->addLayout(buttons);

    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { RowClick(ListView1->indexOfTopLevelItem(item)); });
    // A row selected by keyboard is chosen as a click chooses it; the row Qt
    // makes current (unselected) when the list takes the focus is no choice.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
        if (!selected.isEmpty()) RowClick(ListView1->indexOfTopLevelItem(selected.front()));
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RowDoubleClick(ListView1->indexOfTopLevelItem(item)); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    // This selection model came with the setModel call above. Giving the view another model would
    // replace it and lose this connection, so frmList::SetModel changes the proxy's source and
    // leaves the view's model alone.
    connect(ModelView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = ModelView->selectionModel()->selectedRows();
        if (!selected.isEmpty()) RowClick(selected.front().row());
    });
    connect(ModelView, &QTreeView::clicked, this, [this](const QModelIndex& index) { RowClick(index.row()); });
    connect(ModelView, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { RowDoubleClick(index.row()); });
    connect(ModelView->header(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    SetAppearance(*this, 0);
    SetCaption(*OKButton, GetLangText("List", "Select"));
    SetCaption(*CancelButton, GetLangText("List", "Cancel"));
    // After the captions, whose widths count in the hint.
    resize(minimumSizeHint());
}

bool frmList::UsesModel() const { return proxy_->sourceModel() != nullptr; }

bool frmList::List(int row, int col, const std::string& text) {
    if (UsesModel()) return false;
    // With three rows, rows 0 to 2 are overwritten, row 3 is appended and row 4 is refused.
    if (row < 0 || row > RowCount() || col < 0 || col >= ListView1->columnCount()) return false;
    if (row == RowCount()) ListView1->addTopLevelItem(new QTreeWidgetItem);
    ListView1->topLevelItem(row)->setText(col, ToQt(text));
    return true;
}

std::string frmList::List(int row, int col) const {
    if (UsesModel()) {
        // The proxy gives an invalid index for a row or column out of range, so no separate bounds
        // check is needed.
        const QModelIndex cell = proxy_->index(row, col);
        return cell.isValid() ? FromQt(cell.data().toString()) : std::string();
    }
    if (row < 0 || row >= RowCount() || col < 0 || col >= ListView1->columnCount()) return {};
    return FromQt(ListView1->topLevelItem(row)->text(col));
}

void frmList::ClearList() {
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->clear();
    ListView1->setColumnCount(0);
    ModelView->header()->setSortIndicatorShown(false);
    // Without a source model UsesModel turns false, and List writes to the tree widget again.
    Columns(proxy_).Show(nullptr, 0);
    Columns(proxy_).SetCaptions({});
    widths_.clear();
    ModelView->hide();
    ListView1->show();
}

void frmList::AddColumn(const std::string& caption, double fraction) {
    const int column = ListView1->columnCount();
    ListView1->setColumnCount(column + 1);
    ListView1->headerItem()->setText(column, ToQt(caption));
    const int listWidth = ListView1->isVisible() ? ListView1->width() : Px(kListWidthTwips);
    // In twips, a fraction of 0.5 of the designed width gives 3600 - 450 = 3150; 0.1 gives 270,
    // which is raised to 450.
    const int width = static_cast<int>(listWidth * fraction) - Px(kColumnMarginTwips);
    ListView1->setColumnWidth(column, std::max(width, Px(kColumnMarginTwips)));
    // Kept aside because ModelView has no columns to size until a model is set.
    widths_.push_back(std::max(width, Px(kColumnMarginTwips)));
}

int frmList::RowCount() const { return UsesModel() ? proxy_->rowCount() : ListView1->topLevelItemCount(); }

void frmList::SetModel(QAbstractItemModel* model, int firstColumn) {
    std::vector<QString> captions;
    for (int column = 0; column < ListView1->columnCount(); ++column) {
        captions.push_back(ListView1->headerItem()->text(column));
    }
    // Captions go in before the model, so the filter already knows how many columns to accept.
    Columns(proxy_).SetCaptions(std::move(captions));
    Columns(proxy_).Show(model, firstColumn);
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        // Only now do the view's columns exist; a width set earlier would be ignored.
        ModelView->setColumnWidth(static_cast<int>(column), widths_[column]);
    }
    ModelView->header()->setSortIndicatorShown(false);
    ListView1->hide();
    ModelView->show();
}

int frmList::ShowModal() {
    // The dialog is reused between runs. The selection handlers ignore an empty selection, so
    // clearing it does not reset chosenRow_, which is done separately.
    ListView1->clearSelection();
    ModelView->clearSelection();
    chosenRow_ = -1;
    ListView1->setAccessibleName(windowTitle());
    ModelView->setAccessibleName(windowTitle());
    RunModal(*this);
    // The dialog's result is not needed: reject has already set the row to -1.
    return chosenRow_;
}

void frmList::RowClick(int row) { chosenRow_ = row; }

void frmList::RowDoubleClick(int row) {
    RowClick(row);
    OKButton_Click();
}

void frmList::HeaderClick(int column) {
    // One direction serves all columns and flips at each click, so the first click in a new dialog
    // sorts descending.
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (UsesModel()) {
        // Sorting renumbers the proxy's rows but not the model's, so the choice is held as a model
        // index and mapped back: a row chosen at 4 that sorts to the top becomes 0.
        const QModelIndex chosen = chosenRow_ >= 0 ? proxy_->mapToSource(proxy_->index(chosenRow_, 0)) : QModelIndex();
        proxy_->sort(column, sortOrder_);
        if (chosen.isValid()) chosenRow_ = proxy_->mapFromSource(chosen).row();
        ModelView->header()->setSortIndicator(column, sortOrder_);
        ModelView->header()->setSortIndicatorShown(true);
        return;
    }
    // The row chosen stays chosen where the sort puts it.
    QTreeWidgetItem* chosen = chosenRow_ >= 0 ? ListView1->topLevelItem(chosenRow_) : nullptr;
    ListView1->sortItems(column, sortOrder_);
    if (chosen != nullptr) chosenRow_ = ListView1->indexOfTopLevelItem(chosen);
    ListView1->header()->setSortIndicator(column, sortOrder_);
    ListView1->header()->setSortIndicatorShown(true);
}

// chosenRow_ is left as it is, so OK with nothing chosen still returns -1.
void frmList::OKButton_Click() { accept(); }

void frmList::CancelButton_Click() { reject(); }

void frmList::reject() {
    // Escape and the close box cancel as the Cancel button does.
    chosenRow_ = -1;
    QDialog::reject();
}

// `owner` counts only when the dialog is created; later calls get the existing one whatever they
// pass.
frmList& SharedList(QWidget* owner) {
    if (gfrmList.isNull()) gfrmList = new frmList(owner);
    return *gfrmList;
}

// Deleting null does nothing. References from SharedList are dead afterwards, and its next call
// builds a new dialog.
void UnloadSharedList() { delete gfrmList.data(); }

}  // namespace corvadet::ui
