#include "ui/core/picklist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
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
constexpr int kColumnMarginTwips = 450;
// The list's width as designed; columns are sized from it, as the list's
// width is not settled before the dialog first shows.
constexpr int kListWidthTwips = 7200;
constexpr int kListHeightTwips = 4200;
QPointer<frmList> gfrmList;
}  // namespace

frmList::frmList(QWidget* parent) : QDialog(parent) {
    setModal(true);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setColumnCount(0);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setMinimumSize(Px(kListWidthTwips), Px(kListHeightTwips));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);

    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { RowClick(ListView1->indexOfTopLevelItem(item)); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RowDoubleClick(ListView1->indexOfTopLevelItem(item)); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    SetAppearance(*this, 0);
    SetCaption(*OKButton, GetLangText("List", "Select"));
    SetCaption(*CancelButton, GetLangText("List", "Cancel"));
    resize(minimumSizeHint());
}

bool frmList::List(int row, int col, const std::string& text) {
    if (row < 0 || row > RowCount() || col < 0 || col >= ListView1->columnCount()) return false;
    if (row == RowCount()) ListView1->addTopLevelItem(new QTreeWidgetItem);
    ListView1->topLevelItem(row)->setText(col, ToQt(text));
    return true;
}

std::string frmList::List(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ListView1->columnCount()) return {};
    return FromQt(ListView1->topLevelItem(row)->text(col));
}

void frmList::ClearList() {
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->clear();
    ListView1->setColumnCount(0);
}

void frmList::AddColumn(const std::string& caption, double fraction) {
    const int column = ListView1->columnCount();
    ListView1->setColumnCount(column + 1);
    ListView1->headerItem()->setText(column, ToQt(caption));
    const int listWidth = ListView1->isVisible() ? ListView1->width() : Px(kListWidthTwips);
    const int width = static_cast<int>(listWidth * fraction) - Px(kColumnMarginTwips);
    ListView1->setColumnWidth(column, std::max(width, Px(kColumnMarginTwips)));
}

int frmList::RowCount() const { return ListView1->topLevelItemCount(); }

int frmList::ShowModal() {
    chosenRow_ = -1;
    ListView1->clearSelection();
    RunModal(*this);
    return chosenRow_;
}

void frmList::RowClick(int row) { chosenRow_ = row; }

void frmList::RowDoubleClick(int row) {
    RowClick(row);
    OKButton_Click();
}

void frmList::HeaderClick(int column) {
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The row chosen stays chosen where the sort puts it.
    QTreeWidgetItem* chosen = chosenRow_ >= 0 ? ListView1->topLevelItem(chosenRow_) : nullptr;
    ListView1->sortItems(column, sortOrder_);
    if (chosen != nullptr) chosenRow_ = ListView1->indexOfTopLevelItem(chosen);
    ListView1->header()->setSortIndicator(column, sortOrder_);
    ListView1->header()->setSortIndicatorShown(true);
}

void frmList::OKButton_Click() { accept(); }

void frmList::CancelButton_Click() {
    chosenRow_ = -1;
    reject();
}

frmList& SharedList(QWidget* owner) {
    if (gfrmList.isNull()) gfrmList = new frmList(owner);
    return *gfrmList;
}

void UnloadSharedList() { delete gfrmList.data(); }

}  // namespace corvadet::ui
