// The frame of the windows that edit the register's parameters (the settings
// record gCassaConf and its Cassa.txt) rather than a table file.
//
// A page is its rows (paramrows.h) and its frames; the frame does the rest:
// - InitForm: the editor frame's captions (title, buttons, Label1), the rows'
//   captions and typing limits, then the gates (ApplyGates, which a page with
//   model masks or a page-wide gate overrides).
// - ShowConf: every row's parameter into its control. SetConf: the controls
//   into gCassaConf, every row read whatever failed before; false when any
//   value was refused (it keeps its parameter).
// - SaveConf(bAsk): the saved copy taken, SetConf, the change question when
//   bAsk (a No puts the saved copy back), then Cassa.txt written. A refused
//   value writes nothing (status "9" - "3"); a Cassa.txt that cannot be
//   written is said ("SettingsNotSaved") and stops a send. Nothing is applied
//   or written (the status bar says why) when the page was shown with
//   another register's settings; while a run lasts the main window holds
//   the page still. Pages made
//   without status messages neither set nor clear the status panel otherwise.
// - Buttons: Save saves without a question; Send checks the register, saves
//   with the question and, only when that stored the values, queues the
//   page's send (QueueSend); Load checks the register and queues the page's
//   load (QueueLoad). Unload saves with the question; a refused value does not
//   keep the window open.
//
// A new page: a class on ParameterPage with its section and rows, its frames
// given to SetBody (and SetTabOrder), QueueLoad and QueueSend calling its
// builders, and a row in RegisterOptionForms that refreshes it by ShowConf.
#pragma once

#include <span>

#include "ui/core/editorwindow.h"
#include "ui/core/paramrows.h"

namespace corvadet::ui {

class ParameterPage : public EditorWindow {
public:
    struct PageOptions {
        EditorWindow::Options window;
        std::span<const ParamRow> rows;
        bool statusMessages = true;
    };

    explicit ParameterPage(PageOptions options);

    void InitForm() override;
    void ShowConf() override;
    virtual bool SetConf();
    [[nodiscard]] bool SaveConf(bool bAsk);

    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    std::span<const ParamRow> Rows() const { return rows_; }

protected:
    // Enabled and Visible of the controls, after the captions.
    virtual void ApplyGates();
    // Whether the page's values may go into the settings record and Cassa.txt:
    // only values shown for the selected register, and only while it is the
    // current one. Otherwise the status bar says why.
    bool MayWrite() const;
    // The page's builders; false when nothing was queued.
    virtual bool QueueLoad() = 0;
    virtual bool QueueSend() = 0;

    void UnloadSave() override;

private:
    std::span<const ParamRow> rows_;
    bool statusMessages_ = true;
    int shownFor_ = -1;  // the register whose settings the page last showed
};

}  // namespace corvadet::ui
