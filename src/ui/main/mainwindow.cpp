/*
 * Hosts the child windows, the menus and the status bar, and drives the link work from one timer.
 * The constructor builds the widgets, Load fills them and opens the navigator, and ShowLoaded
 * shows the window and starts the ticks. During a run HoldForRun disables the other child windows
 * and the menu entries apart from Exit, and an exit asked for meanwhile waits in bExitAfterRun_.
 * Closing takes more than one request: the first leads to gbCloseReq, and a later one goes through
 * once gbAllowExit is set.
 */
#include "ui/main/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <optional>

#include "core/cassaconf.h"
#include "core/langtext.h"
#include "core/linkrec.h"
#include "core/money.h"
#include "core/runmode.h"
#include "core/status.h"
#include "core/text.h"
#include "core/uihost.h"
#include "link/cassaload.h"
#include "link/cmdgeneral.h"
#include "link/cmdqueue.h"
#include "link/mainload.h"
#include "link/maintimer.h"
#include "link/modem.h"
#include "platform/clock.h"
#include "ui/core/appearance.h"
#include "ui/core/childwindow.h"
#include "ui/core/qtext.h"
#include "ui/core/twips.h"
#include "ui/main/formswitch.h"
#include "ui/main/frmdocument.h"
#include "ui/main/frmprogress.h"
#include "ui/main/mainmenu.h"

