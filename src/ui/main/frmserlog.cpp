/*
 * Drives the serial trace through two global flags and one log file. state_ says whether a trace
 * runs, and SetButtons derives from it which controls are usable, so each change of state_ is
 * followed by a SetButtons call. ShowSerLogWindow creates the dialog once and then shows the same
 * object again, which lets a trace go on while the window is hidden.
 */
#include "ui/main/frmserlog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <string>

#include "core/langtext.h"
#include "core/seriallog.h"
#include "core/viewer.h"
#include "ui/core/appearance.h"
#include "ui/core/captions.h"
#include "ui/core/modal.h"
#include "ui/core/twips.h"

namespace corvadet::ui {

namespace {

// Turns null by itself when the main window, the dialog's parent, deletes it.
QPointer<frmSerLog> gSerLog;

std::string SerLogText(const char* key) { return GetLangText("SerLog", key); }

}  // namespace

frmSerLog::frmSerLog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    auto* boxes = new QVBoxLayout;
    for (int box : {kFrames, kErrors}) {
        chkSerialLog[static_cast<std::size_t>(box)] = new QCheckBox(this);
        boxes->addWidget(chkSerialLog[static_cast<std::size_t>(box)]);
    }
    boxes->addStretch();

    cmdSerLogStart = new QPushButton(this);
    cmdSerLogStop = new QPushButton(this);
    cmdShowSerialLog = new QPushButton(this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    connect(cmdSerLogStart, &QPushButton::clicked, this, [this] { cmdSerLogStart_Click(); });
    connect(cmdSerLogStop, &QPushButton::clicked, this, [this] { cmdSerLogStop_Click(); });
    connect(cmdShowSerialLog, &QPushButton::clicked, this, [this] { cmdShowSerialLog_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdSerLogStart, cmdSerLogStop, cmdShowSerialLog, OKButton}) {
        // Dialog buttons are auto-default unless told otherwise, and Enter could then start or
        // stop a trace.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    resize(Px(4800), Px(2100));
}

void frmSerLog::Load() {
    SetAppearance(*this, 0);
    CentreOn(*this, ScreenArea());
    SetWindowCaption(*this, SerLogText("caption"));
    SetCaption(*chkSerialLog[kFrames], SerLogText("msg"));
    SetCaption(*chkSerialLog[kErrors], SerLogText("err"));
    SetCaption(*cmdSerLogStart, SerLogText("start"));
    SetCaption(*cmdSerLogStop, SerLogText("stop"));
    SetCaption(*cmdShowSerialLog, SerLogText("show"));
    state_ = 0;
    SetButtons();
}

void frmSerLog::SetButtons() {
    const bool tracing = state_ == 1;
    // Start stays enabled in both states because it doubles as a stop. The boxes are read only at
    // the start, so they are locked while a trace runs.
    cmdShowSerialLog->setEnabled(!tracing);
    cmdSerLogStop->setEnabled(tracing);
    for (QCheckBox* box : chkSerialLog) box->setEnabled(!tracing);
}

// Leaves captions and buttons alone; both callers restore them afterwards.
void frmSerLog::Stop() {
    SerLogClose();
    gbSerLogTxRx = false;
    gbSerLogErr = false;
    state_ = 0;
}

void frmSerLog::cmdSerLogStart_Click() {
    if (state_ == 0) {
        const bool frames = chkSerialLog[kFrames]->isChecked();
        const bool errors = chkSerialLog[kErrors]->isChecked();
        // With neither box ticked nothing starts, and the old trace is not touched.
        if (frames || errors) {
            // The old trace goes now, even if no line follows.
            SerLogOpen();
            gbSerLogTxRx = frames;
            gbSerLogErr = errors;
            state_ = 1;
            SetCaption(*cmdSerLogStart, SerLogText("stop"));
        }
    } else {
        Stop();
        SetCaption(*cmdSerLogStart, SerLogText("start"));
    }
    SetButtons();
}

void frmSerLog::cmdSerLogStop_Click() {
    Stop();
    // The start button's own text back, as a second press of it would give.
    SetCaption(*cmdSerLogStart, SerLogText("start"));
    SetButtons();
}

// Nothing happens when no file has been named or it does not exist; the error code keeps a failing
// check from throwing.
void frmSerLog::cmdShowSerialLog_Click() {
    std::error_code ec;
    if (!gSerLogFile.empty() && std::filesystem::exists(gSerLogFile, ec)) ShowTextFile(gSerLogFile);
}

void frmSerLog::OKButton_Click() { hide(); }

void ShowSerLogWindow(QWidget* mainWindow) {
    if (gSerLog.isNull()) {
        gSerLog = new frmSerLog(mainWindow);
        // Only for a new window: Load sets state_ to 0, which would be wrong for a trace still
        // running when the window is shown again.
        gSerLog->Load();
    }
    RunModal(*gSerLog);
}

frmSerLog* SerLogWindow() { return gSerLog.data(); }

}  // namespace corvadet::ui
