// The departments window: one department of Reparti.txt at a time, chosen by
// its number; its three loyalty lines (RepFid.txt) in the loyalty-lines
// dialog; every department in the pick list; the load and send of a range of
// departments, with their loyalty records when the register has the loyalty
// extension (bit 0x40 of P019_1).
//
// It shows nothing until a department is chosen. The refresh after a load
// (ShowConf(1)) reads the department shown again; with none chosen it reads
// nothing. A stored discount number (P126) above the list's 20 shows no item
// and is written back as it was unless the user picks one.
#pragma once

#include <string>

#include "ui/core/tableeditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvadet::ui {

class frmList;

class frmReparti : public TableEditor {
public:
    static constexpr int kLabels = 12;
    static constexpr int kDiscountItems = 21;  // none, then 1 to 20

    frmReparti();

    void InitForm() override;
    // 1: the current department is read from the file first; 0: the record
    // held is shown.
    void ShowConf(int nMode);
    void ShowConf() override { ShowConf(0); }

    void cmdList_Click();
    void cmdRepFid_Click();

    QLineEdit* txtP120 = nullptr;
    QCheckBox* chkP121A[8] = {};  // chkP121AA (128) to chkP121AH (1)
    QCheckBox* chkP121BA = nullptr;
    QCheckBox* chkP121BB = nullptr;
    QLineEdit* txtP123 = nullptr;
    QLineEdit* txtP122 = nullptr;
    QLineEdit* txtP124 = nullptr;
    QLineEdit* txtP125 = nullptr;
    QLineEdit* txtP130 = nullptr;
    QComboBox* cbxP126 = nullptr;
    QLineEdit* txtP126 = nullptr;  // never shown: the list takes its place
    QLineEdit* txtP132 = nullptr;
    QCheckBox* chkP127[4] = {};  // chkP127E (8) to chkP127H (1)
    QLineEdit* txtP128 = nullptr;
    QLineEdit* txtP129 = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdRepFid = nullptr;

protected:
    bool QueueLoad(std::int16_t from, std::int16_t to) override;
    bool QueueSend(std::int16_t from, std::int16_t to) override;
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    // Every department that can be read, as a row of the pick list.
    void ShowRepList(frmList& list);
};

}  // namespace corvadet::ui
