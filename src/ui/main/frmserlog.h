// The serial trace window: the user switches the trace of frames and of link
// errors on and off, and opens serial.log in the text viewer.
//
// One window a run: the menu shows it modally, OK and the frame's close only
// hide it, so what it shows is always the trace's own state.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace corvadet::ui {

class frmSerLog : public QDialog {
public:
    static constexpr int kFrames = 0;  // box: trace the frames sent and received
    static constexpr int kErrors = 1;  // box: trace the link errors

    explicit frmSerLog(QWidget* parent = nullptr);

    // Appearance, centred on the screen, texts, stopped.
    void Load();

    void cmdSerLogStart_Click();
    void cmdSerLogStop_Click();
    void cmdShowSerialLog_Click();
    void OKButton_Click();

    // 0 stopped, 1 tracing.
    int State() const { return state_; }

    std::array<QCheckBox*, 2> chkSerialLog{};
    QPushButton* cmdSerLogStart = nullptr;
    QPushButton* cmdSerLogStop = nullptr;
    QPushButton* cmdShowSerialLog = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void Stop();
    void SetButtons();

    int state_ = 0;
};

// The tools menu's entry: the run's one window (created and loaded on first
// use), modal over `mainWindow`.
void ShowSerLogWindow(QWidget* mainWindow);
// The run's window once the menu has created it, else nullptr.
frmSerLog* SerLogWindow();

}  // namespace corvadet::ui
