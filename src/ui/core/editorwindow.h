// The frame every editor window opened by form key stands on: the table
// editors (tableeditor.h) and the windows without an entry chooser.
//
// What it does for a window:
// - Load: the child window's Load (appearance, unload refused), the place
//   beside the navigator, gbFormLoaded, InitForm, then ShowConf unless the
//   window shows nothing until the user picks an entry.
// - Layout: the window's frames scroll in a QScrollArea when the room beside
//   the navigator is smaller than they are; the range panel (when the window
//   loads or sends a range of entries) and the Load, Save and Send buttons stay
//   in view under them. None of the buttons is a default button: Return in a
//   box must never load, save or send.
// - InitForm's common steps: the caption ("Caption", section), the buttons
//   from "Comandi" ("2" Load, "3" Save, "4" Send, "8" all, "9" From, "10" To),
//   the labels Label1(i) from the section under i + 1. The window makes each
//   label the buddy of the control beside it, so its access key reaches it.
// - The range panel: chkAll greys From and To; cmdFrom and cmdTo copy the
//   window's entry text; RangeOf reads the range and checks it (TestLimiti).
// - Form_Unload: once any editor has loaded, UnloadSave (a window saves its
//   entry there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/childwindow.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace corvadet::ui {

class EditorWindow : public ChildWindow {
public:
    struct Options {
        std::string section;                  // the window's language section ("11")
        bool showConfOnLoad = true;           // Load calls ShowConf after InitForm
        bool rangePanel = false;              // chkAll, From and To
        const std::int16_t* count = nullptr;  // the table's number of entries (TestLimiti)
        std::string titleSection{};           // the caption's (section, key); none: ("Caption", section)
        std::string titleKey{};
        // The highest entry a range may reach, when the register takes fewer
        // than the table holds; none: the count.
        const std::int16_t* limit = nullptr;
    };

    explicit EditorWindow(Options options);

    void Load() override;
    // Captions and gates; the window's own steps follow the frame's.
    virtual void InitForm();
    // Shows the window's data afresh (the refresh after a transfer calls the
    // window's own form of it).
    virtual void ShowConf() {}

    // True when 1 <= from <= count, 1 <= to <= count and from <= to (the
    // limit in place of the count when the window has one); otherwise
    // the status message Msg "8" - Msg1 "6" and false. The values are compared
    // as they are, never narrowed first.
    bool TestLimiti(double from, double to) const;
    // The range of a load or send: 1 to the count with chkAll ticked (or
    // without a range panel), else the numbers in From and To, rounded; then
    // TestLimiti. False: nothing to do.
    bool RangeOf(std::int16_t& from, std::int16_t& to) const;

    void chkAll_Click();
    void cmdFrom_Click();
    void cmdTo_Click();
    virtual void cmdLoad_Click() {}
    virtual void cmdSave_Click() {}
    virtual void cmdSend_Click() {}

    const std::string& Section() const { return options_.section; }

    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSend = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* cmdFrom = nullptr;
    QPushButton* cmdTo = nullptr;
    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    // The labels, captioned from the section under their index + 1.
    std::vector<QLabel*> Label1;

protected:
    // The window's frames, scrolled when the room is smaller than they are.
    void SetBody(QWidget* frames);
    // A button of the window's own at the end of the range panel (before SetBody).
    void AddRangeButton(QPushButton* button) { rangeButtons_.push_back(button); }
    // Tab walks `order` (its frames' controls, the range panel, the buttons).
    // Set at Load, once the window sits in the main window's area: moving it
    // there rebuilds the chain, which would put the buttons, made before the
    // frames, first.
    void SetTabOrder(std::vector<QWidget*> order);
    // The entry the range buttons copy (the chooser's text); "" copies nothing.
    virtual std::string RangeEntryText() const { return {}; }
    // What the window saves as it is unloaded.
    virtual void UnloadSave() {}

    void Form_Unload() override;

private:
    Options options_;
    QScrollArea* scroll_ = nullptr;
    std::vector<QPushButton*> rangeButtons_;
    std::vector<QWidget*> tabOrder_;
};

}  // namespace corvadet::ui
