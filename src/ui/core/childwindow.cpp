/*
 * Runs a child window either inside a sub-window frame or, when it was not attached, on its own;
 * subWindow_ decides which way showing, sizing and unloading go. allowUnload_ is tested both in
 * Unload and in the frame's closeEvent, because a close request can reach the frame without
 * passing through Unload.
 */
#include "ui/core/childwindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

#include "ui/core/appearance.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {
constexpr int kEditorMarginTwips = 300;
EditorRoomHook gEditorRoom;
}  // namespace

void SetEditorRoom(EditorRoomHook hook) { gEditorRoom = std::move(hook); }

// The frame of a child window in the area: a close request reaches the window
// only while it may unload.
class ChildSubWindow final : public QMdiSubWindow {
public:
    // A title only: the program places and closes its child windows itself.
    explicit ChildSubWindow(QWidget* parent)
        : QMdiSubWindow(parent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        // An accepted close deletes the frame and, as its child, the window inside it.
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        auto* window = static_cast<ChildWindow*>(widget());
        if (window != nullptr && !window->allowUnload_) {
            event->ignore();
            return;
        }
        // Runs before the base class accepts the close, while the window and its controls still
        // exist. The cast above relies on AttachTo putting only a ChildWindow into this frame.
        if (window != nullptr) window->Form_Unload();
        QMdiSubWindow::closeEvent(event);
    }
};

ChildWindow::ChildWindow() = default;

void ChildWindow::Load() {
    allowUnload_ = false;
    SetAppearance(*this, 0);
}

void ChildWindow::AttachTo(QMdiArea& area) {
    subWindow_ = new ChildSubWindow(&area);
    subWindow_->setWidget(this);
    area.addSubWindow(subWindow_, subWindow_->windowFlags());
    subWindow_->hide();
}

void ChildWindow::ShowChild() {
    if (subWindow_ != nullptr) {
        subWindow_->show();
    } else {
        show();
    }
}

bool ChildWindow::Unload() {
    if (!allowUnload_) return false;
    if (subWindow_ != nullptr) {
        // The frame's closeEvent calls Form_Unload, so calling it here as well would run it twice.
        subWindow_->close();
    } else {
        Form_Unload();
        // Deletion waits for the event loop, so a handler of this window can still return after
        // calling Unload.
        deleteLater();
    }
    return true;
}

void ChildWindow::SetFrameGeometry(int left, int top, int width, int height) {
    if (subWindow_ != nullptr) {
        subWindow_->setGeometry(left, top, width, height);
    } else {
        setGeometry(left, top, width, height);
    }
}

void ChildWindow::PlaceBesideNavigator() {
    const std::optional<EditorRoom> room = gEditorRoom ? gEditorRoom() : std::nullopt;
    if (!room) return;
    const QRect& navigator = room->navigator;
    const int mainWidth = Px(room->mainWidthTwips);
    // Left plus width is used because QRect::right() is one pixel less. With a navigator at 0, 200
    // wide, a main width of 1000 and a margin of 20 pixels, the editor starts at 200 and is 780
    // wide.
    SetFrameGeometry(navigator.left() + navigator.width(), navigator.top(),
                     mainWidth - navigator.width() - Px(kEditorMarginTwips), navigator.height());
}

}  // namespace corvadet::ui
