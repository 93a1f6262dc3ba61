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

void LabelCaption::SetCaption(const std::string& text) { label_.setText(LabelText(ToQt(text))); }
void LabelCaption::Hide() { label_.hide(); }

void ButtonCaption::SetCaption(const std::string& text) { button_.setText(ToQt(text)); }
void ButtonCaption::Hide() { button_.hide(); }

void FrameCaption::SetCaption(const std::string& text) { frame_.setTitle(ToQt(text)); }
void FrameCaption::Hide() { frame_.hide(); }

void ActionCaption::SetCaption(const std::string& text) { action_.setText(ToQt(text)); }
void ActionCaption::Hide() { action_.setVisible(false); }

void SetCaption(QLabel& label, const std::string& text) {
    LabelCaption control(label);
    SetCtlCaption(control, text);
}

void SetCaption(QAbstractButton& button, const std::string& text) {
    ButtonCaption control(button);
    SetCtlCaption(control, text);
}

void SetCaption(QGroupBox& frame, const std::string& text) {
    FrameCaption control(frame);
    SetCtlCaption(control, text);
}

void SetCaption(QAction& action, const std::string& text) {
    ActionCaption control(action);
    SetCtlCaption(control, text);
}

void SetWindowCaption(QWidget& window, const std::string& text) { window.setWindowTitle(ToQt(text)); }

}  // namespace corvadet::ui
