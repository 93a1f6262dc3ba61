// Window sizes and positions. The designs give them in twips; Qt lays widgets
// out in device-independent pixels, 15 twips each (1440 twips an inch at 96 dpi).
#pragma once

#include <QRect>

class QWidget;

namespace corvadet::ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel.
constexpr int Px(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// Pixels to twips, for the sizes the engine and later windows keep in twips.
constexpr int Twips(int pixels) { return pixels * kTwipsPerPixel; }

// The area windows are centred in: the primary screen's available part.
QRect ScreenArea();

// Moves `window` so that its frame is centred on `area`.
void CentreOn(QWidget& window, const QRect& area);

// Centres `window` over `reference` (the main window) when that is shown, else
// on the screen, where the main window itself is centred.
void CentreOver(QWidget& window, const QWidget* reference);

}  // namespace corvadet::ui