namespace corvadet::ui {

namespace {

constexpr int kMainWidthTwips = 12300;
constexpr int kMainHeightTwips = 9500;
constexpr int kMainAppearance = 4;
constexpr const char* kCompany = "TALM S.p.A.";

// Positions in sbPanels, from 0; sbStatusBar_PanelClick counts from 1.
enum Panel : int { kMessage = 0, kModem = 1, kSelected = 2, kActive = 3, kDate = 4, kTime = 5 };

// A status-bar panel that reports a click.
class PanelLabel final : public QLabel {
public:
    explicit PanelLabel(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLabel::mousePressEvent(event);
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

frmMain::frmMain() {
    gfrmMain = this;
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    tmrMain = new QTimer(this);
    tmrMain->setInterval(kMainTimerMs);
    connect(tmrMain, &QTimer::timeout, this, [this] { tmrMain_Timer(); });
    BuildStatusBar();
    menu_ = std::make_unique<MainMenu>(*this);
}

// Takes back the hooks that Load installed; the editor-room callback holds this window's pointer
// and must not outlive it.
frmMain::~frmMain() {
    SetFormArea(nullptr);
    SetEditorRoom({});
    SetNavigatorFocus({});
    if (gfrmMain == this) gfrmMain = nullptr;
}

void frmMain::BuildStatusBar() {
    for (int i = 0; i < static_cast<int>(sbPanels.size()); ++i) {
        auto* panel = new PanelLabel([this, i] { sbStatusBar_PanelClick(i + 1); });
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(Px(45), 0, Px(45), 0);
        sbPanels[static_cast<std::size_t>(i)] = panel;
        // The message panel takes the free width on the left; the others are permanent widgets on
        // the right, which temporary messages do not cover.
        if (i == kMessage) {
            statusBar()->addWidget(panel, 1);
        } else {
            statusBar()->addPermanentWidget(panel);
        }
    }
    QLabel* modem = sbPanels[kModem];
    modem->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(Px(240), Px(240)));
    modem->setToolTip(QStringLiteral("Click to disconnect"));
    modem->hide();
    sbPanels[kSelected]->setMinimumWidth(Px(750));
    sbPanels[kActive]->setMinimumWidth(Px(750));
}

void frmMain::Load() {
    SetAppearance(*this, kMainAppearance);
    LoadMainWindowState();
    setWindowTitle(ToQt(std::string(kCompany) + " - " + gstrCassaFolderTitle));
    lngMainWidth_ = kMainWidthTwips;
    resize(Px(kMainWidthTwips), Px(kMainHeightTwips));
    CentreOn(*this, ScreenArea());
    menu_->InitForm();
    menu_->SetMenu();
    gbAllowExit = false;

    SetFormArea(mdiArea);
    // Evaluated at each call, because the navigator can be moved or be gone; without it there is
    // no room to report. The width handed out is lngMainWidth_, set to 12300 twips above, not a
    // measured one.
    SetEditorRoom([this]() -> std::optional<EditorRoom> {
        if (gfrmDocument == nullptr || gfrmDocument->SubWindow() == nullptr) return std::nullopt;
        return EditorRoom{gfrmDocument->SubWindow()->geometry(), lngMainWidth_};
    });
    SetNavigatorFocus(FocusNavigator);
    auto* navigator = new frmDocument;
    navigator->AttachTo(*mdiArea);
    navigator->Load();
    navigator->ShowChild();
    SetLinkCassa(0);
}

void frmMain::ShowLoaded() {
    switch (gnWindowState) {
        case 1:
            showMinimized();
            break;
        case 2:
            showMaximized();
            break;
        default:
            show();
            break;
    }
    tmrMain->start();
}

void frmMain::SetPanel(int index, const QString& text) {
    QLabel* panel = sbPanels[static_cast<std::size_t>(index)];
    if (panel->text() != text) panel->setText(text);
}

void frmMain::ShowTime() {
    const platform::CalendarTime now = platform::GetClock().Calendar();
    const QString time = QString::fromStdString(platform::FormatTime(now));
    // The date is looked at only when the time text has changed, which includes midnight.
    if (sbPanels[kTime]->text() != time) {
        sbPanels[kTime]->setText(time);
        SetPanel(kDate, QString::fromStdString(platform::FormatDate(now)));
    }
    // Register numbers are stored from 0 and shown from 1: nCassaSel 0 gives S- 1.
    SetPanel(kSelected, QString::fromStdString("S- " + Format(gLink.nCassaSel + 1, "0")));
    SetPanel(kActive, QString::fromStdString("A- " + Format(gLink.nCassa + 1, "0")));
    // The modem link bit first: on a direct line the carrier is not even asked.
    const bool modem = (gCassaConf.gnP911 & 1) != 0 && ModemConnected();
    // isVisibleTo asks for the panel's own state; isVisible would be false with the main window
    // hidden, and the panel would be set again on each call.
    if (sbPanels[kModem]->isVisibleTo(this) != modem) sbPanels[kModem]->setVisible(modem);
    if (gfrmDocument != nullptr) gfrmDocument->ShowPGB();
}

void frmMain::SetStatusMessage(const std::string& text) { SetPanel(kMessage, ToQt(text)); }

std::string frmMain::StatusMessage() const { return FromQt(sbPanels[kMessage]->text()); }

void frmMain::SetShowWait(double /*timeout*/) {
    // A wait already running keeps its start, so repeated calls do not put the seconds back to
    // zero.
    if (bWaitActive_) return;
    // The monotonic clock: a time of day would make the count negative past midnight.
    sngWaitStart_ = platform::GetClock().Now();
    bWaitActive_ = true;
    ShowWait();
}

void frmMain::ShowWait() {
    if (!bWaitActive_) return;
    const double now = platform::GetClock().Now();
    std::string comando;
    if (gnCmdCur >= 0 && gnCmdCur <= kCmdQueueSize) {
        const CmdQueueEntry& entry = gCmdQueue[static_cast<std::size_t>(gnCmdCur)];
        comando = entry.strCmd;
        if (!entry.strDescr.empty()) comando += " (" + entry.strDescr + ")";
    }
    // gfrmProgress creates the window if needed, so one the user has hidden returns with the next
    // call. With gnCmdCur 3 and gnCmdCount 7 the sequence reads 3/7, and a wait from 100.0 to
    // 102.5 shows 2.5, with gDecSep as the separator.
    gfrmProgress().ShowWaitValues(Format(gLink.nCassa + 1, "0"), Format(gnCmdCur, "0") + "/" + Format(gnCmdCount, "0"),
                                  comando, FormatDecimal(now - sngWaitStart_, "0.0", gDecSep));
}

void frmMain::ClearShowWait(bool hide) {
    bWaitActive_ = false;
    if (!hide) return;
    // ProgressLoaded instead of gfrmProgress: the end of a run must not create a window merely to
    // hide it.
    if (frmProgress* progress = ProgressLoaded()) progress->Hide_Request();
    ShowStatusMsg("", "");
}

void frmMain::HoldForRun(bool held) {
    bHeldForRun_ = held;
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) {
        // The transfer window's frame stays enabled so that Abort and Hide can be used.
        if (dynamic_cast<frmProgress*>(frame->widget()) == nullptr) frame->setEnabled(!held);
    }
    menu_->HoldForRun(held);
    if (held) return;
    // The frames are enabled by now, which the focus needs: a disabled widget cannot take the
    // keyboard. The postponed exit comes last because it may open a question.
    ReadShownAfresh();
    GiveBackHeldFocus();
    if (bExitAfterRun_) {
        bExitAfterRun_ = false;
        AskUnlockAndClose();
    }
}

void frmMain::tmrMain_Timer() {
    // On true the ticks stop and close() goes through closeEvent, which accepts only with
    // gbFirstUnload cleared and gbAllowExit set.
    if (!MainTimerTick()) return;
    tmrMain->stop();
    close();
}

void frmMain::sbStatusBar_PanelClick(int index) {
    // The dialler is modal: opened during a run, it would hold the ticks.
    if (bHeldForRun_) return;
    // The panel shows whether the carrier is up; the dialler's answer adds nothing.
    if (index - 1 == kModem) static_cast<void>(ModemConnect());
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Three stages in this order: the first request starts the exit and is refused, later ones are
    // refused until gbAllowExit is set, and only then are the timer and the port shut down and the
    // application ended.
    if (gbFirstUnload) {
        QueryFirstUnload();
        event->ignore();
        return;
    }
    if (!gbAllowExit) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
    QCoreApplication::quit();
}

void frmMain::QueryFirstUnload() {
    // Cleared before the question, so a close request while it is asked is refused.
    gbFirstUnload = false;
    // The engine stops only once the run is over: the question, which would
    // hold the ticks while it is open, waits for that end too.
    if (bHeldForRun_) {
        bExitAfterRun_ = true;
        return;
    }
    AskUnlockAndClose();
}

void frmMain::AskUnlockAndClose() {
    if (gbKeyLock) {
        const int answer =
            Ui().MessageBox(GetLangText("Msg", "keylockunlock"), kMbYesNo | kMbQuestion, GetLangText("Msg", "85"));
        // Not queued: the register stays locked until a later unlock.
        if (answer == kMbResYes) (void)CmdHoldKeyLock(false);
    }
    // Set whatever the answer, and after the unlock has been tried.
    gbCloseReq = true;
}

void frmMain::Unload() {
    StoreAppearanceFont();
    if (!gbMainLoopEnd) {
        gbMainLoopEnd = true;
        gbCloseReq = true;
    }
    // The ticks stop before the port closes, so none can run on a closed port.
    tmrMain->stop();
    ClosePortAtEnd();
}

}  // namespace corvadet::ui
