#include "ui/main/frmdocument.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "core/formkeys.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/navigator.h"
#include "core/status.h"
#include "link/handhello.h"
#include "link/helloerr.h"
#include "link/maintimer.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/formswitch.h"
#include "ui/main/mainwindow.h"
#include "ui/main/nodetable.h"

namespace corvadet::ui {

namespace {

// The design, in twips.
constexpr int kTreeLeft = 50, kTreeTop = 50, kTreeWidth = 1995, kTreeHeight = 6495;
constexpr int kButtonTop = 6660, kButtonWidth = 1005, kButtonHeight = 510;
constexpr int kHelloLeft = 45, kShowHelloLeft = 1080;
constexpr int kBarLeft = 45, kBarTop = 7245, kBarHeight = 330;
constexpr int kWindowWidthMargin = 200;  // window width beyond the tree's
constexpr int kMainHeightMargin = 1220;  // main window height beyond the window's

constexpr int kKeyRole = Qt::UserRole;

// The tree's keyboard: Return or Enter on the current node does what a click
// on it does, once; the arrows only move (Left closing an open node is its
// collapse).
class NodeTree final : public QTreeWidget {
public:
    explicit NodeTree(QWidget* parent, std::function<void(QTreeWidgetItem*)> onReturn)
        : QTreeWidget(parent), onReturn_(std::move(onReturn)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (currentItem() != nullptr) onReturn_(currentItem());
            event->accept();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    std::function<void(QTreeWidgetItem*)> onReturn_;
};

}  // namespace

frmDocument::frmDocument() {
    tvwConfig = new NodeTree(this, [this](QTreeWidgetItem* node) { tvwConfig_NodeClick(node); });
    tvwConfig->setObjectName(QStringLiteral("tvwConfig"));
    tvwConfig->setHeaderHidden(true);
    tvwConfig->setColumnCount(1);
    // Texts wider than the tree (which FitTreeToTexts widens to the widest)
    // scroll instead of being cut short.
    tvwConfig->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwConfig->header()->setStretchLastSection(false);
    tvwConfig->setGeometry(Px(kTreeLeft), Px(kTreeTop), Px(kTreeWidth), Px(kTreeHeight));
    cmdHello = new QPushButton(this);
    cmdHello->setGeometry(Px(kHelloLeft), Px(kButtonTop), Px(kButtonWidth), Px(kButtonHeight));
    cmdShowHello = new QPushButton(this);
    cmdShowHello->setGeometry(Px(kShowHelloLeft), Px(kButtonTop), Px(kButtonWidth), Px(kButtonHeight));
    pgbOper = new QProgressBar(this);
    pgbOper->setGeometry(Px(kBarLeft), Px(kBarTop), Px(kTreeWidth), Px(kBarHeight));
    pgbOper->setTextVisible(false);

    connect(tvwConfig, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { tvwConfig_NodeClick(node); });
    connect(tvwConfig, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { tvwConfig_Collapse(node); });
    connect(cmdHello, &QPushButton::clicked, this, [this] { cmdHello_Click(); });
    connect(cmdShowHello, &QPushButton::clicked, this, [this] { cmdShowHello_Click(); });
    gfrmDocument = this;
}

frmDocument::~frmDocument() {
    if (gfrmDocument == this) gfrmDocument = nullptr;
}

void frmDocument::Load() {
    ChildWindow::Load();
    SetFrameGeometry(0, 0, Px(kTreeWidth + kWindowWidthMargin), MainHeight() - Px(kMainHeightMargin));
    InitForm();
}

int frmDocument::MainHeight() { return gfrmMain != nullptr ? gfrmMain->height() : 0; }

void frmDocument::FitTreeToTexts() {
    // The design's width holds the design font's texts; a wider font widens the
    // tree, and the window with it, until every node's text shows whole, with
    // every node open and the scroll bar that needs.
    std::vector<QTreeWidgetItem*> closed;
    {
        const QSignalBlocker quiet(tvwConfig);  // opening and closing here is no collapse of the user's
        // Leaves too: one left marked open would give a collapse on Left.
        for (QTreeWidgetItemIterator it(tvwConfig); *it != nullptr; ++it)
            if (!(*it)->isExpanded()) closed.push_back(*it);
        tvwConfig->expandAll();
        const int texts = static_cast<QAbstractItemView*>(tvwConfig)->sizeHintForColumn(0) +
                          2 * tvwConfig->frameWidth() +
                          tvwConfig->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tvwConfig);
        for (QTreeWidgetItem* node : closed) node->setExpanded(false);
        const int width = std::max(Px(kTreeWidth), texts);
        if (width == tvwConfig->width()) return;
        tvwConfig->resize(width, tvwConfig->height());
        pgbOper->resize(width, pgbOper->height());
        SetFrameGeometry(0, 0, width + Px(kWindowWidthMargin), MainHeight() - Px(kMainHeightMargin));
    }
}

void frmDocument::InitForm() {
    SetWindowCaption(*this, GetLangText("Caption", "1"));
    // The tree has no label: screen readers name it after the window.
    tvwConfig->setAccessibleName(windowTitle());
    SetCaption(*cmdHello, GetLangText("Comandi", "1"));
    SetCaption(*cmdShowHello, GetLangText("Comandi", "15"));

    tvwConfig->clear();
    std::map<std::string_view, QTreeWidgetItem*> added;
    for (const NavigatorNode& node : NavigatorNodes()) {
        if (!NodeShown(node)) continue;
        QTreeWidgetItem* item = nullptr;
        if (node.parent.empty()) {
            item = new QTreeWidgetItem(tvwConfig);
        } else {
            const auto parent = added.find(node.parent);
            if (parent == added.end()) continue;
            item = new QTreeWidgetItem(parent->second);
        }
        item->setText(0, ToQt(GetLangText("Nodi", node.textKey)));
        item->setData(0, kKeyRole, QString::fromLatin1(node.key.data(), static_cast<qsizetype>(node.key.size())));
        added[node.key] = item;
    }

    FitTreeToTexts();

    SelectFormKey(K_FRMCOMM);
    if (QTreeWidgetItem* comm = NodeOf(K_FRMCOMM)) {
        tvwConfig->scrollToItem(comm);
        if (comm->parent() != nullptr) comm->parent()->setExpanded(true);
        tvwConfig->setCurrentItem(comm);
    }
    bPGBActive = false;
}

QTreeWidgetItem* frmDocument::NodeOf(std::string_view key) const {
    const QString wanted = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    for (QTreeWidgetItemIterator it(tvwConfig); *it != nullptr; ++it)
        if ((*it)->data(0, kKeyRole).toString() == wanted) return *it;
    return nullptr;
}

std::string frmDocument::KeyOf(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kKeyRole).toString().toStdString() : std::string();
}

