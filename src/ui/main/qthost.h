// The window host of an interactive run: the engine's calls (core/uihost.h)
// answered by the windows. Installed with SetUi once the QApplication exists.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/uihost.h"

namespace corvadet::ui {

class frmMain;

class QtHost : public UiHost {
public:
    QtHost();
    ~QtHost() override;

    // Through the program's one message box, over the window in front.
    int MessageBox(const std::string& prompt, int style, const std::string& title) override;
    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override;
    void ProcessEvents() override;
    // The event loop itself waits, on the descriptor and a timer beside the
    // windows' own sources.
    bool WaitLineOrEvents(int fd, int timeoutMs) override;
    bool ShowStartDialog() override;

    bool HasWindows() const override { return true; }
    void CreateMainWindow() override;
    void ShowMainWindow() override;
    // The application's event loop, until the main window has unloaded.
    int RunEventLoop() override;

    // The transfer window, created by its first use.
    void AddMessage(const std::string& text, bool withRegister) override;
    void AddError(const std::string& text, bool withRegister) override;
    // The batch panel exists in batch runs only, which have no windows.
    void SetLabel2(int index, const std::string& text) override { label2_[index] = text; }

    void RefreshFormKey() override;
    // The communication window's ShowData, while it is the window shown.
    void ShowCommData() override;

    void ShowTime() override;
    void SetShowWait(double timeout) override;
    void ShowWait() override;
    void ClearShowWait(bool hide) override;
    void CloseForms() override;
    void ShowHello() override;
    // The range dialog, over the main window.
    bool AskReportRange(const std::string& token, std::string& first, std::string& last,
                        const std::string& caption = "") override;
    // The dialler window, modal over the main window.
    void ShowModemConnection() override;
    // The main window holds its windows still (frmMain::HoldForRun).
    void RunStarted() override;
    void RunEnded() override;

    frmMain* MainWindow() const { return main_.get(); }

private:
    std::unique_ptr<frmMain> main_;
    std::string status_;  // the status message while no main window exists
    std::map<int, std::string> label2_;
};

}  // namespace corvadet::ui
