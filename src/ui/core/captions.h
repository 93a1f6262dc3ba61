// Captions of labels, buttons, frames and menu entries from language texts.
//
// Every captioned control of a window gets its text through the core's
// SetCtlCaption, so that a text missing from the language file hides the
// control instead of showing it blank. The adapters below let SetCtlCaption
// reach the Qt widgets; SetCaption is the one call a window makes for each.
#pragma once

#include <string>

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

class LabelCaption final : public CaptionedControl {
public:
    explicit LabelCaption(QLabel& label) : label_(label) {}
    void SetCaption(const std::string& text) override;
    void Hide() override;

private:
    QLabel& label_;
};

// Push buttons, check boxes and option buttons: "&" marks the mnemonic.
class ButtonCaption final : public CaptionedControl {
public:
    explicit ButtonCaption(QAbstractButton& button) : button_(button) {}
    void SetCaption(const std::string& text) override;
    void Hide() override;

private:
    QAbstractButton& button_;
};

class FrameCaption final : public CaptionedControl {
public:
    explicit FrameCaption(QGroupBox& frame) : frame_(frame) {}
    void SetCaption(const std::string& text) override;
    void Hide() override;

private:
    QGroupBox& frame_;
};

// A menu entry: hiding takes it out of its menu.
class ActionCaption final : public CaptionedControl {
public:
    explicit ActionCaption(QAction& action) : action_(action) {}
    void SetCaption(const std::string& text) override;
    void Hide() override;

private:
    QAction& action_;
};

// SetCtlCaption through the adapter of each kind of control.
void SetCaption(QLabel& label, const std::string& text);
void SetCaption(QAbstractButton& button, const std::string& text);
void SetCaption(QGroupBox& frame, const std::string& text);
void SetCaption(QAction& action, const std::string& text);

// A window's caption is set even when the text is empty.
void SetWindowCaption(QWidget& window, const std::string& text);

}  // namespace corvadet::ui