void frmDocument::tvwConfig_NodeClick(QTreeWidgetItem* node) { SelectFormKey(KeyOf(node)); }

void frmDocument::tvwConfig_Collapse(QTreeWidgetItem* node) { SelectFormKey(KeyOf(node)); }

void frmDocument::cmdHello_Click() {
    ShowStatusMsg("", "");
    // The engine is asked first: while it works (a command, or a tick waiting
    // on the line) the port is that work's, and opening it here would drop the
    // bytes it waits for. A greeting of this button's own is not started twice.
    if (gLink.nState != 0 || TickRunning() || helloRunning_) return;
    if (!ShowHelloErr()) return;

    helloRunning_ = true;
    const int result = GreetByHand();
    helloRunning_ = false;
    if (result == 0) ShowHello();
}

void frmDocument::cmdShowHello_Click() { ShowHello(); }

void frmDocument::ShowPGB() {
    if (pgbOper->minimum() != gPGB.min || pgbOper->maximum() != gPGB.max) pgbOper->setRange(gPGB.min, gPGB.max);
    if (pgbOper->value() != gPGB.value) pgbOper->setValue(gPGB.value);
}

void FocusNavigator() {
    if (gfrmDocument == nullptr) return;
    QMdiSubWindow* frame = gfrmDocument->SubWindow();
    if (frame != nullptr && frame->mdiArea() != nullptr) frame->mdiArea()->setActiveSubWindow(frame);
    gfrmDocument->tvwConfig->setFocus(Qt::OtherFocusReason);
}

}  // namespace corvadet::ui
