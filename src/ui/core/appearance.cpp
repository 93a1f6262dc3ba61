#include "ui/core/appearance.h"

#include <QMdiSubWindow>
#include <QSettings>
#include <QWidget>

#include "core/globals.h"
#include "platform/profile.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

namespace {

constexpr const char* kOrganisation = "TALM S.p.A.";
constexpr const char* kApplication = "Corvadet";
constexpr const char* kFontKey = "Settings/Font";
constexpr const char* kDesignFont = "MS Sans Serif";
constexpr int kProfileBuffer = 128;

QString gFontName;  // empty until first read

QSettings UserSettings() { return QSettings(QSettings::UserScope, kOrganisation, kApplication); }

void SetFamily(QWidget& widget, const QString& family) {
    QFont font = widget.font();
    if (font.family() == family) return;
    font.setFamily(family);
    widget.setFont(font);
}

// The window's controls: a font set on the window reaches those without one
// of their own; those with their own font get the name too. Another window's
// controls (a child window of a multiple-document area) are not this one's.
void ApplyToControls(QWidget& parent, const QString& family) {
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || qobject_cast<QMdiSubWindow*>(widget) != nullptr) continue;
        if (widget->testAttribute(Qt::WA_SetFont)) SetFamily(*widget, family);
        ApplyToControls(*widget, family);
    }
}

}  // namespace

const QString& AppearanceFontName() {
    if (gFontName.isEmpty()) {
        const QString fallback =
            ToQt(profile::GetString(gSetupIni, "Appearance", "DefaultFont", kDesignFont, kProfileBuffer));
        gFontName = UserSettings().value(kFontKey, fallback).toString();
        if (gFontName.isEmpty()) gFontName = fallback;
    }
    return gFontName;
}

void SetAppearanceFontName(const QString& name) {
    if (!name.isEmpty()) gFontName = name;
}

void StoreAppearanceFont() {
    if (gFontName.isEmpty()) return;
    QSettings settings = UserSettings();
    settings.setValue(kFontKey, gFontName);
    settings.sync();
}

void SetAppearance(QWidget& window, int flags) {
    if ((flags & kAppearanceKeepFont) != 0) return;
    const QString& family = AppearanceFontName();
    SetFamily(window, family);
    ApplyToControls(window, family);
}

void ResetAppearance() { gFontName.clear(); }

}  // namespace corvadet::ui
