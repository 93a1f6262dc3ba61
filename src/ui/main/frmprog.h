// The programming of several registers: the user ticks tables and option
// groups and copies them between register folders, or queues their loads or
// sends over every enabled register. The ticks are kept in config.ini
// [GlobProg]; the destination boxes start unticked at each opening.
#pragma once

#include <QDialog>

#include "ui/main/progboxes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvadet::ui {

class frmProg : public QDialog {
public:
    static constexpr int kRegisters = 16;

    explicit frmProg(QWidget* mainWindow = nullptr);

    // Appearance, centred placement, captions, InitForm.
    void Load();
    void InitForm();

    void cmdCopy_Click();
    void cmdLoad_Click();
    void cmdSend_Click();
    void cmdSelectAll_Click(bool tick);
    void cmdSelectAllCash_Click(bool tick);

    // The boxes taking part: ticked and enabled.
    ProgTicks TakingPart() const;

    QCheckBox* chkEna[kProgBoxes] = {};
    QGroupBox* frameCopy = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    QComboBox* ComboCopyFrom = nullptr;
    QCheckBox* ChkCopyTo[kRegisters] = {};
    QLabel* txtCash[kRegisters] = {};
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QPushButton* cmdSelectAllCash = nullptr;
    QPushButton* cmdSelectNoCash = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSend = nullptr;
    QPushButton* cmdEnd = nullptr;

private:
    void chkEna_Click(int box);

    QWidget* mainWindow_ = nullptr;
    bool initialised_ = false;
};

// The menu entry: runs the window modally over the main window.
void ShowProgWindow(QWidget* mainWindow);

}  // namespace corvadet::ui
