/*
 * Places windows by centring their frames on a rectangle, taken from a visible reference window or
 * else from the screen.
 */
#include "ui/core/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvadet::ui {

QRect ScreenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void CentreOn(QWidget& window, const QRect& area) {
    const QSize size = window.frameGeometry().size();
    // A 400-pixel frame on a 1024-pixel area starting at 0 gets left edge (1024 - 400) / 2 = 312.
    window.move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void CentreOver(QWidget& window, const QWidget* reference) {
    CentreOn(window, reference != nullptr && reference->isVisible() ? reference->frameGeometry() : ScreenArea());
}

}  // namespace corvadet::ui
