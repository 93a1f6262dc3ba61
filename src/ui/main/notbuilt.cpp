/*
 * Builds a window of one centred, wrapping label, fills in its texts at Load, and wraps it in a
 * form-key row that can create and refresh it.
 */
#include "ui/main/notbuilt.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/langtext.h"
#include "ui/core/captions.h"
#include "ui/main/nodetable.h"

namespace corvadet::ui {

NotBuiltWindow::NotBuiltWindow(std::string_view formKey) : formKey_(formKey) {
    lblNotBuilt = new QLabel(this);
    lblNotBuilt->setAlignment(Qt::AlignCenter);
    lblNotBuilt->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotBuilt);
}

void NotBuiltWindow::Load() {
    ChildWindow::Load();
    PlaceBesideNavigator();
    const NavigatorNode* node = FindNavigatorNode(formKey_);
    // A key without a navigator node gets an empty caption.
    SetWindowCaption(*this, node != nullptr ? GetLangText("Nodi", node->textKey) : std::string());
    SetCaption(*lblNotBuilt, GetLangText("Msg", "notbuilt"));
}

FormKeyRow NotBuiltRow(std::string_view key) {
    // The lambda keeps only the view, so the key's text must outlive the row; the window itself
    // stores a copy.
    return {key, [key] { return new NotBuiltWindow(key); },
            [](ChildWindow& w) { static_cast<NotBuiltWindow&>(w).ShowConf(); }};
}

}  // namespace corvadet::ui
