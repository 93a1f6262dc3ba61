// The main window: the multiple-document area holding the navigator and the
// child window chosen by form key, the menu bar, the status bar and the main
// timer, whose tick runs one step of the link engine.
//
// Closing it is deferred: the first close request only asks the engine to stop
// (after offering to unlock the register keyboard); the window goes when the
// engine has finished and the windows are closed. Every other close request
// before that is refused without a word.
#pragma once

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

class QLabel;
class QMdiArea;
class QTimer;

namespace corvadet::ui {

class MainMenu;

class frmMain : public QMainWindow {
public:
    frmMain();
    ~frmMain() override;

    // The window's Load: appearance, the steps the engine needs, caption, size,
    // menus, the navigator (which opens the first child window).
    void Load();
    // Makes the loaded window visible, in the state of the command line's
    // window switch, with its timer running.
    void ShowLoaded();

    // Width in twips as Load set it; child windows size themselves from it.
    int lngMainWidth() const { return lngMainWidth_; }

    // The clock and register panels of the status bar (every engine tick).
    void ShowTime();
    // Status panel 1: the status message.
    void SetStatusMessage(const std::string& text);
    std::string StatusMessage() const;

    // The wait display of a running command, in the transfer window.
    void SetShowWait(double timeout);
    void ShowWait();
    void ClearShowWait(bool hide);

    // While a run lasts (`held`): every child window but the transfer window
    // takes no input and the menu entries that open, close or replace a
    // window are off. Let go, the window shown reads what it shows afresh:
    // the selected register is the current one again.
    void HoldForRun(bool held);
    bool HeldForRun() const { return bHeldForRun_; }

    // One tick of tmrMain: one step of the engine; at the end of the run the
    // timer stops and the window unloads.
    void tmrMain_Timer();
    // A click on status panel `index` (1 to 6): the modem panel opens the dialler.
    void sbStatusBar_PanelClick(int index);

    MainMenu& Menu() { return *menu_; }

    QMdiArea* mdiArea = nullptr;
    QTimer* tmrMain = nullptr;
    // Panels 1 to 6 at 0 to 5: message, modem, selected register, active
    // register, date, time.
    std::array<QLabel*, 6> sbPanels{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildStatusBar();
    // The first close request: offers to unlock the keyboard, asks the engine
    // to stop; during a run, both once the run is over.
    void QueryFirstUnload();
    void AskUnlockAndClose();
    // The unload itself, once the run has ended.
    void Unload();
    void SetPanel(int index, const QString& text);

    std::unique_ptr<MainMenu> menu_;
    int lngMainWidth_ = 0;
    bool bWaitActive_ = false;
    bool bHeldForRun_ = false;
    bool bExitAfterRun_ = false;  // Exit was chosen during the run
    double sngWaitStart_ = 0.0;   // monotonic seconds when the wait display started
};

// The main window of the run, while it exists.
inline frmMain* gfrmMain = nullptr;

}  // namespace corvadet::ui
