// The navigator: the permanent child window at the main window's left edge.
//
// Its tree holds one node per table or option page the register model offers
// (the node table, nodetable.h); a click on a node, or collapsing it, hands
// the node's form key to the form switcher. Below the tree: the hello button
// (greet the selected register now) and the show-hello button (the register
// status window again), then the shared progress bar, which shows the model
// every transfer drives (core/navigator.h).
#pragma once

#include <string>

#include "ui/core/childwindow.h"

class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvadet::ui {

class frmDocument : public ChildWindow {
public:
    frmDocument();
    ~frmDocument() override;

    // Places the window at the area's top left, as high as the main window
    // leaves, as wide as the tree, then builds its contents.
    void Load() override;
    // Captions, the tree, the first child window (the communication window).
    void InitForm();

    void cmdHello_Click();
    void cmdShowHello_Click();
    void tvwConfig_NodeClick(QTreeWidgetItem* node);
    void tvwConfig_Collapse(QTreeWidgetItem* node);

    // The bar shows the shared progress model, when it changed.
    void ShowPGB();

    // The node of a form key; nullptr when the tree has none.
    QTreeWidgetItem* NodeOf(std::string_view key) const;
    static std::string KeyOf(const QTreeWidgetItem* node);

    QTreeWidget* tvwConfig = nullptr;
    QPushButton* cmdHello = nullptr;
    QPushButton* cmdShowHello = nullptr;
    QProgressBar* pgbOper = nullptr;

private:
    bool helloRunning_ = false;
};

// The navigator of the run, while it exists.
inline frmDocument* gfrmDocument = nullptr;

}  // namespace corvadet::ui
