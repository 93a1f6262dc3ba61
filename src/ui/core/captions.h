// Captions of labels, buttons, frames and menu entries from language texts.
//
// Every captioned control of a window gets its text through the core's
// SetCtlCaption, so that a text missing from the language file hides the
// control instead of showing it blank. Caption<Control> lets SetCtlCaption
// reach a Qt control; SetCaption is the one call a window makes for each.
#pragma once

#include <string>

#include "core/langtext.h"
#include "core/uihost.h"

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QString;
class QWidget;

namespace corvadet::ui {

// A caption as a label without a buddy shows it: "&&" stands for "&" and a
// single "&" (a mnemonic mark) is dropped, as buttons and menus take it.
QString LabelText(const QString& caption);

// How each kind of control shows a caption and hides: a label without a buddy
// as LabelText says, one with a buddy (set before its caption), push buttons, check boxes and option buttons with "&"
// marking the mnemonic, a frame as its title, a menu entry taken out of its menu.
void ShowCaption(QLabel& control, const std::string& text);
void ShowCaption(QAbstractButton& control, const std::string& text);
void ShowCaption(QGroupBox& control, const std::string& text);
void ShowCaption(QAction& control, const std::string& text);
void HideControl(QWidget& control);
void HideControl(QAction& control);

template <class Control>
class Caption final : public CaptionedControl {
public:
    explicit Caption(Control& control) : control_(control) {}
    void SetCaption(const std::string& text) override { ShowCaption(control_, text); }
    void Hide() override { HideControl(control_); }

private:
    Control& control_;
};

// SetCtlCaption on a label, button, check box, frame or menu entry.
template <class Control>
void SetCaption(Control& control, const std::string& text) {
    Caption<Control> caption(control);
    SetCtlCaption(caption, text);
}

// A window's caption is set even when the text is empty.
void SetWindowCaption(QWidget& window, const std::string& text);

// The captions of a window whose texts are keyed by control name: every
// label, button, check box, option button and frame inside `window` that has
// an objectName takes the text of (section, its objectName). With hideEmpty an
// empty text hides the control (SetCtlCaption); without it the empty text is
// set as the caption. Controls captioned from elsewhere are set after it.
void SetCaptionsByName(QWidget& window, const std::string& section, bool hideEmpty);

}  // namespace corvadet::ui
