// The engine's only way to the windows.
//
// The engine (core, store, link, exchange) asks for message boxes, status
// messages, progress and "let pending window events run" through this
// interface. A batch run and the tests use HeadlessHost, which records what it
// was asked and answers message boxes with a preset reply without waiting; the
// windowed program installs a Qt implementation.
#pragma once

#include <string>
#include <vector>

namespace corvadet {

// Message-box buttons and icons, combined by addition as the callers do.
enum MsgBoxStyle : int {
    kMbOkOnly = 0,
    kMbOkCancel = 1,
    kMbAbortRetryIgnore = 2,
    kMbYesNoCancel = 3,
    kMbYesNo = 4,
    kMbRetryCancel = 5,
    kMbCritical = 16,
    kMbQuestion = 32,
    kMbExclamation = 48,
    kMbInformation = 64,
};

// Message-box answers.
enum MsgBoxResult : int {
    kMbResOk = 1,
    kMbResCancel = 2,
    kMbResAbort = 3,
    kMbResRetry = 4,
    kMbResIgnore = 5,
    kMbResYes = 6,
    kMbResNo = 7,
};

class UiHost {
public:
    virtual ~UiHost() = default;

    // Shows a modal message box and returns the button chosen.
    virtual int MessageBox(const std::string& prompt, int style, const std::string& title) = 0;
    // Panel 1 of the main window's status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string StatusText() const = 0;
    // Lets pending window events run (nothing to do without windows).
    virtual void ProcessEvents() = 0;
    // Shows the start dialog modally; true when the user confirmed.
    virtual bool ShowStartDialog() = 0;
};

// Records every request; message boxes answer `reply` at once.
class HeadlessHost : public UiHost {
public:
    struct Box {
        std::string prompt;
        int style = 0;
        std::string title;
    };

    int MessageBox(const std::string& prompt, int style, const std::string& title) override;
    void SetStatusText(const std::string& text) override;
    std::string StatusText() const override { return status_; }
    void ProcessEvents() override { ++eventPumps; }
    bool ShowStartDialog() override { return startDialogReply; }

    int reply = kMbResOk;
    bool startDialogReply = false;
    std::vector<Box> boxes;
    std::vector<std::string> statusHistory;
    int eventPumps = 0;

private:
    std::string status_;
};

// The host in use; a HeadlessHost until the windowed program installs its own.
UiHost& Ui();
// Installs `host` (nullptr restores the built-in headless host). The caller keeps ownership.
void SetUi(UiHost* host);

}  // namespace corvadet
