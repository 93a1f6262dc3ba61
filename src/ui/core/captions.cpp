/*
 * Puts language texts on Qt controls through one overload per kind of control, which hides that a
 * frame has a title and an action no hide(). SetCaptionsByName walks a window's widgets, uses each
 * objectName as the text key and hands the control on by its concrete type. Label texts lose their
 * "&" marks on the way; the other kinds get the text unchanged.
 */
#include "ui/core/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "core/langtext.h"
#include "ui/core/qtext.h"

namespace corvadet::ui {

QString LabelText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // The second "&" of a pair is skipped here so that it cannot start a new pair:
            // "&&&Save" gives "&Save". A lone "&" at the end is dropped too.
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                shown.append(u'&');
                ++i;
            }
            continue;
        }
        shown.append(caption[i]);
    }
    return shown;
}

void ShowCaption(QLabel& control, const std::string& text) { control.setText(LabelText(ToQt(text))); }
void ShowCaption(QAbstractButton& control, const std::string& text) { control.setText(ToQt(text)); }
void ShowCaption(QGroupBox& control, const std::string& text) { control.setTitle(ToQt(text)); }
void ShowCaption(QAction& control, const std::string& text) { control.setText(ToQt(text)); }
void HideControl(QWidget& control) { control.hide(); }
void HideControl(QAction& control) { control.setVisible(false); }

void SetWindowCaption(QWidget& window, const std::string& text) { window.setWindowTitle(ToQt(text)); }

namespace {

// Control must be the concrete type, since it selects the ShowCaption overload at compile time; a
// plain QWidget has none.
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
    // The search covers nested widgets at every depth. Menu entries are QActions, not widgets, so
    // they are not reached and need their own SetCaption.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Qt's own parts of a control name themselves "qt_..." or "_q_...".
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(QLatin1String("_q_"))) continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            CaptionByName(*label, section, hideEmpty);
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            CaptionByName(*button, section, hideEmpty);
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            CaptionByName(*frame, section, hideEmpty);
        }
    }
}

}  // namespace corvadet::ui
