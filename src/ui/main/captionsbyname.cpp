/*
 * Walks the widgets inside a window and gives each named label, button and group box the language
 * text stored under its object name. The object names therefore have to be set before the call,
 * and they must match the keys of the section.
 */
#include "ui/main/captionsbyname.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "core/langtext.h"
#include "ui/core/captions.h"
#include "ui/core/qtext.h"

namespace corvadet::ui::bynamestandin {

namespace {

template <class Control>
void CaptionByName(Control& control, const std::string& section, bool hideEmpty) {
    const std::string text = GetLangText(section, FromQt(control.objectName()));
    if (hideEmpty) {
        SetCaption(control, text);
    } else {
        ShowCaption(control, text);
    }
}

}  // namespace

void SetCaptionsByName(QWidget& window, const std::string& section, bool hideEmpty) {
    // findChildren also descends into nested frames, but does not return `window` itself, so the
    // window's title is untouched.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Qt's own parts of a control name themselves "qt_..." or "_q_...".
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"))) continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            CaptionByName(*label, section, hideEmpty);
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // Check boxes and option buttons are QAbstractButtons too, so this branch serves them
            // all.
            CaptionByName(*button, section, hideEmpty);
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            CaptionByName(*frame, section, hideEmpty);
        }
    }
}

}  // namespace corvadet::ui::bynamestandin
