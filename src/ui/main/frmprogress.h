// The transfer window: which register and which command are served and for how
// long, the messages and errors of the run under two tabs, Abort while the run
// goes on, Hide once it is over and something was reported.
//
// One window a run at most, created by its first use (a message, an error or
// the wait display) and gone at the end of the run, or when the user hides it;
// a later use creates it anew with empty boxes. While it exists the navigator
// is disabled and the window takes the focus back from any other child window;
// once it is gone the window the run was started from has the keyboard again.
#pragma once

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>

#include <array>
#include <string>

#include "ui/core/childwindow.h"

class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace corvadet::ui {

class frmProgress : public ChildWindow {
public:
    static constexpr int kErrors = 0;    // box and tab of the errors
    static constexpr int kMessages = 1;  // box and tab of the messages

    frmProgress();
    ~frmProgress() override;

    // Appearance, captions, place, empty boxes, errors tab, navigator disabled.
    void Load() override;

    // Appends an entry (with the register line in front when asked) and brings
    // its tab forward. AddError adds the command line too while one is shown.
    void AddMessage(const std::string& text, bool withRegister);
    void AddError(const std::string& text, bool withRegister);
    // The end of the run: kept with only Hide usable while an interactive run has
    // something to read, else unloaded.
    void Hide_Request();

    // The wait display's values: register, "current/queued", command, seconds.
    void ShowWaitValues(const std::string& cassa, const std::string& commandSeq, const std::string& comando,
                        const std::string& esecuzione);

    void cmdCancel_Click();
    void cmdHide_Click();
    // Gone at once for every later use (the widget itself goes with the next events).
    void UnloadWindow();

    // A box's text exactly as it was built (the box itself shows line breaks of its own).
    const std::string& Text(int box) const { return texts_[static_cast<std::size_t>(box)]; }

    QLabel* Cassa = nullptr;
    QLabel* tCassa = nullptr;
    QLabel* Comando = nullptr;
    QLabel* tComando = nullptr;
    QLabel* tCommandSeq = nullptr;
    QLabel* Esecuzione = nullptr;
    QLabel* tEsecuzione = nullptr;
    QTabWidget* tbsMessagges = nullptr;
    std::array<QPlainTextEdit*, 2> txtMessage{};
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHide = nullptr;

protected:
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Append(int box, const std::string& prefix, const std::string& text);
    void Place();
    void TakeFocusBack();

    std::array<std::string, 2> texts_;
    // While the window exists it takes the activation back from any other child window.
    QMetaObject::Connection reclaim_;
    // The window, and its control, that had the keyboard when the run began.
    QPointer<QMdiSubWindow> sentFrom_;
    QPointer<QWidget> sentFromFocus_;
    // The captions the prefixes repeat: the language's texts and the values shown.
    std::string strCassa_, strComando_, strTCassa_, strTComando_;
};

// The run's transfer window, created and shown on first use.
frmProgress& gfrmProgress();
// The window while it exists, else nullptr (asks without creating it).
frmProgress* ProgressLoaded();

// The run's end: the control the run was started from, which the transfer
// window could not give the keyboard back to while the windows were held,
// takes it now.
void GiveBackHeldFocus();

}  // namespace corvadet::ui
