// The engine's only way to the windows.
//
// The engine (core, store, link, exchange) asks for message boxes, status
// messages, progress and "let pending window events run" through this
// interface. A batch run and the tests use HeadlessHost, which records what it
// was asked and answers message boxes with a preset reply without waiting; the
// windowed program installs a Qt implementation.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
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
    // The line's wait: blocks until the descriptor `fd` has bytes to read, a
    // window event comes or `timeoutMs` has passed, whichever is first, then
    // lets the window events that came run. An event is answered as it comes,
    // not after the wait (a screen reader asks the windows one question after
    // another while a run waits on the line). `fd` below 0: only an event or
    // the time ends the wait. True when `fd` has bytes to read.
    virtual bool WaitLineOrEvents(int fd, int timeoutMs) = 0;
    // Shows the start dialog modally; true when the user confirmed.
    virtual bool ShowStartDialog() = 0;

    // False when this build has no windows (the headless host).
    virtual bool HasWindows() const = 0;
    // The main window: created once by the entry routine, made visible after the
    // start dialog (interactive) or the batch configuration (batch).
    virtual void CreateMainWindow() = 0;
    virtual void ShowMainWindow() = 0;
    // Runs the window events (main timer included) until the program ends; the
    // result is the program's exit status.
    virtual int RunEventLoop() = 0;

    // Progress window: appends a line to the messages or the errors box, with the
    // register label (and, for errors, the command label) in front when asked.
    virtual void AddMessage(const std::string& text, bool withRegister) = 0;
    virtual void AddError(const std::string& text, bool withRegister) = 0;
    // Element `index` of the navigator's batch panel (0 port, 1 baud, 2 type,
    // 3 protocol, 4 RS-485 address, 5 request, 6 path, 7 progress total, 8 done count).
    virtual void SetLabel2(int index, const std::string& text) = 0;

    // Form switcher: the window shown under the current form key reloads what it
    // shows (its ShowConf), after a table or parameter block came in complete.
    virtual void RefreshFormKey() = 0;
    // Communication window: shows the identity of the register chosen in it (its
    // ShowData); the engine calls it only while that window is the one shown.
    virtual void ShowCommData() = 0;

    // Main window: the date and time panels of the status bar (every engine tick).
    virtual void ShowTime() = 0;
    // Wait display of the transfer window while commands run: started by a
    // command queued or started (the time-out is not shown; a display already
    // running keeps its start), brought up to date during the waits, ended when
    // a command or run ends (`hide` also hides the transfer window and clears
    // the status message).
    virtual void SetShowWait(double timeout) = 0;
    virtual void ShowWait() = 0;
    virtual void ClearShowWait(bool hide) = 0;
    // Closes every window at the end of the program.
    virtual void CloseForms() = 0;
    // After a successful new greeting of the communication window's register:
    // shows the register status window, or refreshes it when it is open.
    virtual void ShowHello() = 0;
    // Range dialog: shows `first` and `last` modally and is unloaded again;
    // its caption is the PLU report's of `token` ("*B", "*K") or, when not
    // empty, `caption`. True when the user confirmed, with the values the user
    // left in `first` and `last`.
    virtual bool AskReportRange(const std::string& token, std::string& first, std::string& last,
                                const std::string& caption = "") = 0;
    // Modem dialler window: shown modally (it dials when it becomes active) and
    // unloaded when the user has closed it. Nothing while it is shown already.
    virtual void ShowModemConnection() = 0;
    // A run has started: until RunEnded nothing a user does may reach a
    // register's folder or the line, so every child window but the transfer
    // window takes no input and the menu entries that open, close or replace
    // a window are off. At its end the windows take input again and the
    // window shown reads the selected register's data afresh.
    virtual void RunStarted() = 0;
    virtual void RunEnded() = 0;
};

