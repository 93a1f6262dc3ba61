// The groups window: the department groups (GrpRep.txt) and the statistics
// groups (GrpSta.txt) side by side, each an entry pane of its own with its
// chooser, record and change question. A group is a number and a name; names
// take no checks.
//
// The department groups are listed from 0, as the departments window numbers
// a department's group: item "0" is record 1. The statistics half exists for
// the VORTENA model alone; on any other it stays hidden and its table is
// never read, written, loaded or sent.
#pragma once

#include "ui/core/editorwindow.h"
#include "ui/core/entrypane.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace corvadet::ui {

class frmGrpRep : public EditorWindow, private EntryPaneHost {
public:
    frmGrpRep();

    void InitForm() override;
    // Both lists from their files, nothing chosen in either.
    void ShowConf() override;

    // Writes the department group `nGrpRep` and the statistics group
    // `nGrpSta` (0 skips a half); bAsk asks first about a change. False when a
    // record could not be written (the other half is still saved).
    [[nodiscard]] bool SaveConf(bool bAsk, int nGrpRep, int nGrpSta);

    void cbxGrpRep_Click();
    void cbxGrpSta_Click();
    void cmdLoad_Click() override;
    void cmdSave_Click() override;
    void cmdSend_Click() override;

    QGroupBox* Frame3 = nullptr;  // department groups
    QComboBox* cbxGrpRep = nullptr;
    QLineEdit* txtP131 = nullptr;
    QGroupBox* Frame1 = nullptr;  // statistics groups
    QComboBox* cbxGrpSta = nullptr;
    QLineEdit* txtP133 = nullptr;

protected:
    void UnloadSave() override;

private:
    QWidget* BuildFrames();
    bool Statistics() const;
    // The user's pick in a half: the group left saved (asking), the one chosen shown.
    void Pick(EntryPane& half);

    EntryPane rep_;
    EntryPane sta_;
};

}  // namespace corvadet::ui
