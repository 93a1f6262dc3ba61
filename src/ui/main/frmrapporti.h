// The reports window: reads the register's reports into the report files of
// the register folder or opens those files, zeroes report totals, runs the
// daily closure, reads the history and sets where the next history read starts
// and how large the history file may grow. It only queues commands and opens
// files; the transfers run later on the main timer.
#pragma once

#include "ui/core/childwindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace corvadet::ui {

class frmRapporti : public ChildWindow {
public:
    static constexpr int kReports = 15;
    static constexpr int kZeroings = 9;
    static constexpr int kHistoryReport = -1;

    frmRapporti();

    void Load() override;
    void InitForm();
    // Nothing of the window depends on a table that arrives.
    void ShowConf() {}
    // Queues the read of report `index` (0 to 14); other indexes do nothing.
    void GetReport(int index);
    // Opens the file of report `index` (-1: the history); a missing file is
    // told in the status bar.
    void ShowReport(int index);

    void cmdRpt_Click(int index);
    void cmdAzz_Click(int index);
    void cmdChiusura_Click();
    void cmdStorico_Click();
    void optStorico_Click(int index);
    void ComboHistoryLimit_Click(int item);

    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* cmdRpt[kReports] = {};
    QPushButton* cmdAzz[kZeroings] = {};
    QCheckBox* chkShow = nullptr;
    QPushButton* cmdChiusura = nullptr;
    QPushButton* cmdStorico = nullptr;
    QRadioButton* optStorico[3] = {};
    QLabel* lblHistoryLimit = nullptr;
    QComboBox* ComboHistoryLimit = nullptr;
};

}  // namespace corvadet::ui