// A window control with a caption, as the windows hand it to SetCtlCaption.
class CaptionedControl {
public:
    virtual ~CaptionedControl() = default;
    virtual void SetCaption(const std::string& text) = 0;
    virtual void Hide() = 0;
};

// Records every request; message boxes answer `reply` at once. Without windows
// the run's main loop and "let pending events run" are what the entry routine
// installs in `onEventLoop` and `onProcessEvents` (the main timer's ticks).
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
    void ProcessEvents() override {
        ++eventPumps;
        if (onProcessEvents) onProcessEvents();
    }
    // No window events to wake it: the descriptor or the time (on the
    // program's clock when there is no descriptor), then ProcessEvents.
    bool WaitLineOrEvents(int fd, int timeoutMs) override;
    bool ShowStartDialog() override {
        ++startDialogs;
        return startDialogReply;
    }
    bool HasWindows() const override { return false; }
    void CreateMainWindow() override { mainWindowCreated = true; }
    void ShowMainWindow() override { mainWindowShown = true; }
    // The installed loop; without one the run ends at once with `loopStatus`.
    int RunEventLoop() override { return onEventLoop ? onEventLoop() : loopStatus; }
    void AddMessage(const std::string& text, bool withRegister) override {
        messages.push_back({text, withRegister});
    }
    void AddError(const std::string& text, bool withRegister) override {
        errors.push_back({text, withRegister});
    }
    void SetLabel2(int index, const std::string& text) override { label2[index] = text; }
    void RefreshFormKey() override { ++formRefreshes; }
    void ShowCommData() override { ++commDataShows; }
    void ShowTime() override { ++timeShows; }
    void SetShowWait(double timeout) override;
    void ShowWait() override { ++waitShows; }
    void ClearShowWait(bool hide) override;
    void CloseForms() override { ++formsClosed; }
    void ShowHello() override { ++helloShows; }
    // Answers the preset range, or "cancelled" while none is preset.
    bool AskReportRange(const std::string& token, std::string& first, std::string& last,
                        const std::string& caption = "") override;
    void ShowModemConnection() override { ++modemConnectionShows; }
    // No windows to hold still; only counted.
    void RunStarted() override { ++runStarts; }
    void RunEnded() override { ++runEnds; }

    struct Line {
        std::string text;
        bool withRegister = false;
    };

    int reply = kMbResOk;
    bool startDialogReply = false;
    std::vector<Box> boxes;
    std::vector<std::string> statusHistory;
    int eventPumps = 0;
    int startDialogs = 0;
    bool mainWindowCreated = false;
    bool mainWindowShown = false;
    int loopStatus = 0;
    std::vector<Line> messages;
    std::vector<Line> errors;
    std::map<int, std::string> label2;
    int formRefreshes = 0;
    int commDataShows = 0;
    int timeShows = 0;
    bool waitActive = false;           // the wait display runs
    std::vector<double> waitTimeouts;  // every SetShowWait
    int waitShows = 0;
    int waitClears = 0;
    int waitHides = 0;                 // ClearShowWait with hide
    int formsClosed = 0;
    int helloShows = 0;
    int modemConnectionShows = 0;
    int runStarts = 0;
    int runEnds = 0;
    struct RangeAsk {
        std::string token;
        std::string first;
        std::string last;
        std::string caption;
    };
    std::vector<RangeAsk> rangeAsks;                  // what each range dialog was shown
    std::optional<std::pair<std::string, std::string>> rangeReply;  // first, last; none: cancelled
    // When not empty, the replies of the next range dialogs in order (then rangeReply).
    std::deque<std::optional<std::pair<std::string, std::string>>> rangeReplies;
    std::function<int()> onEventLoop;
    std::function<void()> onProcessEvents;

private:
    std::string status_;
};

// The host in use; a HeadlessHost until the windowed program installs its own.
UiHost& Ui();
// Installs `host` (nullptr restores the built-in headless host). The caller keeps ownership.
void SetUi(UiHost* host);

}  // namespace corvadet
