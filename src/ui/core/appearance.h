// The common font of every window.
//
// One font name serves the whole program. It is read once: the per-user
// setting (QSettings, organisation "TALM S.p.A.", application "Corvadet",
// key "Settings/Font"), with setup.ini [Appearance] DefaultFont, or "MS Sans
// Serif", in its place. The Font menu changes it during the run; the main
// window stores it when it unloads. A font the system lacks is replaced by a
// similar one when drawn, the name itself is kept.
#pragma once

#include <QString>

class QWidget;

namespace corvadet::ui {

// Flag bit of SetAppearance: leave the font alone.
inline constexpr int kAppearanceKeepFont = 1;

// Gives `window` and its controls the common font (unless `flags` has
// kAppearanceKeepFont). Every window calls it in its Load with itself; the
// main window passes 4. Child windows of a multiple-document area are windows
// of their own and are left to their own Load.
void SetAppearance(QWidget& window, int flags);

// The common font name, read on first use.
const QString& AppearanceFontName();
// The Font menu's choice.
void SetAppearanceFontName(const QString& name);
// Writes the font name to the per-user settings.
void StoreAppearanceFont();

// Forgets the name read (tests; the next use reads it again).
void ResetAppearance();

}  // namespace corvadet::ui
