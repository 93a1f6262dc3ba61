#include "ui/main/qthost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "core/runmode.h"
#include "link/runswitch.h"
#include "platform/clock.h"
#include "ui/core/frmrange.h"
#include "ui/core/modal.h"
#include "ui/core/msgbox.h"
#include "ui/core/splash.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmcomm.h"
#include "ui/main/frmmodemconnection.h"
#include "ui/main/frmprogress.h"
#include "ui/main/mainwindow.h"

namespace corvadet::ui {

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

int QtHost::MessageBox(const std::string& prompt, int style, const std::string& title) {
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr && main_ != nullptr && main_->isVisible()) parent = main_.get();
    // A box of the engine's during a run holds the ticks while it is open:
    // that time is the program's, not the register's.
    const double opened = platform::GetClock().Now();
    const int answer = ShowMsgBox(parent, prompt, style, title);
    if (main_ != nullptr && main_->HeldForRun()) LeaveOutOfRunTime(platform::GetClock().Now() - opened);
    return answer;
}

void QtHost::SetStatusText(const std::string& text) {
    status_ = text;
    if (main_ != nullptr) main_->SetStatusMessage(text);
}

std::string QtHost::StatusText() const { return main_ != nullptr ? main_->StatusMessage() : status_; }

void QtHost::ProcessEvents() { QCoreApplication::processEvents(); }

bool QtHost::WaitLineOrEvents(int fd, int timeoutMs) {
    bool readable = false;
    std::optional<QSocketNotifier> line;
    if (fd >= 0) {
        line.emplace(fd, QSocketNotifier::Read);
        // The notifier fires for as long as bytes wait unread: once is enough,
        // the caller reads them after the wait (an event run in between may
        // open a loop of its own, which would otherwise spin on it).
        QObject::connect(&*line, &QSocketNotifier::activated, [&readable, &line] {
            readable = true;
            line->setEnabled(false);
        });
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(std::max(timeoutMs, 0));
    // Returns once something came and was handled: the line, the deadline or
    // any window event; then whatever else is pending runs as well.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return readable;
}

bool QtHost::ShowStartDialog() {
    frmSplash dialog;
    return RunModal(dialog) == QDialog::Accepted && gbSplashOk;
}

void QtHost::CreateMainWindow() {
    if (main_ == nullptr) main_ = std::make_unique<frmMain>();
}

void QtHost::ShowMainWindow() {
    CreateMainWindow();
    main_->Load();
    main_->ShowLoaded();
}

int QtHost::RunEventLoop() { return QApplication::exec(); }

void QtHost::AddMessage(const std::string& text, bool withRegister) { gfrmProgress().AddMessage(text, withRegister); }

void QtHost::AddError(const std::string& text, bool withRegister) { gfrmProgress().AddError(text, withRegister); }

void QtHost::RefreshFormKey() { ui::RefreshFormKey(); }

void QtHost::ShowCommData() { ShowCommWindowData(); }

void QtHost::ShowTime() {
    if (main_ != nullptr) main_->ShowTime();
}

void QtHost::SetShowWait(double timeout) {
    if (main_ != nullptr) main_->SetShowWait(timeout);
}

void QtHost::ShowWait() {
    if (main_ != nullptr) main_->ShowWait();
}

void QtHost::ClearShowWait(bool hide) {
    if (main_ != nullptr) main_->ClearShowWait(hide);
}

void QtHost::CloseForms() { ui::CloseForms(); }

void QtHost::ShowHello() { ui::ShowHello(); }

bool QtHost::AskReportRange(const std::string& token, std::string& first, std::string& last,
                            const std::string& caption) {
    return AskRange(main_.get(), token, first, last, caption);
}

void QtHost::ShowModemConnection() { ShowModemConnectionWindow(main_.get()); }

void QtHost::RunStarted() {
    if (main_ != nullptr) main_->HoldForRun(true);
}

void QtHost::RunEnded() {
    if (main_ != nullptr) main_->HoldForRun(false);
}

}  // namespace corvadet::ui
